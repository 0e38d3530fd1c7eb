// The board's hidden areas and conveyor belts, whose views stand on cells but are none of the rules' tiles and layers.

#include "game/board_view/grid_view.h"

#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/grid_template_mapping.h"
#include "game/board_view/views/conveyor_view.h"

namespace quillby::game {

namespace {

// Above everything else of its cell's row.
constexpr int CONVEYOR_END_ORDER = 199;

}  // namespace

// Makes one view for each cell of the area. The grid width must be set already, because it turns
// indexes into cells: at width 9, index 20 is cell (2, 2). Removing the area first makes a
// repeated call replace the views instead of stacking them.
void GridView::CreateExpansionAreaView(const ExpansionArea& expansionArea) {
    DestroyExpansionAreaView(expansionArea);
    std::vector<Point> points;
    for (const int index : expansionArea.area) points.push_back(CellIndexToPoint(index));

    HiddenArea hidden{expansionArea, {}};
    for (const Point point : points) {
        const Ref<ExpansionAreaView> view = SceneObjectPool::New(m_templateMapping->ExpansionAreaTemplate());
        InitElementView(*view, point, BASE_Z);
        // Every view gets the cells of the whole area, not just its own, and gets them before
        // PostInit.
        view->SetExpansionArea(points, expansionArea.objectives);
        view->PostInit(MatchGroup::None);
        hidden.views.push_back(view);
    }
    m_expansionAreaViews.push_back(std::move(hidden));
}

void GridView::DestroyExpansionAreaView(const ExpansionArea& expansionArea) {
    // The views are found through the list, so they must be released before the entry is erased.
    // Only the cells are compared; different objectives still match.
    for (const Ref<ExpansionAreaView>& view : GetExpansionAreaViews(expansionArea)) Release(view, false);
    std::erase_if(m_expansionAreaViews,
                  [&](const HiddenArea& hidden) { return hidden.area.area == expansionArea.area; });
}

void GridView::CreateConveyorBelts(std::span<const ConveyorBelt> belts) {
    ReleaseConveyors(false);
    for (const ConveyorBelt& belt : belts) m_conveyors.push_back(CreateConveyor(belt));
}

GridView::ConveyorViewGroup GridView::CreateConveyor(const ConveyorBelt& belt) {
    ConveyorViewGroup group{.id = belt.id};
    // A belt without tiles keeps its id but gets no views. Returning here also keeps front() and
    // back() below from being called on an empty list.
    if (belt.flowTiles.empty()) return group;

    for (const ConveyorBelt::FlowTile& tile : belt.flowTiles) {
        const Ref<ConveyorView> beltTemplate = m_templateMapping->FindConveyorBeltTemplate(tile);
        if (!beltTemplate) {
            Log::Warning("No belt template fits the cell ({}, {})", tile.x, tile.y);
            // Only this cell goes without a view; the rest of the belt is still built.
            continue;
        }
        const Ref<ConveyorView> view = SceneObjectPool::New(beltTemplate);
        // Gives the cells of a belt different depths while x stays below 10: (3, 2) gets 20 + 20 -
        // 3 = 37, and (4, 2) gets 36.
        InitElementView(*view, {tile.x, tile.y}, CONVEYOR_Z + static_cast<float>(10 * tile.y - tile.x));
        view->PostInit(MatchGroup::None);
        group.views.push_back(view);
    }
    // The ends stand on the warp points. Each template is chosen by the nearest tile of the belt,
    // the first for the input and the last for the output.
    if (const std::optional<Point> warp = belt.WarpInPoint()) {
        group.input =
            CreateConveyorEnd(m_templateMapping->FindConveyorBeltInputTemplate(belt.flowTiles.front(), *warp), *warp);
    }
    if (const std::optional<Point> warp = belt.WarpOutPoint()) {
        group.output =
            CreateConveyorEnd(m_templateMapping->FindConveyorBeltOutputTemplate(belt.flowTiles.back(), *warp), *warp);
    }
    return group;
}

Ref<ElementView> GridView::CreateConveyorEnd(Ref<ElementView> endTemplate, Point position) {
    if (!endTemplate) return nullptr;
    const Ref<ElementView> view = SceneObjectPool::New(endTemplate);
    InitElementView(*view, position, CONVEYOR_Z + static_cast<float>(position.y));
    view->PostInit(MatchGroup::None);
    // Set after the view's own setup, then passed on to the child renderers. At (3, 2) it is 1230
    // + 199 = 1429, one less than the 1430 of the cell below.
    view->m_sorting.order = GetSortingOrder(position) + CONVEYOR_END_ORDER;
    view->ApplySortingToChildRenderers();
    return view;
}

void GridView::ReleaseConveyors(bool immediate) {
    // The member is emptied before the first release, so the loop runs over a list of its own. An
    // end that was not made is null and is passed on all the same.
    for (const ConveyorViewGroup& group : std::exchange(m_conveyors, {})) {
        for (const Ref<ConveyorView>& view : group.views) Release(view, immediate);
        Release(group.input, immediate);
        Release(group.output, immediate);
    }
}

}  // namespace quillby::game
