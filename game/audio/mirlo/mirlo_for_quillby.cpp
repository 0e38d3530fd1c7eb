/*
 * Decides when songs and stingers sound by working a stack of timed states. Direct adds the
 * elapsed time to the top node alone and, once that node's wait has run out, starts something,
 * pushes the states that are to follow or pops back to the node below. Game and scene events cut
 * in from the side: they silence songs, post a stinger, and lengthen the top wait or replace the
 * whole stack. Context and mood are merely stored when they change and take effect at the next
 * choice. DiscoverSongs has to run before any song can start, since it fills the list that choices
 * draw on.
 */
#include "game/audio/mirlo/mirlo_for_quillby.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "engine/animation/random.h"
#include "game/audio/audio_analytics.h"
#include "game/audio/audio_wrapper.h"
#include "game/audio/mirlo/mirlo_audio_event_automator.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

constexpr float WACKY_STINGER_CHANCE = 1 / 13.0f;
constexpr float WACKY_STINGER_SECONDS = 13;
constexpr float MAIN_TITLE_SCENE_FADE_SECONDS = 2;
constexpr float LONG_ABSENCE_SECONDS = 3600;
constexpr float PAUSE_AFTER_ABSENCE_SECONDS = 2;

// A mood counts only with an underscore on both sides: "ingame_quirky_02" is Quirky, while
// "ingame_quirky" gives None and is then dropped by DiscoverSongs.
MusicMood MoodOfName(std::string_view name) {
    for (MusicMood mood : {MusicMood::Suspicious, MusicMood::Suspense, MusicMood::Quirky, MusicMood::Normal}) {
        if (Contains(name, fmt::format("_{}_", ToLower(NameOf(mood))))) return mood;
    }
    return MusicMood::None;
}

// Empty for any context, and nothing for a piece that is no song.
std::optional<std::string> ContextOfName(std::string_view name) {
    if (name.starts_with("ingame_")) return "ingame";
    if (name.starts_with("menu_")) return "menu";
    if (name.starts_with("maintitle")) return "";
    return std::nullopt;
}

}  // namespace

COMPONENT(MirloForQuillby);

void MirloForQuillby::Describe(Fields<MirloForQuillby>& fields) {
    fields.Base<MirloCore>();
    FIELD(m_musicFadeSecondsWhenStingerStarts);
    FIELD(m_minimumPause_menu);
    FIELD(m_maximumPause_menu);
    FIELD(m_minimumPause_ingame);
    FIELD(m_maximumPause_ingame);
    FIELD(m_longestPreviouslyStingerLength);
    FIELD(m_longestOtherStingerLength);
    FIELD(m_secondsToWaitBeforeMainTitleRepeat);
    FIELD(m_secondsToWaitBeforeResumingMusicWhenIdle);
}

MirloForQuillby::QuillbySong::QuillbySong(const std::string& name, const std::string& eventName, float seconds,
                                          std::string requiredContext)
    : Song(name, 0, 4, 1.05f), m_mood(MoodOfName(name)), m_requiredContext(std::move(requiredContext)) {
    m_useInitialiseParameters = true;
    // The body is set one second longer than the sound, so a piece of 60 seconds gets 61, and the
    // wait that StartSong returns builds on that figure.
    m_items.push_back({.m_audioEventName = eventName,
                       .m_horizontalIndex = 0,
                       .m_verticalLayerName = "main",
                       .m_bodyLength = seconds + 1});
    UpdateReferences();
}

void MusicDirectorEvents::AnnounceGameEvent(GameEventType announcedEventType, float parameter, std::string text) {
    // The type travels as a plain int, which HandleGameEvent casts back to GameEventType.
    MirloCore::Announce(static_cast<int>(announcedEventType), parameter, std::move(text));
}

void MusicDirectorEvents::StartContext(const std::string& context) {
    MirloCore::ContextStart(context);
}

void MirloForQuillby::InitMusicMood(MusicMood mood) {
    m_mood = mood;
    Log::Info("Mirlo InitMusicMood mood: {}", mood);
}

