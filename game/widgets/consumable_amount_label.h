#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"

namespace quillby::game {

// The amount of one consumable, shortened past four digits ("12.5K"). It follows the inventory unless it is locked at
// a value while rewards fly into it.
class ConsumableAmountLabel : public Behaviour {
public:
    static void Describe(Fields<ConsumableAmountLabel>& fields);

    Ref<Text> Label() const { return m_label; }
    Ref<RectTransform> TweenTarget() const { return m_tweenTarget; }
    int64_t Value() const { return m_value; }
    bool IsLocked() const { return m_isLocked; }

    void Init();
    void SetValue(int64_t amount);
    void UpdateLabel();
    void LockValue(int64_t amount);
    void UnlockValue();
    void SpawnHitParticles(std::optional<SortingLayerId> sortingLayer);

protected:
    void OnAwake() override;
    void OnDisabled() override;

private:
    std::string m_type;
    Ref<Text> m_label;
    Ref<RectTransform> m_tweenTarget;
    Ref<SceneObject> m_hitFx;
    int64_t m_value = 0;
    bool m_isLocked = false;
    std::vector<Ref<SceneObject>> m_hitFxInstances;
};

}  // namespace quillby::game
