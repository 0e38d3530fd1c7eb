#pragma once

#include <deque>

#include "framework/runtime/behaviour.h"
#include "framework/runtime/routine.h"

namespace quillby::korvel {

// Samples the frame rate once a second.
class FPSCounter : public Behaviour {
public:
    // All 0 without samples.
    struct Values {
        float average = 0;
        float median = 0;
        float min = 0;
        float max = 0;
    };

    static void Describe(Fields<FPSCounter>& fields);

    // How many of the latest samples are kept; 0 keeps all.
    int LimitSamples() const { return m_limitSamples; }
    void SetLimitSamples(int count) { m_limitSamples = count; }
    Values GetValues() const;
    void Stop() { m_invokeCo.Stop(); }

    void OnUpdate() override { ++m_frameCountSinceLastUpdate; }

    // With the latest sample and the average.
    Signal<float, float> OnFPSUpdated;

protected:
    void OnStart() override;
    void OnDestroyed() override { Stop(); }

private:
    void UpdateFPS();

    int m_limitSamples = 0;
    int m_frameCountSinceLastUpdate = 0;
    double m_lastUpdateTime = 0;
    std::deque<float> m_samples;
    Routine m_invokeCo;
};

// Shows the frame rate on its object's label.
class FPSCounterLabel : public Behaviour {
public:
    static void Describe(Fields<FPSCounterLabel>& fields);

protected:
    void OnStart() override;

private:
    void Show(float fps, float average) const;

    bool m_showAverage = false;
    Ref<FPSCounter> m_counter;
};

}  // namespace quillby::korvel
