/*
 * Plays short scenes, one for each kind of obstacle, and checks what a hit leaves behind. A board
 * is drawn as text with a legend for its special tiles, the game is driven by hammers, taps and
 * swaps at given cells, and the outcome is read from the board, the layers, the progress of the
 * goals or the reports. Rows are written from the top, while cells are named from the bottom left,
 * so {0, 0} is the first symbol of the last row. The reports cover the latest command only, so
 * their counts do not add up over a scene.
 */
#include "shared/board/elements/component_factory.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/game_stats.h"
#include "tests/elements/element_test.h"

namespace quillby::test {
namespace {

TEST(ComponentFactory, MakesEveryKindWithoutDefaults) {
    rules::ComponentFactory factory({});
    for (const ComponentType type : AllValues<ComponentType>()) {
        if (type == ComponentType::None) {
            EXPECT_THROW(factory.New(type), RulesError);
        } else {
            // The component made for the lollipop gives its type as BoosterLightning, the one kind
            // that does not answer with the type it was asked for.
            const bool passesForLightning = type == ComponentType::BoosterLollipop;
            EXPECT_EQ(factory.New(type)->GetComponentType(),
                      passesForLightning ? ComponentType::BoosterLightning : type);
        }
    }
}

TEST(Frames, ReleaseWhatTheyHoldUnharmed) {
    // The outermost tile comes first: a brick around a chain around a red tile.
    const TileStack nested = std::vector{GroupedTileType(TileType::Brick), GroupedTileType(TileType::Chain),
                                         GroupedTileType(TileType::MatchableRed)};
    TestGame game(Still("..../-bn.", {{'b', Framed(TileType::CascadingBox, TileType::MatchableBlue)}, {'n', nested}}));
    // One blast along the row opens both frames, and what comes out must survive that same blast.
    // The chain already shows the red of the tile inside it, and only a further hit sets that tile
    // free.
    game.Tap({0, 0});
    EXPECT_EQ(game.TileAt({1, 0})->Type(), TileType::MatchableBlue);
    EXPECT_EQ(game.TileAt({2, 0})->Type(), TileType::Chain);
    EXPECT_EQ(game.TileAt({2, 0})->Group(), MatchGroup::Red);
    game.Hammer({2, 0});
    EXPECT_EQ(game.Board(), "..../.BR.");
}

TEST(Frames, ShowTheRandomColourThatTheyWillRelease) {
    for (int seed = 1; seed <= 5; ++seed) {
        TestGame game(Still("../c.", {{'c', Framed(TileType::Chain, TileType::MatchableRandom)}}).Seed(seed));
        // The colour has to be read while the chain still stands, since the hammer replaces it
        // with the tile that must match.
        const MatchGroup shown = game.TileAt({0, 0})->Group();
        game.Hammer({0, 0});
        EXPECT_EQ(game.TileAt({0, 0})->Type(), TileTypeFromGroup(shown));
    }
}

TEST(Frames, BlockBoostersForWhatTheyHoldAndLetALightBulbCollectItself) {
    TestGame game(Still("...../-lsR.", {{'l', Framed(TileType::Brick, TileType::LightBulb)},
                                        {'s', Framed(TileType::Brick, TileType::Safe)}})
                      .Goal(ObjectiveType::LightBulb, 2));
    game.Tap({0, 0});
    // The blast opens the brick around the safe and stops there, as it would at a bare safe, so
    // the red tile behind it is not hit. The light bulb leaves the board and counts as soon as its
    // brick is gone.
    EXPECT_EQ(HitMap(game), "...../xxx..");
    EXPECT_EQ(game.TileAt({1, 0}), nullptr);
    EXPECT_EQ(game.Progress(ObjectiveType::LightBulb), 1);
}

TEST(Doubler, CountsATileTwiceWhileItStandsThere) {
    TestGame game(Still("R##/G##/B##")
                      .Layers(".../D../...", {{'D', {LayerType::Doubler}}})
                      .Goal(ObjectiveType::Red, 9)
                      .Goal(ObjectiveType::Green, 9));
    EXPECT_EQ(game.TileAt({0, 1})->ObjectiveValue(), 2);
    // With blue gone, green drops to 0,0 and red onto the doubler at 0,1. Red is then hit there
    // and counts two, while green, which has left the doubler, counts only one.
    game.Hammer({0, 0});
    game.Hammer({0, 1});
    game.Hammer({0, 0});
    EXPECT_EQ(game.Progress(ObjectiveType::Red), 2);
    EXPECT_EQ(game.Progress(ObjectiveType::Green), 1);
}

TEST(Treasure, PaysOutWhenItGoes) {
    TestGame game(Still("../s.", {{'s', WithHp(TileType::Safe, 2)}}));
    game.Hammer({0, 0});
    EXPECT_EQ(game.reports.Count("GameplayRewardCollected"), 0);
    game.Hammer({0, 0});
    EXPECT_EQ(game.reports.Count("GameplayRewardCollected"), 1);
}

TEST(Consumer, HitsItsShareOfTheBoardEachTimeItIsFed) {
    GroupedTileType consumer(TileType::BlockConsumer);
    consumer.consumes = {{.type = ObjectiveType::Red, .target = 2}, {.type = ObjectiveType::Green, .target = 1}};
    TestLevel level = Still("FFFFF/cRRGG", {{'c', consumer}, {'F', WithHp(TileType::CaseFile, 3)}});
    // The board has ten cells, so shares of 10 and 30 percent come to one hit and three.
    Configure(level.EditTile(TileType::BlockConsumer), "damageRandomPercentage", "10,30");
    TestGame game(level);
    const struct {
        int x;
        int hits;
    } meals[] = {{1, 0}, {2, 1}, {3, 3}, {4, 3}};
    // The first red tile only feeds the consumer, and the second fills the target of two and
    // brings one hit. One green tile fills the next target and brings three. The fourth meal
    // brings three again, so the consumer stays on its last target and does not go back to red.
    for (const auto& [x, hits] : meals) {
        game.Hammer({x, 0});
        EXPECT_EQ(game.reports.Count("BoosterHit"), hits) << x;
    }
    EXPECT_EQ(game.TileAt({0, 0})->Type(), TileType::BlockConsumer);
}

TEST(Consumer, WithoutABoosterToFireStaysOnTheTargetItHasEaten) {
    GroupedTileType consumer(TileType::BlockConsumer);
    consumer.consumes = {{.type = ObjectiveType::Red, .target = 1}, {.type = ObjectiveType::Green, .target = 1}};
    TestLevel level = Still(".../cRG", {{'c', consumer}});
    // The consumer component is left as the only one, so nothing is there to fire once a target is
    // full. The red tile is eaten, but the green one after it is not, and no change of target is
    // reported.
    level.EditTile(TileType::BlockConsumer).components = {{ComponentType::Consumer, {}}};
    TestGame game(level);
    game.Hammer({1, 0});
    EXPECT_EQ(game.reports.Count("TileConsumed"), 1);
    game.Hammer({2, 0});
    EXPECT_EQ(game.reports.Count("TileConsumed"), 0);
    EXPECT_EQ(game.reports.Count("ConsumerTargetChanged"), 0);
}

TEST(LaundryMachine, CountsEveryHitAndGoesWhenItsObjectiveIsMet) {
    // The plus signs are the cells that the machine covers besides its top left one. A hit on
    // either kind of cell counts, and the second hit meets the goal and clears all four cells.
    TestGame game(Still("w+./++R", {{'w', TileType::LaundryMachine}})
                      .Goal(ObjectiveType::LaundryMachine, 2)
                      .Goal(ObjectiveType::Blue, 1));
    game.Hammer({1, 0});
    EXPECT_EQ(game.Progress(ObjectiveType::LaundryMachine), 1);
    game.Hammer({0, 1});
    EXPECT_EQ(game.Progress(ObjectiveType::LaundryMachine), 2);
    EXPECT_EQ(game.Board(), ".../..R");
}

TEST(DonutBox, LosesOnlyItsDoorToTheBlastThatOpensIt) {
    // The same bomb meets a closed box with nine hit points and an open one with eight. The closed
    // box loses just one, while the open one loses four, as many as the cells it covers.
    for (const auto& [hitPoints, left] : {std::pair(9, 8), std::pair(8, 4)}) {
        TestGame game(Still(".d+/*++", {{'d', WithHp(TileType::DonutBox, hitPoints)}}));
        game.Tap({0, 0});
        EXPECT_EQ(game.TileAt({1, 1})->HitPoints(), left);
    }
}

TEST(Bush, ScattersGrassAndGivesBackItsLock) {
    TestGame game(Still("b+../++w./..../....", {{'b', TileType::Bush}, {'w', TileType::WaterDrain}})
                      .Layers("..../..../c.../....")
                      .Goal(ObjectiveType::Mud, 1));
    EXPECT_THAT(game.reports.Of("GridObjectiveAddLock"), ElementsAre("Mud 1"));
    game.Hammer({0, 3});
    // The bush and the cells around it make a square of three by three on this board. The drain at
    // 2,2 and the cell at 0,1 with a layer of its own get nothing, which leaves the seven that are
    // added to the goal. Only then is the lock taken at the start given back.
    EXPECT_EQ(game.LayerMap(LayerType::DoubleMud), "xxx./xx../.xx./....");
    EXPECT_THAT(game.reports.Of("GridObjectiveTargetAdded"), ElementsAre("Mud 7"));
    EXPECT_THAT(game.reports.Of("GridObjectiveAddLock"), ElementsAre("Mud -1"));
}

TEST(Layers, DustGoesUnderAMatchAndMistBesideOne) {
    TestGame game(Still("...../RRR..").Layers("d...M/d..M.", {{'M', {LayerType::Mist}}}));
    // Start plays the run that already stands on the board. The dust at 0,0 lies under it and
    // goes, as does the mist at 3,0 beside it, while the dust and mist in the upper row away from
    // it stay.
    game.Start();
    EXPECT_EQ(game.LayerMap(LayerType::Dust), "x..../.....");
    EXPECT_EQ(game.LayerMap(LayerType::Mist), "....x/.....");
}

TEST(Blinders, LoseSlatsFromTheTailOneToAMatchAndTwoToABooster) {
    const LayerLegend blinds = {{'r', {LayerType::BlindersHzRoot}}, {'s', {LayerType::BlindersHz}}};
    TestGame match(Still("...../RRR..").Layers("rssss/.....", blinds));
    match.Start();
    // The map leaves out the root at 0,1. The match lies along three cells of the blind but costs
    // it one slat, whereas the bomb below costs it two.
    EXPECT_EQ(match.LayerMap(LayerType::BlindersHz), ".xxx./.....");

    TestGame booster(Still("...../..*..").Layers("rssss/.....", blinds));
    booster.Tap({2, 0});
    EXPECT_EQ(booster.LayerMap(LayerType::BlindersHz), ".xx../.....");
    // Hits on the root take the two slats that are left, and the third takes the root itself.
    for (int i = 0; i < 3; ++i) booster.Hammer({0, 1});
    EXPECT_FALSE(booster.Grid().Get(0, 1)->HasAnyLayer());
}

TEST(AutoRemover, TakesTilesOfItsColourThatComeToRestOnIt) {
    TestLevel level = Still("G#/R#/R#/B#").Layers("../../../a.", {{'a', {LayerType::Doubler}}});
    // The doubler layer gets the auto remover in place of its own components. When blue goes, the
    // two red tiles come down one after the other and are removed, and green stays, as its colour
    // is not the one named.
    level.EditLayer(LayerType::Doubler).components = {{ComponentType::AutoRemover, {{"color", "matchablered"}}}};
    TestGame game(level);
    game.Hammer({0, 0});
    EXPECT_EQ(game.Board(), ".#/.#/.#/G#");
}

TEST(Hose, IsReeledInByOneCellForEachHit) {
    for (const bool legacy : {false, true}) {
        TestLevel level = Still("..../hppe", {{'h', WithPath(TileType::FireHose, {{1, 0}, {2, 0}, {3, 0}})},
                                              {'p', TileType::FireHosePath},
                                              {'e', TileType::FireHoseEnd}});
        level.Goal(ObjectiveType::FireHose, 2).legacy = legacy;
        TestGame game(level);
        // Whichever piece is hit, the hose loses its far end. The third hit finds only the head
        // and one more piece and clears both, which counts as one hose.
        game.Hammer({1, 0});
        EXPECT_EQ(game.Board(), "..../h++.");
        game.Hammer({0, 0});
        EXPECT_EQ(game.Board(), "..../h+..");
        game.Hammer({1, 0});
        EXPECT_EQ(game.Board(), "..../....");
        EXPECT_EQ(game.Progress(ObjectiveType::FireHose), 1);
    }
    // A hose needs a path, and without one the game cannot even be set up.
    EXPECT_THROW(TestGame(Still("../h.", {{'h', TileType::FireHose}})), RulesError);
}

TEST(Hose, EachOfItsPiecesIsTargetedAsTheHoseAsItIsReeledIn) {
    TestLevel level = Still("..../hppe", {{'h', WithPath(TileType::FireHose, {{1, 0}, {2, 0}, {3, 0}})},
                                          {'p', TileType::FireHosePath},
                                          {'e', TileType::FireHoseEnd}});
    level.Goal(ObjectiveType::FireHose, 2);
    TestGame game(level);
    const auto expectTargetedAsHose = [&](int pieces) {
        for (int x = 0; x < 4; ++x) {
            const rules::TileInstance* tile = game.TileAt({x, 0});
            // Reeled-in cells must be empty and the others filled. The path and end pieces have
            // types of their own but must still name the hose as what they count for.
            ASSERT_EQ(tile != nullptr, x < pieces) << x;
            if (tile) EXPECT_EQ(tile->ObjectiveForTargeting(), TileType::FireHose) << x;
        }
    };
    expectTargetedAsHose(4);
    game.Hammer({1, 0});
    expectTargetedAsHose(3);
    game.Hammer({0, 0});
    expectTargetedAsHose(2);
}

TEST(DetonatorPhone, WorksThroughWhatIsInTheWayAndGoesOff) {
    TestGame game(Still("......./hwFe.kk", {{'h', WithPath(TileType::DetonatorPhone, {{1, 0}, {2, 0}, {3, 0}})},
                                            {'e', TileType::DetonatorPhoneEnd},
                                            {'w', TileType::DetectableSuitcase},
                                            {'F', WithHp(TileType::CaseFile, 2)},
                                            {'k', TileType::Brick}}));
    const struct {
        int x;
        const char* board;
    } hits[] = {{3, "hwFe.kk"}, {3, "hwe..kk"}, {2, "hew..kk"}, {1, "..w...."}};
    // The first hit on the end piece only wears down the case file, and the second destroys it and
    // draws the end one cell back. A suitcase cannot be destroyed this way, so the end trades
    // places with it. With the end next to the phone the last hit sets it off, which clears the
    // bricks at the far end of the row too but spares the suitcase.
    for (const auto& [x, board] : hits) {
        game.Hammer({x, 0});
        EXPECT_EQ(game.Board(), std::string("......./") + board);
    }
}

// A belt has carried the end piece a cell ahead on its path, where each hit on it would give the charge back.
TEST(DetonatorPhone, KeepsItsChargeWhenABeltHasCarriedItsEndPieceAhead) {
    TestLevel level = Still("RGRR/BOPC/hOPe", {{'h', WithPath(TileType::DetonatorPhone, {{1, 0}, {2, 0}, {3, 0}})},
                                               {'e', TileType::DetonatorPhoneEnd}});
    level.Board().conveyorBelts.push_back({.flowTiles = {{3, 0, 3, 1}, {2, 0}, {2, 1}, {3, 1, -1, -1, 3, 0}}});
    std::string error;
    EXPECT_TRUE(level.level.Validate(level.Snapshot().staticConfiguration->tiles, error)) << error;
    TestGame game(level);
    // The swap lines up three red tiles, and after that move the belt goes one step, taking the
    // end piece from 3,0 to 2,0.
    game.Swap({0, 2}, {1, 2});
    ASSERT_EQ(game.Board(), "G.../BOPP/hOeC");
    game.Hammer({2, 0});
    EXPECT_EQ(game.Board(), "G.../BOPP/hOeC");
    // Each() would also pass on an empty list, so there must be at least one report as well.
    EXPECT_THAT(Arguments(game, "ShrinkingChargeChanged", 1),
                testing::AllOf(testing::Not(IsEmpty()), testing::Each("1")));
}

TEST(ShapeBlocker, GoesWhenEachPieceHasBeenHit) {
    TestGame game(Still("|../spp", {{'s', WithPath(TileType::CustomShapeBlocker, {{1, 0}, {2, 0}}, 2)},
                                    {'p', WithHp(TileType::CustomShapeBlockerPath, 2)}}));
    game.Hammer({0, 0});
    game.Hammer({2, 0});
    // The column blast hits the head a second time, which does not stand in for the middle piece.
    // One hit on that piece then clears the whole shape, although the pieces were given two hit
    // points.
    game.Tap({0, 1});
    EXPECT_EQ(game.Board(), ".../spp");
    game.Hammer({1, 0});
    EXPECT_EQ(game.Board(), ".../...");
}

TEST(MetaCollectibles, GoToNewTilesUpToTheirLimitAndAreToppedUpAtTheEnd) {
    TestLevel level = Still("..../RGBP").Goal(ObjectiveType::Red, 1);
    MetaCollectibleSpawnConfig clue;
    clue.type = "Clue";
    clue.max = 1;
    clue.validTiles = {TileType::MatchableBlue, TileType::MatchablePurple};
    clue.min = 4;
    clue.probabilities = {{.moves = 5, .probability = 100}};
    clue.belowMinFallbacks = {{{4, 4}, 1}};
    MetaCollectibleSpawnConfig token = clue;
    token.type = "Token";
    token.min = 0;
    level.EditEconomy().metaCollectibleSpawnConfigs = {token, clue};
    // One name is given twice and one has no configuration. Neither may raise the number created
    // above the limit of one, though two tiles on the board could carry a clue.
    level.session.validMetaCollectibles = {"Token", "Clue", "Clue", "Unknown"};
    TestGame game(level);
    EXPECT_THAT(Arguments(game, "MetaCollectibleCreated", 1), ElementsAre("Clue"));

    game.Hammer({2, 0});
    EXPECT_EQ(game.logic.GameStats().metaCollectiblesCollected.at(0).amount, 1);
    // Hitting the red tile meets the goal and ends the level, and the single clue collected is
    // raised to the minimum of four.
    game.Hammer({0, 0});
    EXPECT_EQ(game.logic.GameStats().metaCollectiblesCollected.at(0).amount, 4);
}

}  // namespace
}  // namespace quillby::test
