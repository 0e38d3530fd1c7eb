/*
 * Checks board features that change how hits, swaps and moving tiles behave: walls, blinders,
 * carpet, conveyor belts and consumers. Apart from one pure position check, the cases draw a small
 * board as text, top row first, with x counted from the left and y from the bottom, and often lay
 * a second string of layers over it. They then drive a control or fire an event and compare what
 * is left, again as text, where LayerMap marks a cell that holds the layer with x. The belt cases
 * share helpers that lay a belt and advance it by one move.
 */
#include <gmock/gmock.h>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/features/blinders.h"
#include "shared/board/features/carpet.h"
#include "shared/board/features/consumer_control.h"
#include "shared/board/features/conveyor_belt_control.h"
#include "shared/board/features/walls.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using testing::ElementsAre;

// A wall belongs to one cell and lies on its left or bottom edge, so the right side of a cell is
// the left wall of its neighbour, and the top side is the bottom wall of the cell above.
const LayerLegend WALLS = {{'|', {LayerType::ThreadWallVtLeft}},
                           {'_', {LayerType::ThreadWallHzBottom}},
                           {'+', {LayerType::ThreadWallVtLeft, LayerType::ThreadWallHzBottom}}};

// The hit is on the middle cell (1,1), whose sides are held by itself, (2,1) and (1,2). A vertical
// hit crosses the flat walls _11 and _12, and a horizontal ray along the row crosses |11 and |21.
// The cross takes all four although the direction passed in is horizontal, and lightning takes
// none.
TEST(Walls, AreCutOnlyByHitsThatCrossThem) {
    using enum MatchDirection;
    const BoosterInstanceMetaData ray{.type = BoosterType::LineCleaner,
                                      .triggerPos = {0, 1},
                                      .activationDirection = BoosterActivationDirection::Horizontal};
    BoosterInstanceMetaData cross = ray;
    cross.triggerPos = {1, 1};
    cross.combinationType = CombinationType::Cross;
    const BoosterInstanceMetaData lightning{.type = BoosterType::Lightning};
    const struct {
        const BoosterInstanceMetaData* booster;
        MatchDirection direction;
        const char* cut;
    } cases[] = {
        {nullptr, AnyDirection, "|11 _11 |21 _12 "}, {nullptr, Vertical, "_11 _12 "}, {&ray, AnyDirection, "|11 |21 "},
        {&cross, Horizontal, "|11 _11 |21 _12 "},    {&lightning, AnyDirection, ""},
    };
    TestGame game(TestLevel("RGB/GBR/BRG").Layers("+++/+++/+++", WALLS));
    for (const auto& [booster, direction, cut] : cases) {
        std::string walls;
        // The expected text depends on this order: cells row by row from the bottom, and the left
        // wall before the bottom one.
        for (const Cell* cell : game.Grid().Cells()) {
            for (const LayerType type : {LayerType::ThreadWallVtLeft, LayerType::ThreadWallHzBottom}) {
                if (!Walls::FilterDamage(game.Grid().Get(1, 1), cell->GetLayer(type), booster, direction,
                                         game.Control()))
                    continue;
                walls += fmt::format("{}{}{} ", type == LayerType::ThreadWallVtLeft ? '|' : '_', cell->X(), cell->Y());
            }
        }
        EXPECT_EQ(walls, cut);
    }
}

// The wall between (0,1) and (1,1) is stored in the right-hand cell only, so both cells of a swap
// matter, whichever one it starts from.
TEST(Walls, StopSwapsAcrossThemFromEitherSide) {
    TestGame game(TestLevel("RGB/GBR").Layers(".|n/...", WALLS));
    const auto allows = [&](Point from, Point to) {
        return Cell::LayerAllowsInput(game.Grid().Get(from), game.Grid().Get(to));
    };
    EXPECT_FALSE(allows({0, 1}, {1, 1}));
    EXPECT_FALSE(allows({1, 1}, {0, 1}));
    EXPECT_TRUE(allows({1, 1}, {1, 0}));
    EXPECT_FALSE(allows({2, 0}, {2, 1}));
}

