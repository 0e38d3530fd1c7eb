#pragma once

#include <string>
#include <vector>

#include "engine/animation/time_source.h"
#include "engine/scene/callback.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// One node of the tree of clocks. Its frames last as long as the engine's, times its own and its ancestors' scales,
// and no time at all while any of them is paused. Routines, tweens and skeletons can run on one.
class Clock final : public ITimeSource {
public:
    explicit Clock(std::string name, Clock* parent = nullptr);
    Clock(const Clock&) = delete;

    const std::string& Name() const { return m_name; }
    Clock* Parent() const { return m_parent; }
    float Dt() const override { return m_dt; }
    float Time() const { return static_cast<float>(m_time); }

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale);
    // The clock's own flag.
    bool IsPaused() const { return m_isPaused; }
    void SetPaused(bool isPaused);

    // With the ancestors taken in: the scale is 0 when any of them is paused.
    float GetCumulativeTimeScale() const;
    bool IsPausedInHierarchy() const;

    void Update(float dt);
    // "Game - Paused: False - Time scale: 1"
    std::string StateText() const;

    // With the cumulative scale and pause, when this clock or an ancestor changes. Children hear of it first.
    Signal<float, bool> OnTimeScaleChanged;

private:
    void Notify() const;

    std::string m_name;
    Clock* m_parent;
    std::vector<Clock*> m_children;
    float m_timeScale = 1;
    bool m_isPaused = false;
    float m_dt = 0;
    double m_time = 0;
};

}  // namespace quillby::korvel
