/*
 * Carries a booster piece through its life outside the activation itself: it appears, glows, is
 * matched, falls, turns or is collected. Init resets the state that the other steps share, so it
 * has to run before them. Once the activation count is above zero, the glow, match, damage and
 * suggestion clips give way to the activation. The start of a cascade may wait for the creation
 * clip, and a flag that is cleared on landing calls it off. The bounds code stands apart and
 * measures how far an effect may travel before a blocker stops it.
 */
#include "game/board_view/visuals/boosters/booster_animation_visuals.h"

#include "engine/render/renderer.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/visuals/common/skeleton_overrides.h"
#include "game/board_view/visuals/effects/screen/shockwave_effects.h"
#include "game/content/game_data.h"

namespace quillby::game {
namespace {

// The bound of a side without a blocker. The left and lower sides use its negative.
constexpr float UNBOUNDED = 10'000'000;

}  // namespace

COMPONENT(BoosterAnimationVisuals);

void BoosterAnimationVisuals::FX::Describe(Fields<FX>& fields) {
    // The key is a C++ keyword, so no member can bear that name and FIELD cannot be used.
    fields.Add("template", &FX::source);
    FIELD(delay);
    FIELD(xOffset);
    FIELD(yOffset);
}

void BoosterAnimationVisuals::ActivationFX::Describe(Fields<ActivationFX>& fields) {
    FIELD(combination);
    FIELD(fx);
    FIELD(audioEvent);
    FIELD(waitToFinish);
    FIELD(delayBoosterSteps);
    FIELD(delayBoosterStepsHalfDuration);
    FIELD(delayBoosterStepsImmediate);
    FIELD(useCache);
}

void BoosterAnimationVisuals::ComboVisualConfig::Describe(Fields<ComboVisualConfig>& fields) {
    FIELD(combo);
    fields.Add("template", &ComboVisualConfig::source);
}

void BoosterAnimationVisuals::ComboShockwaveDelayConfig::Describe(Fields<ComboShockwaveDelayConfig>& fields) {
    FIELD(combo);
    FIELD(shockwaveDelay);
    FIELD(screenshake);
}

void BoosterAnimationVisuals::Describe(Fields<BoosterAnimationVisuals>& fields) {
    fields.Base<AnimationVisuals>();
    FIELD(m_creationFx);
    FIELD(m_activationFx);
    FIELD(m_hideRendererOnCreate);
    FIELD(m_hideRendererOnActivate);
    FIELD(m_playActivation);
    FIELD(m_waitActivationAnimation);
    FIELD(m_disposeAfterActivation);
    FIELD(m_hideRendererOnCleared);
    FIELD(m_autoSkin);
    FIELD(m_rotatedVisuals);
    FIELD(m_activationAudioEvent);
    FIELD(m_askLightningEffectPermission);
    FIELD(m_useActivationBounds);
    FIELD(m_comboAnchor);
    FIELD(m_comboVisualConfigs);
    FIELD(m_comboShockwaveDelayConfigs);
}

void BoosterAnimationVisuals::CheckContent(ContentCheck& check) {
    AnimationVisuals::CheckContent(check);
    check.Expect("sound", m_activationAudioEvent);
    for (const ActivationFX& activation : m_activationFx) check.Expect("sound", activation.audioEvent);
}

// The nearest blocker edge on one side of `position`, among the blockers that share its row (dy == 0) or its column.
// Blockers never share a cell, so sorting them by their anchor along the axis orders their edges too.
float BoosterAnimationVisuals::FindBound(Ref<GridView> gridView, std::span<const Ref<TileView>> blocks, Point position,
                                         int dx, int dy) {
    // Just the signs count: (-1, 0) looks left, (1, 0) right, (0, -1) down and (0, 1) up.
    const bool horizontal = dy == 0;
    const bool negative = horizontal ? dx < 0 : dy < 0;
    const auto along = [&](Point p) { return horizontal ? p.x : p.y; };
    std::vector<Ref<TileView>> inLine;
    for (const Ref<TileView>& block : blocks) {
        const Point anchor = block->Position();
        // A blocker's position is its top left cell and rows count upwards. One at (3, 5) that is
        // 2 by 2 covers columns 3 and 4 and rows 4 and 5, so its far corner is (4, 4).
        const bool covers = horizontal ? anchor.y - block->Height() + 1 <= position.y && position.y <= anchor.y
                                       : anchor.x <= position.x && position.x <= anchor.x + block->Width() - 1;
        if (covers) inLine.push_back(block);
    }
    std::ranges::sort(inLine, {}, [&](const Ref<TileView>& block) { return along(block->Position()); });

    // The far corner: the right-most column, or the lowest row.
    const auto farCorner = [](const Ref<TileView>& block) {
        return block->Position() + Point{block->Width() - 1, 1 - block->Height()};
    };
    const auto coordinate = [&](Vec3 local) { return horizontal ? local.x : local.y; };
    if (negative) {
        // Going backwards meets the nearest blocker first. From column 6, with two-wide blockers
        // at columns 1 and 3, the one at 3 comes first; its far column 4 is less than 6, so that
        // column gives the edge.
        for (auto it = inLine.rbegin(); it != inLine.rend(); ++it) {
            if (along(farCorner(*it)) >= along(position)) continue;
            // To the left the edge is the right-most column's; below it is the blocker's own place (its top row).
            return horizontal ? coordinate(gridView->PointToPosition(farCorner(*it)))
                              : coordinate((*it)->GetTransform()->LocalPosition());
        }
        return -UNBOUNDED;
    }
    for (const Ref<TileView>& block : inLine) {
        if (along(block->Position()) <= along(position)) continue;
        // To the right the edge is the blocker's own column; above it is the lowest row. From row
        // 2, a blocker at row 5 with height 2 gives row 4.
        return horizontal ? coordinate(block->GetTransform()->LocalPosition())
                          : coordinate(gridView->PointToPosition(farCorner(block)));
    }
    return UNBOUNDED;
}

MoveBounds BoosterAnimationVisuals::GetActivationBounds(Ref<GridView> gridView, Point position) {
    std::vector<Ref<TileView>> blocks;
    for (const Ref<BoosterBlockerView>& blockerView : gridView->BoosterBlockerViews()) {
        // Empty views and blockers without a tile are left out here, because FindBound uses its
        // blocks without a check.
        if (const Ref<TileView> blocker = blockerView ? blockerView->GetComponent<TileView>() : nullptr) {
            blocks.push_back(blocker);
        }
    }
    // The left and lower bounds come first, then the right and upper ones. With a single blocker,
    // to the right, the other three sides stay unbounded.
    return {{FindBound(gridView, blocks, position, -1, 0), FindBound(gridView, blocks, position, 0, -1)},
            {FindBound(gridView, blocks, position, 1, 0), FindBound(gridView, blocks, position, 0, 1)}};
}

void BoosterAnimationVisuals::OnAwake() {
    AnimationVisuals::OnAwake();
    // Optional: a booster without this component keeps null here, which the later uses test for.
    m_shockwaveEffect = GetComponent<ShockwaveEffectSkeleton>();
}

void BoosterAnimationVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    AnimationVisuals::Init(view, visualsRoot, isOverlay);
    m_activationCount = 0;
    m_isActivationEnded = false;
    m_willActivateAgain = false;
    // A working copy, because the end of the last activation clears it while the setting has to
    // stay for the next Init.
    m_shouldDisposeAfterActivation = m_disposeAfterActivation;
    m_isCascading = false;
    m_effectPermission = nullptr;
    if (m_hideRendererOnCreate && m_animator) {
        if (const Ref<Renderer> renderer = m_animator->GetComponent<Renderer>()) renderer->SetEnabled(false);
    }
    // Undoes CreatedByLightningCombo, which may have switched it off in an earlier use.
    if (m_shockwaveEffect) m_shockwaveEffect->SetEnabled(true);
}

