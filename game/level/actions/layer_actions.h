#pragma once

#include "game/level/actions/grid_object_actions.h"

// What happens to the layers of a cell's stack.
namespace quillby::game {

class LayerCreatedAction final : public GameAction {
public:
    struct Layer {
        LayerType type = LayerType::None;
        LayerType objectiveAlias = LayerType::None;
        int hitPoints = 0;
        Point position;
        int objectiveValue = 0;
        int indexInCell = 0;
    };

    LayerCreatedAction(int id, Layer layer) : m_id(id), m_layer(layer) {}

    std::optional<int> Id() const override { return m_id; }

private:
    Routine Play() override;

    int m_id;
    Layer m_layer;
};

class LayerDamagedAction final : public DamagedAction {
    using DamagedAction::DamagedAction;

    Routine Play() override { return Start(CoPlay()); }
    Steps CoPlay();
};

class LayerCollectedAction final : public GameActionWithId {
public:
    LayerCollectedAction(int id, int64_t score) : GameActionWithId(id), m_score(score) {}

private:
    Routine Play() override;

    int64_t m_score;
};

class LayerReplacedAction final : public GameAction {
public:
    explicit LayerReplacedAction(int id) : id(id) {}

    int id;

private:
    Routine Play() override;
};

class LayerConsumedAction final : public ConsumedAction {
    using ConsumedAction::ConsumedAction;
};

class LayerMovedAction final : public ViewAction {
public:
    LayerMovedAction(int id, Point toPosition) : ViewAction(id), m_toPosition(toPosition) {}

private:
    void Apply(GridObjectView& view) override;

    Point m_toPosition;
};

// The carpet's creation is its child.
class CarpetSpreadAction final : public GameAction {};

// A layer that flows into a cell from its neighbour. The further from the source, the later it starts.
class SpreadAction : public GameAction {
public:
    SpreadAction(Point from, Point to, float distance, float speed)
        : m_from(from), m_to(to), m_distance(distance), m_speed(speed) {}

    float Distance() const { return m_distance; }
    void SetSpeed(float speed) { m_speed = speed; }

protected:
    Routine Play() override { return Start(CoRun()); }

private:
    Steps CoRun();

    Point m_from;
    Point m_to;
    float m_distance;
    float m_speed;
};

class CarpetSpreadFluidAction final : public SpreadAction {
public:
    CarpetSpreadFluidAction(Point from, Point to, int squareDistance);
};

class WaterSpreadAction final : public SpreadAction {
public:
    WaterSpreadAction(Point from, Point to, int distance) : SpreadAction(from, to, static_cast<float>(distance), 1) {}

private:
    Routine Play() override;
};

// All the water of one step, which flows faster when it has far to go.
class WaterSpreadStartedAction final : public GameAction {
    Routine Play() override;
};

class FlipBoardAction final : public ViewAction {
    using ViewAction::ViewAction;

    void Apply(GridObjectView& view) override;
};

// An object that a flipboard has moved: it shrinks away in its old cell and grows in its new one.
class FlipAction final : public GameAction {
public:
    FlipAction(int id, Point fromPosition) : m_id(id), m_fromPosition(fromPosition) {}

private:
    Routine Play() override { return Start(CoRun()); }
    Steps CoRun();
    Steps CoFlip(Ref<GridObjectView> view);

    int m_id;
    Point m_fromPosition;
};

}  // namespace quillby::game
