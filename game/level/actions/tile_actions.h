#pragma once

#include <string>

#include "game/board_view/views/gameplay_reward_view.h"
#include "game/level/actions/grid_object_actions.h"
#include "shared/config/board/grouped_tile_type.h"

// What happens to single tiles.
namespace quillby::game {

class BoosterView;

class TileCreatedAction final : public GameActionWithId {
public:
    struct Tile {
        GroupedTileType groupedTile;
        TileType objectiveAlias = TileType::None;
        MatchGroup group = MatchGroup::None;
        int hitPoints = 0;
        Point position;
        int objectiveValue = 0;
        int childObjectiveValue = 0;
        bool isBoosterBlocker = false;
    };

    TileCreatedAction(int id, Tile tile) : GameActionWithId(id), m_tile(std::move(tile)) {}

    Point Position() const { return m_tile.position; }
    const GroupedTileType& GroupedTile() const { return m_tile.groupedTile; }

private:
    Routine Play() override;

    Tile m_tile;
};

// One move of a tile to another cell. It plays nothing: the cascade or the reshuffle above it reads and disposes it.
class TileCascadedAction final : public GameAction {
public:
    TileCascadedAction(int id, Point position) : id(id), position(position) {}

    int id;
    Point position;
};

class TileDamagedAction final : public DamagedAction {
    using DamagedAction::DamagedAction;

    Routine Play() override { return Start(CoPlay()); }
    Steps CoPlay();
};

class TileCollectedAction final : public GameActionWithId {
public:
    TileCollectedAction(int id, int64_t score) : GameActionWithId(id), m_score(score) {}

private:
    Routine Play() override { return Start(CoCollect()); }
    Steps CoCollect();

    int64_t m_score;
};

class TileReplacedAction final : public GameAction {
public:
    explicit TileReplacedAction(int id) : id(id) {}

    int id;

private:
    Routine Play() override { return Start(CoReplace()); }
    Steps CoReplace();
};

class TileConsumedAction final : public ConsumedAction {
    using ConsumedAction::ConsumedAction;
};

// The input has shown the swap already. This files the views under their new cells, and lets two boosters meet.
class TileSwappedAction final : public SequentialAction {
public:
    struct Arrival {
        int id = -1;  // negative for an empty cell
        Point position;
    };

    // `secondPreviousId` is the frame that the second tile came out of.
    TileSwappedAction(Arrival first, Arrival second, int secondPreviousId, bool triggerBoosters)
        : m_first(first), m_second(second), m_secondPreviousId(secondPreviousId), m_triggerBoosters(triggerBoosters) {}

private:
    Routine Play() override;
    Steps CoPlayCrossover(Ref<BoosterView> first, Ref<BoosterView> second);

    Arrival m_first;
    Arrival m_second;
    int m_secondPreviousId;
    bool m_triggerBoosters;
};

class TileDetectedAction final : public GameActionWithId {
public:
    TileDetectedAction(int id, int detectorId, bool wasDetected)
        : GameActionWithId(id), m_detectorId(detectorId), m_wasDetected(wasDetected) {}

private:
    Routine Play() override;

    int m_detectorId;
    bool m_wasDetected;
};

class ConsumerTargetChangedAction final : public GameAction {
public:
    ConsumerTargetChangedAction(int id, ObjectiveType type, int target) : m_id(id), m_type(type), m_target(target) {}

private:
    Routine Play() override { return Start(CoSetTarget()); }
    Steps CoSetTarget();

    int m_id;
    ObjectiveType m_type;
    int m_target;
};

// What a collected piece gives is noted on its view.
class TreasureAction : public GameAction {
protected:
    virtual void Store(IGameplayRewardView& view) const = 0;
    // What the rules added to the score for it, which the score label has yet to count.
    virtual int64_t Score() const { return 0; }

private:
    Routine Play() final;
};

class TreasureCollectedAction final : public TreasureAction {
public:
    explicit TreasureCollectedAction(ConsumableBalance treasure) : m_treasure(std::move(treasure)) {}

private:
    void Store(IGameplayRewardView& view) const override { view.ConsumableTreasure().push_back(m_treasure); }

    ConsumableBalance m_treasure;
};

class GameplayTreasureCollectedAction final : public TreasureAction {
public:
    explicit GameplayTreasureCollectedAction(GameplayTreasure treasure) : m_treasure(treasure) {}

private:
    void Store(IGameplayRewardView& view) const override { view.GameplayTreasure().push_back(m_treasure); }
    int64_t Score() const override { return m_treasure.type == GameplayRewardType::Score ? m_treasure.amount : 0; }

    GameplayTreasure m_treasure;
};

}  // namespace quillby::game
