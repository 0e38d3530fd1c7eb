/*
 * Holds the counters that BeginFrame advances and that FrameTime, as a friend, reads and sets
 * directly, while also serving as the wall clock through IClock.
 */
#pragma once

#include <chrono>
#include <optional>

#include "base/time.h"

namespace quillby::engine {

// The state behind FrameTime, which the application moves on once a frame.
class FrameClock final : public IClock {
public:
    FrameClock();

    void BeginFrame();
    void NoteSceneLoad() { m_sceneLoadTime = m_now; }
    double Realtime() const;

    DateTime UtcNow() const override;
    TimeSpan UtcOffset() const override;

private:
    friend class FrameTime;

    // Empty when frames are timed by the steady clock; read from the options once, in the
    // constructor.
    std::optional<double> m_fixedStep;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    DateTime m_wallStart;
    TimeSpan m_wallShift;
    int m_frameCount = 0;
    int m_targetFrameRate = 0;
    float m_scale = 1;
    float m_delta = 0;
    float m_unscaledDelta = 0;
    double m_now = 0;
    double m_unscaledNow = 0;
    double m_sceneLoadTime = 0;
};

}  // namespace quillby::engine
