/*
 * Makes the board's views from pooled templates, registers them and hands them back to the pool.
 * Tiles and layers share InitGridObjectView, which enters them in m_gridObjects by id, while cells
 * are kept in m_cells by cell index. Views made without addToGrid go through the same setup but
 * are not registered, so whoever made them must keep hold of them. Views are given up through
 * Release, whether singly or all together in Clear. Since a pooled view is used again, whatever
 * was added to it from outside has to come off on the way.
 */
#include "game/board_view/grid_view.h"

#include "engine/render/graphics.h"
#include "engine/render/texture.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_template_mapping.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/conveyor_view.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/markers/meta_collectible_visuals.h"
#include "game/content/data/layer_data.h"
#include "game/content/data/static_data.h"
#include "game/content/data/tile_data.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

// A tile type without data has no visuals, so its view is still made but stays bare.
std::span<const Ref<Visuals>> TileVisuals(TileType type, MatchGroup group) {
    const Ref<TileData> data = GameData::Get()->staticConfig->GetTileData(type);
    return data ? data->GetTileVisuals(group) : std::span<const Ref<Visuals>>();
}

}  // namespace

// What tiles and layers have in common when they are set up. Callers name the fields, which must
// then follow the order of declaration. The span and the config pointer only borrow their data, so
// a setup is meant to be used at once and not stored.
struct GridView::GridObjectSetup {
    int id = 0;
    Point position;
    std::span<const Ref<Visuals>> visuals;
    const GridObjectConfig* config = nullptr;
    int hitPoints = 0;
    int objectiveValue = 0;
    int childObjectiveValue = 0;
    bool addToGrid = false;
};

// Types without data or without a view of their own share the mapping's plain template.
// CreateTileView and PreLoad both ask here, so a preloaded view comes from the pool that the real
// tile will draw on.
Ref<TileView> GridView::TileTemplate(TileType type) const {
    const Ref<TileData> data = GameData::Get()->staticConfig->GetTileData(type);
    return data && data->View() ? data->View() : m_templateMapping->PlainTileTemplate();
}

// The view knows its cell from here on, so that its visuals can ask, but is not filed there yet.
void GridView::Place(ElementView& view, Point position, float z) {
    Transform& transform = *view.GetTransform();
    transform.SetParent(GridParent(), Keep::Local);
    transform.ResetLocalPose();
    transform.SetLocalPosition(PointToPosition(position).WithZ(z));
    view.m_position = position;
}

// For views that are not grid objects, such as cells: they need a place before Init and are given
// their position properly after it.
void GridView::InitElementView(ElementView& view, Point position, float z) {
    Place(view, position, z);
    view.Init(this);
    view.SetPosition(position);
}

void GridView::InitGridObjectView(GridObjectView& view, const GridObjectSetup& setup) {
    // An id has one view on the board. A second one replaces the first, which is destroyed before
    // the id is taken over, since otherwise it would stay on screen with nothing left to find it
    // by.
    if (setup.addToGrid && GridObjectExists(setup.id)) {
        Log::Error("The object {} has a view already", setup.id);
        DestroyGridObjectView(setup.id);
    }
    // Registered before Init, so that a lookup by id already finds the view while it is being set
    // up.
    if (setup.addToGrid) m_gridObjects[setup.id] = &view;

    Place(view, setup.position, BASE_Z);
    view.SetName(fmt::format("[{}] {}", setup.id, ObjectClass::Of(view)->name));
    view.id = setup.id;
    view.SetOnGrid(setup.addToGrid);
    // The config has to be there before Init, and the visuals are added before the hit points and
    // the sorting order are set, so that these are applied to a view that has all its parts.
    view.SetConfig(setup.config);
    view.Init(this);
    view.SetObjectiveValue(setup.objectiveValue);
    view.SetChildObjectiveValue(setup.childObjectiveValue);
    for (const Ref<Visuals>& visuals : setup.visuals) view.AddVisuals(visuals);
    view.SetHitPoints(setup.hitPoints);
    view.SetPosition(setup.position);
    view.SetSortingOrder(0);
}

// The common way out for every kind of view. Null is accepted, so callers can pass the result of a
// lookup directly.
void GridView::Release(Ref<ElementView> view, bool immediate) {
    if (!view) return;
    // The view leaves its cell before it goes to the pool; otherwise the cell would still list a
    // view that may soon be in use elsewhere.
    view->FileUnder(std::nullopt);
    view->Dispose(immediate);
    SceneObjectPool::Dispose(view, immediate);
}

