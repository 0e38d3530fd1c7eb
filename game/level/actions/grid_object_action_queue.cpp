/*
 * A waiting action checks until it heads its object's queue, then leaves it, which lets the next
 * one through.
 */
#include "game/level/actions/grid_object_action_queue.h"

#include "game/level/waits.h"

namespace quillby::game {

void GridObjectActionQueue::Enqueue(int id, const GameAction& action) {
    m_queues[id].push_back(&action);
}

Steps GridObjectActionQueue::CoDequeue(int id, const GameAction* action) {
    co_yield Until([&] { return IsTurnOf(id, action); });
    Remove(id, *action);
}

void GridObjectActionQueue::Remove(int id, const GameAction& action) {
    const auto queue = m_queues.find(id);
    if (queue == m_queues.end()) return;
    std::erase(queue->second, &action);
    if (queue->second.empty()) m_queues.erase(queue);
}

bool GridObjectActionQueue::IsTurnOf(int id, const GameAction* action) const {
    const auto queue = m_queues.find(id);
    // An object without a queue holds nobody up. Otherwise front() is valid, because Remove drops
    // a queue with its last entry.
    return queue == m_queues.end() || queue->second.front() == action;
}

}  // namespace quillby::game
