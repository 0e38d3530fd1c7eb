#pragma once

#include <vector>

#include "base/ordered_map.h"
#include "game/level/actions/game_action.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class TileCreatedAction;
class TileView;

// One step of a cascade, in which every falling tile moves one cell.
class CascadeStepAction final : public GameAction {
    Routine Play() override;
};

// A whole cascade. The rules report it step by step; it is regrouped tile by tile, so that each falls in one motion.
class CascadeStartedAction final : public SequentialAction {
public:
    static constexpr float CASCADE_STEP_DURATION = 0.075f;

private:
    struct CascadingTile {
        int id = 0;
        int startDelay = 0;  // in steps
        std::vector<Point> path;
        std::vector<std::vector<GameAction*>> pathActions;  // what happens to it in each cell of the path
        TileCreatedAction* createAction = nullptr;
        size_t cellsReached = 0;
    };

    Routine Play() override;
    void CollectCascadingTiles();
    Steps CoRunCascades();
    Steps CoCascade(CascadingTile* tile);
    TweenHandle StartFall(CascadingTile& tile, Ref<TileView> view);
    void Land(const CascadingTile& tile, Ref<TileView> view);
    static void RunPathActions(CascadingTile& tile, float cellsFallen);

    OrderedMap<int, CascadingTile> m_cascadingTiles;
};

}  // namespace quillby::game
