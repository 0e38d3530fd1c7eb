#pragma once

#include <string>

#include "shared/board/grid.h"
#include "shared/rules/economy/substitute_inventories.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "tests/support/rules/report_recorder.h"
#include "tests/support/rules/test_level.h"

namespace quillby::test {

// A drawn level being played, with statistics on, every purchase granted and every report recorded. Each action forgets
// the reports before it and steps until the board is idle. A board that does not refill is left as it is when it runs
// out of moves, in the state `Reshuffling`, and takes the next action from there.
class TestGame {
public:
    // The host may replace the inventory, or add a purchase finder or an analyzer.
    explicit TestGame(const TestLevel& level, rules::LevelHost host = {});

    template <std::derived_from<rules::CommandInput> Command>
    void Play(Command command) {
        Begin(std::move(command));
        Settle();
    }
    // Runs only the first step of a command.
    template <std::derived_from<rules::CommandInput> Command>
    void Begin(Command command) {
        reports.Clear();
        logic.RunCommand(std::move(command));
        logic.Step();
    }
    void Settle();

    void Swap(Point from, Point to) { Play(rules::MoveCommand(from.x, from.y, to.x, to.y)); }
    void Tap(Point cell) { Play(rules::TriggerTileCommand(cell.x, cell.y)); }
    void Use(PowerUpType type, Point cell) { Play(rules::ActivatePowerUpCommand(type, cell.x, cell.y)); }
    void Hammer(Point cell) { Use(PowerUpType::Hammer, cell); }
    // Places the pre-game boosters, and resolves the matches that the drawing holds.
    void Start() { Play(rules::ActivatePreGameBoostersCommand()); }
    // Makes one of the available moves, chosen with the given generator.
    void PlayRandomMove(GameRandom& random);
    bool IsOver() const { return logic.IsLevelCompleted() || logic.IsLevelFailed(); }

    rules::GridControl& Control() const { return logic.GridControl(); }
    rules::Grid& Grid() const { return Control().Grid(); }
    rules::TileInstance* TileAt(Point cell) const { return Grid().TileAt(cell.x, cell.y); }
    // The count of an objective of the level or of a hidden area.
    std::int64_t Progress(ObjectiveType type) const { return logic.GetObjectiveStatus(type, true)->current; }
    // The board drawn as the level was, without blanks; every cell that does not exist is '#'.
    std::string Board() const;
    // The same for where layers of one type lie: 'x' or '.'.
    std::string LayerMap(LayerType type) const;

private:
    TestLevel m_level;
    rules::ConfigurationSnapshot m_configuration;
    rules::LevelAnalyzerMetaGameInventory m_inventory;

public:
    // Last, since the level uses all of the above from its first moment.
    ReportRecorder reports;
    rules::Gamelogic logic;
};

// The tap or swap that makes a move.
std::shared_ptr<rules::CommandInput> CommandFor(const rules::Move& move);

// Every object of the board with its id, kind, colour and hit points. Equal hashes do not mean equal boards; this does.
std::string DumpBoard(const rules::Gamelogic& logic);

// What is wrong with a level that has come to rest; empty when nothing is.
std::string FindBrokenInvariant(const rules::Gamelogic& logic);

}  // namespace quillby::test