void MirloForQuillby::OnStart() {
    MirloCore::OnStart();
    EventManager::Register<GameEvents::MusicMoodChanged>(this, &MirloForQuillby::OnMusicMoodChanged);
    EventManager::Register<GameEvents::Ingame::MovesPurchased>(this, [this] { m_context = "ingame"; });
    EventManager::Register<GameEvents::WorldSceneOnStart>(this, &MirloForQuillby::OnWorldSceneStart);
    EventManager::Register<GameEvents::ResumedFromBackground>(this, &MirloForQuillby::OnResumedFromBackground);
    EventManager::Register<GameEvents::SceneWillChange>(this, &MirloForQuillby::OnSceneWillChange);
    // Rearms the "previously" stinger for map activity, which HandleGameEvent plays only while
    // this flag is still false.
    EventManager::Register<GameEvents::SceneChanged>(this, [this] { m_mapActivityInCurrentScene = false; });
    EventManager::Register<GameEvents::SceneStarted>(this, &MirloForQuillby::OnSceneStarted);
    DiscoverSongs();
}

// Songs sit behind unique_ptr so that their addresses stay put while the vector grows;
// m_previousActivated holds such an address.
void MirloForQuillby::DiscoverSongs() {
    for (const auto& [name, eventName, seconds] : MirloAudioEventAutomator::FindPieces()) {
        const std::optional<std::string> context = ContextOfName(name);
        if (!context) continue;
        auto song = std::make_unique<QuillbySong>(name, eventName, seconds, *context);
        // The title itself needs no mood. A piece such as "maintitle_normal_2" is an ordinary song
        // instead, and its empty context lets it play anywhere.
        if (ToLower(name) == "maintitle") {
            m_mainTitle = std::move(song);
        } else if (song->m_mood != MusicMood::None) {
            m_possibleSongs.push_back(std::move(song));
        }
    }
}

// The reference does not outlive a Push or a clear of the vector, so callers ask for Top() afresh
// after changing the stack.
MirloForQuillby::StateNode& MirloForQuillby::Top() {
    return m_stateStack.empty() ? m_stateStack.emplace_back() : m_stateStack.back();
}

// The uncovered node keeps its wait but counts it from now. This is how a pause chosen before a
// song began is still sat out in full after the song ends.
void MirloForQuillby::Pop() {
    if (!m_stateStack.empty()) m_stateStack.pop_back();
    Top().m_seconds_on_top = 0;
}

// Raises a wait and never shortens it: with an argument of 10, a wait of 4 becomes 10 and one of
// 180 stays 180.
void MirloForQuillby::WaitAtLeast(float seconds) {
    Top().m_seconds_to_wait = std::max(Top().m_seconds_to_wait, seconds);
}

bool MirloForQuillby::IsAtMainTitle() {
    const MusicState state = Top().m_musicState;
    return state == MusicState::PLAYING_MAINTITLE || state == MusicState::CONTINUE_MAINTITLE_WITH_STINGER ||
           state == MusicState::WAITING_AFTER_MAINTITLE;
}

float MirloForQuillby::GetNextPauseLength() const {
    return m_context == "menu" ? Random::Range(m_minimumPause_menu, m_maximumPause_menu)
                               : Random::Range(m_minimumPause_ingame, m_maximumPause_ingame);
}

