#include "shared/rules/game_event_manager.h"

#include <algorithm>
#include <array>

namespace quillby::rules {

namespace {

constexpr std::size_t LOCAL_LISTENERS = 8;

// Copies at most LOCAL_LISTENERS pointers slot by slot: for two or three, a call to copy them costs more than the copy.
void CopyFew(IEventListener* const* from, std::size_t count, IEventListener** to) {
    static_assert(LOCAL_LISTENERS == 8, "One case for each count");
    switch (count) {
        case 8: to[7] = from[7]; [[fallthrough]];
        case 7: to[6] = from[6]; [[fallthrough]];
        case 6: to[5] = from[5]; [[fallthrough]];
        case 5: to[4] = from[4]; [[fallthrough]];
        case 4: to[3] = from[3]; [[fallthrough]];
        case 3: to[2] = from[2]; [[fallthrough]];
        case 2: to[1] = from[1]; [[fallthrough]];
        case 1: to[0] = from[0]; [[fallthrough]];
        default: return;
    }
}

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
        CopyFew(listeners.data(), count, copy.data());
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
