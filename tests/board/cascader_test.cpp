/*
 * Tests how tiles fall, slide and refill on small boards written as text, with rows from top to
 * bottom parted by '/'. The Cascade helpers run one cascade to its end on a TestGame; the tests
 * then compare the board's text and the reports it left behind. A level's refill text gives the
 * colours of new tiles in the order they arrive.
 */
#include <gmock/gmock.h>

#include "shared/board/grid_object_factory.h"
#include "shared/board/luck/luck_control.h"
#include "shared/board/spawning/cascader.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using testing::ElementsAre;

const TileLegend OBSTACLES = {
    {'x', TileType::CaseFile}, {'i', TileType::LineBlockerLine}, {'s', GroupedTileType(TileType::CascadeSource, 0)}};

// Clearing first leaves only the reports of this cascade, without those from setting up the game
// or from an earlier cascade.
int Cascade(TestGame& game, INewTilePicker& picker) {
    game.reports.Clear();
    return Cascader(game.logic, game.Grid(), game.Control().GridObjectFactory(), picker).Cascade();
}

int Cascade(TestGame& game) {
    return Cascade(game, game.Control().LuckControl());
}

// A slide fills a cell that nothing can reach from straight above. In "Rx/G." the R rests on G and
// the cell under x is empty, so R moves diagonally into it and gives ".x/GR". In "Rx/.." R can
// still fall, so it drops straight down and stays there. Board() writes a solid gap as '#' too,
// hence "R/=/." ends as "R/#/.".
TEST(Cascader, LetsTilesFallAndSlide) {
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"straight down", "R/G/./.", "././R/G"},
        {"through a gap", "R/#/.", "./#/R"},
        {"not through a solid gap", "R/=/.", "R/#/."},
        {"not past a blocker", "R/x/.", "R/x/."},
        {"past a tile that stays put", "R/i/.", "./i/R"},
        {"a tile that cannot fall stays, even with nothing above it", "i/.", "i/."},
        {"round a blocker", "Rx/G.", ".x/GR"},
        {"from the left when both sides offer", "RxB/G.G", ".xB/GRG"},
        {"from the higher side", ".xB/R.G/G.G", ".x./R.G/GBG"},
        {"only once it has come to rest", "Rx/..", ".x/R."},
        {"from a column with two gaps, once it has come to rest", "xR/.G/../.B", "x./../.G/RB"},
        {"into a column with two gaps", "Rx./..B/.../..G", ".x./.../.../RBG"},
        {"between columns that fall", "RxG/B.R/.../G.B", ".x./.../BGR/GRB"},
    };
    for (const auto& [what, before, after] : cases) {
        TestGame game(TestLevel(before, OBSTACLES).NoRefill());
        Cascade(game);
        EXPECT_EQ(game.Board(), after) << what;
    }
}

TEST(Cascader, BringsInOneTileAStepAndReportsEachFall) {
    TestGame game(TestLevel("././.").Refill("RGB"));
    EXPECT_EQ(Cascade(game), 4);
    EXPECT_EQ(game.Board(), "B/G/R");
    // Each entry is a tile's number and the cell it enters, with row 0 at the bottom. Tile 1
    // enters 0,2; then it moves on to 0,1 while tile 2 enters 0,2; then tile 3 follows. R came
    // first and so lies lowest.
    EXPECT_THAT(game.reports.Of("TileCascaded"), ElementsAre("1 0,2", "1 0,1", "2 0,2", "1 0,0", "2 0,1", "3 0,2"));
    EXPECT_THAT(game.reports.Order({"CascadeStep", "TileCreated", "CascadeEnded"}),
                ElementsAre("CascadeStep", "TileCreated", "CascadeStep", "TileCreated", "CascadeStep", "TileCreated",
                            "CascadeEnded"));
    // New tiles are made at 0,3, one row above the top cell 0,2, and fall in from there.
    EXPECT_THAT(game.reports.Of("TileCreated"), testing::Each(testing::HasSubstr(" 0,3 ")));
}

// The moves are played again for whoever listens to them; without a listener the cascade only reports them, and must
// end on the same board with the same reports.
TEST(Cascader, FallsTheSameWhetherOrNotTheMovesAreHeard) {
    struct : IEventListener {
        int heard = 0;
        void OnEvent(const Event&) override { ++heard; }
    } listener;
    for (const char* before : {"././R/G", "R/#/.", "Rx/G.", ".xB/R.G/G.G", "R.x/..G/...", "*/-/./."}) {
        TestGame quiet(TestLevel(before, OBSTACLES).Refill("RGBRGB"));
        Cascade(quiet);
        TestGame heard(TestLevel(before, OBSTACLES).Refill("RGBRGB"));
        heard.logic.EventManager().RegisterEventCallback(EventType::TileEnteredCell, &listener);
        // One listener serves all the boards, so its count starts again here; otherwise events
        // from an earlier board could satisfy the check below.
        listener.heard = 0;
        Cascade(heard);

        EXPECT_GT(listener.heard, 0) << before;
        EXPECT_EQ(heard.Board(), quiet.Board()) << before;
        EXPECT_EQ(heard.reports.ToString(), quiet.reports.ToString()) << before;
        // Equal text does not prove equal state, so each tile must also point back to the cell
        // that holds it and carry the same movement type in both games.
        for (Cell* cell : quiet.Grid().Cells()) {
            const TileInstance* tile = cell ? cell->Tile() : nullptr;
            if (!tile) continue;
            EXPECT_EQ(tile->Cell(), cell) << before;
            EXPECT_EQ(tile->Movement().type, heard.TileAt(cell->Position())->Movement().type) << before;
        }
    }
}

// G comes first and falls to the bottom, then B stops on top of it. R stays above the source,
// which Board() writes as '#'.
TEST(Cascader, RefillsFromASpawnerInsideTheBoard) {
    TestGame game(TestLevel("R/s/./.", OBSTACLES).NoRefill().Refill("GB"));
    Cascade(game);
    EXPECT_EQ(game.Board(), "R/#/B/G");
}

TEST(Cascader, LeavesCellsEmptyOnceTheSpawnerHasRunOut) {
    TestLevel level("./././.");
    // R is the one colour on offer and may appear twice in all, so the third and fourth cells have
    // nothing to fill them. The cascade must then end normally with two cells empty.
    level.Colours("R").level.tileGroups->front().tiles.front().totalLimit = 2;
    TestGame game(level);
    Cascade(game);
    EXPECT_EQ(game.Board(), "././R/R");
    EXPECT_EQ(game.reports.Count("TileCreated"), 2);
}

// Here the picker answers None for every tile asked of it, and the cascade must throw instead of
// asking for ever.
TEST(Cascader, GivesUpOnAPickerThatNeverPicks) {
    struct : INewTilePicker {
        void SetPreDefinedTiles(std::vector<GroupedTileType>) override {}
        void GetNewTileTypes(std::span<Cell* const>, std::span<Cell* const>, SpawnType,
                             std::span<const GroupedTileType*> tileTypes) override {
            std::ranges::fill(tileTypes, &GroupedTileType::None());
        }
    } picker;
    TestGame game{TestLevel(".")};
    EXPECT_THAT([&] { Cascade(game, picker); },
                testing::ThrowsMessage<RulesError>("Cascade failed to create new tiles"));
}

}  // namespace
}  // namespace quillby::test
