#include "game/board_view/visuals/blockers/consumer_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/content/data/catalogs.h"

namespace quillby::game {

COMPONENT(ConsumerVisuals);

void ConsumerVisuals::Describe(Fields<ConsumerVisuals>& fields) {
    fields.Base<FrameSpriteVisuals>();
    FIELD(m_iconRenderer);
    FIELD(m_hpCounter);
    FIELD(m_iconSortingOffset);
    FIELD(m_objectiveSprites);
    FIELD(m_tweenTarget);
}

void ConsumerVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    FrameSpriteVisuals::Init(view, visualsRoot, isOverlay);
    m_hitPoints = 0;
    m_hpCounter->SetText("");
}

void ConsumerVisuals::PostInit(MatchGroup group) {
    FrameSpriteVisuals::PostInit(group);
    TakeOverDisposal();
}

void ConsumerVisuals::SetSortingOrder(int order) {
    FrameSpriteVisuals::SetSortingOrder(order);
    m_iconRenderer->SetSortingOrder(order + m_iconSortingOffset);
}

Steps ConsumerVisuals::CoWaitUntilServed() {
    const Use use = CurrentUse();
    while (use && m_hitPoints > 0) co_yield nullptr;
    co_yield nullptr;
}

Steps ConsumerVisuals::SetTarget(ObjectiveType type, int target) {
    const Use use = CurrentUse();
    if (m_hitPoints > 0) co_yield CoWaitUntilServed();
    if (!use) co_return;
    m_iconRenderer->SetSprite(m_objectiveSprites->GetSprite(type));
    m_hitPoints = target;
    m_hpCounter->SetText(std::to_string(target));
}

Steps ConsumerVisuals::CoConsumedObject(int objectiveValue) {
    m_hitPoints -= objectiveValue;
    CreateHitFx();
    TweenVisuals::PlayHitAnimation(m_visualsRoot);
    m_hpCounter->SetText(m_hitPoints > 0 ? std::to_string(m_hitPoints) : "");
    return {};
}

Steps ConsumerVisuals::CoCollected() {
    const Use use = CurrentUse();
    co_yield CoWaitUntilServed();
    if (!use) co_return;
    co_yield FrameSpriteVisuals::CoCollected();
    DestroyView();
}

}  // namespace quillby::game
