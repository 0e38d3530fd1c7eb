/*
 * Checks the grid's queries over cells and tiles, the index it keeps of tiles by type and id, and
 * what happens to that state when tiles are changed, released or copied. Further cases cover
 * damage to coloured shelves, modifiers that raise a tile's objective value for a while, and path
 * finding. Modifiers run on Update events, so those cases step time by firing them and read the
 * reported values back as text of the form "id value".
 */
#include <gmock/gmock.h>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/grid_path_finder.h"
#include "shared/board/features/objective_value_modifier.h"
#include "shared/board/grid_object_factory.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using testing::ElementsAre;

// Writes x and y as bare digits, so (2,1) becomes 21; this is unambiguous only on boards under ten
// cells wide and high.
std::string Positions(std::span<Cell* const> cells) {
    std::string text;
    for (const Cell* cell : cells) text += fmt::format("{}{}{}", text.empty() ? "" : " ", cell->X(), cell->Y());
    return text;
}

TEST(Grid, TracesLinesAndAreas) {
    TestGame game{TestLevel("R.RR/.#../....")};
    std::vector<Cell*> cells;
    game.Grid().GetBresenhamLine(0, 0, 3, 1, cells);
    // std::exchange hands the cells over and leaves the vector empty for the next query. The
    // temporary lives until the end of the statement, long enough for the span.
    EXPECT_EQ(Positions(std::exchange(cells, {})), "00 10 21 31");
    game.Grid().GetCellsOverlappedByLine(0, 0, 2, 2, cells);
    // The diagonal passes exactly through cell corners, and there the cells on both sides count as
    // overlapped too, such as 01 and 10 between 00 and 11.
    EXPECT_EQ(Positions(std::exchange(cells, {})), "00 01 10 11 12 21 22");
    // The line starts at x 4, just outside the board of width 4, and that cell is left out of the
    // result.
    game.Grid().GetCellsOverlappedByLine(4, 1, 2, 0, cells);
    EXPECT_EQ(Positions(cells), "31 30 20");
    // The cell (1,2) is empty as well but is not reached: tiles at (0,2) and (2,2) and the # at
    // (1,1) close it in.
    EXPECT_EQ(Positions(game.Grid().GetFloodFillArea({2, 1}, [](Cell* cell) { return !cell->Tile(); })),
              "21 20 10 00 01 30 31");
}

// The box covers four cells and touches both cells of the left column, so asking from each of them
// finds it twice. The shared hitTiles list carries the owner from one call to the next, and the
// second call then skips it.
TEST(Grid, ListsALargeNeighbourOnceWhenOwnersAreTracked) {
    TestGame game(TestLevel("Rd+/G++", {{'d', WithHp(TileType::DonutBox, 9)}}));
    const auto countNeighbors = [&](std::vector<TileInstance*>* hitTiles) {
        std::vector<TileInstance*> neighbors;
        for (const int y : {0, 1})
            game.Grid().FindBreakableNeighbors(game.logic, game.Grid().Get(0, y), neighbors, MatchGroup::Red, true, 0,
                                               1, hitTiles);
        return neighbors.size();
    };
    std::vector<TileInstance*> hitTiles;
    EXPECT_EQ(countNeighbors(nullptr), 2u);
    EXPECT_EQ(countNeighbors(&hitTiles), 1u);
    EXPECT_THAT(hitTiles, ElementsAre(game.TileAt({1, 1})));
}

TEST(Grid, FindsTheObjectiveOfTheLowestOrderInACell) {
    TestLevel level("RRfG", {{'f', Framed(TileType::Brick, TileType::MatchableRed)}});
    // Red is listed first but gets order 1, so in the cell with both a red tile and dust, Dust
    // wins. The framed red at x 2 counts only while the filter looks inside frames.
    level.Layers(".d..").Goal(ObjectiveType::Red, 9).Goal(ObjectiveType::Dust, 1).level.objectives[0].order = 1;
    TestGame game(level);
    const auto objectiveAt = [&](int x, FindObjectivesFilter filter = {}) {
        const Objective* objective =
            game.Grid().FindObjectiveInCell(game.Grid().Get(x, 0), game.logic, filter, game.logic.Objectives());
        return objective ? objective->type : ObjectiveType::None;
    };
    EXPECT_EQ(objectiveAt(0), ObjectiveType::Red);
    EXPECT_EQ(objectiveAt(1), ObjectiveType::Dust);
    EXPECT_EQ(objectiveAt(2), ObjectiveType::Red);
    EXPECT_EQ(objectiveAt(2, {.checkInsideFrames = false}), ObjectiveType::None);
    EXPECT_EQ(objectiveAt(3), ObjectiveType::None);
}

