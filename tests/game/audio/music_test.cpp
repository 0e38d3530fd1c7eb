/*
 * Checks the music from the bottom up: a single fading value, then the scheduler with one short
 * item, then the director that picks songs and stingers from the game's events. The scheduler
 * tests activate a hand-made song on a core that notes its stages, and read the voice's volume,
 * time or absence after exact waits. The director tests fire events and compare the names that
 * AudioFixture notes, along with the seconds until they came. Those seconds count from the call
 * that waits, so a wait added between an event and its check shifts the allowed window.
 */
#include <thread>

#include "base/text.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "game/audio/audio_host.h"
#include "game/audio/mirlo/mirlo_for_quillby.h"
#include "game/audio/mirlo/mirlo_timeline.h"
#include "game/services/game_events.h"
#include "tests/game/audio/audio_fixture.h"

namespace quillby::game {
namespace {

using namespace mirlo;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using enum MirloForQuillby::GameEventType;

constexpr const char* TITLE = "mirlo/runtime/songs/maintitle";

// The second fade to 0 would end later, so the first one holds: each 0.3 s takes off 0.3, which
// gives 0.7, 0.4 and 0.1, and the fourth update stops at 0 instead of passing it.
TEST(ChangingParameter, FadesAndKeepsTheSoonerOfTwoTransitions) {
    ChangingParameter volume(1, 0.5f);
    volume.SetTransition(0, 1);
    volume.SetTransition(0, 2);
    for (const float expected : {0.7f, 0.4f, 0.1f, 0.0f}) {
        volume.UpdateWithTime(0.3f);
        EXPECT_NEAR(volume.m_current_value, expected, 1e-6);
    }
    volume.SetTransition(1, 1, 0.25f);
    volume.UpdateWithTime(9);
    EXPECT_FLOAT_EQ(volume.m_current_value, 0.25f);
}

// Notes the stages that activations reach, as digits.
class RecordingCore : public MirloCore {
public:
    std::string points;

private:
    // The string is not cleared between stages, so a test compares the whole history of the core
    // so far, not just the latest stage.
    void CoreActivationPoint(Song&, Activation&, ActivationPoint point) override {
        points += std::to_string(static_cast<int>(point));
    }
};

class Scheduler : public AudioFixture {
protected:
    Scheduler() { Step(2); }
    // The application must end here, while m_song and m_core still exist: the base class ends it
    // too, but only after these members are destroyed.
    ~Scheduler() override { EndApplication(); }

    static float Volume() { return Audio::Voices(TITLE).at(0).Volume(); }

