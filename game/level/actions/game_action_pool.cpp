/*
 * Owns the actions and passes plain pointers to them between the idle lists and whoever leases
 * them.
 */
#include "game/level/actions/game_action_pool.h"

#include "game/level/actions/game_action.h"

namespace quillby::game {

GameActionPool::GameActionPool(GameActionHandler& handler) : m_handler(handler) {}

void GameActionPool::Keep(std::vector<GameAction*>& idle, std::unique_ptr<GameAction> made) {
    idle.push_back(m_actions.emplace_back(std::move(made)).get());
}

GameAction& GameActionPool::LeaseLast(std::vector<GameAction*>& idle) {
    GameAction& action = *idle.back();
    idle.pop_back();
    action.m_handler = &m_handler;
    // Dispose pushes the action back through this pointer. It stays valid because an unordered_map
    // does not move its elements when it grows.
    action.m_idleActions = &idle;
    action.m_lease = GameAction::Lease::Leased;
    action.m_hasRun = false;
    return action;
}

std::vector<const GameAction*> GameActionPool::LeasedActions() const {
    std::vector<const GameAction*> leased;
    for (const auto& action : m_actions) {
        if (action->m_lease == GameAction::Lease::Leased) leased.push_back(action.get());
    }
    return leased;
}

void GameActionPool::AbandonLeasedActions() {
    for (const auto& action : m_actions) {
        // Not Idle, so a late Dispose still succeeds and returns the action to its list.
        if (action->m_lease == GameAction::Lease::Leased) action->m_lease = GameAction::Lease::Abandoned;
    }
}

}  // namespace quillby::game
