#pragma once

#include "game/board_view/visuals/common/skeleton_visuals.h"

namespace quillby::game {

ENUMERATION(RestartingHitAnimations, None = 0, Idle = 1, Cascading = 2, Cascaded = 3, Hit = 4);

// An obstacle whose answer to a hit is cut short by the next, so that quick hits never queue up. Its skins are named
// for the hit points, "3HP" down to "0HP".
class RestartingHitVisuals : public SkeletonVisuals<RestartingHitAnimations> {
public:
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;

protected:
    // What follows the hit's sound and effect.
    virtual Steps CoDamagedSequence(int hitPointsLeft) = 0;
    void SetHitPointSkin(int hitPoints) { SetSkin(fmt::format("{}HP", hitPoints)); }

private:
    Routine m_damageSequence;
};

}  // namespace quillby::game
