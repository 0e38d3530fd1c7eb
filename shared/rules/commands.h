#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Gamelogic;

ENUMERATION(GameCommand, Spin = 0, Move = 1, MovesPurchased = 2, HardIAPPurchased = 3, SoftIAPPurchased = 4,
            TriggerTile = 5, ActivatePowerUp = 6, ActivatePreGameBoosters = 7, MovesAcquiredFromAd = 8);

// Something that a player, the bot or a replay does to a level. Commands are plain records, so that the input log can
// be stored and played again.
struct CommandInput {
    explicit CommandInput(GameCommand command) : command(command) {}
    virtual ~CommandInput() = default;

    virtual void Run(Gamelogic& gamelogic) const = 0;
    virtual bool CanRunAfterLevelFailed() const { return false; }
    virtual bool IsGameplayMove() const { return false; }

    static const Type& ChooseClass(const Json& json);
    static void Describe(Fields<CommandInput>& fields);

    GameCommand command;
};

struct MoveCommand final : CommandInput {
    MoveCommand() : CommandInput(GameCommand::Move) {}
    MoveCommand(int fromX, int fromY, int toX, int toY)
        : CommandInput(GameCommand::Move), fromX(fromX), fromY(fromY), toX(toX), toY(toY) {}

    void Run(Gamelogic& gamelogic) const override;
    bool IsGameplayMove() const override { return true; }
    static void Describe(Fields<MoveCommand>& fields);

    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
};

struct TriggerTileCommand final : CommandInput {
    TriggerTileCommand() : TriggerTileCommand(-1, -1) {}
    TriggerTileCommand(int x, int y) : CommandInput(GameCommand::TriggerTile), x(x), y(y) {}

    void Run(Gamelogic& gamelogic) const override;
    bool IsGameplayMove() const override { return true; }
    static void Describe(Fields<TriggerTileCommand>& fields);

    int x;
    int y;
};

// A negative `fromX` makes it a tap on the target cell; otherwise it is a swipe.
struct ActivatePowerUpCommand final : CommandInput {
    ActivatePowerUpCommand() : ActivatePowerUpCommand(PowerUpType::None, -1, -1) {}
    ActivatePowerUpCommand(PowerUpType powerUp, int x, int y) : ActivatePowerUpCommand(powerUp, -1, -1, x, y) {}
    ActivatePowerUpCommand(PowerUpType powerUp, int fromX, int fromY, int toX, int toY)
        : CommandInput(GameCommand::ActivatePowerUp),
          powerUp(powerUp),
          fromX(fromX),
          fromY(fromY),
          toX(toX),
          toY(toY) {}

    void Run(Gamelogic& gamelogic) const override;
    bool IsGameplayMove() const override { return true; }
    static void Describe(Fields<ActivatePowerUpCommand>& fields);

    PowerUpType powerUp;
    int fromX;
    int fromY;
    int toX;
    int toY;
};

struct ActivatePreGameBoostersCommand final : CommandInput {
    ActivatePreGameBoostersCommand() : CommandInput(GameCommand::ActivatePreGameBoosters) {}

    void Run(Gamelogic& gamelogic) const override;
    static void Describe(Fields<ActivatePreGameBoostersCommand>& fields);
};

// Buys the move refill that is on offer.
struct MovesPurchasedCommand final : CommandInput {
    MovesPurchasedCommand() : CommandInput(GameCommand::MovesPurchased) {}

    void Run(Gamelogic& gamelogic) const override;
    bool CanRunAfterLevelFailed() const override { return true; }
    static void Describe(Fields<MovesPurchasedCommand>& fields);
};

struct MovesAcquiredFromAdCommand final : CommandInput {
    MovesAcquiredFromAdCommand() : CommandInput(GameCommand::MovesAcquiredFromAd) {}

    void Run(Gamelogic& gamelogic) const override;
    bool CanRunAfterLevelFailed() const override { return true; }
    static void Describe(Fields<MovesAcquiredFromAdCommand>& fields);
};

// Tells the level of a purchase for coins that was made outside it.
struct SoftIAPPurchasedCommand final : CommandInput {
    explicit SoftIAPPurchasedCommand(std::string id = {})
        : CommandInput(GameCommand::SoftIAPPurchased), id(std::move(id)) {}

    void Run(Gamelogic& gamelogic) const override;
    bool CanRunAfterLevelFailed() const override { return true; }
    static void Describe(Fields<SoftIAPPurchasedCommand>& fields);

    std::string id;
};

// Tells the level of a purchase for real money, whose moves it then grants.
struct HardIAPPurchasedCommand final : CommandInput {
    explicit HardIAPPurchasedCommand(std::string id = {})
        : CommandInput(GameCommand::HardIAPPurchased), id(std::move(id)) {}

    void Run(Gamelogic& gamelogic) const override;
    bool CanRunAfterLevelFailed() const override { return true; }
    static void Describe(Fields<HardIAPPurchasedCommand>& fields);

    std::string id;
};

// A command and the moment at which it was queued.
struct InputLogItem {
    static void Describe(Fields<InputLogItem>& fields);

    int turn = 0;
    int step = 0;
    std::shared_ptr<CommandInput> input;  // shared with copies of the log, and never changed
};

// A seed forced on a cascade, and the moment of that cascade. Without a moment it stands for the next one.
struct CascadeSeedLogItem {
    static void Describe(Fields<CascadeSeedLogItem>& fields);

    int turn = -1;
    int step = -1;
    int cascadeSeed = 0;
};

}  // namespace quillby::rules
