#pragma once

#include "game/board_view/visuals/common/skeleton_visuals.h"

namespace quillby::game {

ENUMERATION(HedgehogAnimations, None = 0, Idle = 1, Open = 2, Cascading = 3, Cascaded = 4, Damaged = 5, Activated = 6,
            PreCollect = 7, Collected = 8, Cleared = 9);

// A hedgehog, which shoots its quills each time it is hit. Afterwards it cannot be hurt, and stays curled up until the
// board is at rest or the player moves again. "<hp>" in a clip's or a skin's name gives each stage a look of its own.
class HedgehogVisuals : public SkeletonVisuals<HedgehogAnimations> {
public:
    static void Describe(Fields<HedgehogVisuals>& fields);

    void Dispose(bool immediate) override;
    void SetHitPoints(int hitPointsLeft) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;
    Steps CoCascaded() override;

protected:
    void InitAnimations() override;

private:
    void SetInvulnerable(bool isInvulnerable);
    void ClearInvulnerable();
    void Open();

    FxList m_activationFx;

    bool m_isInvulnerable = false;
};

}  // namespace quillby::game
