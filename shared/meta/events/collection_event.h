#pragma once

#include <utility>

#include "shared/meta/events/scheduled_event.h"

namespace quillby::meta {

// An event with a schedule and no rules of its own, which no announcement carries. Despite the type string of the
// league race, the two have nothing to do with each other.
class CollectionEvent : public ScheduledEvent {
public:
    using Data = Schedule;
    using ScheduledEvent::ScheduledEvent;

    const Data& Config() const override { return m_data; }
    void SetConfig(Data data) {
        m_data = std::move(data);
        m_isAlive = true;
    }

private:
    Data m_data;
};

}  // namespace quillby::meta
