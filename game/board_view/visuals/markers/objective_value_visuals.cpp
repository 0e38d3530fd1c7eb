/*
 * Keeps a tinted copy of a piece's visual behind it while the objective value is above 1, and
 * turns that copy into a tile view of its own on collection. PostInit or SetObjectiveValue spawns
 * the copy; after that OnLateUpdate compares m_value with m_isDuplicateVisible, starts the tween
 * in or out, and poses piece and copy from the same progress. Most piece events are passed on to
 * the copy while it counts as visible. Dispose undoes what was done to the piece's pose and the
 * copy's colours.
 */
#include "game/board_view/visuals/markers/objective_value_visuals.h"

#include <typeinfo>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/skeleton_visuals.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/pieces/matchable_animation_visuals.h"
#include "game/content/data/static_data.h"
#include "game/content/data/tile_data.h"
#include "game/content/game_data.h"

namespace quillby::game {
namespace {

constexpr int DUPLICATE_DEPTH = 10;
constexpr int PEELED_OFF_DEPTH = 1000;
constexpr float SECONDS_A_PLACE_IN_MATCH = 0.075f;

// Part of the way from the neutral pose to the anchor's. Only the position follows an overshoot.
void PoseTowards(Transform& transform, const Transform& anchor, float progress, float reach, float z) {
    const float share = Clamp01(progress);
    // At progress 1.1 and reach 1 the position lies at 110% of the anchor's x and y, while angle
    // and scale stop at the anchor's because share is clamped to 1. z is replaced outright, so
    // depth does not slide with the tween.
    transform.SetLocalPosition((anchor.LocalPosition() * (progress * reach)).WithZ(z));
    transform.SetLocalAngle(LerpAngle(0, anchor.LocalAngle(), share));
    transform.SetLocalScale(Lerp(Vec3::ONE, anchor.LocalScale(), share));
}

Ref<Visuals> FindTemplateLike(const Visuals& source, const TileView& view) {
    const Ref<TileData> tileData = GameData::Get()->staticConfig->GetTileData(view.TileType());
    for (const Ref<Visuals>& candidate : tileData->GetTileVisuals(view.Group())) {
        const Visuals& visuals = *candidate;
        // typeid on a reference compares the dynamic types, so a template of a derived class does
        // not match. The first match wins, and null means there is none.
        if (typeid(visuals) == typeid(source)) return candidate;
    }
    return nullptr;
}

}  // namespace

COMPONENT(ObjectiveValueVisuals);

void ObjectiveValueVisuals::Describe(Fields<ObjectiveValueVisuals>& fields) {
    fields.Base<Visuals>();
    FIELD(m_label);
    FIELD(m_doublerAnchor1);
    FIELD(m_doublerAnchor2);
    FIELD(m_appearTweenSpeed);
    FIELD(m_disappearTweenSpeed);
    FIELD(m_appearExaggeration);
    FIELD(m_idleSpeed);
    FIELD(m_idleAmount);
    FIELD(m_duplicateColor);
}

void ObjectiveValueVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    Visuals::Init(view, visualsRoot, isOverlay);
    m_value = 1;
    // Until PostInit sets m_isViewComplete, SetObjectiveValue only stores the value and updates
    // the label. The source is looked up among the view's other visuals, so the copy waits for
    // them.
    m_isViewComplete = m_isDuplicateVisible = false;
    m_tweenProgress = m_tweenProgressWithOvershoot = 0;
    m_label->SetActive(false);
}

void ObjectiveValueVisuals::PostInit(MatchGroup /*group*/) {
    m_isViewComplete = true;
    if (m_value > 1) CreateDuplicate();
}

void ObjectiveValueVisuals::Dispose(bool immediate) {
    // The piece's own visual is not released here, but PoseStack has moved it, so its local pose
    // has to be put back.
    if (m_sourceVisuals) m_sourceVisuals->GetTransform()->ResetLocalPose();
    m_sourceVisuals = nullptr;
    for (const auto& [renderer, originalColor] : std::exchange(m_duplicateRenderers, {})) {
        if (renderer) renderer->SetColor(originalColor);
    }
    // The tween's callbacks use this object and m_duplicateVisuals, so it is cancelled before the
    // copy is let go.
    m_tween.Cancel();
    if (m_duplicateVisuals) Visuals::Release(std::exchange(m_duplicateVisuals, nullptr), true);
    UnregisterLateUpdate();
    Visuals::Dispose(immediate);
}

void ObjectiveValueVisuals::SetObjectiveValue(int value) {
    if (value == m_value) return;
    m_value = value;
    m_label->SetText(std::to_string(value));
    m_label->SetActive(value > 2);
    // A fall to 1 needs nothing here, since OnLateUpdate notices it and hides the copy. If a copy
    // already exists, CreateDuplicate returns at once.
    if (value > 1 && m_isViewComplete) CreateDuplicate();
}