// Nodes below the top stand still, and one call acts on at most one state. Until some song has
// started, m_previousActivated is null and IDLE goes for the main title; from then on it picks
// songs.
void MirloForQuillby::Direct(float deltaTime) {
    Top().m_seconds_on_top += deltaTime;
    if (Top().m_seconds_on_top < Top().m_seconds_to_wait) return;

    switch (Top().m_musicState) {
        case MusicState::IDLE: return m_previousActivated ? SelectAndStartSong() : PlayMainTitle();
        case MusicState::WAITING_AFTER_MAINTITLE: return PlayMainTitle();
        case MusicState::WAITING_AFTER_LEVELCOMPLETED: {
            // The stinger's own wait below has passed meanwhile, and is not sat out a second time.
            const float waited = Top().m_seconds_on_top;
            Pop();
            // Pop has just zeroed this count. With the defaults, the 20 seconds waited here exceed
            // the 10 that InterruptWithStinger asked for, so an IDLE node holding that wait acts
            // on the next call.
            Top().m_seconds_on_top = waited;
            return;
        }
        case MusicState::CONTINUE_MAINTITLE_WITH_STINGER:
            AudioWrapper::Instance()->PostEvent("mirlo/runtime/stingers/stinger_wacky");
            Pop();
            // The node below normally waits for the title's repeat, 180 seconds by default, so
            // these 13 matter only if that setting is made shorter.
            return WaitAtLeast(WACKY_STINGER_SECONDS);
        case MusicState::CONTINUE_WITH_PREVIOUSLY:
            SelectAndPlayPreviouslyStinger();
            Pop();
            // The stack was cleared before this state was pushed, so Pop has made a fresh IDLE
            // node. By default it now waits 15 + 2 = 17 seconds.
            return WaitAtLeast(m_longestPreviouslyStingerLength + m_minimumPause_menu);
        case MusicState::PLAYING_MAINTITLE:
        case MusicState::PLAY_IT_STRAIGHT: CloseActiveSongs(0); return Pop();
    }
}

// The states are pushed in reverse order of play: the title on top, then perhaps the wacky
// stinger, then the long wait before the repeat. The pause is set first because Top() is another
// node after a Push.
void MirloForQuillby::PlayMainTitle() {
    Top().m_seconds_to_wait = GetNextPauseLength();
    if (!m_mainTitle) return;
    const float seconds = StartSong(*m_mainTitle, 0);
    Push(MusicState::WAITING_AFTER_MAINTITLE, m_secondsToWaitBeforeMainTitleRepeat);
    if (Random::Value() < WACKY_STINGER_CHANCE) Push(MusicState::CONTINUE_MAINTITLE_WITH_STINGER, 0);
    Push(MusicState::PLAYING_MAINTITLE, seconds);
}

// The pause goes to the current node before the song's node covers it. It is set even if no song
// fits, so the next try comes after a pause and not on every call.
void MirloForQuillby::SelectAndStartSong() {
    Top().m_seconds_to_wait = GetNextPauseLength();
    if (QuillbySong* song = SelectNextSongOrReturnNull()) Push(MusicState::PLAY_IT_STRAIGHT, StartSong(*song, 0));
}

MirloForQuillby::QuillbySong* MirloForQuillby::SelectNextSongOrReturnNull() const {
    std::vector<QuillbySong*> candidates;
    for (const auto& song : m_possibleSongs) {
        const bool fitsContext = song->m_requiredContext.empty() || song->m_requiredContext == m_context;
        if (fitsContext && IsSuitableMood(song->m_mood)) candidates.push_back(song.get());
    }
    // The last song is barred only if there is another choice; a lone candidate may repeat.
    if (candidates.size() > 1) std::erase(candidates, m_previousActivated);
    return candidates.empty() ? nullptr : Random::Pick(candidates);
}

// The two combined moods each accept two kinds of song. Under None nothing fits, because
// DiscoverSongs keeps no song without a mood.
bool MirloForQuillby::IsSuitableMood(MusicMood songMood) const {
    using enum MusicMood;
    if (m_mood == NormalQuirky) return songMood == Normal || songMood == Quirky;
    if (m_mood == SuspiciousSuspense) return songMood == Suspicious || songMood == Suspense;
    return songMood == m_mood;
}

float MirloForQuillby::StartSong(QuillbySong& song, float fadeInSeconds) {
    // The caller still pushes a node, but with a wait of 0, so the next Direct pops it.
    // m_previousActivated stays as it was.
    if (m_videoAdActive) return 0;
    float head = 0;
    float body = 0;
    for (const mirlo::MusicItem* item : song.m_horizontalParts.front().m_items) {
        head = std::max(head, item->GetHeadLengthAdjusted(song));
        body = std::max(body, item->GetBodyLengthAdjusted(song));
    }
    // Song objects are reused, so the marks of an earlier run must go before activation;
    // CloseActiveSongs would skip a song still marked as closing.
    song.m_closing = song.m_ended = false;
    m_previousActivated = &song;
    ActivateSong(song, 0, head);
    for (mirlo::VerticalLayer& layer : song.m_verticalLayers) {
        // The jump to 0 gives the fade its starting point; with a fade of 0 the layer goes
        // straight to full volume.
        layer.m_volume.SetTransition(0, 0);
        layer.m_volume.SetTransition(1, fadeInSeconds);
    }
    return head + body;
}

