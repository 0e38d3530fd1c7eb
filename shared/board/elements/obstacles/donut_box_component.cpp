/*
 * Takes hit points off the box one at a time, ignoring repeat damage from the source that opened
 * its door.
 */
#include "shared/board/elements/obstacles/donut_box_component.h"

#include <algorithm>

#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/grid_object_instance.h"

namespace quillby::rules {

void DonutBoxComponent::OnCreated(Gamelogic* gamelogic) {
    // Below 9 the door counts as already open, with no opener to ignore.
    if (gamelogic && Parent()->HitPoints() < DOOR_HP) m_doorReceivedHit = true;
}

void DonutBoxComponent::OnHitByBooster(Gamelogic&, const BoosterInstanceMetaData& booster) {
    if (booster.type == BoosterType::Butterfly) m_butterflyId = booster.parentId;
}

void DonutBoxComponent::OnDamaged(Gamelogic&, int damageSourceId) {
    if (!m_doorReceivedHit) {
        m_doorReceivedHit = true;
        // The opening hit itself costs a point, 9 to 8; the same id then does nothing more unless
        // OnHitByBooster stored it as a butterfly's.
        m_doorOpenerId = damageSourceId;
    } else if (damageSourceId == m_doorOpenerId && damageSourceId != m_butterflyId) {
        return;
    }
    Parent()->SetHitPoints(std::max(Parent()->HitPoints() - 1, 0));
}

}  // namespace quillby::rules
