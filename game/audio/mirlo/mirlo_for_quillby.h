#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/audio/mirlo/mirlo_core.h"
#include "game/audio/music_director_events.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

// The music director. It plays the main title, then songs that suit the context ("menu" or "ingame") and the story's
// mood with pauses between them, and interrupts them with stingers for what happens in the game. Its timing is a
// stack of waits: it acts on the top one when that has run out.
class MirloForQuillby : public MirloCore, public MusicDirectorEvents {
public:
    static void Describe(Fields<MirloForQuillby>& fields);

    static float GetNextMatchPitchUp() { return 1; }

    // The mood that the player logs in with; later ones come by the event bus.
    void InitMusicMood(MusicMood mood);

protected:
    void OnStart() override;
    void Direct(float deltaTime) override;
    void HandleUpdatedContexts(const Contexts& updatedContexts) override;
    void HandleGameEvent(const GameEvent& announced) override;
    void CoreActivationPoint(Song& song, Activation& activation, ActivationPoint point) override;

private:
    enum class MusicState {
        IDLE,
        PLAYING_MAINTITLE,
        WAITING_AFTER_MAINTITLE,
        WAITING_AFTER_LEVELCOMPLETED,
        PLAY_IT_STRAIGHT,
        CONTINUE_MAINTITLE_WITH_STINGER,
        CONTINUE_WITH_PREVIOUSLY,
    };

    struct StateNode {
        MusicState m_musicState = MusicState::IDLE;
        float m_seconds_to_wait = 0;
        float m_seconds_on_top = 0;
    };

    // One sound, played straight through.
    struct QuillbySong : Song {
        QuillbySong(const std::string& name, const std::string& eventName, float seconds, std::string requiredContext);

        MusicMood m_mood;
        std::string m_requiredContext;  // Empty for any.
    };

    void DiscoverSongs();

    // An empty stack gets an IDLE node.
    StateNode& Top();
    void Push(MusicState state, float secondsToWait) { m_stateStack.push_back({state, secondsToWait}); }
    void Pop();
    void WaitAtLeast(float seconds);
    bool IsAtMainTitle();
    float GetNextPauseLength() const;

    void PlayMainTitle();
    void SelectAndStartSong();
    QuillbySong* SelectNextSongOrReturnNull() const;
    bool IsSuitableMood(MusicMood songMood) const;
    // Returns the time until its tail, or 0 if it may not start.
    float StartSong(QuillbySong& song, float fadeInSeconds);
    void CloseActiveSongs(float fadeSeconds);
    void InterruptWithStinger(std::string_view eventName);
    void PlayPreviouslyStingerWithResetState();
    void SelectAndPlayPreviouslyStinger() const;

    void OnMusicMoodChanged(MusicMood oldMood, MusicMood newMood);
    void OnWorldSceneStart();
    void OnResumedFromBackground(float secondsInBackground);
    void OnSceneWillChange();
    void OnSceneStarted();

    float m_musicFadeSecondsWhenStingerStarts = 1;
    float m_minimumPause_menu = 2;
    float m_maximumPause_menu = 6;
    float m_minimumPause_ingame = 1;
    float m_maximumPause_ingame = 7;
    float m_longestPreviouslyStingerLength = 15;
    float m_longestOtherStingerLength = 8;
    float m_secondsToWaitBeforeMainTitleRepeat = 180;
    float m_secondsToWaitBeforeResumingMusicWhenIdle = 20;

    std::string m_context = "menu";
    MusicMood m_mood = MusicMood::None;
    std::vector<StateNode> m_stateStack;
    std::unique_ptr<QuillbySong> m_mainTitle;
    std::vector<std::unique_ptr<QuillbySong>> m_possibleSongs;
    const QuillbySong* m_previousActivated = nullptr;
    bool m_mapActivityInCurrentScene = false;
    bool m_videoAdActive = false;
};

}  // namespace quillby::game
