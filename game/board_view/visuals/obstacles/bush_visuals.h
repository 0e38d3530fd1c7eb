#pragma once

#include "game/board_view/visuals/common/skeleton_visuals.h"

namespace quillby::game {

ENUMERATION(BushAnimations, None = 0, Idle = 1, Hit = 2, PreJump = 3, PostJump = 4);

// A bush that is trimmed hit by hit, and at last jumps out of its bed to the HUD. At rest it takes turns between a
// plain loop, "3hp_idle", and a fidget that is picked by chance, "3hp_idle2"; a hit plays "2hp_transition".
class BushVisuals : public SkeletonVisuals<BushAnimations> {
public:
    static void Describe(Fields<BushVisuals>& fields);

    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;

    bool IsIdle() const;

protected:
    void InitAnimations() override;
    std::optional<SkeletonVisualsAnimation> GetAnimation(BushAnimations state) override;

private:
    SkeletonVisualsAnimation NextIdle();
    float IdleCycleLength() const;

    // How long the plain loop lasts.
    float m_idleIntervalMin = 2;
    float m_idleIntervalMax = 5;
    float m_idleIntervalMin5hp = 4;
    float m_idleIntervalMax5hp = 8;

    bool m_isFidgeting = false;
};

}  // namespace quillby::game
