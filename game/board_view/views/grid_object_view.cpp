/*
 * Plays the events of a board piece on its visuals. `Init` clears the state of the last use, and
 * `PostInit` hands the stored values to the visuals that `Init` spawned. After that, plain setters
 * reach the visuals at once, while the `Co` methods mostly set the sorting first and then wait for
 * the steps of all visuals through `CoForEachVisual`. Sorting raised for an event stays so until a
 * later event or `RestoreSorting` sets it again.
 */
#include "game/board_view/views/grid_object_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/visuals.h"
#include "game/services/game_events.h"
#include "shared/config/board/parse_int.h"

namespace quillby::game {

const GridObjectConfig GridObjectView::PLAIN_CONFIG;

void GridObjectView::Describe(Fields<GridObjectView>& fields) {
    fields.Base<ElementView>();
    FIELD(m_collectSorting);
}

void GridObjectView::Init(Ref<game::GridView> gridView) {
    m_isCollected = m_disposedManually = m_hasBeenReplaced = false;
    // Only the field is set, as the visuals of this use do not exist yet; `PostInit` passes the
    // value on.
    m_objectiveValue = 1;
    m_damageSourcePosition.reset();
    m_consumers.clear();
    ElementView::Init(gridView);
}

void GridObjectView::PostInit(MatchGroup group) {
    m_visualsRoot->SetLocalPosition(VisualsOffset());
    SetObjectiveValue(m_objectiveValue);
    SetChildObjectiveValue(m_childObjectiveValue);
    ElementView::PostInit(group);
}

Vec3 GridObjectView::VisualsOffset() const {
    // Shifts the visuals from the piece's own cell towards the middle of its area: a 2 by 3 piece
    // moves by half the position of point (1, -2).
    return m_gridView->PointToPosition(Width() - 1, 1 - Height()) / 2;
}

void GridObjectView::SetConfig(const GridObjectConfig* config) {
    // Only the pointer is kept, so the config must outlive its use here. Null selects the shared
    // plain config, which spares the readers a null check.
    m_config = config ? config : &PLAIN_CONFIG;
}

int GridObjectView::ComponentSetting(ComponentType component, std::string_view key) const {
    // A component type may be listed more than once; the first entry that has the key wins. A
    // missing setting throws, so callers must ask only for keys that the config holds.
    for (const ComponentConfig& config : m_config->components) {
        const auto setting = std::ranges::find(config.config, key, &KeyValue::key);
        if (config.type == component && setting != config.config.end()) return ParseInt(setting->value);
    }
    throw std::runtime_error(fmt::format("{} has no setting '{}' of {}", Name(), key, component));
}

void GridObjectView::FlagIfObjective(ObjectiveType type) {
    // Looks only at whether the level lists the type, not at how much of the objective is left.
    const std::vector<Objective>& objectives = m_gridView->LevelConfig().objectives;
    m_isObjective = std::ranges::find(objectives, type, &Objective::type) != objectives.end();
}

void GridObjectView::SetHitPoints(int hitPointsLeft) {
    m_hitPoints = hitPointsLeft;
    ForEachVisual([=](Visuals& visuals) { visuals.SetHitPoints(hitPointsLeft); });
}

void GridObjectView::SetObjectiveValue(int value) {
    m_objectiveValue = value;
    ForEachVisual([=](Visuals& visuals) { visuals.SetObjectiveValue(value); });
}

void GridObjectView::SetChildObjectiveValue(int value) {
    m_childObjectiveValue = value;
    ForEachVisual([=](Visuals& visuals) { visuals.SetChildObjectiveValue(value); });
}

void GridObjectView::SetSortingLayer(SortingLayerId layer) {
    ForEachVisual([=](Visuals& visuals) { visuals.SetSortingLayer(layer); });
}

void GridObjectView::SetSortingOrder(int order) {
    // The visuals take consecutive orders from a start that depends on the cell. With a base of
    // 10, a cell order of 20 and an `order` of 1, they get 31, 32, 33. After a change of cell the
    // order is stale until this is called again.
    int next = m_sorting.order + GridView::GetSortingOrder(Position()) + order;
    ForEachVisual([&](Visuals& visuals) { visuals.SetSortingOrder(next++); });
}

void GridObjectView::RestoreSorting() {
    SetSortingLayer(m_sorting.layer);
    SetSortingOrder(0);
}

void GridObjectView::SetEdgesActive(const rules::GridObjectEdges& edges) {
    ForEachVisual([&](Visuals& visuals) { visuals.SetEdgesActive(edges); });
}

void GridObjectView::CreatedBooster() {
    ForEachVisual(&Visuals::CreatedBooster);
}

void GridObjectView::CascadeStarted() {
    ForEachVisual(&Visuals::CascadeStarted);
}

void GridObjectView::BoosterQueuedOnVisuals() const {
    ForEachVisual(&Visuals::BoosterQueued);
}

// Starts the steps of every visual before waiting, so they run side by side and the slowest sets
// the length. Visuals that return empty steps are left out. `event` is taken by value because
// callers return these steps unfinished, when their own lambda is already gone.
Steps GridObjectView::CoForEachVisual(std::function<Steps(Visuals&)> event) {
    std::vector<Routine> routines;
    ForEachVisual([&](Visuals& visuals) {
        if (Steps steps = event(visuals)) routines.push_back(RunGameGridRoutine(this, std::move(steps)));
    });
    co_yield CoWaitAll(std::move(routines));
}

Steps GridObjectView::CoCreated() {
    return CoForEachVisual(&Visuals::CoCreated);
}

Steps GridObjectView::CoStartGlow() {
    return CoForEachVisual(&Visuals::CoStartGlow);
}

Steps GridObjectView::CoStopGlow() {
    return CoForEachVisual(&Visuals::CoStopGlow);
}

Steps GridObjectView::CoCharged() {
    return CoForEachVisual(&Visuals::CoCharged);
}

Steps GridObjectView::CoDetected() {
    return CoForEachVisual(&Visuals::CoDetected);
}

Steps GridObjectView::CoConsumedObject(int objectiveValue) {
    return CoForEachVisual([=](Visuals& visuals) { return visuals.CoConsumedObject(objectiveValue); });
}

Steps GridObjectView::CoMatched(int indexInMatch) {
    SetSortingLayer(SortingLayerId::GridUIOverlay);
    co_yield CoForEachVisual([=](Visuals& visuals) { return visuals.CoMatched(indexInMatch); });
}

Steps GridObjectView::CoCollected() {
    constexpr float COLLECTED_Z = -5;
    // The flag is set before the first wait, so a second call ends at once, even while the first
    // is still playing, and the event below fires once a use.
    if (std::exchange(m_isCollected, true)) co_return;
    m_visualsRoot->SetLocalPosition(m_visualsRoot->LocalPosition().WithZ(COLLECTED_Z));
    SetSortingLayer(m_collectSorting.layer);
    co_yield CoForEachVisual(&Visuals::CoCollected);

    const Ref<GridObjectView> self = this;
    // Fired only after all visuals have finished. Whatever is not a layer is reported as a tile.
    if (ObjectType() == Type::Layer) {
        EventManager::Fire<GameEvents::Ingame::LayerCollected>(self.As<LayerView>());
    } else {
        EventManager::Fire<GameEvents::Ingame::TileCollected>(self.As<TileView>());
    }
}

Steps GridObjectView::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    SetSortingOrder(0);
    // Written directly and not through `SetHitPoints`, so the visuals hear of the new value from
    // `CoDamaged` alone.
    m_hitPoints = hitPointsLeft;
    co_yield CoForEachVisual([=](Visuals& visuals) { return visuals.CoDamaged(hitPointsLeft, damageGroup); });
}

