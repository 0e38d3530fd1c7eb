// What a player hears of a whole game: the mix itself, taken from memory.

#include "engine/audio/audio.h"
#include "game/audio/audio_utils.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using testing::StartsWith;

constexpr const char* SONGS = "mirlo/runtime/songs/";
constexpr const char* MATCH = "sfx/gameplay/tile_match";
constexpr size_t SAMPLES_PER_FRAME = 2 * Audio::SAMPLE_RATE / 60;

class GameSound : public test::GameTest {
protected:
    // One without a tutorial.
    static constexpr int LEVEL = 13;
    // Then the bot stops, well before the level could end.
    static constexpr size_t BOT_MATCHES = 30;

    struct Played {
        size_t sample;
        std::string name;
    };

    // The mix from now on, what was asked for and when, and which frames had music in them.
    struct Recording {
        std::vector<float> mix;
        std::vector<Played> played;
        std::vector<bool> isMusicHeard;

        std::vector<Played> PlayedWith(std::string_view prefix) const {
            std::vector<Played> found;
            for (const Played& sound : played) {
                if (sound.name.starts_with(prefix)) found.push_back(sound);
            }
            return found;
        }
        float PeakBetween(size_t from, size_t to) const {
            float peak = 0;
            for (size_t i = from; i < std::min(to, mix.size()); ++i) peak = std::max(peak, std::abs(mix[i]));
            return peak;
        }
        // Root mean square.
        float LoudnessBetween(size_t from, size_t to) const {
            double sum = 0;
            to = std::min(to, mix.size());
            for (size_t i = from; i < to; ++i) sum += double(mix[i]) * mix[i];
            return to > from ? float(std::sqrt(sum / double(to - from))) : 0;
        }
        // The median loudness of the tenths of a second in which a song plays and no effect has been asked for in the
        // two seconds before.
        float MusicAlone() const {
            const size_t tenth = 2 * Audio::SAMPLE_RATE / 10;
            std::vector<float> quiet;
            size_t next = 0;
            size_t lastEffect = 0;
            bool anyEffect = false;
            for (size_t from = 0; from + tenth <= mix.size(); from += tenth) {
                for (; next < played.size() && played[next].sample < from + tenth; ++next) {
                    if (played[next].name.starts_with("sfx/")) {
                        lastEffect = played[next].sample;
                        anyEffect = true;
                    }
                }
                const bool isHeard = isMusicHeard[std::min(from / SAMPLES_PER_FRAME, isMusicHeard.size() - 1)];
                if (isHeard && (!anyEffect || from > lastEffect + 20 * tenth))
                    quiet.push_back(LoudnessBetween(from, from + tenth));
            }
            if (quiet.empty()) return 0;
            std::ranges::nth_element(quiet, quiet.begin() + quiet.size() / 2);
            return quiet[quiet.size() / 2];
        }
        // In seconds, from the first song on.
        double LongestWithoutMusic() const {
            const std::vector<Played> songs = PlayedWith(SONGS);
            if (songs.empty()) return 0;
            int longest = 0;
            int run = 0;
            for (size_t frame = songs[0].sample / SAMPLES_PER_FRAME; frame < isMusicHeard.size(); ++frame) {
                run = isMusicHeard[frame] ? 0 : run + 1;
                longest = std::max(longest, run);
            }
            return longest * FRAME;
        }
    };

    void BootWithSound() {
        Listen();
        BootToWorld();
        Audio::Played().Add([this](std::string_view name) { m_requested.emplace_back(name); });
    }

    void StartLevelWithBot() {
        GetMetaGame().State().sagaProgress = LEVEL - 1;
        OpenLevel(LEVEL);
    }

