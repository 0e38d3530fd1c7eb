#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {
class GameStateManager;
}

namespace quillby::dev {

// What a player presses on a popup to go on, by name, first to last: a popup's own choice where it has one (out of
// moves, a player gives up and tries again), else the buttons that every popup names alike. Leaving a level, buying,
// and the links out of the game are never pressed.
std::span<const std::string_view> ButtonsToGoOn(std::string_view popupClass);

// Lets the bot play levels one after another in one process, as a player would go: from the splash's button to the
// map, and on the map the quests in the order that the map lists them, each through its own flow, so that the levels,
// the talks, the choice of culprit, the arrest and the move to the next case all come as they come to a player; a lost
// level is tried again. After the story the map goes on with what it offers then, as the Secrets weeks; once it offers
// nothing more, the story's levels are picked on the map again from the first. It prints a line for each level: its
// mode and number, whether it was won, and the memory in use and allocated once it was over. This is how a leak that
// grows with every level shows itself; then it quits. A series that makes no progress for two minutes fails, saying
// where it stood, and so does one that the game leaves before its levels are played.
class LevelSeries : public korvel::Behaviour {
public:
    struct Played {
        int number = 0;
        bool isSecrets = false;  // A level of the Secrets mode, which counts its levels apart from the story's
        bool isWon = false;
        int64_t usedBytes = 0;
        int64_t allocatedBytes = 0;
    };

    // Seconds on the wall clock without a level or a quest moving on, after which the series gives up. Headless
    // frames come as fast as they go, so a count of them would not wait for the stand-in servers.
    static constexpr double STANDSTILL_SECONDS = 120;

    // From the splash, or from the map when it is there already.
    static korvel::Ref<LevelSeries> Start(int levelCount, bool quitsWhenDone = true);

    // Once the game has quit: a series started last that is not over yet fails, and says so.
    static void ReportUnfinished();

    const std::vector<Played>& Results() const { return m_results; }
    bool IsOver() const { return m_isOver; }
    bool HasFailed() const { return m_hasFailed; }
    // The levels played from the map once it had nothing more to offer.
    int Replays() const { return m_replays; }

private:
    korvel::Steps CoRun();
    korvel::Steps CoPlay(int number);
    // One thing that a player would do next, at a player's pace.
    void PlayOn();
    void AnswerPopup(const korvel::Ref<korvel::Popup>& popup);
    bool TapNextQuest();
    bool ReplayFromTheMap();
    bool Tap(const korvel::Ref<korvel::SceneObject>& object);
    bool IsStandingStill();
    std::string Progress() const;
    std::string Whereabouts() const;
    void Stop(bool hasFailed);

    static inline korvel::Ref<LevelSeries> sm_series;

    int m_levelCount = 0;
    bool m_quitsWhenDone = true;
    int m_replays = 0;
    bool m_isOver = false;
    bool m_hasFailed = false;
    double m_nextPress = 0;
    bool m_isTouching = false;
    korvel::Vec2 m_touchAt;
    korvel::Ref<game::GameStateManager> m_session;
    korvel::Ref<korvel::Popup> m_answered;
    double m_answeredSince = 0;
    std::string m_progress;
    double m_progressSince = 0;
    std::vector<Played> m_results;
};

}  // namespace quillby::dev
