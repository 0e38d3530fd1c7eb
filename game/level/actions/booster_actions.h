#pragma once

#include <optional>
#include <string>

#include "game/level/actions/grid_object_actions.h"

namespace quillby::rules {
struct PlaneData;
}

// What boosters do outside their chains, and how they come onto the board other than by a match.
namespace quillby::game {

class BoosterRotatedAction final : public GameAction {
public:
    explicit BoosterRotatedAction(int id) : m_id(id) {}

private:
    Routine Play() override;

    int m_id;
};

class BoosterChargedAction final : public GameAction {
public:
    explicit BoosterChargedAction(int id) : m_id(id) {}

private:
    Routine Play() override { return Start(CoCharge()); }
    Steps CoCharge();

    int m_id;
};

class BoosterQueuedAction final : public ViewAction {
public:
    using ViewAction::ViewAction;

    std::optional<int> Id() const override { return m_id; }

private:
    void Apply(GridObjectView& view) override;
};

class BoosterThunderStrikeAction final : public GameAction {
public:
    explicit BoosterThunderStrikeAction(int id) : m_id(id) {}

private:
    Routine Play() override { return Start(CoStrike()); }
    Steps CoStrike();

    int m_id;
};

class PlaneStepAction final : public GameAction {
public:
    explicit PlaneStepAction(const rules::PlaneData& plane);

private:
    Routine Play() override { return Start(CoFly()); }
    Steps CoFly();

    int m_planeId;
    int m_planeGroupCount;
    TileType m_comboType;
    Point m_origin;
    bool m_isLanding;
    bool m_hasArrived;
};

// A move that was left over flies from the interface to the board, and becomes a booster there.
class LevelCompleteBoosterCreatedAction final : public GameAction {
    Routine Play() override { return Start(CoFlyIn()); }
    Steps CoFlyIn();
};

// A booster that the player brought along. Its tiles are the children.
class PreGameBoosterCreatedAction final : public GameAction {
public:
    PreGameBoosterCreatedAction(std::string id, float delay) : m_id(std::move(id)), m_delay(delay) {}

private:
    Routine Play() override { return Start(CoAnimate()); }
    Steps CoAnimate();

    std::string m_id;
    float m_delay;  // until it starts, or over which its tiles appear one by one
};

class RewardBoostersCreatedAction final : public GameAction {
    Routine Play() override { return Start(CoAnimate()); }
    Steps CoAnimate();
};

}  // namespace quillby::game