    // Frame by frame until the condition holds; the bot plays on the board for a while.
    void RecordUntil(Recording& recording, const std::function<bool()>& condition, double seconds) {
        const std::vector<std::string> songs = Audio::Names(SONGS);
        const double deadline = FrameTime::Realtime() + seconds;
        while (!condition() && FrameTime::Realtime() < deadline) {
            ReadOn({}, m_isPressed);  // The level's lesson comes first.
            const Ref<GameStateManager> session = RunningSession();
            if (session && !std::exchange(m_isSeeded, true)) {
                // The same board and the same moves every time.
                session->CheatSetSeed(1);
                session->SetTobbinSeed(1);
            }
            if (session && session->HasTurnEnded())
                session->SetTobbinEnabled(recording.PlayedWith(MATCH).size() < BOT_MATCHES);
            const size_t start = recording.mix.size();
            for (std::string& name : std::exchange(m_requested, {})) recording.played.push_back({start, name});
            const std::vector<float> mix = Listen(FRAME);
            recording.mix.insert(recording.mix.end(), mix.begin(), mix.end());
            recording.isMusicHeard.push_back(Audio::Mixer().Gain(AudioGroup::MUSIC) > 0.01f &&
                                             std::ranges::any_of(songs, [](const std::string& song) {
                                                 return std::ranges::any_of(Audio::Voices(song), [](const Voice& v) {
                                                     return v.IsPlaying() && v.Volume() > 0.01f;
                                                 });
                                             }));
        }
        EXPECT_TRUE(condition());
    }

    std::vector<std::string> m_requested;
    bool m_isPressed = false;
    bool m_isSeeded = false;
};

TEST_F(GameSound, ABotGameHasEffectsAtItsMatchesOverMusicThatFollowsTheGame) {
    BootWithSound();
    EventManager::Fire<GameEvents::MusicMoodChanged>(MusicMood::None, MusicMood::Suspense);
    Recording heard;
    RecordUntil(heard, [&] { return !heard.PlayedWith(SONGS).empty(); }, 40);
    StartLevelWithBot();
    // Until the song of the world has given way to one of the level, and that has played for a while.
    RecordUntil(
        heard,
        [&] {
            const std::vector<Played> songs = heard.PlayedWith(SONGS);
            return songs.size() >= 2 && heard.mix.size() - songs.back().sample > 20 * 2 * Audio::SAMPLE_RATE;
        },
        400);

    for (const Played& sound : heard.played) EXPECT_TRUE(Audio::Exists(sound.name)) << sound.name;

    const std::vector<Played> songs = heard.PlayedWith(SONGS);
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_THAT(songs[0].name, StartsWith("mirlo/runtime/songs/menu_suspense_"));
    EXPECT_THAT(songs[1].name, StartsWith("mirlo/runtime/songs/ingame_suspense_"));
    // Between songs the director pauses for at most seven seconds, and nothing else silences the music.
    EXPECT_LT(heard.LongestWithoutMusic(), 7.1);

    // A match is heard: for a moment after it the mix is clearly louder than the music is where no effect sounds.
    std::vector<Played> matches = heard.PlayedWith(MATCH);
    const auto isRepeat = [&](const Played& match) {
        return &match != &matches[0] && (&match - 1)->sample == match.sample;
    };
    std::erase_if(matches, isRepeat);
    EXPECT_GE(matches.size(), 8u);
    const float music = heard.MusicAlone();
    EXPECT_GT(music, 0.02);
    const size_t twentieth = 2 * Audio::SAMPLE_RATE / 20;
    for (const Played& match : matches) {
        EXPECT_GT(heard.LoudnessBetween(match.sample, match.sample + twentieth), 1.2f * music)
            << "at " << match.sample / 2.0 / Audio::SAMPLE_RATE << " s";
    }

    // Never past full scale, nor held there.
    EXPECT_LE(heard.PeakBetween(0, heard.mix.size()), 1);
    int flatTops = 0;
    for (size_t i = 4; i < heard.mix.size(); ++i)
        flatTops += std::abs(heard.mix[i] + heard.mix[i - 2] + heard.mix[i - 4]) >= 3;
    EXPECT_EQ(flatTops, 0);
}

TEST_F(GameSound, WithBothSwitchesOffAGameIsSilentAlsoAfterARestart) {
    BootWithSound();
    AudioUtils::Instance()->SetSoundEnabled(false);
    AudioUtils::Instance()->SetMusicEnabled(false);
    Restart();
    BootWithSound();
    EXPECT_FALSE(AudioUtils::Instance()->IsSoundEnabled() || AudioUtils::Instance()->IsMusicEnabled());
    StartLevelWithBot();
    Recording heard;
    RecordUntil(heard, [&] { return heard.PlayedWith(MATCH).size() >= 3; }, 120);
    EXPECT_LT(heard.PeakBetween(0, heard.mix.size()), 1e-4);
}

}  // namespace
}  // namespace quillby::game
