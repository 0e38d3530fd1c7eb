#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace quillby::game {

class GameAction;
class GameActionHandler;

// Owns the actions of a level, and reuses them class by class. Their addresses hold for as long as it lives.
class GameActionPool {
public:
    explicit GameActionPool(GameActionHandler& handler);

    template <std::derived_from<GameAction> T>
    T& Lease(T filled) {
        std::vector<GameAction*>& idle = m_idleActions[typeid(T)];
        if (idle.empty()) {
            Keep(idle, std::unique_ptr<GameAction>(new T(std::move(filled))));
        } else {
            static_cast<T&>(*idle.back()) = std::move(filled);
        }
        return static_cast<T&>(LeaseLast(idle));
    }

    // Those that have yet to come back.
    std::vector<const GameAction*> LeasedActions() const;
    // Stops expecting them.
    void AbandonLeasedActions();

private:
    // The parts that do not depend on the class, so that each class of action adds little to compile.
    void Keep(std::vector<GameAction*>& idle, std::unique_ptr<GameAction> made);
    GameAction& LeaseLast(std::vector<GameAction*>& idle);

    GameActionHandler& m_handler;
    std::vector<std::unique_ptr<GameAction>> m_actions;
    std::unordered_map<std::type_index, std::vector<GameAction*>> m_idleActions;
};

}  // namespace quillby::game