    Song m_song{"song", 120, 4, 1};
    // Declared after m_song, because its initialiser puts the item into that song's list and keeps
    // a reference to it there. The last three numbers are seconds: a lead-in of 1, a body of 4 and
    // a tail of 2.
    MusicItem& m_item = m_song.m_items.emplace_back(MusicItem{TITLE, 0, "main", 1, 4, 2});
    Ref<RecordingCore> m_core = SceneObject::Create("Core")->AddComponent<RecordingCore>();
};

// The body is set to begin at 1.5 s, so with its lead-in the item starts at 0.5 s, between the
// checks at 0.4 and 0.6. The body ends at 5.5 s and the tail at 7.5 s. The last row of the table
// is read at 6.5 s, halfway through the fading tail, hence the volume of a half, and stage 5 has
// come by 7.6 s.
TEST_F(Scheduler, TakesAnItemThroughItsStagesAndStopsIt) {
    m_item.m_fade_tail = true;
    m_core->ActivateSong(m_song, 0, 1.5f);
    const struct {
        float wait;
        const char* points;
    } stages[] = {{0.4f, ""}, {0.2f, "1"}, {2.8f, "1"}, {0.2f, "12"}, {2.9f, "124"}};
    for (const auto& [wait, points] : stages) {
        Wait(wait);
        EXPECT_EQ(m_core->points, points);
    }
    EXPECT_NEAR(Volume(), 0.5f, 0.03);
    Wait(1.1);
    EXPECT_EQ(m_core->points, "1245");
    Wait(5);
    EXPECT_THAT(Audio::Voices(TITLE), IsEmpty());
}

TEST_F(Scheduler, StartsALateItemMidwayAtItsTempoAndAdaptsLayers) {
    m_item.m_tempo_override = 100;
    m_item.m_tempo_change_factor = 10;
    m_song.m_layerAdaptations = Song::LayerAdaptations{{"", {"main"}}};
    // The body should have begun a second ago and the lead-in a second before that, so the voice
    // starts 2 s into its sound to be in step.
    m_core->ActivateSong(m_song, 0, -1);
    EXPECT_EQ(Audio::Voices(TITLE).at(0).Time(), 2);
    EXPECT_EQ(m_song.m_tempo, 480);
    Step();
    // The song lists no adaptation named quiet, so nothing keeps the layer main in it and the
    // voice fades out: after one of the two seconds it is at half.
    m_core->SetLayerAdaptation("quiet", 2);
    Wait(1);
    EXPECT_NEAR(Volume(), 0.5f, 0.02);
    MirloCore::CloseSong(m_song, 0);
    Step();
    EXPECT_THAT(m_core->ActiveSongs(), IsEmpty());
    EXPECT_THAT(Audio::Voices(TITLE), IsEmpty());
}

TEST_F(Scheduler, AnItemStartsAtItsVolumeWhetherItIsPostedWithItOrGivenItAfter) {
    Song initialised{"initialised", 120, 4, 1};
    initialised.m_useInitialiseParameters = true;
    // This copy is made before any volume is set, so the loop below has to set the factor in both
    // songs.
    initialised.m_items.push_back(m_item);
    for (Song* song : {&m_song, &initialised}) {
        song->m_items.front().m_volume_factor = 0.25f;
        song->UpdateReferences();
        m_core->ActivateSong(*song, 0, -1);
        // At once, before the engine's next look at its voices.
        EXPECT_FLOAT_EQ(song->m_activations.at(0)->m_voice.Volume(), 0.25f) << song->m_name;
        Wait(0.1);  // A sound does not start twice at once.
    }
    // This song is a local, so it has to be gone from the core before the test returns. The one
    // still active is m_song, which the fixture outlives.
    MirloCore::CloseSong(initialised, 0);
    EXPECT_TRUE(StepUntil([this] { return m_core->ActiveSongs().size() == 1; }, 5));
}

TEST_F(Scheduler, TheTimelineShowsTheBodyAroundThePresent) {
    m_core->ActivateSong(m_song, 0, -2);
    Step();
    Timeline timeline;
    // Set by hand to the middle of the four-second body. The present lies at the middle of the
    // 1000 wide area and a second takes 50, so the body reaches from 500 - 100 to 500 + 100.
    m_song.m_activations[0]->m_currentTime = 2;
    timeline.Lay(m_core->ActiveSongs(), "", {1000, 700});
    float left = 1000, right = 0;
    for (const auto& [rect, color] : timeline.Boxes()) {
        if (color.r != 1 || std::abs(rect.height - 60) > 0.1) continue;
        left = std::min(left, rect.x);
        right = std::max(right, rect.Max().x);
    }
    EXPECT_EQ(Vec2(left, right), Vec2(400, 600));
    EXPECT_EQ(timeline.Labels().back().text, "0:songs/maintitle");

    m_core->ToggleVisualization();
    Step(2);
    Find<Button>("MIRLO!")->InvokeClick();
    Step();
    EXPECT_FALSE(SceneObject::Find("FULL!"));
}

class Director : public AudioFixture {
protected:
    Director() {
        StartAudio();
        Wait(1);
    }

    static void SetMood(MusicMood mood) { EventManager::Fire<GameEvents::MusicMoodChanged>(MusicMood::None, mood); }

    // Waits for the next piece, which must begin within the given seconds from now.
    std::string Next(double earliest, double latest) {
        const double start = FrameTime::Realtime();
        std::vector<std::string> played;
        // TakePlayed empties the list, so the condition itself has to keep what it took. If
        // several names came in one step, the first is returned and the rest are dropped; on a
        // timeout the result is empty and the check fails.
        EXPECT_TRUE(StepUntil([&] { return !(played = TakePlayed()).empty(); }, latest));
        EXPECT_GE(FrameTime::Realtime() - start, earliest);
        return played.empty() ? "" : played[0];
    }

    // Returns nothing because the ASSERT macros demand it, and so leaves the song in m_song for
    // the tests to read.
    void EnterWorldAndHearASong(MusicMood mood) {
        ASSERT_THAT(TakePlayed(), ElementsAre("maintitle"));
        SetMood(mood);
        EventManager::Fire<GameEvents::WorldSceneOnStart>();
        ASSERT_THAT(Next(1.4, 1.6), StartsWith("stinger_previously_"));
        ASSERT_THAT(Audio::Voices(TITLE), IsEmpty());
        m_song = Next(16.9, 17.1);
    }

    // Call this just as m_song begins, since its whole length is counted from now. The pause after
    // it may last 2 to 8 s, with a tenth to spare at either end.
    std::string NextAfterThisSong() {
        const float length = Audio::Length("mirlo/runtime/songs/" + m_song);
        return m_song = Next(length + 1.9, length + 8.1);
    }

