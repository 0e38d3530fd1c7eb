// What a level flow counts of the level that runs, apart from the rest of the flow: the level's stats come with the
// rules whole.

#include "game/flow/base_level_flow.h"

#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

int64_t CollectedAmountOf(const ConsumableBalances& balances, const std::string& type) {
    const auto balance = std::ranges::find(balances, type, &ConsumableBalance::type);
    return balance == balances.end() ? 0 : balance->amount;
}

}  // namespace

int64_t BaseLevelFlow::GetCurrentMetaCollectibleAmount(const std::string& type) const {
    int64_t amount = CollectedAmountOf(LevelCompletionRewards().value_or(MetaGameRewards()).consumables, type);
    if (const Ref<GameScene> scene = GameScene::Instance(); scene && scene->GameStateManager()->Initialized()) {
        amount +=
            CollectedAmountOf(scene->GameStateManager()->Gamelogic()->GameStats().metaCollectiblesCollected, type);
    }
    return amount;
}

}  // namespace quillby::game
