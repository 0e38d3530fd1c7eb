/*
 * Advances time once a frame and answers the static FrameTime calls from the one FrameClock
 * service. BeginFrame takes a reading from Realtime and derives the deltas and running totals,
 * which then hold until the next frame, while Realtime is worked out at each call. A new scale
 * therefore first shows in the delta of the next frame.
 */
#include "engine/scene/frame_time.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/scene/frame_clock.h"

namespace quillby::engine {
namespace {

constexpr float MAX_DELTA = 1.0f / 3;

}  // namespace

FrameClock::FrameClock() {
    const ApplicationOptions& options = Application::Current().Options();
    m_fixedStep = options.fixedStep;
    m_wallStart = options.startTime.value_or(SystemClock().UtcNow());
}

void FrameClock::BeginFrame() {
    // Counted first, because with a fixed step Realtime multiplies by this count: at a step of
    // 0.02 the first frame reads 0.02 and not 0.
    ++m_frameCount;
    const double now = Realtime();
    m_unscaledDelta = static_cast<float>(m_fixedStep.value_or(now - m_unscaledNow));
    m_unscaledNow = now;
    // The cap comes before the scale and spares fixed steps. A stall of 2 seconds at scale 2 gives
    // a delta of about 0.67, while the unscaled delta stays 2.
    m_delta = (m_fixedStep ? m_unscaledDelta : std::min(m_unscaledDelta, MAX_DELTA)) * m_scale;
    m_now += m_delta;
}

double FrameClock::Realtime() const {
    if (m_fixedStep) return *m_fixedStep * m_frameCount;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

DateTime FrameClock::UtcNow() const {
    // The shift is added last in both modes, so it moves the date without touching Realtime.
    return (m_fixedStep ? m_wallStart + TimeSpan::FromSeconds(Realtime()) : SystemClock().UtcNow()) + m_wallShift;
}

TimeSpan FrameClock::UtcOffset() const {
    return SystemClock().UtcOffset();
}

float FrameTime::Delta() {
    return Service<FrameClock>().m_delta;
}

float FrameTime::UnscaledDelta() {
    return Service<FrameClock>().m_unscaledDelta;
}

double FrameTime::Now() {
    return Service<FrameClock>().m_now;
}

double FrameTime::UnscaledNow() {
    return Service<FrameClock>().m_unscaledNow;
}

double FrameTime::SinceSceneLoad() {
    return Now() - Service<FrameClock>().m_sceneLoadTime;
}

double FrameTime::Realtime() {
    return Service<FrameClock>().Realtime();
}

int FrameTime::FrameCount() {
    return Service<FrameClock>().m_frameCount;
}

float FrameTime::Scale() {
    return Service<FrameClock>().m_scale;
}

void FrameTime::SetScale(float scale) {
    Service<FrameClock>().m_scale = std::max(scale, 0.0f);
}

int FrameTime::TargetFrameRate() {
    return Service<FrameClock>().m_targetFrameRate;
}

void FrameTime::SetTargetFrameRate(int framesPerSecond) {
    Service<FrameClock>().m_targetFrameRate = std::max(framesPerSecond, 0);
}

bool FrameTime::IsFixedStep() {
    return Service<FrameClock>().m_fixedStep.has_value();
}

DateTime FrameTime::UtcNow() {
    return WallClock().UtcNow();
}

const IClock& FrameTime::WallClock() {
    return Application::IsRunning() ? Service<FrameClock>() : SystemClock();
}

void FrameTime::ShiftWallClock(TimeSpan by) {
    Service<FrameClock>().m_wallShift += by;
}

}  // namespace quillby::engine
