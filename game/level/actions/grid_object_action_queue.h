#pragma once

#include <deque>
#include <unordered_map>

#include "game/prelude.h"

namespace quillby::game {

class GameAction;

// Makes the hits on one tile or layer play in the order they were reported, wherever in the tree they stand.
class GridObjectActionQueue {
public:
    void Enqueue(int id, const GameAction& action);
    // Waits until the action heads its object's queue, and takes it off.
    Steps CoDequeue(int id, const GameAction* action);
    // Takes it off at once, wherever it stands.
    void Remove(int id, const GameAction& action);

    int ObjectCount() const { return static_cast<int>(m_queues.size()); }

private:
    bool IsTurnOf(int id, const GameAction* action) const;

    std::unordered_map<int, std::deque<const GameAction*>> m_queues;  // none is empty
};

}  // namespace quillby::game
