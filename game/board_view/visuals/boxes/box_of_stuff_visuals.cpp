/*
 * Keeps the list of items in step with the hit points, adding at the end from the templates and
 * removing from the end. SetHitPoints corrects the count silently, while CoDamaged sends one item
 * off to the HUD.
 */
#include "game/board_view/visuals/boxes/box_of_stuff_visuals.h"

#include "game/board_view/visuals/common/skins.h"

namespace quillby::game {

COMPONENT(BoxOfStuffVisuals);

void BoxOfStuffVisuals::Describe(Fields<BoxOfStuffVisuals>& fields) {
    fields.Base<BoxOfStuffVisualsBase>();
    FIELD(m_itemTemplates);
    FIELD(m_usePool);
}

void BoxOfStuffVisuals::SetHitPoints(int hitPointsLeft) {
    while (ItemCount() < hitPointsLeft && !m_itemTemplates.empty()) {
        // With three templates the fifth item has index 4 and uses template 1. The loop's test for
        // an empty list also prevents a division by zero here.
        AddItem(m_itemTemplates[m_items.size() % m_itemTemplates.size()]);
    }
    // Negative hit points count as 0, so the loop stops at an empty list.
    while (ItemCount() > std::max(hitPointsLeft, 0)) {
        SceneObjectPool::Dispose(m_items.back().sceneObject);
        m_items.pop_back();
    }
    SortItems();
}

void BoxOfStuffVisuals::ApplySkin(MatchGroup group) {
    for (const Item& item : m_items) {
        if (SetSkeletonSkin(*item.sceneObject, group)) continue;
        if (const auto skinned = item.sceneObject->GetComponent<SkinnedObject>()) skinned->SetSkin(SkinNameOf(group));
    }
}

Steps BoxOfStuffVisuals::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    PlayHit(hitPointsLeft);
    RemoveItem();
    // This goes past the override above, which would trim the list a second time.
    DrawnVisuals::SetHitPoints(hitPointsLeft);
    return {};
}

void BoxOfStuffVisuals::RemoveItem() {
    if (!m_items.empty()) FlyItemToHud(TakeItem(m_items.size() - 1));
}

}  // namespace quillby::game
