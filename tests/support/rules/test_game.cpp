/*
 * Runs the real logic of a level with a recorder attached, and lets tests step it, draw it and
 * check it. The constructor wires the recorder and a fallback inventory into the host;
 * PlayRandomMove turns a move that was found into a command and lets the board settle.
 * FindBrokenInvariant is for a board at rest, since a standing match or a plane under way counts
 * as a fault.
 */
#include "tests/support/rules/test_game.h"

#include <set>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/plane_control.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"

namespace quillby::test {
namespace {

using namespace rules;

// Changes its own copy of the host. Both handlers are replaced whatever the caller set, while an
// inventory of the caller's is kept.
LevelHost Recorded(LevelHost host, ReportRecorder& reports, IMetaGameInventory& inventory) {
    host.gridActionHandler = &reports;
    host.consumableActionHandler = &reports;
    if (!host.inventory) host.inventory = &inventory;
    host.collectStatistics = true;
    return host;
}

template <class SymbolOf>
std::string Draw(const Grid& grid, SymbolOf symbolOf) {
    std::string drawing;
    // Goes from the highest y down, so the top row comes first: a board of two rows drawn as
    // "abc/def" has "abc" at y = 1.
    for (int y = grid.Height() - 1; y >= 0; --y) {
        for (const Cell* cell : grid.Rows(y, y)) drawing += symbolOf(*cell);
        if (y > 0) drawing += '/';
    }
    return drawing;
}

bool IsMarker(TileType type) {
    using enum TileType;
    return Contains(
        std::array{None, Empty, Placeholder, MatchableRandom, MatchableRandomNonMatching, MatchableRandomGroup1,
                   MatchableRandomGroup2, MatchableRandomGroup3, MatchableRandomGroup4},
        type);
}

std::string_view FindFault(const GridObjectInstance& object, const Cell* cell, std::set<int>& ids) {
    if (object.Cell() != cell) return "does not point at its cell";
    // The set is shared by the whole board, so an id used twice is found across cells, and between
    // a tile and a layer.
    if (object.Id() < 1 || !ids.insert(object.Id()).second) return "has no id of its own";
    const BoosterComponent* booster = object.GetBoosterComponent();
    if (booster && booster->IsActivating()) return "is still firing";
    return {};
}

}  // namespace

// The logic is handed pointers to `reports` and `m_inventory`, so both have to live as long as it
// does.
TestGame::TestGame(const TestLevel& level, LevelHost host)
    : m_level(level),
      m_configuration(level.Snapshot()),
      m_inventory(*m_configuration.economyConfiguration),
      logic(m_configuration, Recorded(host, reports, m_inventory)) {}

void TestGame::Settle() {
    // Asked before each step: in a level without refills, a board that starts to reshuffle ends
    // the loop even though Step has not returned true.
    const auto isStuck = [this] { return logic.State() == GameState::Reshuffling && !m_level.Refills(); };
    while (!isStuck() && !logic.Step()) {
    }
}

// Needs a board with at least one move. The reports are cleared first, so afterwards they hold
// this move alone.
void TestGame::PlayRandomMove(GameRandom& random) {
    std::vector<Move> moves;
    Control().MoveFinder().FindAvailableMoves(moves);
    reports.Clear();
    logic.RunCommand(CommandFor(moves.at(random.Range(0, Count(moves)))));
    Settle();
}

// '#' is a place without a cell and '.' an empty cell. A tile whose Reference is 0 or more is
// drawn as '+' instead of its own symbol.
std::string TestGame::Board() const {
    return Draw(Grid(), [this](const Cell& cell) {
        const TileInstance* tile = cell.Tile();
        if (!tile) return cell.Exists() ? '.' : '#';
        return tile->Reference() >= 0 ? '+' : m_level.SymbolOf(tile->Type());
    });
}

std::string TestGame::LayerMap(LayerType type) const {
    return Draw(Grid(), [type](const Cell& cell) { return cell.GetLayer(type) ? 'x' : '.'; });
}

std::shared_ptr<CommandInput> CommandFor(const Move& move) {
    const Point from = move.source->Position();
    const Point to = move.target->Position();
    // A move onto its own cell is a trigger: from 3,2 to 3,2 gives TriggerTileCommand(3, 2).
    if (from == to) return std::make_shared<TriggerTileCommand>(from.x, from.y);
    return std::make_shared<MoveCommand>(from.x, from.y, to.x, to.y);
}

// Writes a line for each cell. The ids are part of it, so two boards that look alike but numbered
// their objects differently give different dumps.
std::string DumpBoard(const Gamelogic& logic) {
    std::string dump;
    for (const Cell* cell : logic.GridControl().Grid().Cells()) {
        dump += cell->Position().ToString();
        if (const TileInstance* tile = cell->Tile()) {
            dump += fmt::format(" {} {} {} {}hp x{}", tile->Id(), tile->Type(), tile->Group(), tile->HitPoints(),
                                tile->ObjectiveValue());
        }
        for (const LayerInstance* layer : cell->Layers()) {
            dump += fmt::format(" / {} {} {}hp", layer->Id(), layer->Type(), layer->HitPoints());
        }
        dump += '\n';
    }
    return dump;
}

// Returns the first fault as text, or an empty string if there is none. The objects are checked
// before the matches, planes and moves.
std::string FindBrokenInvariant(const Gamelogic& logic) {
    const GridControl& control = logic.GridControl();
    std::set<int> ids;
    for (const Cell* cell : control.Grid().Cells()) {
        std::vector<const GridObjectInstance*> objects(cell->Layers().begin(), cell->Layers().end());
        if (const TileInstance* tile = cell->Tile()) {
            if (IsMarker(tile->Type())) return tile->ToString() + " is a marker";
            objects.push_back(tile);
        }
        for (const GridObjectInstance* object : objects) {
            const std::string_view fault = FindFault(*object, cell, ids);
            if (!fault.empty())
                return fmt::format("{} in {} {}", object->ToString(), cell->Position().ToString(), fault);
        }
    }

    std::vector<Match> matches;
    control.MatchFinder().FindMatches(matches);
    if (!matches.empty()) return "A match stands at " + matches.front().m_tiles.front()->ToString();
    if (control.PlaneControl().PlanesLeft()) return "A plane is under way";
    // A level that is over may be out of moves, so this counts only while it is neither completed
    // nor failed.
    if (!logic.IsLevelCompleted() && !logic.IsLevelFailed() && !control.HasMoves()) return "There is no move";
    return {};
}

}  // namespace quillby::test
