/*
 * Describes the fields of both statuses for records; an objective's status takes in its base
 * before adding its type.
 */
#include "shared/rules/end_conditions/objective_status.h"

namespace quillby::rules {

void ConditionStatus::Describe(Fields<ConditionStatus>& fields) {
    FIELD(target);
    FIELD(current);
    FIELD(reserved);
}

void ObjectiveStatus::Describe(Fields<ObjectiveStatus>& fields) {
    fields.Base<ConditionStatus>();
    FIELD(type);
}

}  // namespace quillby::rules
