/*
 * Turns stored JSON into the right command and carries each command out on a level. The command
 * field picks the class, whose Run passes the stored arguments on. Board commands go straight to
 * the game logic; purchases go through the economy and then report RunActions to the grid handler.
 * The field lists at the end give each command the shared base fields plus its own.
 */
#include "shared/rules/commands.h"

#include "base/record/json.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {
namespace {

// Reads just the command from the JSON, before the class of the whole record is known.
// CommandInput can't serve for this, since it is abstract.
struct CommandKind {
    static void Describe(Fields<CommandKind>& fields) { FIELD(command); }

    GameCommand command = GameCommand::Spin;
};

// A purchase that the inventory refuses changes and reports nothing.
void Purchase(Gamelogic& gamelogic, const std::string& productId) {
    if (gamelogic.Economy().TryPurchaseSoftIAP(productId)) gamelogic.GridActionHandler().RunActions();
}

}  // namespace

const Type& CommandInput::ChooseClass(const Json& json) {
    const GameCommand command = FromJsonValue<CommandKind>(json).command;
    switch (command) {
        case GameCommand::Move: return TypeOf<MoveCommand>();
        case GameCommand::MovesPurchased: return TypeOf<MovesPurchasedCommand>();
        case GameCommand::HardIAPPurchased: return TypeOf<HardIAPPurchasedCommand>();
        case GameCommand::SoftIAPPurchased: return TypeOf<SoftIAPPurchasedCommand>();
        case GameCommand::TriggerTile: return TypeOf<TriggerTileCommand>();
        case GameCommand::ActivatePowerUp: return TypeOf<ActivatePowerUpCommand>();
        case GameCommand::ActivatePreGameBoosters: return TypeOf<ActivatePreGameBoostersCommand>();
        case GameCommand::MovesAcquiredFromAd: return TypeOf<MovesAcquiredFromAdCommand>();
        // Spin has no class, so it ends here as well, and so does JSON that leaves the default of
        // CommandKind in place.
        default: throw JsonError(fmt::format("Invalid input command: {}", command));
    }
}

void MoveCommand::Run(Gamelogic& gamelogic) const {
    gamelogic.Move(fromX, fromY, toX, toY);
}

void TriggerTileCommand::Run(Gamelogic& gamelogic) const {
    gamelogic.TriggerTile(x, y);
}

void ActivatePowerUpCommand::Run(Gamelogic& gamelogic) const {
    // The constructor that takes one cell stores -1 as fromX, so a tap on (3, 4) calls the shorter
    // overload. Column 0 still counts as the start of a swipe.
    if (fromX < 0) {
        gamelogic.ActivatePowerUp(powerUp, toX, toY);
    } else {
        gamelogic.ActivatePowerUp(powerUp, fromX, fromY, toX, toY);
    }
}

void ActivatePreGameBoostersCommand::Run(Gamelogic& gamelogic) const {
    gamelogic.ActivatePreGameBoosters();
}

void MovesPurchasedCommand::Run(Gamelogic& gamelogic) const {
    // OutOfMovesCounter selects among the refills. Without a matching product the pointer is null
    // and the command does nothing.
    const SoftIAP* refill = gamelogic.Economy().GetSoftIAP(SoftIAPType::MoveRefill, gamelogic.OutOfMovesCounter());
    if (refill) Purchase(gamelogic, refill->id);
}

void MovesAcquiredFromAdCommand::Run(Gamelogic& gamelogic) const {
    Purchase(gamelogic, SoftIAPType::MoveRefillFromAd);
}

void SoftIAPPurchasedCommand::Run(Gamelogic& gamelogic) const {
    // The purchase was made elsewhere, so no balance is checked or charged here. Unlike in
    // Purchase, RunActions is reported even when the id is unknown.
    gamelogic.Economy().OnSoftIAPPurchased(id);
    gamelogic.GridActionHandler().RunActions();
}

void HardIAPPurchasedCommand::Run(Gamelogic& gamelogic) const {
    gamelogic.Economy().OnHardIAPPurchased(id);
    gamelogic.GridActionHandler().RunActions();
}

void CommandInput::Describe(Fields<CommandInput>& fields) {
    FIELD(command);
}

void MoveCommand::Describe(Fields<MoveCommand>& fields) {
    // The base lists the command field, by which ChooseClass finds the class again when the record
    // is read back.
    fields.Base<CommandInput>();
    FIELD(fromX);
    FIELD(fromY);
    FIELD(toX);
    FIELD(toY);
}

void TriggerTileCommand::Describe(Fields<TriggerTileCommand>& fields) {
    fields.Base<CommandInput>();
    FIELD(x);
    FIELD(y);
}

void ActivatePowerUpCommand::Describe(Fields<ActivatePowerUpCommand>& fields) {
    fields.Base<CommandInput>();
    FIELD(powerUp);
    FIELD(fromX);
    FIELD(fromY);
    FIELD(toX);
    FIELD(toY);
}

void ActivatePreGameBoostersCommand::Describe(Fields<ActivatePreGameBoostersCommand>& fields) {
    fields.Base<CommandInput>();
}

void MovesPurchasedCommand::Describe(Fields<MovesPurchasedCommand>& fields) {
    fields.Base<CommandInput>();
}

void MovesAcquiredFromAdCommand::Describe(Fields<MovesAcquiredFromAdCommand>& fields) {
    fields.Base<CommandInput>();
}

void SoftIAPPurchasedCommand::Describe(Fields<SoftIAPPurchasedCommand>& fields) {
    fields.Base<CommandInput>();
    FIELD(id);
}

void HardIAPPurchasedCommand::Describe(Fields<HardIAPPurchasedCommand>& fields) {
    fields.Base<CommandInput>();
    FIELD(id);
}

void InputLogItem::Describe(Fields<InputLogItem>& fields) {
    FIELD(turn);
    FIELD(step);
    FIELD(input);
}

void CascadeSeedLogItem::Describe(Fields<CascadeSeedLogItem>& fields) {
    FIELD(turn);
    FIELD(step);
    FIELD(cascadeSeed);
}

}  // namespace quillby::rules
