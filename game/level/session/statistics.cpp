/*
 * Keeps the activation counters in the statistics of the rules, and adds up the helper items used
 * in the level for analytics.
 */
#include "game/level/game_state_manager.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

void GameStateManager::CountCancelledActivation() {
    ++m_gamelogic->GameStats().cancelledActivations;
}

void GameStateManager::CountMatchableActivation(bool isTap) {
    rules::GameStats& stats = m_gamelogic->GameStats();
    // The conditional yields a reference, so the increment lands in the chosen counter itself.
    ++(isTap ? stats.matchablesTapActivations : stats.matchablesSwapActivations);
}

void GameStateManager::TryLogHelperItemThresholdReached() const {
    const rules::GameStats& stats = m_gamelogic->GameStats();
    // Recounted from scratch at each call: 2 move purchases, 4 power-up activations and 1 booster
    // sourced from the level make 7.
    int itemsUsed = stats.movePurchases;
    for (const auto& [type, count] : stats.powerUpActivations) itemsUsed += count;
    itemsUsed += static_cast<int>(std::ranges::count(m_gamelogic->SessionConfiguration().preGameBoosters,
                                                     PreGameBooster::Source::Level, &PreGameBooster::source));
    Analytics::Instance()->TryLogLevelItemConsumptionThresholdReached(itemsUsed);
}

}  // namespace quillby::game
