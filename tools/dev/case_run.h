#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::dev {

// Plays the first case from the splash as a player would, by tapping what is on screen by its name: Play, a quest's
// hotspot, the buttons of the popups that follow. The bot plays each level. After every answer of the server it asks
// whether the server holds the state that the game holds. Each difference, and each moment at which it finds nothing
// to tap, is logged as an error.
//
//     CaseRun::Start({.serverState = [] { return servers.gameServer.Record(id).state; }});
class CaseRun : public korvel::Behaviour {
public:
    struct Options {
        // Ends after this many quests have completed; 0 plays the case to its end.
        int quests = 0;
        // Goes on through every case of the season, to the last arrest and the end of the last case.
        bool wholeSeason = false;
        int seed = 1;
        // The server's copy of the player's state, if it has one yet.
        std::function<std::optional<meta::MetaGameSyncedSaveData>()> serverState;
        bool quitsWhenDone = false;
    };

    static korvel::Ref<CaseRun> Start(Options options);

    bool IsOver() const { return m_isOver; }
    int CompletedQuests() const { return m_completedQuests; }
    int LevelsPlayed() const { return m_levelsPlayed; }
    // Differences between the game and the server, and moments at which the run found nothing to tap.
    const std::vector<std::string>& Problems() const { return m_problems; }

private:
    korvel::Steps CoRun();
    korvel::Steps CoTapMapQuest();
    korvel::Steps CoAnswerPopups();
    korvel::Steps CoPlayLevel();
    korvel::Steps CoTap(korvel::Ref<korvel::SceneObject> target);
    bool IsCaseDone() const;
    void CheckServer();
    void Report(std::string problem);

    Options m_options;
    bool m_isOver = false;
    int m_completedQuests = 0;
    int m_levelsPlayed = 0;
    int m_lossesInARow = 0;
    std::vector<std::string> m_problems;
};

}  // namespace quillby::dev
