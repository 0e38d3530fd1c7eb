/*
 * Plays a tile's events on the tile and on the layers of its cell that inherit its animations. For
 * a match, a cascade, a hint or a glow, StartOnLayers first starts the layers' routines, and then
 * the tile's own is yielded, so the caller waits for the tile alone. The layers are looked up
 * afresh for each event, from the tile's position at that moment. FramedMatchableView skips the
 * layers when matched.
 */
#include "game/board_view/views/tile_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

COMPONENT(TileView);
COMPONENT(FramedMatchableView);

void TileView::Describe(Fields<TileView>& fields) {
    fields.Base<GridObjectView>();
    FIELD(m_moveToSpawnPointOnMatch);
    FIELD(m_shouldApplyCascadeForce);
}

void TileView::PostInit(MatchGroup group) {
    FlagIfObjective(Objective::ObjectiveFromTile(m_objectiveAlias));
    GridObjectView::PostInit(group);
}

ObjectiveType TileView::GetObjectiveType() const {
    const ObjectiveType type = Objective::ObjectiveFromTile(m_objectiveAlias);
    // The alias decides first. Only a plain matchable whose alias names no objective counts by its
    // colour.
    const bool countsByColour = type == ObjectiveType::None && IsPlainMatchable(m_groupedTile.type);
    return countsByColour ? Objective::ObjectiveFromMatchGroup(m_group) : type;
}

bool TileView::WillBeCollected() const {
    return !Consumers().empty() || OpenObjectiveItem();
}

void TileView::MakeOverlay() {
    ForEachVisual(&Visuals::MakeOverlay);
}

void TileView::AddForce(Vec2 force) {
    // A collected tile takes no more pushes, in keeping with the spring reset in CoCollected.
    if (!IsCollected()) GridObjectView::AddForce(force);
}

std::vector<Ref<LayerView>> TileView::AssociatedAnimatedLayer() const {
    // Off the grid there is no cell to search, so layer events then reach nobody.
    if (!IsOnGrid()) return {};
    return m_gridView->GetGridObjectViews<LayerView>(Position(), &LayerView::InheritAnimationsFromTile);
}

void TileView::StartOnLayers(const std::function<Steps(LayerView&)>& event) const {
    // The routine belongs to the layer and its handle is dropped, so nothing here waits for it or
    // can stop it.
    for (const Ref<LayerView>& layer : AssociatedAnimatedLayer()) RunGameGridRoutine(layer, event(*layer));
}

void TileView::StopSuggest() {
    for (const Ref<LayerView>& layer : AssociatedAnimatedLayer()) layer->StopSuggest();
    GridObjectView::StopSuggest();
}

void TileView::CascadeStarted() {
    for (const Ref<LayerView>& layer : AssociatedAnimatedLayer()) layer->CascadeStarted();
    GridObjectView::CascadeStarted();
}

Steps TileView::CoCollected() {
    ResetSpring();
    co_yield GridObjectView::CoCollected();
}

Steps TileView::CoMatched(int indexInMatch) {
    // The lambda only makes the layer's routine and is not one itself, so its capture need not
    // outlive this call.
    StartOnLayers([=](LayerView& layer) { return layer.CoMatched(indexInMatch); });
    co_yield GridObjectView::CoMatched(indexInMatch);
}

Steps TileView::CoCascaded() {
    StartOnLayers(&LayerView::CoCascaded);
    co_yield GridObjectView::CoCascaded();
}

Steps TileView::CoSuggest(std::optional<Point> target) {
    // The target goes to the tile alone; layers play the hint without one.
    StartOnLayers([](LayerView& layer) { return layer.CoSuggest(std::nullopt); });
    co_yield GridObjectView::CoSuggest(target);
}

Steps TileView::CoStartGlow() {
    StartOnLayers(&LayerView::CoStartGlow);
    co_yield GridObjectView::CoStartGlow();
}

Steps TileView::CoStopGlow() {
    StartOnLayers(&LayerView::CoStopGlow);
    co_yield GridObjectView::CoStopGlow();
}

Steps FramedMatchableView::CoMatched(int indexInMatch) {
    // Goes straight to the visuals, past GridObjectView::CoMatched as well as TileView's. The
    // index is captured by value because the routine can outlast this call.
    return CoForEachVisual([=](Visuals& visuals) { return visuals.CoMatched(indexInMatch); });
}

}  // namespace quillby::game

// The type of a field that names the tile's view, made here where the class is complete, for the content's records that
// list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::TileView>>();
