/*
 * Registers a popup that adds no fields or handlers to its base.
 */
#include "game/events/secrets_elite_avatars_reward_popup.h"

namespace quillby::game {

COMPONENT(SecretsEliteAvatarsRewardPopup);

void SecretsEliteAvatarsRewardPopup::Describe(Fields<SecretsEliteAvatarsRewardPopup>& fields) {
    fields.Base<Popup>();
}

}  // namespace quillby::game