void MirloForQuillby::CloseActiveSongs(float fadeSeconds) {
    for (Song* song : ActiveSongs()) {
        // A fade already under way keeps its own length and is not begun again.
        if (song->m_closing) continue;
        FadeOutAndStopActivations(*song, fadeSeconds, 0);
        CloseSong(*song, fadeSeconds);
    }
}

void MirloForQuillby::CoreActivationPoint(Song& song, Activation&, ActivationPoint point) {
    // A song that is fading out for a stinger must not cut the stinger's wait short.
    if (point != ActivationPoint::TAIL_ENDED || song.m_closing) return;
    FadeOutAndStopActivations(song, 0, 0);
    CloseSong(song, 0);
    // Nothing is popped here. The zero wait makes the next Direct treat the playing state as
    // finished.
    Top().m_seconds_to_wait = 0;
}

// The context with the highest value wins, if that value is above 0: with menu at 3 and ingame at
// 5 it is "ingame". A song that is already playing goes on.
void MirloForQuillby::HandleUpdatedContexts(const Contexts& updatedContexts) {
    const auto latest = std::ranges::max_element(updatedContexts, {}, &Contexts::value_type::second);
    if (latest == updatedContexts.end() || latest->second <= 0 || latest->first == m_context) return;
    m_context = latest->first;
    Log::Info("Mirlo new music context: {}", m_context);
    AudioAnalytics::AnnounceGameContextChange(m_context);
}

void MirloForQuillby::HandleGameEvent(const GameEvent& announced) {
    switch (static_cast<GameEventType>(announced.m_gameSpecificEventType)) {
        case GameEventType::LEVEL_COMPLETED:
            InterruptWithStinger("music/stingers/mus_stinger_levelcompleted");
            // Pushed after the interruption so that the stinger's wait lands on the node below,
            // where OnSceneStarted or Direct later settles it.
            return Push(MusicState::WAITING_AFTER_LEVELCOMPLETED, m_secondsToWaitBeforeResumingMusicWhenIdle);
        case GameEventType::LEVEL_FAILED:
            m_context = "menu";
            return InterruptWithStinger("mirlo/runtime/stingers/stinger_levelfailed");
        case GameEventType::KILLER_ARRESTED: return InterruptWithStinger("mirlo/runtime/stingers/stinger_arrested");
        case GameEventType::MAJOR_DEVELOPMENT:
            return InterruptWithStinger("mirlo/runtime/stingers/stinger_majordevelopment");
        case GameEventType::OUT_OF_MOVES:
            m_context = "menu";
            return InterruptWithStinger("music/stingers/mus_stinger_outofmoves");
        case GameEventType::PURCHASED_MOVES:
            m_context = "ingame";
            return InterruptWithStinger("music/stingers/mus_stinger_purchase");
        case GameEventType::CHANGE_LOCATION_ON_MAP:
        case GameEventType::MAP_ZOOM:
            if (!std::exchange(m_mapActivityInCurrentScene, true)) PlayPreviouslyStingerWithResetState();
            return;
        case GameEventType::VIDEOAD_ACTIVATED: m_videoAdActive = true; return CloseActiveSongs(0);
        case GameEventType::VIDEOAD_CLOSED: m_videoAdActive = false; return;
        case GameEventType::LEVEL_STARTED:
        case GameEventType::MAP_VIEW_LOADING: return;
    }
}

