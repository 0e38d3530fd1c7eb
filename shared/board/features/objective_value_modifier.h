#pragma once

#include "shared/board/features/grid_object_modifier.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// Multiplies an object's objective value. With each board update after the first, the multiplier drops by the decay
// rate and the duration by one; the modifier leaves when the multiplier is 1 or the duration has counted down to 0.
class ObjectiveValueModifier : public GridObjectModifier, public IEventListener {
public:
    ObjectiveValueModifier(int effect, int decayRate, int duration, bool affectsCombos);

    void SetEffect(int effect);
    int ModifyObjectiveValue(int value) const override { return Multiply(value); }

    void Init(Gamelogic& gamelogic, GridObjectInstance* instance) override;
    void Transfer(GridObjectInstance* instance) override;
    void Dispose() override;
    void Remove() override;
    void OnEvent(const Event& event) override;

protected:
    int Multiply(int value) const;
    virtual void NotifyValueChanged(Gamelogic& gamelogic, GridObjectInstance* instance) const;

private:
    int m_effect;
    int m_decayRate;
    int m_duration;
    bool m_isFirstUpdate = true;
};

// Multiplies the value of the tile that an object frames instead of its own.
class ChildObjectiveValueModifier final : public ObjectiveValueModifier {
public:
    using ObjectiveValueModifier::ObjectiveValueModifier;

    int ModifyObjectiveValue(int value) const override { return value; }
    int ModifyChildObjectiveValue(int value) const override { return Multiply(value); }

private:
    void NotifyValueChanged(Gamelogic& gamelogic, GridObjectInstance* instance) const override;
};

}  // namespace quillby::rules
