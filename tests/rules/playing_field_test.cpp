#include <gmock/gmock.h>

#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

const TileLegend FILES = {
    {'x', TileType::CaseFile}, {'c', TileType::Camera}, {'1', GroupedTileType(TileType::MatchableRandomGroup1, 0)}};

ExpansionArea Area(std::vector<int> cells, ObjectiveType type, int target) {
    return {.area = std::move(cells), .objectives = {{.type = type, .target = target}}};
}

TEST(SubGrids, ArePreviewedFromTheLastAndFollowEachOtherInALoop) {
    TestLevel level = TestLevel("x????/?????/?????/?????", FILES)
                          .NextBoard("?x???/?????/?????/?????")
                          .NextBoard("??x??/?????/?????/?????")
                          .Goal(ObjectiveType::CaseFile, 9);
    level.level.loopToGrid = 2;
    TestGame game(level);
    EXPECT_THAT(game.reports.Of("GridChanged"), ElementsAre("3 true", "2 true", "1 false"));
    EXPECT_EQ(game.Grid().CountTiles(TileType::CaseFile), 1);

    std::vector<std::string> boards;
    for (int x : {0, 1, 2}) {
        game.Hammer({x, 3});
        EXPECT_EQ(game.reports.Count("GridCleared"), 1);
        EXPECT_EQ(FindBrokenInvariant(game.logic), "");
        boards.push_back(game.Board());
    }
    EXPECT_EQ(game.logic.CurrentGrid(), 2);
    EXPECT_EQ(game.logic.MultiGridLoopCount(), 1);
    EXPECT_NE(boards[0], boards[2]);
}

TEST(SubGrids, LeaveNothingBehindAndMayNameTheirOwnGoals) {
    TestLevel level = TestLevel("xR*#", FILES).Layers(".d.w", {{'w', {LayerType::ThreadWallVtLeft}}});
    level.Board().multiGridLayers = {LayerType::Dust};
    TestGame game(level.NextBoard("Gx*#").Goal(ObjectiveType::CaseFile, 9));
    game.Hammer({1, 0});

    EXPECT_EQ(game.Board(), "Gx*#");
    EXPECT_EQ(game.Grid().CountTiles(TileType::CaseFile), 1);
    EXPECT_FALSE(game.Grid().HasLayer(LayerType::ThreadWallVtLeft));
}

TEST(HiddenAreas, OpenInTurnAndAreFilledFromTheLayout) {
    TestLevel level = TestLevel("xx*11Rx", FILES).Layers(".....d.").NoRefill();
    level.Board().expansionAreas = {Area({4, 3}, ObjectiveType::CaseFile, 2), Area({5}, ObjectiveType::CaseFile, 2),
                                    Area({}, ObjectiveType::Red, 1)};
    TestGame game(level);
    EXPECT_THAT(game.reports.Of("ExpansionAreaCreated"), ElementsAre("[3 4]", "[5]"));
    EXPECT_EQ(game.Board(), "xx*###x");

    game.Hammer({6, 0});
    game.Hammer({0, 0});
    EXPECT_THAT(game.reports.Of("ExpansionAreaRevealed"), ElementsAre("[3 4]"));
    EXPECT_TRUE(IsPlainMatchable(game.TileAt({3, 0})->Type()));
    EXPECT_EQ(game.TileAt({3, 0})->Type(), game.TileAt({4, 0})->Type());
    EXPECT_FALSE(game.Grid().Exists(5, 0));

    game.Hammer({1, 0});
    EXPECT_TRUE(game.Grid().Exists(5, 0));
    EXPECT_EQ(game.LayerMap(LayerType::Dust), ".....x.");
}

// Eight rows seen two at a time, with a goal and a spare move in each view.
TestLevel Sliding(std::string_view rows) {
    TestLevel level = TestLevel(rows, FILES).Goal(ObjectiveType::CaseFile, 9).NoRefill();
    level.level.visibleHeight = 2;
    level.level.slideSteps = 4;
    return level;
}

TEST(SlidingRows, MoveDownWhenTheViewIsCleared) {
    TestGame game(Sliding("x=*/===/x=*/===/x=*/===/x=*/==="));
    EXPECT_THAT(game.reports.Of("GridSlide"), ElementsAre("-6 true false"));
    EXPECT_EQ(game.logic.GetTileId(0, 5), -1);
    EXPECT_FALSE(game.logic.CanTriggerObject(2, 5, false));

    for (int y : {7, 5, 3}) {
        game.Hammer({0, y});
        EXPECT_THAT(game.reports.Of("GridSlide"), ElementsAre(y == 3 ? "2 false true" : "2 false false"));
        EXPECT_EQ(game.Control().SlideOffset(), y - 3);
    }
}

TEST(SlidingRows, BreakBlockersInViewButAreNotHeldByOnesThatNeverBreak) {
    TestLevel level = Sliding("xc*/=x=/x=*/===/x=*/===/x=*/===");
    level.level.tileTypes.push_back(CompositeGroupedTileType(TileType::BlockDig, MatchGroup::None, 3));
    level.Board().grid.tiles[4] = Count(level.level.tileTypes) - 1;
    TestGame game(level);
    game.Hammer({0, 7});
    EXPECT_EQ(game.Grid().CountTiles(TileType::BlockDig), 0);
    EXPECT_EQ(game.Control().SlideOffset(), 4);
}

TEST(SlidingRows, StayWhereTheyAreWhenAnAreaIsRevealed) {
    TestLevel level = Sliding("xR*/x==/x=*/===/x=*/===/x=*/===");
    level.Board().expansionAreas = {Area({22}, ObjectiveType::CaseFile, 1)};
    TestGame game(level);
    game.Hammer({0, 7});
    EXPECT_EQ(game.reports.Count("ExpansionAreaRevealed"), 1);
    EXPECT_EQ(game.Control().SlideOffset(), 6);
}

}  // namespace
}  // namespace quillby::test