TEST(Grid, ForgetsAReleasedTileUnderTheTypeThatItWasAnnouncedWith) {
    TestGame game{TestLevel("RRG")};
    GridObjectFactory& factory = game.Control().GridObjectFactory();
    TileInstance* tile = game.TileAt({0, 0});
    const int id = tile->Id();
    // Announcing a tile that is already in the index must not add it again: the count stays at the
    // two reds on the board.
    game.Grid().TileCreated(tile);
    EXPECT_EQ(game.Grid().CountTiles(TileType::MatchableRed), 2);

    // The tile turns blue without a new announcement, so its entry is still filed under red.
    // Disposing must remove it from there, or FindTiles would return a released tile.
    tile->SetTile(&game.logic, factory.GetTile(TileType::MatchableBlue));
    factory.DisposeTile(tile);
    std::vector<TileInstance*> reds;
    game.Grid().FindTiles(TileType::MatchableRed, reds);
    EXPECT_THAT(reds, ElementsAre(game.TileAt({1, 0})));
    EXPECT_EQ(game.Grid().GetTileById(id), nullptr);
    EXPECT_EQ(game.Board(), ".RG");
}

TEST(Grid, KeepsTheOtherTilesOfATypeWhenSomeAreReleased) {
    TestGame game{TestLevel("RGRGR")};
    GridObjectFactory& factory = game.Control().GridObjectFactory();
    TileInstance* middle = game.TileAt({2, 0});
    // The last red takes the first one's place in the index, and must be found there when it goes too.
    factory.DisposeTile(game.TileAt({0, 0}));
    // The reds start as x 0, 2, 4; after the first release they stand as 4, 2. Releasing x 4 must
    // therefore clear the first slot, which leaves only x 2.
    factory.DisposeTile(game.TileAt({4, 0}));
    std::vector<TileInstance*> reds;
    game.Grid().FindTiles(TileType::MatchableRed, reds);
    EXPECT_THAT(reds, ElementsAre(middle));
    EXPECT_EQ(game.Grid().CountTiles(TileType::MatchableRed), 1);
    EXPECT_EQ(game.Grid().GetTileById(middle->Id()), middle);
}

TEST(Grid, TakesASnapshotThatPlayDoesNotChange) {
    TestGame game(TestLevel("*RG").Layers(".d.").NoRefill());
    const Grid snapshot(game.Grid());
    // The copy shares the component objects with the live tile, and their parent must remain the
    // live tile, since play still runs on it.
    EXPECT_EQ(game.TileAt({0, 0})->GetBoosterComponent(), snapshot.TileAt(0, 0)->GetComponent<BoosterComponent>());
    EXPECT_EQ(game.TileAt({0, 0})->Components().front()->Parent(), game.TileAt({0, 0}));
    // The booster clears the whole row, and without refills the live grid is empty. The snapshot
    // keeps its tiles, and its layers point to its own cells instead of the live ones.
    game.Tap({0, 0});
    EXPECT_EQ(game.Grid().ToString(), "---\n");
    EXPECT_EQ(snapshot.ToString(), "NRG\n");
    EXPECT_TRUE(snapshot.TileAt(0, 0)->IsBooster());
    EXPECT_EQ(snapshot.Get(1, 0)->TopLayer()->Cell(), snapshot.Get(1, 0));
}

// Hit points go from 3 to 2 with the blue hit, which also uses up blue, so a second blue hit is
// refused. A hit without a colour is accepted and takes the points to 1 but leaves red on the
// shelf.
TEST(TileInstance, TakesOnlyHitsOfTheColoursThatItHolds) {
    GroupedTileType shelf = WithHp(TileType::Bookshelf, 3);
    shelf.itemGroups = {MatchGroup::Red, MatchGroup::Blue};
    TestGame game(TestLevel("b+/++", {{'b', shelf}}));
    TileInstance* tile = game.TileAt({0, 1});
    EXPECT_FALSE(tile->Damage(game.logic, 1, MatchGroup::Green, -1));
    EXPECT_TRUE(tile->Damage(game.logic, 1, MatchGroup::Blue, -1));
    EXPECT_FALSE(tile->Damage(game.logic, 1, MatchGroup::Blue, -1));
    EXPECT_TRUE(tile->Damage(game.logic, 1, MatchGroup::None, -1));
    EXPECT_THAT(tile->RemainingItemGroups(), ElementsAre(MatchGroup::Red));
    EXPECT_EQ(tile->HitPoints(), 1);
}

