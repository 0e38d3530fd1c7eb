/*
 * Counts frames on each update and about once a second turns the count into a rate, which is kept
 * as a sample and signalled together with the mean. The label finds or adds a counter on its
 * object and formats what is signalled.
 */
#include "framework/ui/visual/fps_counter.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/frame_time.h"
#include "engine/ui/text.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {
namespace {

constexpr float SAMPLE_SECONDS = 1;

// Needs at least one sample, since an empty deque would divide zero by zero.
float Mean(const std::deque<float>& samples) {
    return std::reduce(samples.begin(), samples.end()) / static_cast<float>(samples.size());
}

}  // namespace

COMPONENT(FPSCounter);
COMPONENT(FPSCounterLabel);

void FPSCounter::Describe(Fields<FPSCounter>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_limitSamples);
}

void FPSCounter::OnStart() {
    m_lastUpdateTime = FrameTime::SinceSceneLoad();
    m_invokeCo = InvokeRepeatingRealtime(this, {this, &FPSCounter::UpdateFPS}, SAMPLE_SECONDS, SAMPLE_SECONDS);
    RegisterUpdate();
    OnFPSUpdated(0, 0);
}

void FPSCounter::UpdateFPS() {
    const double now = FrameTime::SinceSceneLoad();
    // Divides by the time that really passed, as the routine may come late: 63 frames in 1.05
    // seconds give 60.
    const double elapsed = now - std::exchange(m_lastUpdateTime, now);
    const int frames = std::exchange(m_frameCountSinceLastUpdate, 0);
    if (elapsed <= 0) return;

    m_samples.push_back(static_cast<float>(frames / elapsed));
    while (m_limitSamples > 0 && std::ssize(m_samples) > m_limitSamples) m_samples.pop_front();
    OnFPSUpdated(m_samples.back(), Mean(m_samples));
}

FPSCounter::Values FPSCounter::GetValues() const {
    if (m_samples.empty()) return {};
    std::deque<float> sorted = m_samples;
    std::ranges::sort(sorted);
    // The two indices meet for an odd count: 5 samples use index 2 twice, while 4 take the mean of
    // indices 1 and 2.
    const float median = std::midpoint(sorted[(sorted.size() - 1) / 2], sorted[sorted.size() / 2]);
    return {.average = Mean(sorted), .median = median, .min = sorted.front(), .max = sorted.back()};
}

void FPSCounterLabel::Describe(Fields<FPSCounterLabel>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_showAverage);
}

void FPSCounterLabel::OnStart() {
    m_counter = GetOrAddComponent<FPSCounter>();
    m_counter->OnFPSUpdated.Add(this, &FPSCounterLabel::Show);
}

void FPSCounterLabel::Show(float fps, float average) const {
    // Samples come about once a second, so their limit doubles as a time span: 10 gives "10s AVG".
    const std::string span = m_counter->LimitSamples() >= 1 ? fmt::format("{}s ", m_counter->LimitSamples()) : "";
    GetComponent<Text>()->SetText(
        m_showAverage ? fmt::format("<size=60%>FPS: </size>{:.1f}\n<size=60%>{}AVG: </size>{:.1f}", fps, span, average)
                      : fmt::format("{:.1f}", fps));
}

}  // namespace quillby::korvel
