#pragma once

#include <optional>
#include <vector>

#include "game/level/actions/game_action.h"
#include "shared/config/board/conveyor_belt.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class ConveyorBeltsCreatedAction final : public GameAction {
public:
    explicit ConveyorBeltsCreatedAction(std::vector<ConveyorBelt> belts) : m_belts(std::move(belts)) {}

private:
    Routine Play() override;

    std::vector<ConveyorBelt> m_belts;
};

// A belt carries an object one cell on. With `warpIn` the object comes out of the belt's entry.
class ConveyorBeltGridObjectMovedAction final : public GameAction {
public:
    ConveyorBeltGridObjectMovedAction(int id, Point newPosition, std::optional<Point> warpIn)
        : m_id(id), m_newPosition(newPosition), m_warpIn(warpIn) {}

    int ObjectId() const { return m_id; }
    // In place of `Run`, for an object that leaves by the exit as it comes in at the entry: a copy of it leaves.
    Routine RunOnCopy() { return Start(CoWarpCopy()); }

private:
    Routine Play() override { return Start(CoMove()); }
    Steps CoMove();
    Steps CoWarpCopy();

    int m_id;
    Point m_newPosition;
    std::optional<Point> m_warpIn;
};

// One belt moves. Its children are what it carries, and what enters it.
class ConveyorBeltUpdatedAction final : public GameAction {
public:
    explicit ConveyorBeltUpdatedAction(int id) : m_id(id) {}

private:
    using Move = ConveyorBeltGridObjectMovedAction;

    Routine Play() override { return Start(CoUpdate()); }
    Steps CoUpdate();
    Routine AnimateBelt() const;
    Routine FeedObjects();
    Routine RunMoves(const std::vector<Move*>& moves) const;

    int m_id;
};

}  // namespace quillby::game
