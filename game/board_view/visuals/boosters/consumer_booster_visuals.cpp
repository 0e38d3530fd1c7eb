/*
 * Counts the pieces delivered to a booster and holds back its collection until the count is
 * complete. CoConsumedObject registers an arrival and shows it, while CoCollected waits on the
 * same counter before it plays the base's ending and destroys the view.
 */
#include "game/board_view/visuals/boosters/consumer_booster_visuals.h"

#include "game/board_view/board_time.h"
#include "game/board_view/visuals/common/tween_visuals.h"

namespace quillby::game {

COMPONENT(ConsumerBoosterVisuals);

void ConsumerBoosterVisuals::Describe(Fields<ConsumerBoosterVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    fields.Base<ConsumerCounter>();
    FIELD(m_animator);
}

void ConsumerBoosterVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    SpriteVisuals::Init(view, visualsRoot, isOverlay);
    ResetCounter();
    if (m_animator) m_animator->SetClock(GridClock());
}

void ConsumerBoosterVisuals::PostInit(MatchGroup group) {
    SpriteVisuals::PostInit(group);
    TakeOverDisposal();
}

Steps ConsumerBoosterVisuals::SetTarget(ObjectiveType type, int target) {
    co_yield CoShowTarget(CurrentUse(), type, target);
}

Steps ConsumerBoosterVisuals::CoConsumedObject(int objectiveValue) {
    // The count comes first because its result picks the trigger and decides whether the sound
    // plays. Nothing here waits for the animation, so arrivals can overlap.
    const bool isServed = CountArrival(objectiveValue);
    CreateHitFx();
    TweenVisuals::PlayHitAnimation(m_visualsRoot);
    if (isServed) PostSound("sfx/gameplay/colorcountbomb_activate");
    if (m_animator) m_animator->SetTrigger(isServed ? "Complete" : "Collect");
    co_return;
}

Steps ConsumerBoosterVisuals::CoCollected() {
    co_yield CoWaitUntilServed(CurrentUse());
    co_yield SpriteVisuals::CoCollected();
    DestroyView();
}

}  // namespace quillby::game
