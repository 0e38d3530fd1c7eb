/*
 * Reads a running game's board back into the level editor's layout, and keeps the per-cell
 * component settings in step with what the board holds. A small text level becomes a live game,
 * the test alters cells of its grid, and GetLayout then copies tiles, layers and spawners out cell
 * by cell. The ComponentOverrides tests work on a list of settings that the caller owns; its
 * cleanup and update functions edit that list in place and return whether it changed. Cells count
 * y from 0 at the bottom, while the level strings are written from the top row down.
 */
#include <gmock/gmock.h>

#include "shared/board/cell.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "tests/support/rules/test_game.h"
#include "tests/support/rules/test_level.h"
#include "tools/editor/component_overrides.h"
#include "tools/editor/level_editor_level_data.h"

namespace quillby::test {
namespace {

TestLevel TwoRows() {
    // The net's mark stands in the lower string row, so the net lies on cell (1, 0), which is
    // where the tests fetch it.
    TestLevel level = TestLevel("RG/BB").Layers("../.n", {{'n', {LayerType::Net3HP}}}).NoRefill();
    level.EditTile(TileType::MatchableRed).canChangeGroup = true;
    return level;
}

using editor::ComponentOverrides;
using editor::LevelEditorLevelData;

// A live board of two rows: "RG" above "BB", the right one under a net of three hit points. Red may change colour.
class BoardCapture : public testing::Test {
protected:
    BoardCapture() : m_level(TwoRows()), m_game(m_level.Snapshot()) {}

    rules::Grid& Board() { return m_game.GridControl().Grid(); }

    // Without an argument the variant is an empty std::function, which throws when called, so the
    // mapping of hit points has to manage without it.
    LevelEditorLevelData Editor(std::function<std::optional<LayerType>(LayerType, int)> variant = {}) {
        return LevelEditorLevelData(
            {.configuration = m_level.Snapshot().staticConfiguration, .hitPointVariant = std::move(variant)}, {});
    }

