/*
 * Spends on the player's behalf within a level, in two flows. A power-up is armed by
 * SetActivePowerUp, which also switches the grid's input to a tap or a swap; PowerUpTargeted then
 * checks the chosen cells, and ActivatePowerUp runs the command and disarms it. More moves come
 * from a purchase, a video or an offer, and these three meet in MovesGained, which closes the
 * popup's business, runs the command if there is one, saves the player and announces the moves.
 */
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/level_ui/popups/out_of_moves_popup.h"
#include "game/services/advertising.h"
#include "game/services/analytics/analytics_name.h"
#include "game/services/game_events.h"
#include "shared/config/board/debug_util.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

// A power-up without an activation of its own leaves the input normal, which is also how
// SetActivePowerUp restores it for null.
GridInput::InputType InputTypeFor(PowerUpActivationType activation) {
    switch (activation) {
        case PowerUpActivationType::Tap: return GridInput::InputType::PowerUpTap;
        case PowerUpActivationType::Swipe: return GridInput::InputType::PowerUpSwap;
        case PowerUpActivationType::None: break;
    }
    return GridInput::InputType::Normal;
}

}  // namespace

void GameStateManager::SetActivePowerUp(const PowerUpConfig* powerUp) {
    // Holds a copy, so the caller's configuration need not outlive the call.
    m_activePowerUp = powerUp ? std::optional(*powerUp) : std::nullopt;
    Scene().GridInput()->SetInputType(InputTypeFor(powerUp ? powerUp->activationType : PowerUpActivationType::None));
}

bool GameStateManager::IsPowerUpTutorialActive() const {
    // True when the forced move asks for the very power-up that is armed; a forced move of another
    // kind does not count.
    return m_activePowerUp && m_forcedMoveSuggestion && m_forcedMoveSuggestion->powerUp == m_activePowerUp->type;
}

// Call this with a power-up armed. The reference points into m_activePowerUp and goes stale when
// that is reset.
const PowerUpConfig& GameStateManager::ActivePowerUp() const {
    DebugUtil::AssertTrue(m_activePowerUp.has_value(), "Active power-up is null when targeting");
    return *m_activePowerUp;
}

bool GameStateManager::PowerUpTargeted(Point target) {
    const PowerUpType type = ActivePowerUp().type;
    // A refusal leaves the power-up armed, so the player can pick another cell.
    if (!CanTakeCommand() || !m_gamelogic->CanActivatePowerUp(type, target.x, target.y)) return false;

    Log::Info("Activating power-up {} at {}", type, target.ToString());
    // Passing the type makes LogMoveStats drop the current hint without counting it as followed.
    LogMoveStats(target, target, type);
    ActivatePowerUp(std::make_shared<rules::ActivatePowerUpCommand>(type, target.x, target.y),
                    [=] { EventManager::Fire<Ingame::PowerUpTapActivated>(type, target.x, target.y); });
    return true;
}

bool GameStateManager::PowerUpTargeted(Point start, Point end) {
    const PowerUpType type = ActivePowerUp().type;
    // The swipe variant asks the rules about both cells together, since the pair decides whether
    // it is allowed.
    if (!CanTakeCommand() || !m_gamelogic->CanActivatePowerUp(type, start.x, start.y, end.x, end.y)) return false;

    Log::Info("Activating power-up {} from {} to {}", type, start.ToString(), end.ToString());
    LogMoveStats(start, end, type);
    ActivatePowerUp(std::make_shared<rules::ActivatePowerUpCommand>(type, start.x, start.y, end.x, end.y),
                    [=] { EventManager::Fire<Ingame::PowerUpSwapActivated>(type, start.x, start.y, end.x, end.y); });
    return true;
}

void GameStateManager::ActivatePowerUp(Command command, Callback<> announce) {
    // A copy, so that the type and price stay valid whatever running the command does to
    // m_activePowerUp.
    const PowerUpConfig powerUp = ActivePowerUp();
    DismissPrompts();

    // Which part of the price was bought and which was a gift can be told only before it is spent.
    std::optional<ConsumableConsumptionSummary> summary;
    // A free power-up costs nothing, so its summary stays empty and no item use is logged below.
    if (!m_gamelogic->FreePowerUps().contains(powerUp.type)) {
        summary = Player::Instance()->GetConsumptionSummary(powerUp.price.type, powerUp.price.amount);
    }
    // Bypasses the queue: the caller has checked CanTakeCommand, and the price has to be spent
    // before its use is logged.
    RunCommand(std::move(command), true);
    if (summary) Inventory::LogItemUse(powerUp.price, *summary, CurrencyUseTarget::Activation);

    announce();
    TryLogHelperItemThresholdReached();
    // Disarming comes last, after the listeners have been told, and returns the grid to normal
    // input.
    SetActivePowerUp(nullptr);
}

