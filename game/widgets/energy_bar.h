#pragma once

#include <optional>
#include <vector>

#include "base/time.h"
#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"

namespace quillby::game {

// The player's lives: how many, the time to the next or to the end of unlimited lives, and a "+" to buy more when
// there are none. It follows the player's state unless it is locked at a value while rewards fly into it.
class EnergyBar : public UIView {
public:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<SceneObject> root;
        Ref<Text> label;
        Ref<RectTransform> tweenTarget;
        Ref<Button> button;
        Ref<Animator> animator;
    };

    static void Describe(Fields<EnergyBar>& fields);

    Ref<Text> Label() const { return m_objectLinks.label; }
    Ref<RectTransform> TweenTarget() const { return m_objectLinks.tweenTarget; }
    int64_t Value() const { return m_value; }
    bool IsLocked() const { return m_isLocked; }

    void UpdateState();
    void LockValue(int64_t energy);
    void UnlockValue();
    void SpawnHitParticles(std::optional<SortingLayerId> sortingLayer);
    void TriggerLifeLostAnimation();
    static bool CanPurchase();

protected:
    void OnAwake() override;
    void OnDisabled() override;

private:
    bool IsInfinite() const;
    void Show();

    ObjectLinks m_objectLinks;
    Ref<SceneObject> m_hitFx;
    float m_lifeLostAnimationDelay = 0;
    Routine m_timerCo;
    DateTime m_nextLifeTimeLocal;
    bool m_isLocked = false;
    int64_t m_value = 0;
    std::vector<Ref<SceneObject>> m_hitFxInstances;
};

}  // namespace quillby::game