TEST(ObjectiveValueModifier, WearsOffAfterTheFirstUpdate) {
    // Each value is read before the next Update. With effect 3 and decay 1 the first update
    // changes nothing, then the value falls 3, 2, 1, where 1 is the plain value. With decay 0 and
    // duration 2 it holds through two updates and drops on the third; with duration 0 as well it
    // does not run out. An effect of 0 leaves the value at 1.
    const struct {
        int effect;
        int decayRate;
        int duration;
        std::vector<int> values;
    } cases[] = {
        {3, 1, 5, {3, 3, 2, 1}},
        {4, 0, 2, {4, 4, 4, 1}},
        {2, 0, 0, {2, 2, 2, 2}},
        {0, 0, 9, {1, 1, 1, 1}},
    };
    for (const auto& [effect, decayRate, duration, values] : cases) {
        TestGame game{TestLevel("R")};
        TileInstance* tile = game.TileAt({0, 0});
        tile->AddModifier(game.logic, game.Control().GridObjectFactory().CreateModifier<ObjectiveValueModifier>(
                                          effect, decayRate, duration, false));
        for (const int value : values) {
            EXPECT_EQ(tile->ObjectiveValue(), value) << effect;
            // back() needs at least one report, so the value must have been announced before the
            // first Update, even with effect 0.
            EXPECT_EQ(game.reports.Of("GridObjectObjectiveValueChanged").back(), fmt::format("1 {}", value));
            game.logic.EventManager().Fire(EventType::Update);
        }
    }
}

TEST(ObjectiveValueModifier, MovesToAReplacementAndEndsWithIt) {
    TestGame game{TestLevel("RG")};
    GridObjectFactory& factory = game.Control().GridObjectFactory();
    game.TileAt({0, 0})->AddModifier(game.logic, factory.CreateModifier<ObjectiveValueModifier>(3, 1, 5, true));
    game.reports.Clear();
    // The tile it is called on takes the modifiers from the argument. The giver falls back to 1
    // first, then the receiver rises to 3.
    game.TileAt({1, 0})->TransferModifiers(game.TileAt({0, 0}));
    factory.DisposeTile(game.TileAt({1, 0}));
    // The modifier would decay during these updates, so any further report would mean that it
    // outlived its tile.
    for (int i = 0; i < 3; ++i) game.logic.EventManager().Fire(EventType::Update);
    EXPECT_THAT(game.reports.Of("GridObjectObjectiveValueChanged"), ElementsAre("1 1", "2 3"));
}

TEST(GridPathFinder, FindsTheCheapestWayRoundAndPrefersHigherCells) {
    // Empty cells cost 1, tiles 5.
    struct : GridPathFinder::IHeuristic {
        void SetTarget(Cell* cell) override { target = cell->Position(); }
        // A step costs at least 1, so the Manhattan distance never exceeds the true cost. A higher
        // estimate could make the search settle for a dearer path.
        int GetScoreEstimate(Cell* cell) override { return Point::ManhattanDistance(cell->Position(), target); }
        int GetStepScore(Cell*, Cell* to) override { return to->Tile() ? 5 : 1; }
        bool IsValid(Cell* cell) override { return !Cell::HasBlock(cell); }
        Point target;
    } heuristic;
    TestGame game(TestLevel("...#./.R.x./...#.", {{'x', TileType::CaseFile}}));
    const Grid& grid = game.Grid();
    GridPathFinder finder(grid);
    std::vector<Cell*> path;
    // Straight through the red tile costs 5 + 1 = 6, going round costs 4. The ways above and below
    // cost the same, and the upper one is taken.
    EXPECT_EQ(finder.FindPath(grid.Get(0, 1), grid.Get(2, 1), heuristic, &path), 4);
    // Column 3 is blocked from top to bottom, so there is no way to x 4. A failed search leaves
    // the earlier path in the vector as it was.
    EXPECT_EQ(finder.FindPath(grid.Get(0, 1), grid.Get(4, 1), heuristic, &path), -1);
    EXPECT_EQ(Positions(path), "01 02 12 22 21");
    // The last argument caps the cost: the cheapest way costs 4, over the limit of 3, so it counts
    // as not found.
    EXPECT_EQ(finder.FindPath(grid.Get(0, 1), grid.Get(2, 1), heuristic, nullptr, 3), -1);
    EXPECT_EQ(finder.FindPath(grid.Get(0, 1), grid.Get(0, 1), heuristic), 0);
}

}  // namespace
}  // namespace quillby::test
