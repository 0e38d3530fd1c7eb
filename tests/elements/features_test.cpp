/*
 * Checks board features that act at the start, after a hit or once a move is made: elevators,
 * flipboards, line blockers, water, reveal pictures and detectors. Where a feature waits for a
 * move, the board comes from WithIdleMoves and SpendMove uses up one line cleaner of its last
 * column, so the cleaners drawn there limit the moves a test can make. Results are read from the
 * drawn board, layer maps, reports and objective progress. Drawings list the top row first, with y
 * = 0 at the bottom.
 */
#include "tests/elements/element_test.h"

namespace quillby::test {
namespace {

const TileLegend TILES = {
    {'e', TileType::ElevatingBalloon}, {'F', WithHp(TileType::CaseFile, 3)}, {'k', TileType::Brick},
    {'L', TileType::LineBlocker},      {'l', TileType::LineBlockerLine},     {'s', TileType::WaterSource},
    {'d', TileType::WaterDrain},       {'u', TileType::DetectableSuitcase}};
// These letters are looked up apart from those of the tiles: F is a case file in a board drawing
// but a flipboard with dust in a layer drawing. Letters such as d and m work in layer drawings
// without being listed here.
const LayerLegend LAYERS = {{'S', {LayerType::ElevatorSpawner}},
                            {'T', {LayerType::ElevatorTargetThunder}},
                            {'f', {LayerType::Flipboard}},
                            {'M', {LayerType::FlipboardMirror}},
                            {'F', {LayerType::Flipboard, LayerType::Dust}},
                            {'D', {LayerType::Detector}},
                            {'p', {LayerType::Reveal2x1, LayerType::Dust}},
                            {'w', {LayerType::ThreadWallVtLeft}}};

// Several features act only once the player has made a move: the boards keep line cleaners in their last column for
// that.
void SpendMove(TestGame& game) {
    const int x = game.Grid().Width() - 1;
    // The search goes down from the top and ends only at a tile, so the column must still hold
    // one. Taking the topmost cleaner first matters, because its ray is blocked only downwards.
    int y = game.Grid().Height() - 1;
    while (!game.TileAt({x, y})) --y;
    game.Tap({x, y});
}

TestLevel WithIdleMoves(std::string_view rows) {
    TestLevel level = Still(rows, TILES);
    // Blocking the ray at distance 1 below keeps the next cleaner in the column for a later move.
    // The whole configuration is replaced, so the direction has to be given again.
    level.EditTile(TileType::BoosterLineCleanerVertical).components.front().config = {
        {"horizontal", "false"}, {"block", "Down"}, {"blockRange", "1"}};
    return level;
}

// Five hits would carry the balloon to y = 5, but it ends at y = 4, and the four tiles that it
// passed have each moved down one cell. Hammer hits do not count as moves, so it stays put until
// SpendMove.
TEST(Elevators, RiseOneCellForEachHitButAtMostFour) {
    TestGame game(WithIdleMoves("O#./P#./B#./G#./R#./O#./e#|"));
    for (int i = 0; i < 5; ++i) game.Hammer({0, 0});
    EXPECT_EQ(game.TileAt({0, 0})->Type(), TileType::ElevatingBalloon) << "No move has been made yet";
    SpendMove(game);
    EXPECT_EQ(game.Board(), "O#./P#./e#./B#./G#./R#./O#.");
}

// Through empty cells a balloon floats up without any hit and is collected at the top, while a
// brick holds it back. In the third case the one hit is spent on destroying the brick, and B drops
// into its place. With two hits the lower of two balloons pushes on, and R ends up below both.
TEST(Elevators, FloatJumpAndKnock) {
    const struct {
        const char* board;
        int hits;
        const char* result;
        int collected;
    } cases[] = {
        {".#./.#./e#|", 0, ".#./.#./.#.", 1},
        {"k#./.#./e#|", 0, "k#./e#./.#.", 0},
        {"B#./k#./e#|", 1, ".#./B#./e#.", 0},
        {"B#./R#./e#./e#|", 2, "B#./e#./e#./R#.", 0},
        // Too weak to jump: it knocks the one above, which rises in the next pass.
        {"B#./R#./e#./e#|", 1, "B#./e#./R#./e#.", 0},
    };
    for (const auto& [board, hits, result, collected] : cases) {
        TestGame game(WithIdleMoves(board).Goal(ObjectiveType::ElevatingBalloon, 9));
        for (int i = 0; i < hits; ++i) game.Hammer({0, 0});
        SpendMove(game);
        EXPECT_EQ(game.Board(), result) << board;
        EXPECT_EQ(game.Progress(ObjectiveType::ElevatingBalloon), collected) << board;
    }
}

// At the definition's own rate the spawner at {0, 0} does nothing for two moves; in the third its
// balloon takes the place of R.
TEST(Elevators, SpawnAtTheSpawnersRate) {
    TestGame game(WithIdleMoves("F#|/G#|/R#|").Layers(".../.../S..", LAYERS));
    SpendMove(game);
    SpendMove(game);
    EXPECT_EQ(game.Board(), "F#./G#./R#|");
    SpendMove(game);
    EXPECT_EQ(game.Board(), "F#./G#./e#.");
}

TEST(Elevators, ASpawnerSetsOffTheBoosterThatItKnocksOutOfABox) {
    TestLevel level =
        Still("F#|/G#./b#.", {{'F', WithHp(TileType::CaseFile, 3)},
                              {'b', Framed(TileType::CascadingBox, TileType::BoosterLineCleanerHorizontal)}});
    // This board has a single cleaner to spend. Rate 1 brings the balloon in that one move, where
    // the unchanged rate needs three.
    Configure(level.Layers(".../.../S..", LAYERS).EditLayer(LayerType::ElevatorSpawner), "spawnrate", "1");
    TestGame game(level);
    SpendMove(game);
    game.Start();
    EXPECT_EQ(game.reports.Count("BoosterChain"), 1);
}

// The balloon rises in column 0, yet the strike falls in column 1, where two case files lie below
// the cloud. Both lose one hit point, 3 to 2, so the strike reaches down the whole column.
TEST(Elevators, SetOffTheCloudWithMostBelowIt) {
    TestGame game(WithIdleMoves("..#./.F#./eF#|").Layers("TT../..../....", LAYERS).Goal(ObjectiveType::CaseFile, 2));
    SpendMove(game);
    EXPECT_EQ(game.reports.Count("StartThunderStrike"), 1);
    EXPECT_EQ(game.TileAt({1, 0})->HitPoints(), 2);
    EXPECT_EQ(game.TileAt({1, 1})->HitPoints(), 2);
}

TEST(Elevators, ForgetTheSpawnersAndCloudsOfAnEarlierBoard) {
    TestLevel level = WithIdleMoves("..#|/.k#|/ek#|").Layers("TT../..../S...", LAYERS).Goal(ObjectiveType::Brick, 3);
    // Refilling is turned off for this second board separately. Its balloon rises in the other
    // column, and a case file stands at {0, 0}, where the first board had its spawner.
    level.NextBoard("..#|/k.#|/Fe#|").NoRefill().Layers("TT../..../....", LAYERS);
    TestGame game(level);
    SpendMove(game);
    ASSERT_EQ(game.logic.CurrentGrid(), 2);
    // One move plays through both boards: the first strike destroys two bricks and the second one
    // more, which makes three.
    EXPECT_EQ(game.reports.Count("StartThunderStrike"), 2);
    EXPECT_EQ(game.Progress(ObjectiveType::Brick), 3);
}

TEST(Flipboards, ExchangeTilesAndLayersWithTheirMirrorOnceAMove) {
    TestLevel level = WithIdleMoves(".....#|/RG#.B#|").Layers("......./Ff..M..", LAYERS);
    OverrideAt(level, {0, 0}, ComponentType::Flipboard, {{"isOrigin", "true"}});
    OverrideAt(level, {4, 0}, ComponentType::Flipboard, {{"flipX", "true"}});
    TestGame game(level);
    // Only x = 4 was drawn as a mirror, but it has grown to the two cells of the flipboard, x = 3
    // and 4.
    EXPECT_EQ(game.LayerMap(LayerType::FlipboardMirror), "......./...xx..");
    game.Start();
    EXPECT_EQ(game.Board(), ".....#|/RG#.B#|");

    SpendMove(game);
    // With flipX the order is reversed: x = 0 trades with x = 4 and x = 1 with x = 3, so RG
    // arrives as GR. The dust travels with its cell from x = 0 to x = 4, and the next move brings
    // the tiles back.
    EXPECT_EQ(game.Board(), ".....#./B.#GR#|");
    EXPECT_EQ(game.LayerMap(LayerType::Dust), "......./....x..");
    EXPECT_EQ(game.reports.Count("LayerMoved"), 1);
    SpendMove(game);
    EXPECT_EQ(game.Board(), ".....#./RG#.B#.");
}

TEST(Flipboards, AreLinkedAndTurnedInTheEditor) {
    TestLevel level = Still("..../....");
    TestGame game(level);
    const auto place = [&](LayerType type, int x) {
        rules::LayerInstance* layer = game.Control().CreateLayer(game.Grid().Get(x, 0), type);
        layer->EditorInit(game.Grid());
        return layer;
    };
    std::vector<Override> overrides;
    // A setting that is absent reads as empty text, which lets the checks below join values
    // without testing for null.
    const auto setting = [&](int x, const char* name) {
        const std::string* value = Override::GetValue(overrides, {x, 0}, ComponentType::Flipboard, name);
        return value ? *value : "";
    };
    place(LayerType::Flipboard, 0)->EditorUpdate(game.Grid(), overrides);
    place(LayerType::Flipboard, 1)->EditorUpdate(game.Grid(), overrides);
    rules::LayerInstance* mirror = place(LayerType::FlipboardMirror, 3);
    // Each click moves the same mirror one step on, so the order matters; the fourth brings it
    // back to no flips.
    for (const char* flips : {"False True", "True True", "True False", "False False"}) {
        mirror->EditorInput(game.Grid(), EditorInputType::Click);
        mirror->EditorUpdate(game.Grid(), overrides);
        EXPECT_EQ(setting(3, "flipX") + " " + setting(3, "flipY"), flips);
    }
    // The joined text equals "true" only if one of the two cells is the origin and the other has
    // nothing set.
    EXPECT_EQ(setting(0, "isOrigin") + setting(1, "isOrigin"), "true");
    EXPECT_EQ(setting(1, "origin"), setting(0, "origin"));
    EXPECT_EQ(setting(3, "origin"), setting(0, "origin"));
}

// R is overgrown as soon as the game is built, while the brick holds the line back. Once the brick
// is gone the line takes x = 2 and 3 and stops at the case file, which loses one hit point.
// Hitting the blocker itself removes the whole line.
TEST(LineBlockers, GrowWhenTheWayClearsAndVanishWithTheirBlocker) {
    TestGame game(Still("....../LRkGF.", TILES));
    EXPECT_EQ(game.Board(), "....../LlkGF.");
    game.Hammer({2, 0});
    EXPECT_EQ(game.Board(), "....../LlllF.");
    EXPECT_EQ(game.TileAt({4, 0})->HitPoints(), 2);
    game.Hammer({0, 0});
    EXPECT_EQ(game.Board(), "....../....F.");
}

// Both lines want {1, 1}, and the lower number wins it. When that blocker is destroyed, the other
// line runs on to the right edge.
TEST(LineBlockers, ShareTheBoardByPriority) {
    TestLevel level = Still(".L./L../...", TILES);
    OverrideAt(level, {1, 2}, ComponentType::LineBlocker, {{"direction", "down"}, {"priority", "1"}});
    OverrideAt(level, {0, 1}, ComponentType::LineBlocker, {{"priority", "2"}});
    TestGame game(level);
    EXPECT_EQ(game.Board(), ".L./Ll./.l.");
    game.Hammer({1, 2});
    EXPECT_EQ(game.Board(), ".../Lll/...");
}

// A cell's setting without a value leaves the definition's own, even after an earlier one with a value.
TEST(LineBlockers, KeepTheirOwnSettingWhereTheLastOverrideHasNoValue) {
    const auto boardWith = [](const Settings& settings) {
        TestLevel level = Still(".L./L../...", TILES);
        // Both blockers follow this direction unless their cell says otherwise. An empty value has
        // to leave it in force rather than be read as a direction.
        Configure(level.EditTile(TileType::LineBlocker), "direction", "down");
        OverrideAt(level, {1, 2}, ComponentType::LineBlocker, settings);
        OverrideAt(level, {0, 1}, ComponentType::LineBlocker, {{"priority", "2"}});
        return TestGame(level).Board();
    };
    EXPECT_EQ(boardWith({{"direction", "down"}, {"priority", "1"}, {"direction", ""}}), boardWith({{"priority", "1"}}));
}

// A cell's settings are its own: the other blockers keep the definition's, whichever is made first.
TEST(LineBlockers, TakeACellsSettingsOnlyOnThatCell) {
    const auto boardWith = [](Point cell, const char* direction) {
        TestLevel level = Still("L../.../L..", TILES);
        OverrideAt(level, cell, ComponentType::LineBlocker, {{"direction", direction}});
        return TestGame(level).Board();
    };
    // The override sits on each of the two blockers in turn. The one without it keeps growing to
    // the right.
    EXPECT_EQ(boardWith({0, 0}, "up"), "Lll/l../L..");
    EXPECT_EQ(boardWith({0, 2}, "down"), "L../l../Lll");
}

// Water fills the cells left of the mud at {2, 0}; with the mud gone it runs through to the drain
// and up to {3, 1}. Starting again must not count the drain a second time, so progress stays at 1
// although the goal is 2.
TEST(Water, FloodsWhatItCanReachAndCountsEachDrainOnce) {
    TestGame game(Still("s.#./...d", TILES).Layers("..../..m.").Goal(ObjectiveType::Water, 2));
    game.Start();
    EXPECT_EQ(game.LayerMap(LayerType::Water), "xx../xx..");
    game.Hammer({2, 0});
    EXPECT_EQ(game.LayerMap(LayerType::Water), "xx.x/xxxx");
    game.Start();
    EXPECT_EQ(game.Progress(ObjectiveType::Water), 1);
}

// In the first case {0, 1} is still mud, so {1, 1} is reached by way of {1, 0} at distance 2. In
// the second both cells beside the corner are open, and {1, 1} is a single step away.
TEST(Water, GoesRoundACornerOnlyWhereItCouldGoBothWays) {
    const struct {
        const char* mud;
        Point dug;
        const char* before;
        const char* after;
        std::vector<std::string> distances;
    } cases[] = {
        {"m./.m", {1, 0}, "../x.", ".x/xx", {"1", "2"}},
        {".m/..", {1, 1}, "x./xx", "xx/xx", {"1"}},
    };
    for (const auto& [mud, dug, before, after, distances] : cases) {
        TestGame game(Still("../s.", TILES).Layers(mud));
        game.Start();
        EXPECT_EQ(game.LayerMap(LayerType::Water), before) << mud;
        game.Hammer(dug);
        EXPECT_EQ(game.LayerMap(LayerType::Water), after) << mud;
        EXPECT_EQ(Arguments(game, "WaterSpread", 2), distances) << mud;
    }
}

TEST(RevealPictures, AreCollectedWithTheLastLayerOverThemUnlessWalledIn) {
    for (const auto& [layers, collected] : {std::pair("..../pd..", 1), std::pair("..../pdw.", 0)}) {
        TestGame game(Still("..../RG..").Layers(layers, LAYERS).Goal(ObjectiveType::Reveal, 2));
        for (const int x : {0, 1}) {
            // Checked before each removal, so the second pass proves that clearing one of the
            // picture's two cells is not enough. With the wall at x = 2, clearing both is not
            // enough either.
            EXPECT_EQ(game.Progress(ObjectiveType::Reveal), 0);
            game.Control().DestroyLayer(game.Grid().Get(x, 0)->GetLayer(LayerType::Dust), true);
        }
        EXPECT_EQ(game.Progress(ObjectiveType::Reveal), collected);
    }
}

// The detector at {1, 2} rests on another and gets no edge. Those at {0, 1} and {2, 2} get a
// bottom edge, and {1, 1} a right one as well, where the outline steps up.
TEST(Detectors, OutlineTheirUndersideAndItsSteps) {
    TestGame game(Still(".../.../...").Layers(".DD/DD./...", LAYERS));
    EXPECT_THAT(Arguments(game, "GridObjectEdgesUpdated", 1), ElementsAre("----", "---B", "---B", "-R-B"));
}

TEST(Detectors, TurnASuitcaseIntoAPlaneAndOpenABoxThatHidesOne) {
    TileLegend tiles = TILES;
    tiles.emplace('b', Framed(TileType::CascadingBox, TileType::DetectableSuitcase, 2));
    TestGame game(Still("ub../RG.k", tiles).Layers("DD../....", LAYERS).Goal(ObjectiveType::DetectableSuitcase, 9));
    // Removing G lets the box drop below the detectors, where it has one of its two hit points
    // left. Removing R does the same for the suitcase, which leaves as a plane and counts towards
    // the goal.
    game.Hammer({1, 0});
    EXPECT_EQ(game.TileAt({1, 0})->HitPoints(), 1);
    game.Hammer({0, 0});
    EXPECT_EQ(game.Progress(ObjectiveType::DetectableSuitcase), 1);
    EXPECT_EQ(game.TileAt({0, 0}), nullptr);
    EXPECT_GT(game.reports.Count("PlaneStep"), 0);
}

TEST(ReplacedTiles, StopActing) {
    GroupedTileType consumer(TileType::BlockConsumer);
    consumer.consumes = {{.type = ObjectiveType::Red, .target = 1}};
    TileLegend tiles = TILES;
    tiles.emplace('c', consumer);
    TestGame game(Still("L.../scRd", tiles).Layers("..../...m").Goal(ObjectiveType::Water, 1));
    // The blocker, the consumer and the drain are replaced before any hit. Destroying the red
    // would otherwise feed the consumer, and clearing the mud would let water reach the drain.
    // Only the source is left at the end, with no line from the blocker.
    for (const Point cell : {Point{0, 1}, Point{1, 0}, Point{3, 0}}) game.Control().ReplaceTile(game.TileAt(cell));
    game.Hammer({2, 0});
    EXPECT_EQ(game.reports.Count("TileConsumed"), 0);
    game.Hammer({3, 0});
    EXPECT_EQ(game.Progress(ObjectiveType::Water), 0);
    EXPECT_EQ(game.Board(), "..../s...");
}

}  // namespace
}  // namespace quillby::test
