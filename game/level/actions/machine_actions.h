#pragma once

#include <vector>

#include "game/board_view/visuals/feature_visuals.h"
#include "game/level/actions/grid_object_actions.h"

// Elevators, line blockers and paths. Each hands its event to the visuals that draw it.
namespace quillby::game {

// Waits for all the elevators to come to rest.
class ElevationSequenceAction final : public GameAction {
    Routine Play() override { return Start(CoElevationSequence()); }
    Steps CoElevationSequence();
};

class ElevateAction final : public GameAction {
public:
    struct Elevation {
        Point from;
        Point to;
        int index = 0;
        int step = 0;
        std::vector<IElevatorVisuals::TileSwapInfo> tileSwaps;
    };

    ElevateAction(int id, Elevation elevation) : m_id(id), m_elevation(std::move(elevation)) {}

private:
    Routine Play() override { return Start(CoElevate()); }
    Steps CoElevate();

    int m_id;
    Elevation m_elevation;
};

class LineBlockerHitAction final : public GameAction {
public:
    LineBlockerHitAction(int id, Point to, bool activate) : m_id(id), m_to(to), m_activate(activate) {}

private:
    Routine Play() override { return Start(CoLineBlockerHit()); }
    Steps CoLineBlockerHit();

    int m_id;
    Point m_to;
    bool m_activate;
};

class TilePathCreatedAction final : public ViewAction {
public:
    TilePathCreatedAction(int id, std::vector<Point> path) : ViewAction(id), m_path(std::move(path)) {}

private:
    void Apply(GridObjectView& view) override;

    std::vector<Point> m_path;
};

class ShrinkingChargeChangedAction final : public ViewAction {
public:
    ShrinkingChargeChangedAction(int id, int currentCharge) : ViewAction(id), m_currentCharge(currentCharge) {}

private:
    void Apply(GridObjectView& view) override;

    int m_currentCharge;
};

// The end piece has reached its target; the children say what that does.
class ShrinkingCompletedAction final : public GameAction {};

// The end piece of a path moves one cell along it.
class TilePathShrunkAction final : public GameAction {
public:
    TilePathShrunkAction(int shrinkingTileId, int endPieceId, Point to)
        : m_shrinkingTileId(shrinkingTileId), m_endPieceId(endPieceId), m_to(to) {}

private:
    Routine Play() override { return Start(CoShrink()); }
    Steps CoShrink();
    Steps CoMove(Ref<TileView> shrinkingView, Ref<TileView> endPieceView);

    int m_shrinkingTileId;
    int m_endPieceId;
    Point m_to;
};

}  // namespace quillby::game