    std::string m_song;
};

TEST_F(Director, FollowsContextAndMoodFromSongToSong) {
    EnterWorldAndHearASong(MusicMood::Normal);
    EXPECT_THAT(m_song, StartsWith("menu_normal_"));
    for (const char* context : {"ingame", "menu"}) {
        MirloCore::ContextStart(context);
        for (const MusicMood mood :
             {MusicMood::Suspicious, MusicMood::Suspense, MusicMood::Quirky, MusicMood::Normal}) {
            // Neither a new mood nor a new context cuts the current song short: NextAfterThisSong
            // fails if anything plays before the song's length has passed. They decide only what
            // comes next.
            SetMood(mood);
            EXPECT_THAT(NextAfterThisSong(), StartsWith(fmt::format("{}_{}_", context, ToLower(NameOf(mood)))));
        }
    }
    // The loop ended on a normal song in the menu, and the mixed mood then gives a quirky one
    // followed by a normal one.
    SetMood(MusicMood::NormalQuirky);
    EXPECT_THAT(NextAfterThisSong(), StartsWith("menu_quirky_"));
    EXPECT_THAT(NextAfterThisSong(), StartsWith("menu_normal_"));
}

TEST_F(Director, StingersInterruptAndMusicReturnsTenSecondsLater) {
    EnterWorldAndHearASong(MusicMood::Quirky);
    const struct {
        MirloForQuillby::GameEventType event;
        const char* stinger;
        const char* then;
    } cases[] = {
        {PURCHASED_MOVES, "mus_stinger_purchase", "ingame_"}, {KILLER_ARRESTED, "stinger_arrested", "ingame_"},
        {OUT_OF_MOVES, "mus_stinger_outofmoves", "menu_"},    {MAJOR_DEVELOPMENT, "stinger_majordevelopment", "menu_"},
        {LEVEL_FAILED, "stinger_levelfailed", "menu_"},
    };
    // The cases build on each other, as the last column shows the context that the events so far
    // have led to: the test begins in the menu, and bought moves lead into the level.
    for (const auto& [event, stinger, then] : cases) {
        Wait(15);
        // Announced from another thread, to show that an event need not come from the one that
        // runs the game. Joining it first makes sure the event is in before the wait begins.
        std::thread([event] { MirloForQuillby::AnnounceGameEvent(event); }).join();
        EXPECT_EQ(Next(0, 0.1), stinger);
        EXPECT_THAT(Next(9.9, 10.1), StartsWith(then));
    }

    MirloForQuillby::AnnounceGameEvent(LEVEL_COMPLETED);
    EXPECT_EQ(Next(0, 0.1), "mus_stinger_levelcompleted");
    Wait(4);
    // The new scene brings the music back, yet the ten seconds still count from the stinger: 4
    // have passed, so 6 remain.
    EventManager::Fire<GameEvents::SceneStarted>();
    EXPECT_THAT(Next(5.9, 6.1), StartsWith("menu_"));
    // A player who stays with the result hears music again after twenty seconds.
    Wait(15);
    MirloForQuillby::AnnounceGameEvent(LEVEL_COMPLETED);
    EXPECT_EQ(Next(0, 0.1), "mus_stinger_levelcompleted");
    EXPECT_THAT(Next(19.9, 20.1), StartsWith("menu_"));
}

TEST_F(Director, AnswersTheMapAdvertsAndALongAbsence) {
    EnterWorldAndHearASong(MusicMood::Suspense);
    MirloForQuillby::AnnounceGameEvent(MAP_ZOOM);
    EventManager::Fire<GameEvents::ResumedFromBackground>(3599);
    Wait(5);
    EXPECT_THAT(TakePlayed(), IsEmpty());
    // One less than this changed nothing above. From 3600 on, the same song starts again after two
    // seconds.
    EventManager::Fire<GameEvents::ResumedFromBackground>(3600);
    EXPECT_EQ(Next(1.9, 2.1), m_song);

    EventManager::Fire<GameEvents::SceneChanged>();
    MirloForQuillby::AnnounceGameEvent(CHANGE_LOCATION_ON_MAP);
    MirloForQuillby::AnnounceGameEvent(VIDEOAD_ACTIVATED);
    // Long enough for a song to follow the stinger, which took 17 s on entering the world. That
    // none does shows that the advert holds the music back until it closes.
    Wait(60);
    EXPECT_THAT(TakePlayed(), ElementsAre("stinger_previously_suspense"));
    MirloForQuillby::AnnounceGameEvent(VIDEOAD_CLOSED);
    EXPECT_EQ(Next(0, 6.1), m_song);
}

}  // namespace
}  // namespace quillby::game
