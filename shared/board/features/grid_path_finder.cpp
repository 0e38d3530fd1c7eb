/*
 * Runs the search by taking the most promising open node, relaxing its four neighbours and
 * repeating until the target is taken or no node is left. Nodes refer to each other by address, so
 * m_nodes must not be resized during a search.
 */
#include "shared/board/features/grid_path_finder.h"

#include <algorithm>
#include <climits>
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"

namespace quillby::rules {

int GridPathFinder::FindPath(Cell* source, Cell* target, IHeuristic& heuristic, std::vector<Cell*>* path,
                             int maxScore) {
    constexpr Point STEPS[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    heuristic.SetTarget(target);
    // INT_MAX marks cells not reached yet, so any lower cost replaces it in AddNeighbor.
    m_nodes.assign(m_grid.Cells().size(), {nullptr, nullptr, INT_MAX, INT_MAX});
    NodeAt(source) = {source, nullptr, 0, heuristic.GetScoreEstimate(source)};
    m_openSet = {&NodeAt(source)};

    while (const Node* current = TakeBestOpenNode()) {
        if (current->cell == target) {
            if (path) {
                path->clear();
                for (const Node* node = current; node; node = node->cameFrom) path->push_back(node->cell);
                std::ranges::reverse(*path);
            }
            return current->gScore;
        }
        // The target is tested first: with maxScore 3, a target costing 3 is still found, but
        // other cells costing 3 lead no further.
        if (maxScore >= 1 && current->gScore >= maxScore) continue;
        for (const Point step : STEPS) AddNeighbor(*current, m_grid.Get(current->cell->Position() + step), heuristic);
    }
    return -1;
}

GridPathFinder::Node& GridPathFinder::NodeAt(const Cell* cell) {
    return m_nodes[m_grid.ToIndex(cell->Position())];
}

GridPathFinder::Node* GridPathFinder::TakeBestOpenNode() {
    if (m_openSet.empty()) return nullptr;
    // Nodes lie in the order of their cells, so the higher address is the higher index.
    const auto best = std::ranges::min_element(
        m_openSet, [](const Node* a, const Node* b) { return a->fScore != b->fScore ? a->fScore < b->fScore : a > b; });
    // Copied out first, because erase invalidates the iterator.
    Node* node = *best;
    m_openSet.erase(best);
    return node;
}

void GridPathFinder::AddNeighbor(const Node& current, Cell* cell, IHeuristic& heuristic) {
    if (!cell || !cell->Exists() || !heuristic.IsValid(cell)) return;
    const int gScore = current.gScore + heuristic.GetStepScore(current.cell, cell);
    Node& node = NodeAt(cell);
    if (gScore >= node.gScore) return;
    // An open node is improved in place; one already taken is opened again when a cheaper way to
    // it turns up.
    node = {cell, &current, gScore, gScore + heuristic.GetScoreEstimate(cell)};
    if (!Contains(m_openSet, &node)) m_openSet.push_back(&node);
}

}  // namespace quillby::rules
