/*
 * Decides whether a power-up may be used, takes payment for it and runs it. The CanActivatePowerUp
 * calls only look: they compare the aim with a forced move, then check the configuration and the
 * price, and last ask the tool itself. The ActivatePowerUp calls change the game and go through
 * one shared Activate for taps and swipes. Configuration, balance, free power-ups and forced moves
 * are all read through the Gamelogic.
 */
#include "shared/rules/power_ups/power_up_control.h"

#include "shared/config/board/debug_util.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/power_ups/power_up.h"

namespace quillby::rules {
namespace {

// A forced move without a source cell leaves the aim to the player.
bool IsAimed(const std::optional<ForcedMove>& move) {
    return move && move->fromX >= 0 && move->fromY >= 0;
}

}  // namespace

// The map stores pointers into the static configuration, which must stay in place as long as this
// object is used. A second entry for a type fails the assertion and does not replace the first.
PowerUpControl::PowerUpControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {
    for (const PowerUpConfig& config : gamelogic.StaticConfiguration().powerUps) {
        if (config.type == PowerUpType::None) continue;
        const bool isNew = m_powerUpConfigs.emplace(config.type, &config).second;
        DebugUtil::AssertTrue(isNew, "Power-up is configured twice: {}", config.type);
    }
}

const PowerUpConfig* PowerUpControl::GetPowerUpConfig(PowerUpType type) const {
    const auto found = m_powerUpConfigs.find(type);
    return found == m_powerUpConfigs.end() ? nullptr : found->second;
}

bool PowerUpControl::CanActivatePowerUp(PowerUpType type, int x, int y) const {
    const std::optional<ForcedMove> forced = m_gamelogic.GetForcedMove();
    // An aimed forced move admits one power-up on one cell: if it targets (3, 4), a tap on (3, 5)
    // is refused. A tap has a single cell, so it is compared with the move's target and not its
    // source.
    if (IsAimed(forced) && (forced->powerUp != type || forced->toX != x || forced->toY != y)) return false;
    const IPowerUp* tool = GetAvailablePowerUp(type, PowerUpActivationType::Tap, forced.has_value());
    return tool && tool->CanActivate(m_gamelogic, {x, y});
}

bool PowerUpControl::CanActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY) const {
    const Point from{fromX, fromY};
    const Point to{toX, toY};
    const std::optional<ForcedMove> forced = m_gamelogic.GetForcedMove();
    if (forced) {
        const Point forcedFrom{forced->fromX, forced->fromY};
        const Point forcedTo{forced->toX, forced->toY};
        // A swap gives the same result from either end, so a forced move from (2, 3) to (3, 3)
        // also accepts a swipe from (3, 3) to (2, 3).
        const bool isForcedSwap = (from == forcedFrom && to == forcedTo) || (from == forcedTo && to == forcedFrom);
        if (forced->powerUp != type || !isForcedSwap) return false;
    }
    const IPowerUp* tool = GetAvailablePowerUp(type, PowerUpActivationType::Swipe, forced.has_value());
    return tool && tool->CanActivate(m_gamelogic, from, to);
}

// The tool, if it is aimed that way and the player can afford it.
const IPowerUp* PowerUpControl::GetAvailablePowerUp(PowerUpType type, PowerUpActivationType activationType,
                                                    bool isForced) const {
    const PowerUpConfig* config = GetPowerUpConfig(type);
    if (!config || config->activationType != activationType) return nullptr;
    // A balance equal to the price is enough. The result can still be null for a configured type
    // that has no tool.
    const bool isAffordable = isForced || m_gamelogic.FreePowerUps().contains(type) ||
                              m_gamelogic.Economy().GetConsumableAmount(config->price.type) >= config->price.amount;
    return isAffordable ? GetPowerUp(type) : nullptr;
}

void PowerUpControl::ConsumePowerUp(PowerUpType type) {
    const std::optional<ForcedMove> forced = m_gamelogic.GetForcedMove();
    DebugUtil::AssertTrue(!IsAimed(forced) || forced->powerUp == type, "Activating power-up during forced move: {}",
                          type);
    const PowerUpConfig* config = GetPowerUpConfig(type);
    DebugUtil::AssertTrue(config != nullptr, "Missing power-up config: {}", type);
    // An aimed forced move and a free power-up cost nothing. The free set is only read here, not
    // reduced.
    if (IsAimed(forced) || m_gamelogic.FreePowerUps().contains(type)) return;
    DebugUtil::AssertTrue(m_gamelogic.Economy().TryConsume(config->price), "Cannot pay to activate power-up");
}

// One point selects the tool's tap form and two points its swipe form. Callers should first have
// had a yes from CanActivatePowerUp for the same aim, because payment does not wait for the tool's
// own check. Payment has to come before PopForcedMove, since ConsumePowerUp looks at the forced
// move to see whether the use is free.
template <class... Aim>
bool PowerUpControl::Activate(PowerUpType type, Aim... aim) {
    ConsumePowerUp(type);
    const IPowerUp* tool = GetPowerUp(type);
    if (!tool) return false;
    m_gamelogic.GridControl().PopForcedMove();
    tool->Activate(m_gamelogic, aim...);
    m_gamelogic.GridControl().ClearTemporarilyIndestructible();
    // Fired last, so listeners find the tool's work done and the temporary protection cleared.
    m_gamelogic.EventManager().FireWithParameter(EventType::PowerUpActivated, type);
    return true;
}

bool PowerUpControl::ActivatePowerUp(PowerUpType type, int x, int y) {
    return Activate(type, Point{x, y});
}

bool PowerUpControl::ActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY) {
    return Activate(type, Point{fromX, fromY}, Point{toX, toY});
}

}  // namespace quillby::rules