TEST(Blinders, LinkEachLineToItsRootAndLoseTheirTailFirst) {
    const LayerLegend blinders = {
        {'o', {LayerType::BlindersHzRoot}}, {'>', {LayerType::BlindersHz}}, {'<', {LayerType::BlindersHzInv}}};
    TestGame game(TestLevel("RGBRGB/GBRGBR").Layers("o>>.../...<<o", blinders));
    // One hit lands on the root at (0,1), the other in the middle of a line at (4,0). Both take
    // the piece farthest from the root, at (2,1) and (3,0).
    for (const Point cell : {Point{0, 1}, Point{4, 0}})
        game.Control().DamageLayer(game.Grid().Get(cell)->TopLayer(), false, -1);
    EXPECT_EQ(game.LayerMap(LayerType::BlindersHz), ".x..../......");
    EXPECT_EQ(game.LayerMap(LayerType::BlindersHzInv), "....../....x.");
    // The bottom line grows leftwards from its root at x 5, so a plain piece at (3,0) becomes the
    // inverted type. The top line grows to the right and keeps it.
    EXPECT_EQ(Blinders::GetEditorOverrideLayerType(game.Grid(), game.Grid().Get(3, 0), LayerType::BlindersHz),
              LayerType::BlindersHzInv);
    EXPECT_EQ(Blinders::GetEditorOverrideLayerType(game.Grid(), game.Grid().Get(2, 1), LayerType::BlindersHz),
              LayerType::BlindersHz);
}

// The ray starts at x 0 and meets the carpet at x 2, so cells 2 to 4 end up carpeted, while cells
// 0 and 1, passed earlier, stay bare.
TEST(Carpet, IsCarriedOnFromWhereARayPicksItUp) {
    TestGame game(TestLevel("-RGBR").Layers("..c..").NoRefill());
    game.Tap({0, 0});
    EXPECT_EQ(game.LayerMap(LayerType::Carpet), "..xxx");
}

TEST(Carpet, DoesNotSpreadFromUnderABlockerOrDust) {
    TestGame game(
        TestLevel("RxG", {{'x', TileType::CaseFile}}).Layers("ccD", {{'D', {LayerType::Carpet, LayerType::Dust}}}));
    EXPECT_TRUE(game.Grid().Get(0, 0)->HasCarpet(&game.Control()));
    EXPECT_FALSE(game.Grid().Get(1, 0)->HasCarpet(&game.Control()));
    EXPECT_FALSE(game.Grid().Get(2, 0)->HasCarpet(&game.Control()));
}

// The result is the last cell before the target: one step back on the longer axis, with the other
// coordinate following the line. Towards (3,1), x 2 gives y 0.67, taken as 1; towards (2,1), x 1
// gives y 0.5, taken as 0.
TEST(Carpet, ArrivesAlongTheDominantAxis) {
    EXPECT_EQ(Carpet::ResolveFrom(Point{0, 0}, {3, 1}), (Point{2, 1}));
    EXPECT_EQ(Carpet::ResolveFrom(Point{0, 0}, {2, 1}), (Point{1, 0}));
    EXPECT_EQ(Carpet::ResolveFrom(Point{0, 5}, {0, 2}), (Point{0, 3}));
}

// A belt that runs along the bottom row to the right and warps back to its start.
ConveyorBelt& AddWarpingBelt(TestLevel& level) {
    // The reference points into the level's vector, so adding another belt can invalidate it.
    ConveyorBelt& belt = level.Board().conveyorBelts.emplace_back();
    for (int x = 0; x < level.level.width; ++x) belt.flowTiles.push_back({x, 0});
    // Both warp positions lie one cell outside the board, at x -1 and at x equal to the width.
    belt.warpIn = {true, {-1, 0}};
    belt.warpOut = {true, {level.level.width, 0}};
    return belt;
}

// MoveStarted has to come first: it lets the belts turn once, and a further UpdateBelts in the
// same move returns false.
bool AdvanceBelts(TestGame& game) {
    game.logic.EventManager().Fire(EventType::MoveStarted);
    return game.Control().ConveyorBeltControl().UpdateBelts();
}

