#include "game/board_view/visuals/boosters/consumer_booster_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/board_view/board_time.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/content/data/catalogs.h"

namespace quillby::game {

COMPONENT(ConsumerBoosterVisuals);

void ConsumerBoosterVisuals::Describe(Fields<ConsumerBoosterVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_iconRenderer);
    FIELD(m_hpCounter);
    FIELD(m_objectiveSprites);
    FIELD(m_tweenTarget);
    FIELD(m_animator);
}

void ConsumerBoosterVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    SpriteVisuals::Init(view, visualsRoot, isOverlay);
    m_hitPoints = 0;
    m_hpCounter->SetText("");
    if (m_animator) m_animator->SetClock(GridClock());
}

void ConsumerBoosterVisuals::PostInit(MatchGroup group) {
    SpriteVisuals::PostInit(group);
    TakeOverDisposal();
}

Steps ConsumerBoosterVisuals::SetTarget(ObjectiveType type, int target) {
    const Use use = CurrentUse();
    if (m_hitPoints > 0) co_yield CoWaitUntilServed();
    if (!use) co_return;
    m_iconRenderer->SetSprite(m_objectiveSprites->GetSprite(type));
    m_hitPoints = target;
    m_hpCounter->SetText(std::to_string(target));
}

Steps ConsumerBoosterVisuals::CoConsumedObject(int objectiveValue) {
    m_hitPoints -= objectiveValue;
    CreateHitFx();
    TweenVisuals::PlayHitAnimation(m_visualsRoot);

    const bool isServed = m_hitPoints < 1;
    if (isServed) PostSound("sfx/gameplay/colorcountbomb_activate");
    m_hpCounter->SetText(isServed ? "" : std::to_string(m_hitPoints));
    if (m_animator) m_animator->SetTrigger(isServed ? "Complete" : "Collect");
    co_return;
}

Steps ConsumerBoosterVisuals::CoCollected() {
    co_yield CoWaitUntilServed();
    co_yield SpriteVisuals::CoCollected();
    DestroyView();
}

// And a frame more, in which the others who wait for that can see it.
Steps ConsumerBoosterVisuals::CoWaitUntilServed() {
    const Use use = CurrentUse();
    co_yield Co::WaitUntil([&] { return !use || m_hitPoints < 1; });
    co_yield {};
}

}  // namespace quillby::game
