#pragma once

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/level/actions/game_action_pool.h"
#include "game/level/actions/grid_object_action_queue.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::rules {
class IConsumableActionHandler;
class IGridActionHandler;
}  // namespace quillby::rules

namespace quillby::game {

class ActionRecorder;
class GridView;

// Paces the rules by the animations. What the rules report in one step becomes a tree of actions; when that has
// played, the handler lets the session step the rules again, and so on until the board is idle.
class GameActionHandler : public Behaviour {
public:
    // What has been reported but has not played yet. The input starts no move that these would overtake.
    struct Upcoming {
        int boosterHits = 0;
        int cascadeSteps = 0;
        int powerUpActivations = 0;
    };

    // What the actions of a level know of each other.
    struct Playback {
        Upcoming upcoming;
        GridObjectActionQueue tileDamagedActions;
        GridObjectActionQueue layerDamagedActions;
        std::unordered_set<int> spawnerQueue;  // layers that are still on their way out of a spawner
        std::unordered_set<int> viewsToCome;   // objects whose making has been reported and has not played yet
        std::vector<Routine> routinesToWaitBeforeDisposal;
        std::unordered_map<int, Point> planeTargets;  // the latest that was reported for each plane
        bool isFirstGridChange = true;
        bool hasLevelCompleteStarted = false;
        bool gridCompleted = false;
    };

    GameActionHandler();
    ~GameActionHandler() override;

    // What the rules report to.
    rules::IGridActionHandler& GridReports();
    rules::IConsumableActionHandler& ConsumableReports();

    Ref<game::GridView> GridView() const { return m_gridView; }
    // From the end of a step of the rules until its actions have played.
    bool IsBusy() const { return m_isBusy; }
    // False while the board is being set up.
    bool HasLevelStarted() const { return m_hasLevelStarted; }
    bool HasLevelCompleteStarted() const { return m_playback.hasLevelCompleteStarted; }
    // The step that is playing changed to another board.
    bool GridCompleted() const { return m_previousGridCompleted; }
    bool HasUpcomingBoosterHits() const { return m_playback.upcoming.boosterHits > 0; }
    int UpcomingCascadeSteps() const { return m_playback.upcoming.cascadeSteps; }
    bool HasUpcomingPowerUpActivations() const { return m_playback.upcoming.powerUpActivations > 0; }

    // While set, reports are dropped.
    bool BlockActions() const { return m_blockActions; }
    void SetBlockActions(bool block) { m_blockActions = block; }

    // No view is disposed until the routine has ended.
    void WaitBeforeDisposal(Routine routine);
    // The rules have found the board idle.
    void SteppingEnded();
    // Forgets what has yet to play, for a playback that was cut short.
    void Reset();

    // One line for each thing that an idle board should not have left over.
    std::vector<std::string> Leftovers() const;
    void LogLeasedActions() const;
    void PrintActions() const;

    // For the recorder: an action is a child of the innermost open one, and is itself open until `EndAction`.
    // Null while actions are blocked.
    template <class T>
    T* Add(T action) {
        if (m_blockActions) return nullptr;
        T& leased = m_pool.Lease(std::move(action));
        Open(leased);
        return &leased;
    }
    void EndAction();
    void RunActions();

    // For the actions.
    Playback& State() { return m_playback; }

protected:
    void OnAwake() override;

private:
    void Init();
    void Open(GameAction& action);
    Steps CoRun();
    Steps CoRunQueue();
    bool IsCompletedByCheat() const;

    GameActionPool m_pool{*this};
    std::unique_ptr<ActionRecorder> m_recorder;
    std::deque<GameAction*> m_actionQueue;  // roots
    std::vector<GameAction*> m_actionStack;
    Playback m_playback;
    Ref<game::GridView> m_gridView;
    bool m_isBusy = false;
    bool m_hasLevelStarted = false;
    bool m_previousGridCompleted = false;
    bool m_blockActions = false;
};

}  // namespace quillby::game
