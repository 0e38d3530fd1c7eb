#pragma once

#include "base/record/record.h"
#include "shared/meta/events/scheduled_event.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

// Multiplies what a level won at the first try brings in the race and in the Secrets mode. It keeps no progress; the
// multiplier holds for those who have joined, by starting a level while it runs.
class DoubleTokenEvent : public ScheduledEvent {
public:
    static constexpr char TYPE_STR[] = "DOUBLE_TOKEN";

    struct Data : Schedule {
        int tokenMultiplier = 0;

        bool Validate() const { return Schedule::Validate() && levelThreshold >= 1 && tokenMultiplier >= 2; }

        static void Describe(Fields<Data>& fields);
    };

    using ScheduledEvent::ScheduledEvent;

    const Data& Config() const override { return m_data; }
    void SetConfig(Data data);
    int TokenMultiplier() const { return m_data.tokenMultiplier; }
    meta::EventTokenMultiplier EventTokenMultiplier() const { return {Id(), TokenMultiplier()}; }

    void OnLevelStarted() { TryJoinEvent(); }

    // Whether double tokens are on.
    static void AddPlayerState(const DoubleTokenEvent* active, EventPlayerState& state) {
        state.emplace_back("double_deal_event", active ? 1 : 0);
    }

private:
    Data m_data;
};

}  // namespace quillby::meta
