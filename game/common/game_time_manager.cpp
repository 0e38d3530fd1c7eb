/*
 * Creates the game's tree of clocks and starts routines on a chosen one. OnAwake builds the
 * clocks, GetClock finds them by group, and the Run functions hand the matching clock to
 * RunRoutine.
 */
#include "game/common/game_time_manager.h"

#include "framework/runtime/routine_extensions.h"
#include "framework/runtime/time_manager.h"

namespace quillby::game {

void GameTimeManager::OnAwake() {
    const auto time = TimeManager::Instance();
    // Has to be created before the other two, which take it as their parent.
    m_gameClock = time->NewClock("Game", TimeManager::DefaultClock());
    m_gameGridClock = time->NewClock("GameGrid", m_gameClock);
    m_gameUIClock = time->NewClock("GameUI", m_gameClock);
}

Clock* GameTimeManager::GetClock(Group group) {
    // Answered before the manager is looked up, so this group does not depend on it.
    if (group == Group::None || group == Group::Default) return TimeManager::DefaultClock();
    const auto manager = Instance();
    if (!manager || !TimeManager::ExistingInstance()) return nullptr;
    if (group == Group::Game) return manager->m_gameClock;
    // Only GameUI is left here; a new group needs a case of its own, or it would get this clock.
    return group == Group::GameGrid ? manager->m_gameGridClock : manager->m_gameUIClock;
}

void GameTimeManager::Reset() {
    for (const Group group : AllValues<Group>()) {
        if (Clock* clock = GetClock(group)) {
            clock->SetPaused(false);
            clock->SetTimeScale(1);
        }
    }
}

Routine RunGameRoutine(Ref<SceneElement> host, Steps steps, std::string id) {
    return RunRoutine(host, std::move(steps), GameTimeManager::GameClock(), std::move(id));
}

Routine RunGameGridRoutine(Ref<SceneElement> host, Steps steps, std::string id) {
    return RunRoutine(host, std::move(steps), GameTimeManager::GameGridClock(), std::move(id));
}

Routine RunGameUIRoutine(Ref<SceneElement> host, Steps steps, std::string id) {
    return RunRoutine(host, std::move(steps), GameTimeManager::GameUIClock(), std::move(id));
}

Routine RunNetworkRoutine(Ref<SceneElement> host, Steps steps, std::string id) {
    // Passes no clock, so pausing the game's clock does not hold up network work.
    return RunRoutine(host, std::move(steps), std::move(id));
}

}  // namespace quillby::game
