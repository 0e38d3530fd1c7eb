/*
 * Describes the schedule's fields before the multiplier, and marks the event alive once it has its
 * data.
 */
#include "shared/meta/events/double_token_event.h"

#include <utility>

namespace quillby::meta {

void DoubleTokenEvent::Data::Describe(Fields<Data>& fields) {
    fields.Base<Schedule>();
    FIELD(tokenMultiplier);
}

void DoubleTokenEvent::SetConfig(Data data) {
    m_data = std::move(data);
    m_isAlive = true;
}

}  // namespace quillby::meta
