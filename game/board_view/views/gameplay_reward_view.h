#pragma once

#include <vector>

#include "game/board_view/views/tile_view.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/economy/gameplay_rewards.h"

namespace quillby::game {

// A reward that takes effect within the level.
struct GameplayTreasure {
    GameplayRewardType type = GameplayRewardType::None;
    TileType tileType = TileType::None;
    int64_t amount = 0;
    int64_t totalScore = 0;
};

// What a collected piece gave.
class IGameplayRewardView {
public:
    virtual ~IGameplayRewardView() = default;

    std::vector<ConsumableBalance>& ConsumableTreasure() { return m_consumableTreasure; }
    std::vector<game::GameplayTreasure>& GameplayTreasure() { return m_gameplayTreasure; }

private:
    std::vector<ConsumableBalance> m_consumableTreasure;
    std::vector<game::GameplayTreasure> m_gameplayTreasure;
};

// A piece that gives rewards. The playback notes them on it while it is being collected.
class GameplayRewardView : public TileView, public IGameplayRewardView {
public:
    void Init(Ref<game::GridView> gridView) override;
};

// Stands in where the piece has no such view.
class DummyGameplayRewardView : public IGameplayRewardView {};

}  // namespace quillby::game
