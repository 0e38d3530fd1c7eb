/*
 * Joins a framed sprite to the counter of what it has eaten. Init resets the counter, SetTarget
 * shows the goal, and CoConsumedObject counts arrivals. CoCollected waits until the goal is met,
 * then plays the collection and destroys the view.
 */
#include "game/board_view/visuals/blockers/consumer_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "game/board_view/visuals/common/tween_visuals.h"

namespace quillby::game {

COMPONENT(ConsumerVisuals);

void ConsumerVisuals::Describe(Fields<ConsumerVisuals>& fields) {
    fields.Base<FrameSpriteVisuals>();
    fields.Base<ConsumerCounter>();
    FIELD(m_iconSortingOffset);
}

void ConsumerVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    FrameSpriteVisuals::Init(view, visualsRoot, isOverlay);
    ResetCounter();
}

void ConsumerVisuals::PostInit(MatchGroup group) {
    FrameSpriteVisuals::PostInit(group);
    // Pairs with DestroyView at the end of CoCollected.
    TakeOverDisposal();
}

void ConsumerVisuals::SetSortingOrder(int order) {
    FrameSpriteVisuals::SetSortingOrder(order);
    // With the default offset of 1, a block at order 10 has its icon at 11.
    m_iconRenderer->SetSortingOrder(order + m_iconSortingOffset);
}

Steps ConsumerVisuals::SetTarget(ObjectiveType type, int target) {
    co_yield CoShowTarget(CurrentUse(), type, target);
}

Steps ConsumerVisuals::CoConsumedObject(int objectiveValue) {
    CountArrival(objectiveValue);
    CreateHitFx();
    TweenVisuals::PlayHitAnimation(m_visualsRoot);
    return {};
}

Steps ConsumerVisuals::CoCollected() {
    const Use use = CurrentUse();
    co_yield CoWaitUntilServed(use);
    // If the use ended during the wait, the view is no longer this routine's to destroy.
    if (!use) co_return;
    co_yield FrameSpriteVisuals::CoCollected();
    DestroyView();
}

}  // namespace quillby::game
