/*
 * Creates the default clock on waking, hands it to the tweens, and moves the clocks on by the
 * frame's delta in each update.
 */
#include "framework/runtime/time_manager.h"

#include "base/log.h"
#include "engine/animation/tween.h"
#include "engine/scene/frame_time.h"

namespace quillby::korvel {

TimeManager::TimeManager() = default;
TimeManager::~TimeManager() {
    // Takes the tweens' pointer back, since the clock it names dies with this object.
    if (!m_clocks.empty() && Tween::DefaultClock() == &m_clocks.front()) Tween::SetDefaultClock(nullptr);
}

Clock* TimeManager::DefaultClock() {
    const auto manager = Instance();
    return manager ? &manager->m_clocks.front() : nullptr;
}

Clock* TimeManager::NewClock(std::string name, Clock* parent) {
    // A deque keeps its elements in place as it grows at the end, so earlier pointers stay valid.
    return &m_clocks.emplace_back(std::move(name), parent);
}

void TimeManager::PrintState() const {
    for (const Clock& clock : m_clocks) Log::Info("Clock {}", clock.StateText());
}

void TimeManager::OnAwake() {
    // Tweens that name no clock run on this one, as routines do.
    Tween::SetDefaultClock(NewClock("Default"));
    RegisterHighPriorityUpdate();
}

void TimeManager::OnUpdate() {
    for (Clock& clock : m_clocks) clock.Update(FrameTime::Delta());
}

}  // namespace quillby::korvel