void BoosterAnimationVisuals::PostInit(MatchGroup group) {
    AnimationVisuals::PostInit(group);
    // The skin depends on the group, which Init is not given.
    if (m_autoSkin) SetSkin(SkinNameOf(group));
}

void BoosterAnimationVisuals::Dispose(bool immediate) {
    ReleaseComboVisuals();
    // An activation with a figure of its own switches this object off, and switches it on again
    // just when a second activation is to follow. Otherwise it is still off at this point.
    if (m_skeletonOverrides) m_skeletonOverrides->Animator()->SetActive(true);
    AnimationVisuals::Dispose(immediate);
}

void BoosterAnimationVisuals::SetSortingLayer(SortingLayerId layer) {
    AnimationVisuals::SetSortingLayer(layer);
    if (m_comboVisuals) m_comboVisuals->SetSortingLayer(layer);
    // Kept for combo visuals that are spawned later, which start with this layer and the order
    // below.
    m_sortingLayer = layer;
}

void BoosterAnimationVisuals::SetSortingOrder(int order) {
    AnimationVisuals::SetSortingOrder(order);
    if (m_comboVisuals) m_comboVisuals->SetSortingOrder(order + COMBO_SORTING_OFFSET);
    m_sortingOrder = order;
}

Steps BoosterAnimationVisuals::CoCreated() {
    SpawnFx(m_creationFx, Board(), m_visualsRoot->Position());
    const Routine created = SetAnimation(m_animations.created, true);
    // Idle is queued at once and follows by itself; the steps last no longer than the creation
    // clip.
    QueueAnimationAfter(m_animations.idle, m_animations.created);
    co_yield Co::Wait(created);
}