// The order is a preference: an animation visual wins over a skeleton, and a skeleton over a plain
// sprite. The result is null if the view has none of them.
Ref<Visuals> ObjectiveValueVisuals::GetSourceVisuals() const {
    if (const auto animated = m_view->GetVisual<AnimationVisuals>()) return animated;
    if (const auto skeleton = m_view->GetVisual<ISkeletonVisuals>()) return skeleton;
    return m_view->GetVisual<SpriteVisuals>();
}

void ObjectiveValueVisuals::CreateDuplicate() {
    if (m_duplicateVisuals) return;
    m_sourceVisuals = GetSourceVisuals();
    if (!m_sourceVisuals) return Log::Error("No source visuals: {}", m_view->Name());
    const Ref<TileView> view = m_view.As<TileView>();
    const Ref<Visuals> source = FindTemplateLike(*m_sourceVisuals, *view);
    if (!source) return;

    m_duplicateVisuals = Visuals::Spawn(source, this);
    m_duplicateVisuals->Init(view, m_doublerAnchor2, false);
    m_duplicateVisuals->PostInit(view->Group());
    m_duplicateVisuals->SetHitPoints(view->HitPoints());
    for (const Ref<SpriteRenderer>& renderer : m_duplicateVisuals->GetComponentsInChildren<SpriteRenderer>()) {
        // The colours are noted before the first PoseStack overwrites them, so that Dispose can
        // restore them.
        m_duplicateRenderers.push_back({renderer, renderer->GetColor()});
    }
    m_tweenProgress = m_tweenProgressWithOvershoot = 0;
    ShowDuplicate();
    // Registered only once both the source and the copy exist, because PoseStack dereferences them
    // without a test.
    RegisterLateUpdate();
}

void ObjectiveValueVisuals::ShowDuplicate() {
    m_duplicateVisuals->SetActive(true);
    SortDuplicate();
    m_isDuplicateVisible = true;
    m_tween.Cancel();
    // The duration covers only what is left to go, so a tween that turns round midway keeps its
    // speed: from progress 0.4 at speed 2, the remaining 0.6 takes 0.3 seconds.
    m_tween =
        Tween::Value(this, m_tweenProgress, 1, (1 - m_tweenProgress) / m_appearTweenSpeed, [this](float progress) {
            m_tweenProgress = progress;
            // The sine is zero at progress 0 and 1, so both ends are exact. With an exaggeration
            // of 0.5, progress 0.9 gives about 1.05, which is past the anchor, before it settles
            // at 1.
            m_tweenProgressWithOvershoot = progress + std::sin(PI * progress) * m_appearExaggeration;
        }).Clock(GridClock());
}

void ObjectiveValueVisuals::HideDuplicate() {
    // The flag falls at once, so events stop reaching the copy while it is still sliding back. Its
    // object is switched off only when the tween completes.
    m_isDuplicateVisible = false;
    m_tween.Cancel();
    m_tween = Tween::Value(this, m_tweenProgress, 0, m_tweenProgress / m_disappearTweenSpeed,
                           [this](float progress) { m_tweenProgress = m_tweenProgressWithOvershoot = progress; })
                  .Ease(Ease::InSine)
                  .Clock(GridClock())
                  .OnComplete([this] { m_duplicateVisuals->SetActive(false); });
}

void ObjectiveValueVisuals::OnLateUpdate() {
    if (m_value > 1 && !m_isDuplicateVisible) ShowDuplicate();
    if (m_value <= 1 && m_isDuplicateVisible) HideDuplicate();
    PoseStack();
}

void ObjectiveValueVisuals::PoseStack() const {
    // With an idle amount of 0.1 the reach swings between 0.9 and 1.1. Only the copy gets it; the
    // piece is posed with a reach of 1 and does not bob.
    const float bob = 1 + m_idleAmount * std::sin(m_idleSpeed * static_cast<float>(FrameTime::SinceSceneLoad()));
    PoseTowards(*m_duplicateVisuals->GetTransform(), *m_doublerAnchor2, m_tweenProgressWithOvershoot, bob,
                m_doublerAnchor2->LocalPosition().z);
    Transform& source = *m_sourceVisuals->GetTransform();
    PoseTowards(source, *m_doublerAnchor1, m_tweenProgressWithOvershoot, 1, source.LocalPosition().z);
    for (const TintedRenderer& tinted : m_duplicateRenderers) {
        // The tint is written again at each pose but keeps the renderer's current alpha, so a fade
        // on the copy survives.
        tinted.renderer->SetColor(m_duplicateColor.WithAlpha(tinted.renderer->Alpha()));
    }
}

void ObjectiveValueVisuals::SetSortingLayer(SortingLayerId layer) {
    // A layer below GridMatchables is raised to it, for this visual and for the copy.
    m_sortingLayer = std::max(layer, SortingLayerId::GridMatchables);
    Renderers().SetSortingLayer(m_sortingLayer);
    SortDuplicate();
}

void ObjectiveValueVisuals::SetSortingOrder(int order) {
    m_sortingOrder = order;
    Renderers().SetSortingOrder(order);
    SortDuplicate();
}

