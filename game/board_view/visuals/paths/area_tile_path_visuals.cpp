/*
 * Covers the path's cells and the owner's own cell with panels, chosen from the root's templates
 * by where their neighbours lie. CreatePathVisuals makes one controller, puts the panels under it,
 * and hands each cell's visual its panel and that controller. A hit on a cell can then reach both
 * its own panel and the whole billboard. On collection the root starts the controller's
 * completion, while the other cells watch for its end. The root alone holds the list by which
 * panels are sorted and disposed of.
 */
#include "game/board_view/visuals/paths/area_tile_path_visuals.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/board_view/visuals/common/small_moves.h"
#include "game/board_view/visuals/paths/billboard_views.h"

namespace quillby::game {

COMPONENT(AreaTilePathVisuals);

void AreaTilePathVisuals::Templates::Describe(Fields<Templates>& fields) {
    FIELD(one);
    FIELD(clockwise);
    FIELD(counterClockwise);
    FIELD(straight);
    FIELD(straightCrossRight);
    FIELD(straightCrossLeft);
    FIELD(cap);
    FIELD(center);
}

void AreaTilePathVisuals::Describe(Fields<AreaTilePathVisuals>& fields) {
    fields.Base<TilePathVisuals>();
    FIELD(m_templates);
    FIELD(m_pathControllerTemplate);
}

Ref<BlockCustomShapeTileView> AreaTilePathVisuals::Templates::Of(PanelShape shape) const {
    switch (shape) {
        case PanelShape::One: return one;
        case PanelShape::Cap: return cap;
        case PanelShape::Straight: return straight;
        case PanelShape::Clockwise: return clockwise;
        case PanelShape::CounterClockwise: return counterClockwise;
        case PanelShape::StraightCrossRight: return straightCrossRight;
        case PanelShape::StraightCrossLeft: return straightCrossLeft;
        case PanelShape::Center: return center;
    }
    return nullptr;
}

void AreaTilePathVisuals::CreatePathVisuals(std::span<const Point> path, float zOffset) {
    TilePathVisuals::CreatePathVisuals(path, zOffset);
    // A second call would otherwise lose track of the first controller and its panels, since both
    // are replaced below.
    DisposeItems();
    m_pathController = Instantiate(m_pathControllerTemplate, Board()->GridParent());
    m_pathController->SetName(fmt::format("{} [{}]", m_pathControllerTemplate->Name(), ObjectView()->id));

    // Shapes are chosen against this list, so the owner's cell must be in it, or the panels beside
    // it would be chosen as if nothing lay there.
    std::vector<Point> area = m_path;
    area.push_back(m_view->Position());
    InitPathTile(*this, area);
    for (const Point cell : m_path) {
        // A cell without this kind of visual gets no panel, yet still counts as a neighbour.
        if (const Ref<AreaTilePathVisuals> visuals = VisualAt<AreaTilePathVisuals>(cell)) InitPathTile(*visuals, area);
    }
    SortItems();
    JoinTransitions();
}

// Runs on the root, whose templates, controller and list it uses, but writes the panel and
// controller into the visual of the given cell.
void AreaTilePathVisuals::InitPathTile(AreaTilePathVisuals& visuals, std::span<const Point> area) {
    const Point cell = visuals.m_view->Position();
    const auto [shape, rotation] = ChoosePanel(OpenSides::OfArea(cell, area));
    const Ref<BlockCustomShapeTileView> source = m_templates.Of(shape);
    // Returning here leaves the cell's panel and controller as they were. In a fresh cell both are
    // null, so its hits and its collection pass the billboard by.
    if (!source) return Log::Error("Missing area tile path template: {}", visuals.m_view->Name());

    const Ref<BlockCustomShapeTileView> lamp = SceneObjectPool::New(source);
    const Ref<Transform> transform = lamp->GetTransform();
    // The parent must be set before Init, which searches upwards for the controller to join its
    // list and take its material. A pooled lamp may also carry an old pose, hence the reset before
    // the new one.
    transform->SetParent(m_pathController, Keep::Local);
    transform->ResetLocalPose();
    transform->SetLocalPosition(Board()->PointToPosition(cell));
    transform->SetLocalAngle(rotation);
    lamp->Init();

    visuals.m_blockView = lamp;
    visuals.m_parentController = m_pathController;
    m_items.push_back({lamp, cell});
}

void AreaTilePathVisuals::CreateEditorVisuals(int id, Point position, std::span<const Point> path,
                                              Ref<TilePathViewConfig> config, Ref<SceneObject> endPiece,
                                              Ref<Transform> parent, std::vector<Ref<SceneObject>>& objects,
                                              const std::function<Vec3(Point)>& pointToPosition) {
    TilePathVisuals::CreateEditorVisuals(id, position, path, config, endPiece, parent, objects, pointToPosition);
    // The same area as in play, with the owner's cell first, though the order has no bearing on
    // which cells are neighbours.
    std::vector<Point> area{position};
    area.insert(area.end(), path.begin(), path.end());
    for (const Point cell : area) InitEditorPathTile(cell, area, parent, objects, pointToPosition);
}

void AreaTilePathVisuals::InitEditorPathTile(Point cell, std::span<const Point> area, Ref<Transform> parent,
                                             std::vector<Ref<SceneObject>>& objects,
                                             const std::function<Vec3(Point)>& pointToPosition) const {
    const auto [shape, rotation] = ChoosePanel(OpenSides::OfArea(cell, area));
    const Ref<BlockCustomShapeTileView> source = m_templates.Of(shape);
    if (!source) return Log::Error("Missing area tile path template");

    const Ref<BlockCustomShapeTileView> lamp = SceneObjectPool::New(source);
    const Ref<Transform> transform = lamp->GetTransform();
    transform->SetParent(parent, Keep::Local);
    transform->ResetLocalPose();
    transform->SetLocalPosition(pointToPosition(cell));
    transform->SetLocalAngle(rotation);
    // Here the panels share one order, where SortItems gives each the order of its cell.
    SortTree(lamp, m_sortingLayer, m_sortingOrder);
    lamp->Init();
    // The caller's list receives the object; m_items does not, so DisposeItems will not touch it.
    objects.push_back(lamp->GetSceneObject());
}

void AreaTilePathVisuals::SetSortingLayer(SortingLayerId layer) {
    m_sortingLayer = layer;
    TilePathVisuals::SetSortingLayer(layer);
    SortItems();
}

void AreaTilePathVisuals::SetSortingOrder(int order) {
    // Kept for the editor's panels. SortItems reads only the layer, and takes its orders from the
    // cells.
    m_sortingOrder = order;
    TilePathVisuals::SetSortingOrder(order);
    SortItems();
}

void AreaTilePathVisuals::SortItems() const {
    constexpr int LAMP_LIFT = 5;
    // A cell whose grid order is 40 has its lamp at 45. Off the root the list is empty and nothing
    // happens.
    for (const auto& [lamp, cell] : m_items)
        SortTree(lamp, m_sortingLayer, GridView::GetSortingOrder(cell) + LAMP_LIFT);
}

Steps AreaTilePathVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // InitPathTile sets the panel and the controller together, so one test covers both. Neither
    // animation is waited for.
    if (m_parentController) {
        m_blockView->OnHit();
        m_parentController->OnHit();
    }
    // Going from 2 to 1 earns one credit, and so would 3 to 1. A hit that leaves 2 at 2 earns
    // none.
    if (hitPointsLeft < m_hitPointsLeft) CreditObjective(Credit::Always, 1);
    co_yield SpriteVisuals::CoDamaged(hitPointsLeft, damageGroup);
}

// Only the root has m_pathController, so it alone starts the completion; the other cells poll the
// shared flag. Dispose clears m_parentController, which also ends the polling. The use is taken
// before the first wait and tested after the last, so an outdated collection does not go on to the
// base.
Steps AreaTilePathVisuals::CoCollected() {
    const Use use = CurrentUse();
    if (m_pathController) co_yield Co::Wait(m_pathController->OnComplete());
    while (m_parentController && !m_parentController->HasCompleted()) co_yield nullptr;
    if (use) co_yield TilePathVisuals::CoCollected();
}

void AreaTilePathVisuals::DisposeItems() {
    // The list is emptied before the loop, so a repeated call finds nothing to dispose of. The
    // lamps are children of the controller, and go back to the pool while it still exists.
    for (const PlacedPiece& item : std::exchange(m_items, {})) {
        if (item.object) SceneObjectPool::Dispose(item.object, true);
    }
    if (m_pathController) Destroy(m_pathController->GetSceneObject());
    m_pathController = nullptr;
}

void AreaTilePathVisuals::Dispose(bool immediate) {
    DisposeItems();
    m_blockView = nullptr;
    m_parentController = nullptr;
    TilePathVisuals::Dispose(immediate);
}

}  // namespace quillby::game