// The tile's type, alias and group are set before the shared setup, so that Init and the visuals
// can already ask for them. The steps after it need the finished view: the blocker check reads its
// config, and PostInit follows once everything is in place. OnTileViewCreated is called for tiles
// on the grid only, OnGridObjectViewMade for the others too.
Ref<TileView> GridView::CreateTileView(int id, const GroupedTileType& groupedTile, TileType objectiveAlias,
                                       MatchGroup group, Point position, int hitPoints, int objectiveValue,
                                       int childObjectiveValue, bool isBoosterBlocker, bool addToGrid) {
    const Ref<TileView> view = SceneObjectPool::New(TileTemplate(groupedTile.type));
    view->SetGroupedTile(groupedTile);
    view->SetObjectiveAlias(objectiveAlias);
    view->SetGroup(group);
    InitGridObjectView(*view, {.id = id,
                               .position = position,
                               .visuals = TileVisuals(groupedTile.type, group),
                               .config = GetConfig(groupedTile.type),
                               .hitPoints = hitPoints,
                               .objectiveValue = objectiveValue,
                               .childObjectiveValue = childObjectiveValue,
                               .addToGrid = addToGrid});
    // Either the caller or the rules' config can make a tile a booster blocker. DestroyView and
    // Clear remove this component again.
    if (addToGrid && (isBoosterBlocker || view->Config().HasComponent(ComponentType::BoosterBlocker))) {
        view->GetOrAddComponent<BoosterBlockerView>();
    }
    OnGridObjectViewMade(view);
    view->PostInit(group);
    if (addToGrid) OnTileViewCreated(view);
    return view;
}

// Works as CreateTileView does, but the visuals depend on the type alone, as layers have no match
// group here. Without data the layer gets the plain template and no visuals.
Ref<LayerView> GridView::CreateLayerView(int id, LayerType type, LayerType objectiveAlias, Point position,
                                         int hitPoints, int objectiveValue, int indexInCell, bool addToGrid) {
    const Ref<LayerData> data = GameData::Get()->staticConfig->GetLayerData(type);
    const Ref<LayerView> view =
        SceneObjectPool::New(data && data->View() ? data->View() : m_templateMapping->PlainLayerTemplate());
    view->SetLayerType(type);
    view->SetObjectiveAlias(objectiveAlias);
    view->SetIndexInCell(indexInCell);
    InitGridObjectView(*view, {.id = id,
                               .position = position,
                               .visuals = data ? data->Visuals() : std::span<const Ref<Visuals>>(),
                               .config = GetConfig(type),
                               .hitPoints = hitPoints,
                               .objectiveValue = objectiveValue,
                               .addToGrid = addToGrid});
    OnGridObjectViewMade(view);
    view->PostInit(MatchGroup::None);
    if (addToGrid) OnLayerViewCreated(view);
    return view;
}

void GridView::DestroyGridObjectView(int id) {
    const Ref<GridObjectView> view = GetGridObjectView(id);
    if (!view) return Log::Error("Cannot destroy the view of a non-existent object: {}", id);
    DestroyView(view);
}

// Also takes views that were never registered. A view that is no longer in use is skipped, so
// destroying it twice does not return it to the pool twice.
void GridView::DestroyView(Ref<GridObjectView> view) {
    if (!view || !view->IsInUse()) return;
    Release(view, false);
    // The component belongs to this one tile. Left on, it would turn up on the next tile that gets
    // the pooled object.
    DestroyImmediate(view->GetComponent<BoosterBlockerView>());
    // The id is freed only if it stands for this very view. A view made with addToGrid false may
    // carry the id 12 while the board has its own 12, which must stay registered.
    if (GetGridObjectView(view->id) == view) m_gridObjects.erase(view->id);
}

// Builds a tile view, hidden and without a cell or an id, so that its parts exist before they are
// needed. Returns whether a new instance had to be made, which tells the caller if the call did
// real work. The view is to be handed back through FreePreLoaded.
bool GridView::PreLoad(const GroupedTileType& groupedTile, Ref<TileView>& view) {
    const Ref<TileView> viewTemplate = TileTemplate(groupedTile.type);
    // Asked before New, which takes an instance out of the pool and so would change the answer.
    // The same goes for the visuals below.
    bool madeAny = !SceneObjectPool::HasInstances(viewTemplate);
    view = SceneObjectPool::New(viewTemplate);
    view->SetGroupedTile(groupedTile);
    view->SetConfig(GetConfig(groupedTile.type));
    view->Init(this);
    for (const Ref<Visuals>& visuals : TileVisuals(groupedTile.type, MatchGroup::None)) {
        madeAny |= !SceneObjectPool::HasInstances(visuals);
        view->AddVisuals(visuals);
    }
    view->SetActive(false);
    return madeAny;
}

void GridView::FreePreLoaded(Ref<TileView> tileView) {
    Release(tileView, true);
}