Steps BoosterAnimationVisuals::CoStartGlow() {
    if (IsActivated()) co_return;
    SetAnimation(m_animations.startGlow, false);
    QueueAnimationAfter(m_animations.glowing, m_animations.startGlow);
}

Steps BoosterAnimationVisuals::CoMatched(int indexInMatch) {
    // Empty steps finish at once, so whoever waits for the match is not held up by a booster that
    // is going off.
    return IsActivated() ? Steps() : CoMatched(indexInMatch, false);
}

Steps BoosterAnimationVisuals::CoMatched(int indexInMatch, bool clearTracks) {
    SetSortingLayer(SortingLayerId::MatchCollect);
    // Earlier pieces of a match lie on top: index 0 gets order 51, index 1 gets 50.
    SetSortingOrder(BOOSTER_SORTING_OFFSET + 1 - indexInMatch);
    co_yield Co::Wait(SetAnimation(m_animations.matched, clearTracks));
}

Steps BoosterAnimationVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    return IsActivated() ? Steps() : AnimationVisuals::CoDamaged(hitPointsLeft, damageGroup);
}

Steps BoosterAnimationVisuals::CoSuggest(std::optional<Point> target) {
    return IsActivated() ? Steps() : AnimationVisuals::CoSuggest(target);
}

Steps BoosterAnimationVisuals::CoCollected() {
    // Between two activations the first has ended, but the disposal flag is still set, so the
    // booster still counts as going off. After the last one the flag is cleared and it no longer
    // does.
    const bool isGoingOff = IsActivated() && (!m_isActivationEnded || m_shouldDisposeAfterActivation);
    if (isGoingOff && (m_hideRendererOnActivate || m_hideRendererOnCleared)) co_return;
    // Disposal is taken over before the wait, and the view is destroyed below once the base's
    // steps are through.
    TakeOverDisposal();
    co_yield AnimationVisuals::CoCollected();
    DestroyView();
}

void BoosterAnimationVisuals::CascadeStarted() {
    // Set before the early return, so that the flag is right even when no clip starts.
    m_isCascading = true;
    // A booster that waits for its second activation keeps its triggered clip.
    if (m_willActivateAgain) return;
    if (!m_skeletonOverrides || GameData::Get()->IsLegacy()) return AnimationVisuals::CascadeStarted();
    RunGameGridRoutine(this, CoDeferCascadeStarted());
}

Steps BoosterAnimationVisuals::CoDeferCascadeStarted() {
    co_yield WaitIfRunningSkeletonAnimation(m_animations.created);
    // The piece may have landed during the wait. CoCascaded has then cleared the flag, and a
    // falling clip would start on a piece at rest.
    if (m_isCascading) AnimationVisuals::CascadeStarted();
}

Steps BoosterAnimationVisuals::CoCascaded() {
    m_isCascading = false;
    if (m_willActivateAgain) co_return;
    co_yield AnimationVisuals::CoCascaded();
    // Tested after the wait, since an activation may have begun meanwhile and idle would replace
    // its clip.
    if (!IsActivated()) SetAnimation(m_animations.idle, false);
}

void BoosterAnimationVisuals::Rotate() {
    if (!m_rotatedVisuals) return;
    // Held in a local, because the calls below put another visual in this one's place and then
    // dispose of this one. The new one is added first and takes over the sorting order.
    const Ref<ElementView> view = m_view;
    view->AddVisuals(m_rotatedVisuals)->SetSortingOrder(m_sortingOrder);
    view->DisposeVisuals(Ref<Visuals>(this), false);
}

void BoosterAnimationVisuals::CreatedByLightningCombo() {
    // Has to come after Init, which would switch the shockwave on again and drop the permission.
    if (m_shockwaveEffect) m_shockwaveEffect->SetEnabled(false);
    if (m_askLightningEffectPermission) {
        m_effectPermission = Board()->RequestLightningEffectPermission(m_view->Position());
    }
    if (!GameData::Get()->IsLegacy()) RunGameGridRoutine(this, CoRayHit());
}

Steps BoosterAnimationVisuals::CoRayHit() {
    co_yield Co::Wait(SetAnimation(m_animations.rayHitStart, true));
    // The booster may have been activated during the first clip; the loop would then clear the
    // activation's clip from the tracks.
    if (!IsActivated()) SetAnimation(m_animations.rayHitLoop, true);
}

}  // namespace quillby::game
