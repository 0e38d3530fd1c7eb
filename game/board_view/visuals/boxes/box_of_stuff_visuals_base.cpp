/*
 * Holds the items of a box from the moment they are hung on their anchors until they leave for the
 * HUD. Subclasses decide which items to add and which to take, and this base sorts, skins and
 * animates them. An item that is taken leaves m_items first and then belongs to a separate
 * routine, so its flight does not depend on the box. Layer and order are remembered, because items
 * may be added after they were set.
 */
#include "game/board_view/visuals/boxes/box_of_stuff_visuals_base.h"

#include "engine/animation/animation.h"
#include "engine/render/renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/common/small_moves.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {
namespace {

Steps CoRadialSlideOut(Ref<SceneObject> item, Vec3 direction) {
    // The fade is not awaited. It starts after 0.25 seconds and lasts 0.25, so it ends together
    // with the half-second slide below.
    Tween::Alpha(item, 0, 0.25f).Delay(0.25f).Ease(Ease::OutCubic).Clock(UIClock());
    const Vec3 target = item->GetTransform()->Position() + direction;
    co_yield Co::Wait(Tween::Move(item, target, 0.5f).Ease(Ease::OutCubic).Clock(UIClock()));
}

// It owns the item from here on, and needs nothing of the box, which may go before it arrives.
Steps CoTweenItemToHud(Ref<GridView> board, Ref<SceneObject> item, Ref<HudObjectiveItem> objective, bool slidesOut) {
    {
        // The inner block ends the flight object's life before the item is given back to the pool.
        const ObjectiveFlight flight(board, item);
        // Read before SetParent, since the anchor is the item's parent only until then.
        const Vec3 anchorUp = item->GetTransform()->Parent()->TransformVector({0, 1, 0});
        item->GetTransform()->SetParent(board->GridParent());
        if (slidesOut) co_yield CoRadialSlideOut(item, anchorUp);
        co_yield CoFlyAndCredit(board, item, objective, 1, {.bounceLabelOnly = true});
    }
    SceneObjectPool::Dispose(item);
}

}  // namespace

void BoxOfStuffVisualsBase::Animations::Describe(Fields<Animations>& fields) {
    FIELD(damaged);
    FIELD(collected);
    FIELD(preCollect);
}

void BoxOfStuffVisualsBase::Describe(Fields<BoxOfStuffVisualsBase>& fields) {
    fields.Base<DrawnVisuals>();
    FIELD(m_itemAnchors);
    FIELD(m_itemTweenType);
    FIELD(m_itemCollectedFx);
    FIELD(m_activationFx);
    FIELD(m_activatedAudioEvent);
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_useParticleCacheForActivationFx);
}

void BoxOfStuffVisualsBase::PostInit(MatchGroup group) {
    DrawnVisuals::PostInit(group);
    // Named with its class, so the overrides that add or remove items are not run by this call.
    DrawnVisuals::SetHitPoints(ObjectView()->HitPoints());
    ApplySkin(group);
}

void BoxOfStuffVisualsBase::Dispose(bool immediate) {
    DisposeItems(immediate);
    DrawnVisuals::Dispose(immediate);
}

void BoxOfStuffVisualsBase::SetVisible(bool visible) {
    DrawnVisuals::SetVisible(visible);
    for (const Item& item : m_items) item.sceneObject->SetActive(visible);
}

void BoxOfStuffVisualsBase::SetSortingLayer(SortingLayerId layer) {
    m_sortingLayer = layer;
    DrawnVisuals::SetSortingLayer(layer);
    SortItems();
}

void BoxOfStuffVisualsBase::SetSortingOrder(int order) {
    m_sortingOrder = order;
    DrawnVisuals::SetSortingOrder(order);
    SortItems();
}

void BoxOfStuffVisualsBase::SortItems() const {
    // One order above the box, so that the items are drawn in front of it.
    for (const Item& item : m_items) SortTree(item.sceneObject, m_sortingLayer, m_sortingOrder + 1);
}