// R moves from (0,1) to (1,1), G down to (1,0), O left to (0,0) and B up to (0,1), which gives
// BR/OG. Dust rides along with R, but the wall stays at (0,0).
TEST(ConveyorBeltControl, TurnsALoopOnceAMove) {
    TestLevel level("RG/BO");
    level.Layers("d./|.", WALLS)
        .Board()
        .conveyorBelts.push_back({.flowTiles = {{0, 1, 0, 0}, {1, 1}, {1, 0}, {0, 0, -1, -1, 0, 1}}});
    TestGame game(level);
    EXPECT_TRUE(AdvanceBelts(game));
    EXPECT_FALSE(game.Control().ConveyorBeltControl().UpdateBelts());
    EXPECT_EQ(game.Board(), "BR/OG");
    EXPECT_EQ(game.LayerMap(LayerType::Dust), ".x/..");
    EXPECT_EQ(game.LayerMap(LayerType::ThreadWallVtLeft), "../x.");
}

// Tiles move one cell right and the last one warps to the front. The fed violet replaces a plain
// blue, but not a booster or a tile of the orange goal, and nothing is fed when the board already
// holds the one violet that the limit allows. A line blocker does not ride and is skipped: in RlGB
// the red goes from x 0 to x 2.
TEST(ConveyorBeltControl, FeedsInPlaceOfPlainTilesOnly) {
    const struct {
        const char* before;
        bool feeds;
        const char* after;
    } cases[] = {
        {"RGB", false, "BRG"}, {"RGB", true, "VRG"},    {"RG*", true, "*RG"},    {"RGO", true, "ORG"},
        {"VGB", true, "BVG"},  {"RlGB", false, "BlRG"}, {"lRGB", false, "lBRG"},
    };
    for (const auto& [before, feeds, after] : cases) {
        TestLevel level(before, {{'l', TileType::LineBlockerLine}});
        ConveyorBelt& belt = AddWarpingBelt(level.Goal(ObjectiveType::Orange, 9));
        if (feeds)
            belt.feedTiles.push_back(
                {.tile = CompositeGroupedTileType(TileType::MatchableViolet), .probability = 1, .limit = 1});
        TestGame game(level);
        AdvanceBelts(game);
        EXPECT_EQ(game.Board(), after);
    }
}

TEST(ConveyorBeltControl, FeedsALayerWhenNoneComesRound) {
    TestLevel level("RGB");
    AddWarpingBelt(level.Layers("..m")).feedLayers.push_back({LayerType::Dust, 1});
    TestGame game(level);
    // The first turn brings the mud from x 2 round to x 0, so no dust is fed. On the second
    // nothing comes round, and dust fills x 0 behind the mud.
    AdvanceBelts(game);
    AdvanceBelts(game);
    EXPECT_EQ(game.LayerMap(LayerType::Mud), ".x.");
    EXPECT_EQ(game.LayerMap(LayerType::Dust), "x..");
}

TEST(ConsumerControl, FeedsTheLeastHungryThenTheNearest) {
    const auto wanting = [](int count) {
        GroupedTileType consumer(TileType::BlockConsumer);
        consumer.consumes = {{ObjectiveType::Red, count}};
        return consumer;
    };
    TestGame game(TestLevel("5RRRG2R2", {{'5', wanting(5)}, {'2', wanting(2)}}).NoRefill());
    game.reports.Clear();
    // Ids here are x + 1. The red at x 1 goes to the consumer at x 5, which wants 2 like the one
    // at x 7 but is nearer. Green is not eaten. The red at x 6 goes to x 5 again, which now wants
    // only 1. With that one full, the red at x 2 goes to x 7, wanting 2, although x 0, wanting 5,
    // is closer. That leaves 5 + 0 + 1 = 6.
    for (const int x : {1, 4, 6, 2}) game.Control().DestroyTile(game.TileAt({x, 0}), false);
    EXPECT_THAT(game.reports.Of("TileConsumed"), ElementsAre("2 6", "7 6", "3 8"));
    EXPECT_EQ(game.Control().ConsumerControl().GetConsumerTypeHitpoints(TileType::MatchableRed), 6);

    const auto isOpened = [&](int x) { return game.TileAt({x, 0})->GetBoosterComponent()->WillTrigger(); };
    EXPECT_FALSE(isOpened(5));
    // A full consumer opens only when the cascade ends; the one at x 7 still wants a red and stays
    // shut.
    game.logic.EventManager().Fire(EventType::CascadeEnded);
    EXPECT_TRUE(isOpened(5));
    EXPECT_FALSE(isOpened(7));
}

}  // namespace
}  // namespace quillby::test
