#include "game/events/zudez_izad_reward_icon.h"

namespace quillby::game {

COMPONENT(ZudezIzadRewardIcon);

Routine ZudezIzadRewardIcon::ShowIcon(LevelEndReason /*levelEndReason*/, bool /*wasActiveAtLevelStart*/) {
    SetActive(true);
    return {};
}

}  // namespace quillby::game
