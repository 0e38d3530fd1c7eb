#pragma once

#include <cstdint>
#include <memory>

#include "shared/config/board/objective.h"
#include "shared/rules/end_conditions/end_condition.h"
#include "shared/rules/end_conditions/objective_status.h"

namespace quillby::rules {

// Counts the progress of one objective, and fires `ObjectiveUpdated` whenever its count or its target changes. What
// counts depends on the objective's type; `Create` picks the kind.
class ObjectiveCondition : public EndCondition {
public:
    ObjectiveCondition(const quillby::Objective& objective, Gamelogic& gamelogic);
    static std::unique_ptr<ObjectiveCondition> Create(const quillby::Objective& objective, Gamelogic& gamelogic);

    bool IsCompleted() const override { return m_status.Completed(); }
    void Hash(FNVHash32& hashFunc) const override;

    const quillby::Objective& Objective() const { return m_objective; }
    quillby::ObjectiveType ObjectiveType() const { return m_objective.type; }
    const ObjectiveStatus& GetStatus() const { return m_status; }
    std::int64_t GetTargetAmount() const { return m_status.target; }
    std::int64_t GetCurrentAmount() const { return m_status.current; }

    // Of several hidden areas that want the same thing, only the first is active and counts it.
    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }

protected:
    void AddProgress(std::int64_t amount);
    void ObjectiveUpdated();

    Gamelogic& m_gamelogic;
    ObjectiveStatus m_status;

private:
    quillby::Objective m_objective;
    bool m_active = true;
};

}  // namespace quillby::rules