Ref<SceneObject> BoxOfStuffVisualsBase::AddItem(Ref<SceneObject> itemTemplate, MatchGroup group) {
    const Ref<SceneObject> item = m_usePool ? SceneObjectPool::New(itemTemplate) : Instantiate(itemTemplate);
    // The current count is the index of the new item. With three anchors, the fourth item hangs on
    // the box itself.
    const Ref<Transform> anchor =
        m_items.size() < m_itemAnchors.size() ? m_itemAnchors[m_items.size()] : GetTransform();
    item->GetTransform()->SetParent(anchor, Keep::Local);
    item->GetTransform()->ResetLocalPose();
    // A pooled item may come back transparent from an earlier radial slide, which fades it to 0.
    for (const Ref<Renderer>& renderer : item->GetComponentsInChildren<Renderer>()) renderer->SetAlpha(1);
    m_items.push_back({item, group});
    return item;
}

// The index must be below ItemCount(). The other items keep their order, and the caller has to
// dispose of the returned item or fly it.
Ref<SceneObject> BoxOfStuffVisualsBase::TakeItem(size_t index) {
    const Ref<SceneObject> item = m_items[index].sceneObject;
    m_items.erase(m_items.begin() + static_cast<ptrdiff_t>(index));
    EmitFx(m_itemCollectedFx, item->GetTransform()->Position());
    return item;
}

void BoxOfStuffVisualsBase::FlyItemToHud(Ref<SceneObject> item) const {
    SortTree(item, ObjectView()->CollectSorting().layer, m_sortingOrder + 1);
    // Started as a routine of its own and not awaited, so the hit can end while the item is still
    // on its way.
    RunGameUIRoutine(Board(), CoTweenItemToHud(Board(), item, ObjectiveItem(Credit::Always),
                                               m_itemTweenType == ItemTweenType::RadialSlideOut));
}

void BoxOfStuffVisualsBase::DisposeItems(bool immediate) {
    // The list is emptied before the first item is disposed of, so a second call finds nothing to
    // do.
    for (const Item& item : std::exchange(m_items, {})) {
        if (item.sceneObject) SceneObjectPool::Dispose(item.sceneObject, immediate);
    }
}

bool BoxOfStuffVisualsBase::SetSkeletonSkin(const SceneObject& item, MatchGroup group) {
    const Ref<QuillbySkeletonAnimation> skeleton = item.GetComponent<QuillbySkeletonAnimation>();
    if (!skeleton) return false;
    // A missing skin leaves the present one on. The result is still true, since it tells that a
    // skeleton was found, not that its skin changed.
    if (skeleton->HasSkin(NameOf(group))) skeleton->SetSkin(NameOf(group));
    skeleton->SetEnabled(false);
    return true;
}

void BoxOfStuffVisualsBase::PlayHit(int hitPointsLeft) const {
    CreateHitFx();
    // The last hit plays preCollect and leaves out the damage sound; CoCollected brings its own
    // sound.
    PlayClip(m_animator, hitPointsLeft > 0 ? m_animations.damaged : m_animations.preCollect);
    if (hitPointsLeft > 0) PostSound(m_damagedAudioEvent);
}

Steps BoxOfStuffVisualsBase::CoCollected() {
    PostSound(m_collectedAudioEvent);
    CreateCollectFx();
    // Without a clip to play there is nothing to wait for, and the coroutine ends at once.
    if (PlayClip(m_animator, m_animations.collected)) co_yield Co::Wait(m_animator);
}

Steps BoxOfStuffVisualsBase::CoActivated(BoosterCombinations /*combination*/, bool willActivateAgain) {
    if (m_animator) m_animator->Stop();
    PostSound(m_activatedAudioEvent);
    if (m_useParticleCacheForActivationFx) {
        EmitFx(m_activationFx);
    } else {
        for (const Ref<SceneObject>& effect : m_activationFx) SpawnFx(effect, Board(), m_visualsRoot->Position(), 2);
    }
    // A box that will be activated again stays visible and keeps its size.
    if (!willActivateAgain) co_yield CoShrinkAndHide(this, m_visualsRoot);
}

}  // namespace quillby::game
