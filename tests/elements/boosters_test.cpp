/*
 * Plays a move or two on small boards drawn as text and compares what the boosters did with an
 * expected drawing, count or report. Drawings give the top row first, while points count y from 0
 * at the bottom, so {0, 0} is the first character of the last row. Settings are changed on the
 * level before a TestGame is built from it; Tap, Swap or Hammer then plays, and reports, layers,
 * hit points and objective progress are read afterwards.
 */
#include "shared/board/boosters/plane_control.h"
#include "tests/elements/element_test.h"

namespace quillby::test {
namespace {

// 'S' stops boosters, 'f' and 'F' are plain blocks.
const TileLegend BLOCKS = {
    {'S', WithHp(TileType::Safe, 5)}, {'f', TileType::CaseFile}, {'F', WithHp(TileType::CaseFile, 3)}};

TEST(Boosters, HitTheAreaThatTheirPreviewShows) {
    // A blocker is hit itself but shields what lies behind it: in .-.S. the ray from x = 1 takes x
    // = 3 and leaves x = 4. With legacy set, the lone bomb's square of five by five loses its four
    // corners.
    const struct {
        const char* board;
        Point from;
        Point to;
        const char* hits;
        bool legacy = false;
    } cases[] = {
        {"...../.-.../.....", {1, 1}, {1, 1}, "...../xxxxx/....."},
        {"...../.|.../.....", {1, 1}, {1, 1}, ".x.../.x.../.x..."},
        {"...../.-.S./.....", {1, 1}, {1, 1}, "...../xxxx./....."},
        {"...../.-R../.....", {1, 1}, {2, 1}, "...../xxxxx/....."},
        {"....../....../..*.../....../......", {2, 2}, {2, 2}, "xxxxx./xxxxx./xxxxx./xxxxx./xxxxx."},
        {"....../....../..*.../....../......", {2, 2}, {2, 2}, ".xxx../xxxxx./xxxxx./xxxxx./.xxx..", true},
        {"...../...../..*S./...../.....", {2, 2}, {2, 2}, "xxxxx/xxxx./xxxx./xxxx./xxxxx"},
        {"...../..S../..*S./...../.....", {2, 2}, {2, 2}, "x..../xxx../xxxx./xxxx./xxxxx"},
        {"...../.--../.....", {1, 1}, {2, 1}, "..x../xxxxx/..x.."},
        {"...../...../.*-../...../.....", {1, 2}, {2, 2}, ".xxx./xxxxx/xxxxx/xxxxx/.xxx."},
        {"......../..**..../........", {2, 1}, {3, 1}, "xxxxxxx./xxxxxxx./xxxxxxx."},
        {"RGB/@@.", {0, 0}, {1, 0}, "xxx/x.x"},
        // Two bombs reach three cells each way, and blockers shadow the corners behind them.
        {"......../......../....S.../..**..../.S....../......../........",
         {2, 3},
         {3, 3},
         "xxxx..x./xxxxx.../xxxxxx../xxxxxxx./xxxxxxx./.xxxxxx./xxxxxxx."},
    };
    for (const auto& [board, from, to, hits, legacy] : cases) {
        TestLevel level = Still(board, BLOCKS);
        level.legacy = legacy;
        TestGame game(level);
        // Read before the move, while the tile is still there. With a lightning at from, only the
        // real hits are compared, not the preview; two swapped lightnings leave their own cell {1,
        // 0} out of the hit map.
        const bool hitsItself = game.TileAt(from)->Type() != TileType::BoosterLightning;
        const int hash = game.logic.GetCurrentStateHash();
        const std::string preview =
            CellMap(game, game.logic.GetBoosterAffectedCells(game.TileAt(from)->Id(), to.x, to.y));
        // Asking for a preview must not change the state, or the move below would start from
        // another game than the one previewed.
        EXPECT_EQ(game.logic.GetCurrentStateHash(), hash) << board;
        if (hitsItself) EXPECT_EQ(preview, hits) << board;

        from == to ? game.Tap(from) : game.Swap(from, to);
        EXPECT_EQ(HitMap(game), hits) << board;
    }
}

// The two delays differ, 4 and 1, so that the number of steps tells which setting was read: 4 + 3
// = 7 or 1 + 3 = 4. Immediate is expected to take as many steps as Full.
TEST(Boosters, WaitForTheDelayOfTheTimingVariant) {
    const struct {
        BoosterTimingVariant variant;
        int steps;
    } cases[] = {{BoosterTimingVariant::Full, 4 + 3},
                 {BoosterTimingVariant::HalfDuration, 1 + 3},
                 {BoosterTimingVariant::Immediate, 4 + 3}};
    for (const auto& [variant, steps] : cases) {
        TestLevel level = Still("../*.");
        level.core.boosterTimingVariant = variant;
        level.EditTile(TileType::BoosterBomb).components.front().config = {{"activationDelay", "4"},
                                                                           {"activationDelayHalfDuration", "1"}};
        TestGame game(level);
        game.Tap({0, 0});
        EXPECT_EQ(game.reports.Count("BoosterStep"), steps) << NameOf(variant);
    }
}

// The tapped line cleaner runs along the bottom row into the vertical one at x = 2, which clears
// the case file above it. Both belong to the first chain, so three boosters make only two chain
// reports, the second being the lightning's.
TEST(Boosters, SetEachOtherOffInOneChainButALightningWaitsForTheCascade) {
    TestGame game(Still("..f./-.|@", BLOCKS));
    game.Tap({0, 0});
    EXPECT_THAT(game.reports.Of("BoosterChain"), ElementsAre("LineCleaner None", "Lightning None"));
    EXPECT_EQ(game.reports.Count("BoosterCharged"), 2);
    EXPECT_EQ(game.Board(), "..../....");
}

// With a value of 2 the bomb goes off twice, which takes the case file from 3 hit points to 1.
// Only the second firing is announced as another activation, and the bomb is gone after it.
TEST(Boosters, FireOnceForEachPointOfValue) {
    TestLevel level = Still("../*F", BLOCKS);
    level.EditTile(TileType::BoosterBomb).objectiveValue = 2;
    TestGame game(level);
    game.Tap({0, 0});
    EXPECT_EQ(game.reports.Count("BoosterWillActivateAgain"), 1);
    EXPECT_EQ(game.TileAt({1, 0})->HitPoints(), 1);
    EXPECT_EQ(game.TileAt({0, 0}), nullptr);
}

// The ray along the upper row crosses two of the four cells that the large tile covers. The bush
// loses a hit point for each, 5 - 2 = 3, and the bookshelf loses one in all, 5 - 1 = 4.
TEST(Boosters, HitALargeTileOncePerCellUnlessItCountsAsOne) {
    for (const auto& [type, hitPointsLeft] : {std::pair(TileType::Bush, 3), std::pair(TileType::Bookshelf, 4)}) {
        TestGame game(Still("-x+/.++", {{'x', WithHp(type, 5)}}));
        game.Tap({0, 1});
        EXPECT_EQ(game.TileAt({1, 1})->HitPoints(), hitPointsLeft) << NameOf(type);
    }
}

TEST(Boosters, CarryCarpetOnFromWhereTheyMeetIt) {
    // The ray picks the carpet up at x = 2 and lays it on x = 3. At x = 4 it clears the dust but
    // lays no carpet.
    TestGame line(Still("...../-....").Layers("...../..c.d"));
    line.Tap({0, 0});
    EXPECT_EQ(line.LayerMap(LayerType::Carpet), "...../..xx.");
    EXPECT_EQ(line.LayerMap(LayerType::Dust), "...../.....");

    // Here the carpet lies under the bomb itself, so the blast spreads it over all six cells that
    // it covers.
    TestGame bomb(Still("..../*...").Layers("..../c..."));
    bomb.Tap({0, 0});
    EXPECT_EQ(bomb.LayerMap(LayerType::Carpet), "xxx./xxx.");

    // Off the axes, a square blast brings a carpet only to the cells behind the one where it met it.
    TestGame diagonal(Still("...../...../..*../...../.....").Layers("...../...c./...../...../....."));
    diagonal.Tap({2, 2});
    EXPECT_EQ(diagonal.LayerMap(LayerType::Carpet), "...xx/...xx/...../...../.....");
}

// The right ray stops short at distance 3, so from x = 2 it still takes x = 3 and x = 4 but not x
// = 5. The left ray runs on to the edge.
TEST(LineCleaner, CanHaveOneRayCutShort) {
    TestLevel level = Still("......./..-....");
    Configure(level.EditTile(TileType::BoosterLineCleanerHorizontal), "block", "Right");
    Configure(level.EditTile(TileType::BoosterLineCleanerHorizontal), "blockRange", "3");
    TestGame game(level);
    game.Tap({2, 0});
    EXPECT_EQ(HitMap(game), "......./xxxxx..");
}

// The swap picks green, whose one tile is far from the case file. The tap picks red, two tiles
// against one green and one blue, and the case file goes too because it stands beside the red at x
// = 4. Board() draws it as F even where the legend wrote f.
TEST(Lightning, StrikesTheSwappedColourOrElseTheCommonest) {
    TestGame swapped(Still("....../@GRBRf", BLOCKS));
    swapped.Swap({0, 0}, {1, 0});
    EXPECT_EQ(swapped.Board(), "....../..RBRF");

    TestGame tapped(Still("....../@GRBRf", BLOCKS));
    tapped.Tap({0, 0});
    EXPECT_EQ(tapped.Board(), "....../.G.B..");
}

// The row holds four reds. A cap of -1 turns all four into the partner and a cap of 3 only three,
// but the cap does not hold for butterflies, which still number four. The board ends empty even
// when the cap leaves a red unturned.
TEST(Lightning, TurnsItsColourIntoItsPartner) {
    const struct {
        char partner;
        const char* cap;
        const char* spawnedType;
        int spawned;
    } cases[] = {{'*', "-1", "BoosterBomb", 4},
                 {'*', "3", "BoosterBomb", 3},
                 {'-', "-1", "BoosterLineCleaner", 4},
                 {'%', "3", "BoosterButterfly", 4}};
    for (const auto& [partner, cap, spawnedType, spawned] : cases) {
        TestLevel level = Still(fmt::format("........../@{}R.R.R..R", partner));
        Configure(level.EditTile(TileType::BoosterLightning), "bombLineCleanerSpawnCap", cap);
        TestGame game(level);
        game.Swap({0, 0}, {1, 0});
        // Matching only the start of the name accepts line cleaners of either direction.
        EXPECT_THAT(Arguments(game, "TileCreated", 2),
                    testing::AllOf(SizeIs(spawned), testing::Each(testing::StartsWith(spawnedType))));
        EXPECT_EQ(game.Board(), "........../..........") << partner;
    }
}

// The reds on both sides of the case file become bombs, and their blasts overlap on it. If each
// bomb counted, its 3 hit points would be used up instead of ending at 1.
TEST(Lightning, ItsBombsHitACellOnceBetweenThem) {
    TestGame game(Still("......../@*...RFR", BLOCKS));
    game.Swap({0, 0}, {1, 0});
    // Once as the neighbour of a struck tile, and once by the two bombs.
    EXPECT_EQ(game.TileAt({6, 0})->HitPoints(), 1);
}

// The tiles all stay. Dust goes from under the reds at x = 3 and x = 5 and remains under the green
// at x = 4.
TEST(Lollipop, HitsOnlyTheLayersUnderItsColour) {
    TestGame game(Still("....../.L#RGR", {{'L', GroupedTileType(TileType::BoosterLollipop, MatchGroup::Red)}})
                      .Layers("....../...ddd"));
    game.Hammer({1, 0});
    EXPECT_THAT(game.reports.Of("BoosterChain"), ElementsAre("Lollipop None"));
    EXPECT_EQ(game.Board(), "....../..#RGR");
    EXPECT_EQ(game.LayerMap(LayerType::Dust), "....../....x.");
}

TEST(Butterfly, BlastsAPlusAndSendsItsPlaneToTheObjective) {
    for (const bool legacy : {false, true}) {
        TestLevel level = Still("....../.%..../...RGf", BLOCKS).Goal(ObjectiveType::CaseFile, 5);
        level.legacy = legacy;
        TestGame game(level);
        game.Tap({1, 1});
        // The plane removes the case file at {5, 0} in both modes, but only in legacy mode does
        // that show up as a booster hit.
        EXPECT_EQ(HitMap(game), legacy ? ".x..../xxx.../.x...x" : ".x..../xxx.../.x....");
        EXPECT_EQ(game.Board(), "....../....../...RG.");
        // Launched, then at 0, a half and the whole of its way.
        EXPECT_EQ(game.reports.Count("PlaneStep"), legacy ? 0 : 4);
    }
}

// The case files at x = 4 to 6 lie beyond the blast at the start, so progress counts planes: three
// for a pair, two for one butterfly that is doubled before the game.
TEST(Butterfly, SendsMorePlanesWhenPairedOrDoubled) {
    TestGame paired(Still("......./%%..fff", BLOCKS).Goal(ObjectiveType::CaseFile, 5));
    paired.Swap({0, 0}, {1, 0});
    EXPECT_EQ(paired.Progress(ObjectiveType::CaseFile), 3);

    TestLevel level = Still("......./%...fff", BLOCKS).Goal(ObjectiveType::CaseFile, 5);
    level.session.preGameBoosters.emplace_back().id = "PreGameBoosterDoublePlane";
    TestGame doubled(level);
    doubled.Tap({0, 0});
    EXPECT_EQ(doubled.Progress(ObjectiveType::CaseFile), 2);
}

TEST(Butterfly, DropsItsPartnerWhereItDoesMostWithoutDisplacingTheTile) {
    // The row at y = 1 offers three case files to a horizontal line cleaner, the row above only
    // one. All three lose hit points yet stay in place, including the one on the landing cell.
    TestGame line(Still("...f../...FFF/%-....", BLOCKS).Goal(ObjectiveType::CaseFile, 9));
    line.Swap({0, 0}, {1, 0});
    EXPECT_NE(line.TileAt({3, 2}), nullptr);
    EXPECT_EQ(line.Progress(ObjectiveType::CaseFile), 0);
    for (int x = 3; x < 6; ++x) EXPECT_LT(line.TileAt({x, 1})->HitPoints(), 3);

    // The case files at x = 7 and x = 11 are four apart. A bomb reaches two cells each way, so one
    // blast gets both only from the empty cell x = 9.
    TestGame bomb(Still("............/%*f....f...f", BLOCKS).Goal(ObjectiveType::CaseFile, 9));
    bomb.Swap({0, 0}, {1, 0});
    EXPECT_EQ(bomb.Board(), "............/............");
}

TEST(Butterfly, APlaneWithNothingToHitIsDropped) {
    TestGame game(Still("../%."));
    game.Tap({0, 0});
    EXPECT_FALSE(game.Control().PlaneControl().PlanesLeft());
}

// The cell of the explosive stays out of the hits, since the tile is gone before the blast. A
// large tile measures the radius from all its cells: the pie covers x = 2 to 3 and y = 1 to 2, so
// radius 1 reaches x = 1 to 4 and y = 0 to 3.
TEST(Explosives, BlowUpAfterTheyAreDestroyed) {
    const struct {
        const char* board;
        Settings settings;
        const char* hits;
    } cases[] = {
        {"...../...../..T../...../.....", {{"radius", "1"}}, "...../.xxx./.x.x./.xxx./....."},
        {"...../...../..T../...../.....", {{"radius", "2"}, {"shape", "Diamond"}}, "..x../.xxx./xx.xx/.xxx./..x.."},
        {"...../...../..TS./...../.....", {{"radius", "2"}}, "xxxxx/xxxx./xx.x./xxxx./xxxxx"},
        {"...../...../..Q+./..++./.....", {{"radius", "1"}}, "...../.xxxx/.x..x/.x..x/.xxxx"},
    };
    for (const auto& [board, settings, hits] : cases) {
        TestLevel level = Still(board, {{'T', TileType::TNT}, {'Q', TileType::Pie}, {'S', WithHp(TileType::Safe, 5)}});
        level.EditTile(TileType::TNT).components.front().config = settings;
        level.EditTile(TileType::Pie).components.front().config = settings;
        TestGame game(level);
        game.Hammer({2, 2});
        EXPECT_EQ(HitMap(game), hits) << board;
        EXPECT_EQ(game.TileAt({2, 2}), nullptr);
    }
}

// The balloon stands at {1, 1}. Range 2 to the right ends at x = 3. None is a direction too, not
// the lack of an effect: it hits the balloon's cell and the one above. The map for Left leaves out
// the balloon's own cell, unlike the other three.
TEST(LineClearingBlockers, FireInTheirDirectionsUpToTheirRange) {
    const struct {
        Settings settings;
        const char* hits;
    } cases[] = {
        {{{"effectDirection", "Right"}, {"effectRange", "2"}}, "....../.xxx../......"},
        {{{"effectDirection", "Left"}}, "....../x...../......"},
        {{{"effectDirection", "None"}}, ".x..../.x..../......"},
        {{{"effectDirection", "Both"}}, ".x..../xxxxxx/.x...."},
    };
    for (const auto& [settings, hits] : cases) {
        TestLevel level = Still("....../.b..../......", {{'b', TileType::InflatingBalloon}});
        level.EditTile(TileType::InflatingBalloon).components.front().config = settings;
        TestGame game(level);
        game.Hammer({1, 1});
        // The direction comes first in each list of settings so that it can label a failure.
        EXPECT_EQ(HitMap(game), hits) << settings.front().value;
    }
}

// The hedgehog fires at the first hit, which it survives, and again at the second, which destroys
// it: the case file goes from 3 to 1.
TEST(LineClearingBlockers, AHedgehogFiresInEachMoveThatHitsIt) {
    TestGame game(Still("../hF", {{'h', WithHp(TileType::Hedgehog, 2)}, {'F', WithHp(TileType::CaseFile, 3)}}));
    game.Hammer({0, 0});
    EXPECT_EQ(game.Board(), "../hF");
    game.Hammer({0, 0});
    EXPECT_EQ(game.Board(), "../.F");
    EXPECT_EQ(game.TileAt({1, 0})->HitPoints(), 1);
}

}  // namespace
}  // namespace quillby::test
