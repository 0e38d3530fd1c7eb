#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/blockers/blocker_bomb_visuals.h"

namespace quillby::game {

class QuillbySkeletonAnimation;

// A bomb blocker that swells with each hit, and then fires a projectile each way along its row and its column.
class BlockerProjectileBombVisuals : public BlockerBombVisuals {
public:
    struct ProjectileFx {
        static void Describe(Fields<ProjectileFx>& fields);

        MatchGroup group = MatchGroup::None;
        Ref<SceneObject> source;  // Stored as "template".
    };

    struct SkeletonAnimations {
        static void Describe(Fields<SkeletonAnimations>& fields);

        std::vector<std::string> hitPoints;  // From 0 upwards.
        std::string activate = "activate";
    };

    static void Describe(Fields<BlockerProjectileBombVisuals>& fields);

    void PostInit(MatchGroup group) override;
    void SetHitPoints(int hitPointsLeft) override;
    void BoosterQueued() override { SetHitPoints(0); }
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

private:
    std::vector<ProjectileFx> m_projectileFx;
    float m_projectileSpeed = 23;
    float m_projectileDestroyDelay = 2;
    int m_projectileDelayBoosterSteps = 0;
    Ref<QuillbySkeletonAnimation> m_skeletonAnimator;
    SkeletonAnimations m_skeletonAnimations;
};

}  // namespace quillby::game