Steps GridObjectView::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    SetSortingLayer(SortingLayerId::GridUIOverlay);
    co_yield CoForEachVisual([=](Visuals& visuals) { return visuals.CoActivated(combination, willActivateAgain); });
}

Steps GridObjectView::CoSuggest(std::optional<Point> target) {
    // One step above the resting order, for as long as nothing sets it back to 0.
    SetSortingOrder(1);
    co_yield CoForEachVisual([=](Visuals& visuals) { return visuals.CoSuggest(target); });
}

Steps GridObjectView::CoReplaced() {
    SetSortingOrder(0);
    m_hasBeenReplaced = true;
    co_yield CoForEachVisual(&Visuals::CoReplaced);
}

Steps GridObjectView::CoStoppedSpinning() {
    SetSortingOrder(0);
    co_yield CoForEachVisual(&Visuals::CoStoppedSpinning);
}

Steps GridObjectView::CoCascaded() {
    SetSortingOrder(0);
    co_yield CoForEachVisual(&Visuals::CoCascaded);
}

Steps GridObjectView::CoHighlightGoal(int64_t progressLeft) {
    // Taken before the waits, to tell afterwards whether the view is still in the same use or has
    // gone back to the pool meanwhile.
    const Use use = CurrentUse();
    const Ref<Transform> root = m_visualsRoot;
    const auto rest = [&] {
        root->SetLocalScale(1);
        root->SetLocalPosition(VisualsOffset());
    };
    // A highlight may interrupt another, so running tweens are cancelled and the pose is put to
    // rest first; otherwise the new one would start from a half-finished pose.
    Tween::Cancel(this);
    Tween::Cancel(root);
    CheckPosition(true);
    GetTransform()->SetLocalScale(1);
    rest();

    // The last three steps to the goal get the full effect: with 3 left the hop is 0.25 high, with
    // 4 left 0.125.
    const float strength = progressLeft < 4 ? 1 : 0.5f;
    const Vec3 stretch = Vec3(-0.1f, 0.1f) * strength;
    // Four swings of 0.075 last as long as the two of 0.15 below, so waiting for the hop covers
    // both tweens.
    Tween::Scale(root, Vec3::ONE + stretch, 0.075f).Ease(Ease::InOutSine).PingPong(4).Clock(GridClock());
    co_yield Co::Wait(Tween::MoveLocal(root, VisualsOffset() + Vec3::UP * 0.25f * strength, 0.15f)
                          .Ease(Ease::OutSine)
                          .PingPong(2)
                          .Clock(GridClock()));
    // Once the use is over, the root may already serve another one and must not be touched.
    if (!use) co_return;

    // The landing turns the stretch round and doubles it, to (0.2, -0.2) at full strength, so the
    // piece goes wide where it was tall.
    Tween::Scale(root, -2 * stretch, 0.6f).Ease(Ease::Punch).Clock(GridClock());
    co_yield Co::Wait(Tween::MoveLocal(root, Vec3::DOWN * 0.2f * strength, 0.6f).Ease(Ease::Punch).Clock(GridClock()));
    if (use) rest();
}

}  // namespace quillby::game