bool GameStateManager::OffersMoveRefill() const {
    // The product depends on how often the player has run out of moves, so the offer may change
    // within one level. A product without items counts as no offer.
    const SoftIAP* product = GetSoftIAP(SoftIAPType::MoveRefill, m_gamelogic->OutOfMovesCounter());
    return product && !product->items.empty();
}

const SoftIAP& GameStateManager::MoveRefill() const {
    // Check OffersMoveRefill first: with no offer this throws rather than returning a null
    // product.
    if (!OffersMoveRefill()) throw std::runtime_error("The economy offers no move refill");
    return *GetSoftIAP(SoftIAPType::MoveRefill, m_gamelogic->OutOfMovesCounter());
}

// What a video brings, as the command of the video gains it; nothing, and no video, when the economy offers none.
SoftIAP GameStateManager::AdMoveRefill() const {
    // Looked up with a counter of 0 each time, so unlike the paid refill it does not change as the
    // player keeps running out.
    const SoftIAP* product = GetSoftIAP(SoftIAPType::MoveRefillFromAd, 0);
    return product ? *product : SoftIAP();
}

// The inventory only sees to it that the player can pay: the command does the buying.
void GameStateManager::PurchaseMoveRefill(Ref<OutOfMovesPopup> popup) {
    const SoftIAP& product = MoveRefill();
    // Runs when the purchase goes through. The moves are gained first and the purchase is logged
    // after, and the captured popup is the one that asked.
    const auto buy = [this, popup](Inventory::LogDelegate logPurchase) {
        MovesGained(popup, std::make_shared<rules::MovesPurchasedCommand>());
        TryLogHelperItemThresholdReached();
        logPurchase();
    };
    Inventory::TryPurchase(product.price, CurrencyUseTarget::Moves, MovesIn(product.items), popup->ShopOpenSource(),
                           AnalyticsNameOf(product), {this, buy});
}

void GameStateManager::VideoRewardMoveRefill(Ref<OutOfMovesPopup> popup) {
    // The reward may come after the player has given the level up, which is lost and recorded so by then.
    const auto reward = [this, popup](const std::string& /*sourceId*/) {
        if (HasLevelEnded()) return Log::Warning("Extra turns reward video paid after the level ended");
        MovesGained(popup, std::make_shared<rules::MovesAcquiredFromAdCommand>());
    };
    // A false result means no video was shown, and so no reward is to be expected. A video that
    // fails reports through the second callback, and no moves are given there.
    const bool isShown = Advertising::ShowVideoReward(AdPlacementNames::PlacementVideoRewardExtraTurns, {this, reward},
                                                      [] { Log::Error("Extra turns reward video failed"); });
    if (!isShown) Log::Warning("Extra turns reward video not available");
}

// The offer's own purchase has brought the moves.
void GameStateManager::PurchaseMoveOffer(Ref<OutOfMovesPopup> popup) {
    // The null command makes MovesGained skip the rules and do just the popup, the save and the
    // events.
    MovesGained(popup, nullptr);
}

void GameStateManager::MovesGained(Ref<OutOfMovesPopup> popup, Command command) {
    if (popup) popup->OnPurchased();
    // Withdraws the low-moves state before the command runs.
    EventManager::Fire<Ingame::MovesLow>(false);
    if (command) {
        if (ActionHandler().IsBusy()) Log::Error("Purchasing / acquiring moves while game action handler is busy");
        // Runs directly and not through RunOrQueue, so the moves are in before the save below.
        RunCommand(std::move(command), true);
    }
    Log::Info("Moves purchased / acquired");
    // On a full disk the player has been told; the level goes on all the same.
    Player::Instance()->TrySave();
    // Fired last, when the command has run and saving has been tried.
    EventManager::Fire<Ingame::MovesPurchased>();
}

}  // namespace quillby::game
