// Finding the board's views by cell, and its cells' locks, selection and frame.

#include "game/board_view/grid_view.h"

#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"

namespace quillby::game {

// Gives a view into the vector that ElementMoved edits, so take a copy before doing anything that
// may move, add or remove elements of this cell. A cell that never held an element gives an empty
// span.
std::span<const Ref<ElementView>> GridView::ElementsAt(Point cell) const {
    const auto* elements = FindValue(m_elementsByCell, PointToCellIndex(cell));
    return elements ? std::span(*elements) : std::span<const Ref<ElementView>>();
}

// Keeps m_elementsByCell in step with the views' positions. No old position means that the view
// arrives, no new one that it leaves, and a position with a negative index counts as none. An
// arriving view goes to the back of its cell's list, so ElementsAt lists views in the order they
// came.
void GridView::ElementMoved(Ref<ElementView> view, std::optional<Point> oldPosition, std::optional<Point> newPosition) {
    if (oldPosition && PointToCellIndex(*oldPosition) >= 0) {
        std::erase(m_elementsByCell[PointToCellIndex(*oldPosition)], view);
    }
    if (newPosition && PointToCellIndex(*newPosition) >= 0) {
        m_elementsByCell[PointToCellIndex(*newPosition)].push_back(view);
    }
    OnElementViewMoved(view, oldPosition, newPosition);
}

// Null where no cell view was made, which callers such as SetCellSelected and CreateGridFrame rely
// on.
Ref<CellView> GridView::GetCellView(Point position) const {
    const Ref<CellView>* cell = FindValue(m_cells, PointToCellIndex(position));
    return cell ? *cell : nullptr;
}

// Areas are matched by their list of cells, so the same cells in another order would not be found.
std::vector<Ref<ExpansionAreaView>> GridView::GetExpansionAreaViews(const ExpansionArea& expansionArea) const {
    for (const auto& [area, views] : m_expansionAreaViews) {
        if (area.area == expansionArea.area) return views;
    }
    return {};
}

std::vector<Ref<ExpansionAreaView>> GridView::GetExpansionAreaViews(int x, int y) const {
    for (const auto& [area, views] : m_expansionAreaViews) {
        if (std::ranges::find(area.area, PointToCellIndex(x, y)) != area.area.end()) return views;
    }
    return {};
}

// A wall is stored once, on the upper or the right one of the two cells it parts. Between (2,3)
// and (3,3) it is the left wall of (3,3); between (2,3) and (2,4) it is the bottom wall of (2,4).
// The order of the arguments does not matter.
Ref<LayerView> GridView::GetWallBetween(Point first, Point second) const {
    if (!Point::AreAdjacent(first, second)) return nullptr;
    const LayerType wall = first.y == second.y ? LayerType::ThreadWallVtLeft : LayerType::ThreadWallHzBottom;
    const Point owner{std::max(first.x, second.x), std::max(first.y, second.y)};
    return GetGridObjectView<LayerView>(owner, [wall](const LayerView& layer) { return layer.LayerType() == wall; });
}

void GridView::LockTile(int id) {
    m_lockedTiles.insert(id);
    OnTileLocked(id);
}

void GridView::SetCellSelected(int x, int y, bool selected, CellViewLooks::SelectionSprite spriteType,
                               Ref<Material> material) {
    if (const Ref<CellView> cell = GetCellView(x, y)) cell->SetSelected(selected, spriteType, material);
}

void GridView::SetFrameState(CellViewLooks::FrameState state) {
    for (const auto& [index, cell] : m_cells) cell->SetFrameState(state);
}

void GridView::CreateGridFrame(bool openTop, bool openBottom) {
    for (const auto& [index, cell] : m_cells) {
        // Says whether the frame must treat a neighbour as part of the board. Rows past the
        // level's top or bottom are answered by openTop and openBottom before any cell is looked
        // up. With openTop, a cell of the top row thus has all three upper neighbours and gets no
        // edge there.
        const auto isPresent = [&](int dx, int dy) {
            const Point point = CellIndexToPoint(index) + Point{dx, dy};
            if (point.y >= LevelConfig().height) return openTop;
            if (point.y < 0) return openBottom;
            const Ref<CellView> neighbour = GetCellView(point);
            return neighbour && neighbour->Visible();
        };
        cell->SetBorder({.topLeft = isPresent(-1, 1),
                         .top = isPresent(0, 1),
                         .topRight = isPresent(1, 1),
                         .left = isPresent(-1, 0),
                         .right = isPresent(1, 0),
                         .bottomLeft = isPresent(-1, -1),
                         .bottom = isPresent(0, -1),
                         .bottomRight = isPresent(1, -1)});
    }
}

}  // namespace quillby::game
