/*
 * Treats the top hit point as the door and those below it as bottles. CoDamaged opens the door,
 * lets the base class call RemoveItem, and then shakes what is left. m_cabinetHitPoints holds the
 * count before the hit, and RemoveItem tells from it whether the door or a bottle was struck.
 */
#include "game/board_view/visuals/boxes/door_box_of_stuff_visuals.h"

#include "framework/runtime/animation_extensions.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

namespace quillby::game {
namespace {

// Nine hit points make one door and eight bottles.
constexpr int BOTTLE_COUNT = DoorBoxOfStuffVisuals::DOOR_HP - 1;
constexpr std::array BOTTLE_SHAKES{"Hit", "Hit2", "Hit3"};

}  // namespace

COMPONENT(DoorBoxOfStuffVisuals);

void DoorBoxOfStuffVisuals::Describe(Fields<DoorBoxOfStuffVisuals>& fields) {
    fields.Base<BoxOfStuffVisuals>();
    FIELD(m_door);
    FIELD(m_bottleBreakAudioEvent);
    FIELD(m_doorBreakAudioEvent);
    FIELD(m_bottleShakeAudioEventVariants);
    FIELD(m_invertYSorting);
}

void DoorBoxOfStuffVisuals::SetHitPoints(int hitPointsLeft) {
    m_door->SetActive(hitPointsLeft == DOOR_HP);
    BoxOfStuffVisuals::SetHitPoints(std::min(hitPointsLeft, BOTTLE_COUNT));
    m_cabinetHitPoints = hitPointsLeft;
}

void DoorBoxOfStuffVisuals::SetSortingOrder(int order) {
    if (m_invertYSorting) order += GridView::GetInvertSortingOrderOffset(m_view->Position().y);
    BoxOfStuffVisuals::SetSortingOrder(order);
}

Steps DoorBoxOfStuffVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // A hit that does not lower the count is ignored, so a repeated report breaks nothing.
    if (hitPointsLeft >= m_cabinetHitPoints) co_return;
    if (hitPointsLeft <= BOTTLE_COUNT && m_door->IsActiveSelf()) {
        PostSound(m_doorBreakAudioEvent);
        m_door->SetActive(false);
    }
    co_yield BoxOfStuffVisuals::CoDamaged(hitPointsLeft, damageGroup);
    ShakeBottles();
    // Set last, because RemoveItem needs the old value. From 9 to 8 it sees 9 and spares the
    // bottles; from 8 to 7 it sees 8 and takes one.
    m_cabinetHitPoints = hitPointsLeft;
}

void DoorBoxOfStuffVisuals::RemoveItem() {
    const bool brokeTheDoor = m_cabinetHitPoints > BOTTLE_COUNT;
    if (brokeTheDoor || m_items.empty()) return;
    SceneObjectPool::Dispose(TakeItem(m_items.size() - 1));
    PostSound(m_bottleBreakAudioEvent);
    // The bottle does not fly, so the objective is credited here instead of on arrival.
    CreditObjective(Credit::Always, 1, true);
}

void DoorBoxOfStuffVisuals::ShakeBottles() const {
    for (const Item& bottle : m_items) {
        const Ref<QuillbySkeletonAnimation> skeleton = bottle.sceneObject->GetComponent<QuillbySkeletonAnimation>();
        if (!skeleton) continue;
        const size_t shake = Random::Range(0, static_cast<int>(BOTTLE_SHAKES.size()));
        if (!m_bottleShakeAudioEventVariants.empty()) {
            // With two sounds and shake 2, the index is held at 1, so the last sound serves the
            // remaining shakes.
            PostSound(m_bottleShakeAudioEventVariants[std::min(shake, m_bottleShakeAudioEventVariants.size() - 1)]);
        }
        // SetSkeletonSkin switched the skeleton off to hold a still pose, and it has to run again
        // for the shake.
        skeleton->SetEnabled(true);
        SkeletonExtensions::ResetAnimation(skeleton, BOTTLE_SHAKES[shake], false);
    }
}

}  // namespace quillby::game
