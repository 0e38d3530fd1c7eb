#include "shared/rules/game_event_manager.h"

#include <algorithm>
#include <array>

namespace quillby::rules {

namespace {

constexpr std::size_t LOCAL_LISTENERS = 8;

}  // namespace

void GameEventManager::RegisterEventCallback(EventType type, IEventListener* handler) {
    std::vector<IEventListener*>& listeners = ListenersOf(type);
    if (std::ranges::find(listeners, handler) == listeners.end()) listeners.push_back(handler);
}

void GameEventManager::UnregisterEventCallback(EventType type, IEventListener* handler) {
    std::erase(ListenersOf(type), handler);
}

void GameEventManager::RegisterEventCallbacks(std::span<const EventType> types, IEventListener* handler) {
    for (EventType type : types) RegisterEventCallback(type, handler);
}

void GameEventManager::UnregisterEventCallbacks(std::span<const EventType> types, IEventListener* handler) {
    for (EventType type : types) UnregisterEventCallback(type, handler);
}

void GameEventManager::Dispatch(const Event& ev) {
    const std::vector<IEventListener*>& listeners = ListenersOf(ev.Type());
    // A few are copied onto the call's own stack, more onto the bus's.
    if (listeners.size() <= LOCAL_LISTENERS) {
        std::array<IEventListener*, LOCAL_LISTENERS> copy;
        const std::size_t count = listeners.size();
        std::copy_n(listeners.begin(), count, copy.begin());
        for (std::size_t index = 0; index < count; ++index) copy[index]->OnEvent(ev);
        return;
    }
    const std::size_t first = m_dispatchStack.size();
    const std::size_t end = first + listeners.size();
    m_dispatchStack.insert(m_dispatchStack.end(), listeners.begin(), listeners.end());
    // By index: a nested dispatch may move the stack.
    for (std::size_t index = first; index < end; ++index) m_dispatchStack[index]->OnEvent(ev);
    m_dispatchStack.resize(first);
}

}  // namespace quillby::rules
