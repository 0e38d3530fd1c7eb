#pragma once

#include <optional>
#include <span>

#include "shared/config/board/dynamic_tuner_configuration.h"
#include "shared/config/board/slot_map.h"
#include "shared/config/board/spawn_settings.h"
#include "shared/rules/game_event_manager.h"

namespace quillby {
struct CoreConfiguration;
}

namespace quillby::rules {

class Gamelogic;
class GameStats;

// Makes a level easier for a player who keeps failing it or has just paid, by lowering the weights of some colours in
// its first tile group so that the others match more often. It acts at the start and before the first move after a
// purchase, draws nothing, and leaves levels with forced moves or fixed seeds alone.
class DynamicTuner final : public IEventListener {
public:
    using Weights = SlotMap<const GroupedTileType*, int>;

    // Works on its own copy of the state; without one it is inert.
    DynamicTuner(const CoreConfiguration& core, const LevelConfiguration& level, std::optional<DynamicTunerState> state,
                 GameStats& stats);

    static bool CanTuneLevel(const LevelConfiguration& level);
    static bool CanHaveEffectOnLevel(const LevelConfiguration& level);

    void ApplyLevelStartTuning(std::span<RandomTileGroup> tileGroups);
    void ListenGameplayEvents(Gamelogic& gamelogic);
    void Dispose();

    // By the chain of each working entry: its weight before any tuning, and after the latest.
    const Weights& OriginalWeights() const { return m_originalWeights; }
    const Weights& TunedWeights() const { return m_tunedWeights; }

    void OnEvent(const Event& event) override;

private:
    void ApplyTuning(std::span<RandomTileGroup> tileGroups, std::span<const DynamicTunerTrigger> triggers);
    void ApplyPurchaseTuning();
    void AddTrigger(DynamicTunerTrigger trigger);

    const LevelConfiguration& m_level;
    GameStats& m_gameStats;
    const DynamicTunerConfiguration* m_config = nullptr;  // Null while inert.
    DynamicTunerState m_state;
    Gamelogic* m_gamelogic = nullptr;
    int m_extraMovesPurchasePoint = -1;  // Moves made at the time of the purchase.
    int m_hardIapPurchasePoint = -1;
    Weights m_originalWeights;
    Weights m_tunedWeights;
};

}  // namespace quillby::rules
