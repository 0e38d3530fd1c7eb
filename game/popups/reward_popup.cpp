/*
 * Names RewardPopup to COMPONENT; the class adds nothing to Popup.
 */
#include "game/popups/reward_popup.h"

namespace quillby::game {

COMPONENT(RewardPopup);

}  // namespace quillby::game
