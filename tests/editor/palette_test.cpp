#include <gmock/gmock.h>

#include "tests/sim/shipped_levels.h"
#include "tools/editor/level_editor_palette.h"

namespace quillby::test {
namespace {

using editor::Frame;
using editor::GroupedTile;
using FlowTile = ConveyorBelt::FlowTile;
using Belts = std::vector<editor::LevelEditorLevelData::ConveyorBeltConfig>;

const StaticConfiguration& Rules() {
    static const auto rules = ShippedRules().Configure(ShippedLevel(1), 1).staticConfiguration;
    return *rules;
}

std::string Stack(const CompositeGroupedTileType& stack) {
    std::string text;
    for (const GroupedTileType& tile : stack.tiles) text += (text.empty() ? "" : " ") + tile.ToString();
    return text;
}

std::vector<Point> Cells(const Belts& belts, int belt) {
    std::vector<Point> cells;
    for (const FlowTile& tile : *belts[std::size_t(belt)].flowTiles) cells.push_back({tile.x, tile.y});
    return cells;
}

Belts OneBelt(std::vector<FlowTile> flow) {
    Belts belts(1);
    belts[0].flowTiles = std::move(flow);
    return belts;
}

TEST(LevelEditorPalette, PaintsATileWithItsColourAndHitPoints) {
    const struct {
        GroupedTile tile;
        const char* stack;
    } cases[] = {
        {{.tile = TileType::Brick, .hp = 3}, "Brick3hp"},
        {{.tile = TileType::ColorTNT, .group = MatchGroup::Blue, .hp = 2}, "ColorTNTBlue2hp"},
        {{.tile = TileType::DonutBox, .hp = 9}, "DonutBox9hp"},
        {{.tile = TileType::MatchableRed}, "MatchableRed1hp"},
    };
    for (const auto& [tile, stack] : cases) EXPECT_EQ(Stack(editor::PaintTile(Rules(), tile)), stack) << stack;

    // A random piece is drawn from the level's first group, whatever hit points the palette shows.
    const CompositeGroupedTileType random = editor::PaintTile(Rules(), {.tile = TileType::MatchableRandom, .hp = 4});
    ASSERT_EQ(random.tiles.size(), 1);
    EXPECT_EQ(random.tiles[0].tileGroup, 0);
    EXPECT_EQ(random.tiles[0].hp, 1);

    EXPECT_EQ(editor::StartHitPoints(Rules(), TileType::DonutBox), 9);
    EXPECT_EQ(editor::MaxHitPoints(Rules(), TileType::Brick), 3);
    for (const int hp : {0, 4}) {
        EXPECT_THROW(editor::PaintTile(Rules(), {.tile = TileType::Brick, .hp = hp}), std::invalid_argument) << hp;
    }
}

TEST(LevelEditorPalette, FramesWrapWhatACellHoldsAndComeOffAgain) {
    const std::vector<TileType> frames = editor::FrameTypes(Rules());
    EXPECT_THAT(frames, testing::IsSupersetOf({TileType::Chain, TileType::BubbleWrap, TileType::CascadingBox}));
    EXPECT_THAT(frames, testing::Not(testing::Contains(TileType::Walnut)));
    EXPECT_FALSE(editor::IsFrame(Rules(), TileType::MatchableRed));

    const CompositeGroupedTileType red(TileType::MatchableRed);
    const Frame chain2[] = {{TileType::Chain, 2}};
    const CompositeGroupedTileType chained = editor::FrameStack(Rules(), red, chain2);
    EXPECT_EQ(Stack(chained), "Chain2hp MatchableRed1hp");

    // Painted again, a group takes the place of the frames there, outermost first.
    const Frame group[] = {{TileType::CascadingBox, 3}, {TileType::BubbleWrap, 1}};
    EXPECT_EQ(Stack(editor::FrameStack(Rules(), chained, group)), "CascadingBox3hp BubbleWrap1hp MatchableRed1hp");
    EXPECT_EQ(Stack(editor::Unframe(Rules(), editor::FrameStack(Rules(), chained, group))), "MatchableRed1hp");
    // A frame painted as the cell's only tile stays.
    EXPECT_EQ(Stack(editor::Unframe(Rules(), CompositeGroupedTileType(TileType::Chain))), "Chain1hp");

    const Frame tooStrong[] = {{TileType::Chain, 3}};
    const Frame notAFrame[] = {{TileType::Walnut, 1}};
    EXPECT_THROW(editor::FrameStack(Rules(), red, tooStrong), std::invalid_argument);
    EXPECT_THROW(editor::FrameStack(Rules(), red, notAFrame), std::invalid_argument);
    EXPECT_THROW(editor::FrameStack(Rules(), CompositeGroupedTileType(TileType::None), chain2), std::invalid_argument);
}

TEST(LevelEditorPalette, LaysABeltAndExtendsItFromEitherEnd) {
    Belts belts;
    int belt = editor::PressBeltCell(belts, -1, {2, 2});
    EXPECT_EQ(belt, 0);
    belt = editor::PressBeltCell(belts, belt, {3, 2});
    belt = editor::PressBeltCell(belts, belt, {1, 2});
    belt = editor::PressBeltCell(belts, belt, {1, 2});
    EXPECT_THAT(Cells(belts, 0), testing::ElementsAre(Point{1, 2}, Point{2, 2}, Point{3, 2}));
    EXPECT_THROW(editor::PressBeltCell(belts, belt, {5, 5}), std::invalid_argument);
    EXPECT_THAT(Cells(belts, 0), testing::SizeIs(3));

    // A new belt starts apart; pressed on an end of the first, the tool takes that one up again.
    belt = editor::PressBeltCell(belts, -1, {6, 6});
    EXPECT_EQ(belt, 1);
    EXPECT_EQ(editor::PressBeltCell(belts, belt, {3, 2}), 0);
    EXPECT_EQ(editor::PressBeltCell(belts, -1, {1, 2}), 0);
    EXPECT_EQ(editor::PressBeltCell(belts, 0, {3, 3}), 0);
    EXPECT_THAT(Cells(belts, 0), testing::ElementsAre(Point{1, 2}, Point{2, 2}, Point{3, 2}, Point{3, 3}));
    // The middle of a belt is no place to go on from.
    EXPECT_THROW(editor::PressBeltCell(belts, -1, {2, 2}), std::invalid_argument);
    EXPECT_THROW(editor::PressBeltCell(belts, 1, {2, 2}), std::invalid_argument);
    EXPECT_EQ(belts.size(), 2);
}

// A belt read from a level keeps where its ends lead. Grown at an end, it leads on into the new cell; one that ran
// round in a loop is open from then on.
TEST(LevelEditorPalette, ExtendsABeltReadFromALevelIntoTheNewCell) {
    const auto built = [](const Belts& belts) {
        ConveyorBelt belt = editor::LevelEditorLevelData::GetConveyorBelts(belts).at(0);
        belt.BuildFlow();
        return belt.flowTiles;
    };
    // Round a square, from its bottom left.
    const std::vector<FlowTile> loop = {{.x = 0, .y = 1, .inX = 0, .inY = 2},
                                        {.x = 1, .y = 1},
                                        {.x = 1, .y = 2},
                                        {.x = 0, .y = 2, .outX = 0, .outY = 1}};

    Belts grownAtTheEnd = OneBelt(loop);
    editor::PressBeltCell(grownAtTheEnd, 0, {0, 3});
    const std::vector<FlowTile> end = built(grownAtTheEnd);
    ASSERT_EQ(end.size(), 5);
    EXPECT_EQ((Point{end[3].outX, end[3].outY}), (Point{0, 3}));
    EXPECT_EQ((Point{end[4].inX, end[4].inY}), (Point{0, 2}));
    EXPECT_NE((Point{end[0].inX, end[0].inY}), (Point{0, 2}));

    Belts grownAtTheStart = OneBelt(loop);
    editor::PressBeltCell(grownAtTheStart, 0, {0, 0});
    const std::vector<FlowTile> start = built(grownAtTheStart);
    ASSERT_EQ(start.size(), 5);
    EXPECT_EQ((Point{start[0].outX, start[0].outY}), (Point{0, 1}));
    EXPECT_EQ((Point{start[1].inX, start[1].inY}), (Point{0, 0}));
    EXPECT_NE((Point{start[4].outX, start[4].outY}), (Point{0, 1}));

    // An open belt keeps the side that it is fed from while it grows at the other end.
    Belts open = OneBelt({{.x = 2, .y = 0, .inX = 3, .inY = 0}, {.x = 2, .y = 1}});
    editor::PressBeltCell(open, 0, {2, 2});
    const std::vector<FlowTile> fed = built(open);
    ASSERT_EQ(fed.size(), 3);
    EXPECT_EQ((Point{fed[0].inX, fed[0].inY}), (Point{3, 0}));
}

}  // namespace
}  // namespace quillby::test
