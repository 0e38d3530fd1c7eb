/*
 * Plays a piece's glow, match and departure. CoMatched stores the place in the match, and
 * CoCollected, which may follow it or come alone, picks one of three ways out: to the object's
 * consumers, to a HUD item, or a pop where it stands; all three end in DestroyView. The glow flags
 * keep CoStartGlow and CoStopGlow from running twice over each other, and m_canAnimateGlow shuts
 * both out from the match or collection until the next Init.
 */
#include "game/board_view/visuals/pieces/matchable_animation_visuals.h"

#include "engine/render/camera.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

COMPONENT(MatchableAnimationVisuals);

void MatchableAnimationVisuals::FanAnimationConfig::Describe(Fields<FanAnimationConfig>& fields) {
    FIELD(spacing);
    FIELD(distance);
    FIELD(duration);
    FIELD(delay);
    FIELD(screenTopThreshold);
    FIELD(screenTopDistance);
}

void MatchableAnimationVisuals::Describe(Fields<MatchableAnimationVisuals>& fields) {
    fields.Base<AnimationVisuals>();
    FIELD(m_autoSkin);
    FIELD(m_fanAnimation);
}

void MatchableAnimationVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    AnimationVisuals::Init(view, visualsRoot, isOverlay);
    m_indexInMatch = -1;
    m_createdBooster = m_isGlowing = m_isStoppingGlow = false;
    m_canAnimateGlow = true;
}

void MatchableAnimationVisuals::PostInit(MatchGroup group) {
    if (m_autoSkin) SetSkin(SkinNameOf(group));
    AnimationVisuals::PostInit(group);
}

Steps MatchableAnimationVisuals::CoStartGlow() {
    if (!m_canAnimateGlow || std::exchange(m_isGlowing, true)) co_return;
    co_yield SetAnimation(m_animations.startGlow, true);
    // Tested again because a match, a collection or a stop may have come during the start
    // animation, and the loop would then replace what they play.
    if (m_canAnimateGlow && m_isGlowing && !m_isStoppingGlow) SetAnimation(m_animations.glowing, false);
}

Steps MatchableAnimationVisuals::CoStopGlow() {
    if (!m_canAnimateGlow || !m_isGlowing || std::exchange(m_isStoppingGlow, true)) co_return;
    co_yield AnimationVisuals::CoStopGlow();
    // Cleared only at the end, so a start that comes while the glow is stopping is ignored.
    m_isGlowing = m_isStoppingGlow = false;
}

Steps MatchableAnimationVisuals::CoSuggest(std::optional<Point> target) {
    PostSound("sfx/gameplay/tile_suggestion");
    co_yield AnimationVisuals::CoSuggest(target);
}

void MatchableAnimationVisuals::HitByLightning() {
    SetAnimation(m_animations.rayHitStart, true);
    QueueAnimation(m_animations.rayHitLoop, false);
}

Steps MatchableAnimationVisuals::CoMatched(int indexInMatch) {
    m_canAnimateGlow = false;
    m_indexInMatch = indexInMatch;
    if (!m_createdBooster) SetSortingLayer(SortingLayerId::MatchCollect);
    SetSortingOrder(indexInMatch + 1);
    CreateHitFx();
    PostSound("sfx/gameplay/tile_match");
    co_yield SetAnimation(m_animations.matched, true);
    CreateCollectFx();
}

Steps MatchableAnimationVisuals::CoCollected() {
    TakeOverDisposal();
    m_canAnimateGlow = false;
    // For a matched piece CoMatched makes both effects.
    if (m_indexInMatch < 0) {
        CreateHitFx();
        CreateCollectFx();
    }
    const int value = ObjectView()->ObjectiveValue();
    const Ref<HudObjectiveItem> item = ObjectiveItem(Credit::WhileOpen);
    if (item) item->Reserve(value);

    if (!ObjectView()->Consumers().empty()) {
        co_yield CoConsume();
        if (item) item->AddProgress(value, false);
        // Run apart, so the caller's steps end once the consumers are reached and not after the
        // pop.
        RunRoutine(this, CoCleared());
    } else if (item) {
        RunGameGridRoutine(m_view, CoTweenToHud(item));
        // The flight goes on by itself. These steps wait only for the piece's turn, 3 * 0.05 =
        // 0.15 s for index 3 of a match that made a booster, and not at all without a fan.
        co_yield CoWaitForTurn();
    } else {
        co_yield CoCleared();
    }
}

Steps MatchableAnimationVisuals::CoWaitForTurn() {
    if (FansOut() && m_indexInMatch > 0) co_yield Co::Wait(m_fanAnimation.delay * static_cast<float>(m_indexInMatch));
}

// The places in the fan alternate about the vertical: 0, -1, 1, -2, 2 ...
Steps MatchableAnimationVisuals::CoTweenToFan() {
    if (!FansOut()) co_return;
    co_yield CoWaitForTurn();
    const FanAnimationConfig& fan = m_fanAnimation;
    // Index 3 gives -(3 + 1) / 2 = -2 and index 4 gives 2; with a spacing of 0.2 they lean by -0.4
    // and 0.4 degrees.
    const int place = m_indexInMatch % 2 == 0 ? m_indexInMatch / 2 : -(m_indexInMatch + 1) / 2;
    const float height = Camera::ViewOf(nullptr).WorldToViewportPoint(m_view->GetTransform()->Position()).y;
    const float distance = height >= fan.screenTopThreshold ? fan.screenTopDistance : fan.distance;
    const Vec3 offset = Vec2::UP.Rotated(fan.spacing * static_cast<float>(place)) * distance;
    // Only the visuals' root moves; the view keeps its place on the board.
    co_yield Co::Wait(Tween::MoveLocal(m_visualsRoot, m_visualsRoot->LocalPosition() + offset, fan.duration)
                          .Ease(Ease::OutBack)
                          .Clock(GridClock()));
}

Steps MatchableAnimationVisuals::CoTweenToHud(Ref<HudObjectiveItem> item) {
    // Lives until these steps end, so it spans the fan as well as the flight.
    const ObjectiveFlight flight(Board(), this);
    co_yield CoTweenToFan();
    co_yield CoFlyToHud(item);
    DestroyView();
}

Steps MatchableAnimationVisuals::CoConsume() {
    co_yield CoTweenToFan();
    co_yield CoFlyToConsumers(1);
}

Steps MatchableAnimationVisuals::CoCleared() {
    co_yield SetAnimation(m_animations.cleared, true);
    DestroyView();
}

}  // namespace quillby::game