// A page of an atlas is sent to the graphics library when it is first drawn, which takes a frame a tenth of a second
// or more; the level's pages go now, under the loading screen, so that its first booster or banner does not wait. So
// does the code that a software renderer makes for each new way of drawing, such as the first mask or blast.
void GridView::PreLoad() {
    SceneObjectPool::Instance()->PreLoad(m_preloads);
    for (const std::string& prefix : m_preloadedPictures) {
        for (const std::string& name : Assets::Names(prefix, "Texture")) Graphics::Upload(Assets::Load<Texture>(name));
    }
    Graphics::PrepareDrawing();
}

Ref<CellView> GridView::CreateCellView(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                                       bool isUnderExpansionArea) {
    // Making a cell where there is one replaces it, so the old view does not linger under the new
    // one.
    DestroyCellView(position);
    const Ref<CellView> cell = SceneObjectPool::New(m_templateMapping->FindCellTemplate(exists, isUnderExpansionArea));
    InitElementView(*cell, position, CELL_Z);
    cell->SetCell(position, exists, spawnerGroup, isUnderExpansionArea);
    cell->SetRescueExit(isRescueExit);
    m_cells[PointToCellIndex(position)] = cell;
    cell->PostInit(MatchGroup::None);
    return cell;
}

// Does nothing if there is no cell there: Release accepts null and erasing an unknown index has no
// effect.
void GridView::DestroyCellView(Point position) {
    Release(GetCellView(position), false);
    m_cells.erase(PointToCellIndex(position));
}

void GridView::CreateMetaCollectible(int id, const std::string& type, int64_t amount) {
    const Ref<GridObjectView> view = GetGridObjectView(id);
    if (!view) return Log::Error("Cannot add a meta collectible to a non-existent object: {}", id);
    const Ref<Visuals> badge = m_templateMapping->FindMetaCollectibleVisualsTemplate(type);
    // The template is checked before it is added, because the cast on the next line counts on its
    // being a meta collectible.
    if (!badge.Is<MetaCollectibleVisuals>()) return Log::Error("Missing meta collectible visuals: {}", type);
    view->AddVisuals(badge).As<MetaCollectibleVisuals>()->SetMetaCollectible(type, amount);
    // Set once more, as the badge was not there when the object was first sorted.
    view->SetSortingOrder(0);
}

void GridView::DestroyMetaCollectible(int id, const std::string& type) {
    const Ref<GridObjectView> view = GetGridObjectView(id);
    if (!view) return Log::Error("Cannot destroy a meta collectible from a non-existent object: {}", id);
    // Matches by class and by type, so the object's other visuals and badges of other types stay.
    const auto isBadge = [&](const Visuals& visuals) {
        const auto* badge = dynamic_cast<const MetaCollectibleVisuals*>(&visuals);
        return badge && badge->Type() == type;
    };
    view->DisposeVisuals(isBadge, true);
}

// Empties the board for the next level. Tweens and the preload routine stop first, so that nothing
// moves or uses a view that is being released. The camera then goes back to where Resize found it,
// undoing any slide.
void GridView::Clear() {
    Tween::Cancel(this);
    m_lightningPreLoadCo.Stop();
    m_lightningActivationPreLoadQueue.clear();
    m_elevationTweens.clear();
    // The map is emptied before the loop, so lookups made during the release find nothing, and
    // changes to m_gridObjects cannot disturb the iteration.
    for (const auto& [id, view] : std::exchange(m_gridObjects, {})) {
        DestroyImmediate(view->GetComponent<BoosterBlockerView>());
        Release(view, true);
    }
    if (m_cameraObject) {
        Tween::Cancel(m_cameraObject);
        m_cameraObject->SetLocalPosition(m_cameraOriginalPosition);
    }
    ClearGrid();
}

// Releases cells, conveyors and expansion areas, but not the tiles and layers, which Clear has
// dealt with before it calls this.
void GridView::ClearGrid() {
    for (const auto& [index, cell] : std::exchange(m_cells, {})) Release(cell, true);
    ReleaseConveyors(true);
    for (const HiddenArea& hidden : std::exchange(m_expansionAreaViews, {})) {
        for (const Ref<ExpansionAreaView>& view : hidden.views) Release(view, true);
    }
}

// Collects a copy, so the caller can go on using the list while views come and go. A conveyor's
// input and output are optional and are left out when null.
std::vector<Ref<ElementView>> GridView::AllViews() const {
    std::vector<Ref<ElementView>> views;
    for (const auto& [index, cell] : m_cells) views.emplace_back(cell);
    for (const auto& [id, object] : m_gridObjects) views.emplace_back(object);
    for (const ConveyorViewGroup& group : m_conveyors) {
        views.insert(views.end(), group.views.begin(), group.views.end());
        if (group.input) views.push_back(group.input);
        if (group.output) views.push_back(group.output);
    }
    for (const HiddenArea& hidden : m_expansionAreaViews)
        views.insert(views.end(), hidden.views.begin(), hidden.views.end());
    return views;
}

}  // namespace quillby::game
