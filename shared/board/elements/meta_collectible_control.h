#pragma once

#include <map>
#include <optional>
#include <string>

#include "shared/config/board/game_random.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/levels/shuffle_state.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class Gamelogic;
class TileInstance;

// Decides which new tiles carry a story item or an event token. Draws from a generator of its own, seeded with the
// session's seed, so that collectibles never change the board.
class MetaCollectibleControl final : public IEventListener {
public:
    explicit MetaCollectibleControl(Gamelogic& gamelogic);
    void Dispose();

    // Tops up the kinds that were collected fewer times than their minimum.
    void LevelCompleted();
    void RemoveMetaCollectibles();
    void OnEvent(const Event& event) override;

private:
    struct CollectibleState {
        const MetaCollectibleSpawnConfig* config = nullptr;
        int count = 0;  // Assigned so far.
        std::optional<ShuffleState> shuffleState;
    };

    void AssignMetaCollectible(TileInstance* tile);
    bool CanBeAssigned(const MetaCollectibleSpawnConfig& config, TileInstance* tile) const;
    bool Evaluate(CollectibleState& state);
    const MetaCollectibleSpawnProbability* FindSpawnProbability(const MetaCollectibleSpawnConfig& config) const;
    std::int64_t GetMinThresholdBonus(const MetaCollectibleSpawnConfig& config);

    Gamelogic& m_gamelogic;
    GameRandom m_random;
    std::map<std::string, CollectibleState> m_collectibleStates;
};

}  // namespace quillby::rules
