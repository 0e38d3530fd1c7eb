#include "framework/runtime/event_manager.h"

#include <algorithm>

#include "engine/application.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {
namespace {

Steps CoWaitForAll(std::vector<Routine> routines) {
    co_yield Co::Wait(std::move(routines));
}

}  // namespace

bool EventManager::IsQuitting() {
    return Application::IsQuitting();
}

std::function<Routine(const void*)> EventManager::Bound(const MethodCall& call) {
    return [call](const void* arguments) { return call.invoke(call, arguments); };
}

void EventManager::Add(EventKey event, EventHandler handler) {
    if (!Application::IsRunning()) return;
    const auto bus = Instance();
    if (!bus) return;
    Handlers& handlers = bus->Edit(event);
    if (std::ranges::find(handlers, handler) == handlers.end()) handlers.push_back(std::move(handler));
}

void EventManager::Remove(EventKey event, const EventHandler& handler) {
    if (const auto bus = ExistingInstance()) std::erase(bus->Edit(event), handler);
}

void EventManager::RemoveAll(EventKey event, const Object* target) {
    if (const auto bus = ExistingInstance()) {
        std::erase_if(bus->Edit(event), [&](const EventHandler& handler) { return handler.IsBoundTo(target); });
    }
}

std::vector<Routine> EventManager::Dispatch(EventKey event, const void* arguments) {
    const auto bus = ExistingInstance();
    if (!bus) return {};
    const auto found = bus->m_eventHandlers.find(event);
    if (found == bus->m_eventHandlers.end()) return {};

    std::vector<Routine> routines;
    const std::shared_ptr<const Handlers> snapshot = found->second;
    for (const EventHandler& handler : *snapshot) {
        Guarded([&] {
            if (Routine routine = handler(arguments)) routines.push_back(std::move(routine));
        });
    }
    return routines;
}

Routine EventManager::WaitForAll(std::vector<Routine> routines) {
    return routines.empty() ? Routine() : RunRoutine(Instance(), CoWaitForAll(std::move(routines)));
}

EventManager::Handlers& EventManager::Edit(EventKey event) {
    std::shared_ptr<Handlers>& handlers = m_eventHandlers[event];
    if (!handlers) handlers = std::make_shared<Handlers>();
    if (handlers.use_count() > 1) handlers = std::make_shared<Handlers>(*handlers);
    std::erase_if(*handlers, [](const EventHandler& handler) { return handler.IsExpired(); });
    return *handlers;
}

}  // namespace quillby::korvel