// With the defaults the wait becomes at least 8 + 2 = 10 seconds. An IDLE node that had a pause of
// 4 left under the song thus waits 10, counted from the stinger.
void MirloForQuillby::InterruptWithStinger(std::string_view eventName) {
    CloseActiveSongs(m_musicFadeSecondsWhenStingerStarts);
    AudioWrapper::Instance()->PostEvent(eventName);
    // The wait counts from the stinger, and nobody sits out the rest of a song that has been silenced.
    if (Top().m_musicState == MusicState::PLAY_IT_STRAIGHT) Pop();
    if (Top().m_musicState == MusicState::IDLE) Top().m_seconds_on_top = 0;
    WaitAtLeast(m_longestOtherStingerLength + m_minimumPause_menu);
}

void MirloForQuillby::PlayPreviouslyStingerWithResetState() {
    // Must be read before the stack is cleared. With the title playing, the stinger waits 1 + 0.5
    // seconds by default, which lets the fade finish first; otherwise it is due on the next
    // Direct.
    const bool isTitlePlaying = Top().m_musicState == MusicState::PLAYING_MAINTITLE;
    m_stateStack.clear();
    Push(MusicState::CONTINUE_WITH_PREVIOUSLY, isTitlePlaying ? m_musicFadeSecondsWhenStingerStarts + 0.5f : 0);
    CloseActiveSongs(m_musicFadeSecondsWhenStingerStarts);
}

// A combined mood is narrowed to one stinger: NormalQuirky takes the quirky one,
// SuspiciousSuspense draws between its two. Normal and None both end in the default case.
void MirloForQuillby::SelectAndPlayPreviouslyStinger() const {
    MusicMood mood = m_mood == MusicMood::NormalQuirky ? MusicMood::Quirky : m_mood;
    if (mood == MusicMood::SuspiciousSuspense)
        mood = Random::Value() < 0.5f ? MusicMood::Suspicious : MusicMood::Suspense;
    const Ref<IAudioWrapper> audio = AudioWrapper::Instance();
    switch (mood) {
        case MusicMood::Quirky: return audio->PostEvent("mirlo/runtime/stingers/stinger_previously_quirky");
        case MusicMood::Suspicious: return audio->PostEvent("mirlo/runtime/stingers/stinger_previously_suspicious");
        case MusicMood::Suspense: return audio->PostEvent("mirlo/runtime/stingers/stinger_previously_suspense");
        default: return audio->PostEvent("mirlo/runtime/stingers/stinger_previously_normal");
    }
}

void MirloForQuillby::OnMusicMoodChanged(MusicMood, MusicMood newMood) {
    m_mood = newMood;
    Log::Info("Mirlo OnMusicMoodChanged newMood: {}", newMood);
}

void MirloForQuillby::OnWorldSceneStart() {
    if (!IsAtMainTitle()) return;
    // Uses up the scene's one stinger for map activity, so that a map event right after this does
    // not restart it.
    m_mapActivityInCurrentScene = true;
    PlayPreviouslyStingerWithResetState();
}

void MirloForQuillby::OnResumedFromBackground(float secondsInBackground) {
    if (secondsInBackground < LONG_ABSENCE_SECONDS) return;
    CloseActiveSongs(0);
    m_stateStack.clear();
    // This creates the IDLE node of the emptied stack. If any song has played before, what follows
    // the two seconds is a song and not the title.
    Top().m_seconds_to_wait = PAUSE_AFTER_ABSENCE_SECONDS;
}

// Only the sound fades. The stack stays, so IsAtMainTitle can still hold when OnWorldSceneStart
// asks.
void MirloForQuillby::OnSceneWillChange() {
    if (!IsAtMainTitle()) return;
    for (Song* song : ActiveSongs()) FadeOutAndStopActivations(*song, MAIN_TITLE_SCENE_FADE_SECONDS, 0);
}

void MirloForQuillby::OnSceneStarted() {
    if (Top().m_musicState != MusicState::WAITING_AFTER_LEVELCOMPLETED) return;
    // Taken before Pop, which resets the count. By default, a scene that starts 4 seconds after
    // the level's end leaves 6 to wait; after 9 seconds the 1 left is raised to 2. The result
    // replaces the wait below instead of extending it.
    const float remainder = m_longestOtherStingerLength + m_minimumPause_menu - Top().m_seconds_on_top;
    Pop();
    Top().m_seconds_to_wait = std::max(remainder, m_minimumPause_menu);
}

}  // namespace quillby::game