void ObjectiveValueVisuals::SortDuplicate() const {
    // Layer and order may be set before there is a copy. They are stored, and ShowDuplicate calls
    // this method to apply them.
    if (!m_duplicateVisuals) return;
    m_duplicateVisuals->SetSortingLayer(m_sortingLayer);
    m_duplicateVisuals->SetSortingOrder(m_sortingOrder - DUPLICATE_DEPTH);
}

Steps ObjectiveValueVisuals::CoStartGlow() {
    return m_isDuplicateVisible ? m_duplicateVisuals->CoStartGlow() : Steps();
}

Steps ObjectiveValueVisuals::CoStopGlow() {
    return m_isDuplicateVisible ? m_duplicateVisuals->CoStopGlow() : Steps();
}

Steps ObjectiveValueVisuals::CoMatched(int indexInMatch) {
    return m_isDuplicateVisible ? m_duplicateVisuals->CoMatched(indexInMatch) : Steps();
}

Steps ObjectiveValueVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    return m_isDuplicateVisible ? m_duplicateVisuals->CoDamaged(hitPointsLeft, damageGroup) : Steps();
}

Steps ObjectiveValueVisuals::CoSuggest(std::optional<Point> /*target*/) {
    return m_isDuplicateVisible ? m_duplicateVisuals->CoSuggest(std::nullopt) : Steps();
}

void ObjectiveValueVisuals::StopSuggest() {
    if (m_isDuplicateVisible) m_duplicateVisuals->StopSuggest();
}

Steps ObjectiveValueVisuals::CoReplaced() {
    if (!m_isDuplicateVisible) co_return;
    const Use use = CurrentUse();
    co_yield m_duplicateVisuals->CoReplaced();
    // The token is taken before the wait and tested after it, so that PutAway does not touch a
    // later use of this visual.
    if (use) PutAway();
}

Steps ObjectiveValueVisuals::CoActivated(BoosterCombinations /*combination*/, bool /*willActivateAgain*/) {
    m_label->SetActive(false);
    PutAway();
    return {};
}

Steps ObjectiveValueVisuals::CoDetected() {
    // The copy's routine is started on its own and empty Steps are returned, so the caller does
    // not wait for it.
    if (m_isDuplicateVisible) RunGameGridRoutine(this, m_duplicateVisuals->CoDetected());
    return {};
}

void ObjectiveValueVisuals::PutAway() {
    if (m_duplicateVisuals) m_duplicateVisuals->SetActive(false);
    m_isDuplicateVisible = false;
    // Without this, the next OnLateUpdate would find m_value above 1 and the flag false, and show
    // the copy again.
    UnregisterLateUpdate();
}

Steps ObjectiveValueVisuals::CoCollected() {
    const Ref<TileView> view = m_view.As<TileView>();
    if (!m_duplicateVisuals || view->ObjectiveValue() < 2 || !view->WillBeCollected()) co_return;

    const Use use = CurrentUse();
    while (use && m_duplicateVisuals->DelayDuplicateCollect()) co_yield nullptr;
    if (!use) co_return;
    view->SetObjectiveValue(1);

    const Ref<MatchableAnimationVisuals> piece = view->GetVisual<MatchableAnimationVisuals>();
    // The delay staggers the copies along a match: place 0 waits 0.5 * 0.075 = 0.0375 seconds,
    // place 2 waits 0.1875. A missing piece or a negative index counts as place 0.
    co_yield Co::Wait((std::max(piece ? piece->IndexInMatch() : 0, 0) + 0.5f) * SECONDS_A_PLACE_IN_MATCH);
    if (!use) co_return;

    const Ref<TileView> copy = PeelOffDuplicate();
    co_yield Co::Wait(RunGameGridRoutine(copy, copy->CoCollected()));
}

Ref<TileView> ObjectiveValueVisuals::PeelOffDuplicate() {
    const Ref<TileView> view = m_view.As<TileView>();
    // The negated id, -7 for piece 7, tells the peeled-off view from its original.
    const Ref<TileView> copy =
        Board()->CreateTileView(-view->id, view->GroupedTile(), view->ObjectiveAlias(), view->Group(), view->Position(),
                                view->HitPoints(), 1, 1, false, true);
    const Ref<Transform> transform = copy->GetTransform();
    if (m_duplicateVisuals->KeepPositionForCollectDuplicate()) {
        // Taking over the world position and rotation lets the new view start exactly where the
        // copy was drawn. The other branch starts it slightly up and to the left of the piece.
        transform->SetPosition(m_duplicateVisuals->GetTransform()->Position());
        transform->SetRotation(m_duplicateVisuals->GetTransform()->Rotation());
    } else {
        transform->SetLocalPosition(view->GetTransform()->LocalPosition() + Vec3(-0.3f, 0.5f, 0));
    }
    copy->SetSortingOrder(view->Sorting().order + GridView::GetSortingOrder(view->Position()) - PEELED_OFF_DEPTH);
    std::ranges::copy(view->Consumers(), std::back_inserter(copy->Consumers()));
    copy->MakeOverlay();
    // The new view now stands in for the copy, which would otherwise be drawn as well.
    m_duplicateVisuals->SetActive(false);
    return copy;
}

}  // namespace quillby::game
