// The questions that read the board itself rather than ask the rules.

#include "game/level/game_state_manager.h"
#include "shared/board/cell.h"
#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::game {

std::unique_ptr<rules::Grid> GameStateManager::GetGridCopy() const {
    return m_gamelogic->GetGridCopy();
}

std::optional<int> GameStateManager::GetAnyTopLayerId(Point point) const {
    const rules::Cell* cell = m_gamelogic->GridControl().Grid().Get(point);
    if (!cell || !cell->AnyTopLayer()) return std::nullopt;
    return cell->AnyTopLayer()->Id();
}

// A swap that only the lesson holds back gets the same small push as one against a wall, so that it is not refused in
// silence.
bool GameStateManager::CanNudge(Point from, Point to) const {
    const rules::Grid& grid = m_gamelogic->GridControl().Grid();
    if (rules::Cell::AffordNudge(grid.Get(from), grid.Get(to))) return true;
    return m_forcedMoveSuggestion && CanMakeMove() && m_gamelogic->CanSwap(from.x, from.y, to.x, to.y);
}

bool GameStateManager::HasSpawnedPreGameBoosters() const {
    return m_gamelogic->GridControl().HasSpawnedPreGameBoosters();
}

FTUEAlignment GameStateManager::GetMetaCollectibleTutorialAlignment(const std::string& type) const {
    const rules::GridControl& control = m_gamelogic->GridControl();
    const int middleRow = (control.VisibleGridMinY() + control.VisibleGridMaxY()) / 2;
    const std::vector<Point> cells = m_gamelogic->GetMetaCollectibleCells(type);
    const auto above = std::ranges::count_if(cells, [&](Point cell) { return cell.y >= middleRow; });
    return above < std::ssize(cells) - above ? FTUEAlignment::Top : FTUEAlignment::Bottom;
}

// An obstacle or a booster is what a lesson speaks of, and so is the swap that it asks for.
std::vector<Point> GameStateManager::GetLessonCells() const {
    rules::GridControl& control = m_gamelogic->GridControl();
    const rules::Grid& grid = control.Grid();
    const bool rescues = control.HasRescueObjective();
    std::vector<Point> cells;
    for (int y = control.VisibleGridMinY(); y <= control.VisibleGridMaxY(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            rules::Cell* cell = grid.Get(x, y);
            if (!cell || !cell->Exists()) continue;
            const rules::TileInstance* tile = cell->Tile();
            // So is the way out at the foot of each column, where the items to rescue are brought.
            const bool isExit = rescues && !control.HasRescueTargetCellBelow(cell);
            if (cell->AnyTopLayer() || (tile && !tile->IsRegularMatchable()) || isExit) cells.push_back({x, y});
        }
    }
    if (m_forcedMoveSuggestion) {
        cells.push_back(m_forcedMoveSuggestion->source);
        cells.push_back(m_forcedMoveSuggestion->target);
    }
    return cells;
}

std::vector<Point> GameStateManager::GetGoalCells() const {
    rules::GridControl& control = m_gamelogic->GridControl();
    const rules::Grid& grid = control.Grid();
    const std::span<const Objective> goals = m_gamelogic->Objectives();
    const auto counts = [&](ObjectiveType type) {
        return type != ObjectiveType::None &&
               std::ranges::any_of(goals, [type](const Objective& goal) { return goal.type == type; });
    };
    std::vector<Point> cells;
    for (int y = control.VisibleGridMinY(); y <= control.VisibleGridMaxY(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) {
            const rules::Cell* cell = grid.Get(x, y);
            if (!cell || !cell->Exists()) continue;
            const rules::TileInstance* tile = cell->Tile();
            const bool isGoalTile =
                tile && !tile->IsRegularMatchable() && counts(Objective::ObjectiveFromTile(tile->Type()));
            const bool isGoalLayer = std::ranges::any_of(cell->Layers(), [&](const rules::LayerInstance* layer) {
                return counts(Objective::ObjectiveFromLayer(layer->Type()));
            });
            if (isGoalTile || isGoalLayer) cells.push_back({x, y});
        }
    }
    return cells;
}

}  // namespace quillby::game
