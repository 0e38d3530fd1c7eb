/*
 * Switches the league's badge on when asked and leaves its waking to ZudezIzadBadge, whose fields
 * are described ahead of its own.
 */
#include "game/events/zudez_izad_reward_icon.h"

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "shared/meta/events/zudez_izad_event.h"

namespace quillby::game {

COMPONENT(ZudezIzadRewardIcon);

void ZudezIzadRewardIcon::Describe(Fields<ZudezIzadRewardIcon>& fields) {
    fields.Base<ZudezIzadBadge>();
    FIELD(m_scoreFloater);
    FIELD(m_rewardIcons);
    FIELD(m_rewardBoxSprite);
    FIELD(m_positionRewardBoxSprites);
    FIELD(m_scoreIconContainer);
    FIELD(m_doubleTokenIconTemplate);
    FIELD(m_scoreAnimation);
    FIELD(m_scoreAppear);
    FIELD(m_scoreAppearFast);
}

// TODO: the race's end, its rewards and the score's pop-in follow.
Routine ZudezIzadRewardIcon::ShowIcon(LevelEndReason /*levelEndReason*/, bool /*wasActive*/) {
    SetActive(true);
    // The badge is already visible by now, so the caller gets no animation to wait for, whatever
    // the level's end reason.
    return {};
}

void ZudezIzadRewardIcon::OnAwake() {
    ZudezIzadBadge::OnAwake();
}

void ZudezIzadRewardIcon::OnUpdate() {}

}  // namespace quillby::game