    // Declared before the game because members are initialised in declaration order and the game
    // is built from this level's snapshot.
    TestLevel m_level;
    rules::Gamelogic m_game;
};

// A cell's place in the layout is x + y * width with the bottom row first. On this board, two
// wide, (1, 0) is index 1 and (0, 1) is index 2, so the worn net is expected at 1 and the
// recoloured red tile at 2. Index 0 is the blue tile under the red one.
TEST_F(BoardCapture, ReadsEachCellAtTheBoardsOwnIndex) {
    Board().Get(0, 1)->Tile()->SetGroup(MatchGroup::Blue);
    Board().Get(1, 0)->Layers().back()->SetHitPoints(2);
    const auto variant = [](LayerType type, int hp) -> std::optional<LayerType> {
        if (type == LayerType::Net3HP && hp == 2) return LayerType::Net2HP;
        return std::nullopt;
    };
    // Two points occur twice. All five entries must arrive in the layout, so repeats are kept and
    // not merged.
    const std::vector<Point> spawners = {{0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 0}};
    const LevelEditorLevelData::GridLayout layout = Editor(variant).GetLayout(Board(), nullptr, spawners);

    ASSERT_EQ(layout.tiles->size(), 4);
    EXPECT_EQ((*layout.tiles)[0].tiles[0].type, TileType::MatchableBlue);
    EXPECT_EQ((*layout.tiles)[2].tiles[0].type, TileType::MatchableRed);
    // The type stays MatchableRed after the colour change; the new colour is held in the group
    // alone.
    EXPECT_EQ((*layout.tiles)[2].tiles[0].group, MatchGroup::Blue);
    EXPECT_EQ((*layout.layers)[1], (std::vector{LayerType::Net2HP}));
    EXPECT_TRUE((*layout.layers)[3].empty());
    EXPECT_EQ(layout.spawners->size(), 5);
    // The null second argument leaves the layout without component settings.
    EXPECT_FALSE(layout.componentOverrides);
}

// A balloon clears lines both ways when it bursts; the captured cell says so, so that its arrows show in the editor.
TEST(BoardCaptureOfBlockers, KeepsTheDirectionThatABlockerClearsIn) {
    // The balloon is the right-hand tile of the upper row, (1, 1), so its index is 1 + 1 * 2 = 3.
    // The red tile beside it, at index 2, shows that an ordinary tile gets no direction.
    const TestLevel level = TestLevel("Rb/GB", {{'b', TileType::InflatingBalloon}}).NoRefill();
    rules::Gamelogic game(level.Snapshot());
    const LevelEditorLevelData editor({.configuration = level.Snapshot().staticConfiguration}, {});
    const LevelEditorLevelData::GridLayout layout = editor.GetLayout(game.GridControl().Grid(), nullptr, {});
    EXPECT_EQ((*layout.tiles)[3].tiles[0].type, TileType::InflatingBalloon);
    EXPECT_EQ((*layout.tiles)[3].tiles[0].effectDirection, EffectDirection::Both);
    EXPECT_EQ((*layout.tiles)[2].tiles[0].effectDirection, EffectDirection::None);
}

// The callback fails the test if it is called at all: a Net3HP with three hit points already
// matches its type. With five hit points and no callback, the layer's own type is the fallback.
TEST_F(BoardCapture, KeepsALayerAtItsOwnHitPointsWithoutLookingForAVariant) {
    const auto variant = [](LayerType, int) -> std::optional<LayerType> {
        ADD_FAILURE() << "looked for a variant";
        return std::nullopt;
    };
    EXPECT_EQ(Editor(variant).MapLayerHitPointsToType(*Board().Get(1, 0)->Layers().back()), LayerType::Net3HP);
    Board().Get(1, 0)->Layers().back()->SetHitPoints(5);
    EXPECT_EQ(Editor().MapLayerHitPointsToType(*Board().Get(1, 0)->Layers().back()), LayerType::Net3HP);
}

TEST_F(BoardCapture, DropsSettingsOfComponentsThatACellNoLongerHolds) {
    std::vector<Override> overrides = {{.x = 1, .y = 0, .fields = {{ComponentType::Consumer, "hp", "2"}}}};
    // Nothing is stored for (0, 0), so there is no change to report. At (1, 0) the only setting
    // belongs to a component that the cell lacks, and the whole entry goes, not just its field.
    EXPECT_FALSE(ComponentOverrides::CleanupOverrides(0, 0, Board(), overrides));
    EXPECT_TRUE(ComponentOverrides::CleanupOverrides(1, 0, Board(), overrides));
    EXPECT_TRUE(overrides.empty());
}

// A mirror turns a quarter at each click, and the level keeps its turn as a setting of its cell.
TEST(ComponentOverrides, KeepTheLevelInStepWithTheBoard) {
    TestGame game(TestLevel("..../....").NoRefill());
    // Layers are added to a board that is already running, so each one is given its editor setup
    // by hand, with the grid it now lies on.
    const auto place = [&](LayerType type, int x) {
        rules::LayerInstance* layer = game.Control().CreateLayer(game.Grid().Get(x, 0), type);
        layer->EditorInit(game.Grid());
    };
    place(LayerType::Flipboard, 0);
    place(LayerType::FlipboardMirror, 3);
    std::vector<Override> overrides;
    rules::Cell& mirror = *game.Grid().Get(3, 0);

    // The click turns the mirror only when the chosen layer type is that of the mirror itself;
    // choosing Flipboard over the same cell does nothing.
    EXPECT_FALSE(ComponentOverrides::ApplyInputAction(game.Grid(), mirror, TileType::None, LayerType::Flipboard));
    EXPECT_TRUE(ComponentOverrides::ApplyInputAction(game.Grid(), mirror, TileType::None, LayerType::FlipboardMirror));
    EXPECT_TRUE(ComponentOverrides::UpdateComponentOverrides(3, 0, game.Grid(), overrides));
    // An absent field reads as empty text, so a missing flip shows up as a mismatch in the
    // comparison and not as a read past the end.
    const auto flip = [&](const char* name) {
        const std::vector<OverrideField> fields =
            ComponentOverrides::FilterOverrides(&overrides, {3, 0}, ComponentType::Flipboard);
        const auto field = std::ranges::find(fields, std::string_view(name), &OverrideField::name);
        return field != fields.end() ? field->value : "";
    };
    EXPECT_EQ(flip("flipX") + " " + flip("flipY"), "False True");
    // A second pass over an unchanged board reports no change, so the result can be used to tell
    // whether anything has to be stored.
    EXPECT_FALSE(ComponentOverrides::UpdateComponentOverrides(3, 0, game.Grid(), overrides));

    // With the layer gone the next update removes the cell's entry, and the lookup by cell alone
    // then returns null.
    game.Control().DestroyLayer(game.Grid().Get(3, 0)->Layers().back(), false);
    EXPECT_TRUE(ComponentOverrides::UpdateComponentOverrides(3, 0, game.Grid(), overrides));
    EXPECT_FALSE(ComponentOverrides::FilterOverrides(&overrides, {3, 0}));
}

// Fields are merged by name within a cell. Over a stored hp of 2, a reported hp of 2 changes
// nothing, an hp of 3 replaces the value, and an order of 1 is appended behind hp, which stays
// although it was not reported.
TEST(ComponentOverrides, MergesWhatTheBoardReports) {
    const OverrideField hp{ComponentType::Consumer, "hp", "2"};
    const OverrideField order{ComponentType::Consumer, "order", "1"};
    const struct {
        std::vector<Override> reported;
        bool changes;
        std::vector<OverrideField> fields;
    } cases[] = {
        {{{.x = 1, .y = 0, .fields = {hp}}}, false, {hp}},
        {{{.x = 1, .y = 0, .fields = {{ComponentType::Consumer, "hp", "3"}}}},
         true,
         {{ComponentType::Consumer, "hp", "3"}}},
        {{{.x = 1, .y = 0, .fields = {order}}}, true, {hp, order}},
    };
    for (const auto& [reported, changes, fields] : cases) {
        std::vector<Override> overrides = {{.x = 1, .y = 0, .fields = {hp}}};
        EXPECT_EQ(ComponentOverrides::UpdateOverrides(overrides, reported), changes);
        ASSERT_EQ(overrides.size(), 1);
        // Compared as JSON text, so the order of the fields counts as well as their values.
        EXPECT_EQ(ToJson(overrides[0].fields), ToJson(fields));
    }
    // A cell that has no entry yet gets one, and that counts as a change.
    std::vector<Override> overrides;
    EXPECT_TRUE(
        ComponentOverrides::UpdateOverrides(overrides, std::vector<Override>{{.x = 2, .y = 3, .fields = {hp}}}));
    ASSERT_NE(ComponentOverrides::FilterOverrides(&overrides, {2, 3}), nullptr);
    EXPECT_EQ(ComponentOverrides::FilterOverrides(&overrides, {2, 3}, ComponentType::Consumer).size(), 1);
    // Filtering by a component that the cell has no settings for gives an empty list, not an
    // error.
    EXPECT_TRUE(ComponentOverrides::FilterOverrides(&overrides, {2, 3}, ComponentType::FramedTile).empty());
}

}  // namespace
}  // namespace quillby::test
