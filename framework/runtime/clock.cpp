#include "framework/runtime/clock.h"

#include <fmt/format.h>

#include "engine/math.h"

namespace quillby::korvel {

Clock::Clock(std::string name, Clock* parent) : m_name(std::move(name)), m_parent(parent) {
    if (parent) parent->m_children.push_back(this);
}

void Clock::SetTimeScale(float scale) {
    if (Approximately(scale, m_timeScale)) return;
    m_timeScale = scale;
    Notify();
}

void Clock::SetPaused(bool isPaused) {
    if (std::exchange(m_isPaused, isPaused) != isPaused) Notify();
}

float Clock::GetCumulativeTimeScale() const {
    if (m_isPaused) return 0;
    return m_parent ? m_timeScale * m_parent->GetCumulativeTimeScale() : m_timeScale;
}

bool Clock::IsPausedInHierarchy() const {
    return m_isPaused || (m_parent && m_parent->IsPausedInHierarchy());
}

void Clock::Update(float dt) {
    m_dt = GetCumulativeTimeScale() * dt;
    m_time += m_dt;
}

std::string Clock::StateText() const {
    return fmt::format("{} - Paused: {} - Time scale: {}", m_name, m_isPaused ? "True" : "False", m_timeScale);
}

void Clock::Notify() const {
    for (const Clock* child : m_children) child->Notify();
    OnTimeScaleChanged(GetCumulativeTimeScale(), IsPausedInHierarchy());
}

}  // namespace quillby::korvel
