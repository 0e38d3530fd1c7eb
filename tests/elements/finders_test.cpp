/*
 * Checks the match search, the colour reading, the move search and the hints against small boards
 * written as text, with rows parted by slashes and the top row first, while y counts up from the
 * bottom. Results are turned into short strings so that tables of boards can be compared whole,
 * order included. The larger tests draw random boards from a fixed seed and set a fast answer
 * against a slower one: a kept reading against a fresh one, or the listed moves against swaps
 * tried one by one. Each of those ends by checking a count, so that a run which compared almost
 * nothing fails too.
 */
#include "shared/config/client/move_suggestions_config.h"
#include "shared/rules/finders/color_board.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"
#include "tests/elements/element_test.h"

namespace quillby::test {
namespace {

using rules::Match;
using rules::Move;

// White tiles are multi-colour here.
TestLevel WithWildcards(std::string_view rows) {
    TestLevel level = Still(rows);
    level.EditTile(TileType::MatchableWhite).matchGroup = MatchGroup::MultiColor;
    return level;
}

// Gives each match as type, colour and tile count, in the order found, so a test also pins down
// that order.
std::vector<std::string> MatchesOf(const TestGame& game) {
    std::vector<Match> matches;
    game.Control().MatchFinder().FindMatches(matches);
    std::vector<std::string> texts;
    for (const Match& match : matches) {
        texts.push_back(fmt::format("{} {} {}", match.m_type, match.m_matchGroup, match.m_tiles.size()));
    }
    return texts;
}

// Six rows of seven cells, each drawn from the symbols.
std::string RandomRows(GameRandom& random, std::string_view symbols) {
    std::string rows;
    // A slash goes before cells 7, 14, 21, 28 and 35, which makes six rows out of 42 cells. The
    // upper bound of Range is left out, as the draw is used as an index.
    for (int i = 0; i < 42; ++i)
        rows += fmt::format("{}{}", i > 0 && i % 7 == 0 ? "/" : "", symbols[random.Range(0, Count(symbols))]);
    return rows;
}

// With max at zero the list is not cut short.
std::vector<Move> MovesOf(const TestGame& game, int max = 0) {
    std::vector<Move> moves;
    game.Control().MoveFinder().FindAvailableMoves(moves, max);
    return moves;
}

// The form is source>target and then the match type. A booster set off where it stands has the
// same cell on both sides, as in "0,0>0,0 BoosterTrigger".
std::vector<std::string> Describe(const std::vector<Move>& moves) {
    std::vector<std::string> texts;
    for (const Move& move : moves) {
        texts.push_back(fmt::format("{},{}>{},{} {}", move.source->X(), move.source->Y(), move.target->X(),
                                    move.target->Y(), move.match.m_type));
    }
    return texts;
}

TEST(MatchFinder, ClassifiesShapes) {
    // The type tells the shape and the last number the tiles taken, and the two can differ: a run
    // of eight is still MatchLinear7, and two full rows of three are a MatchSquare4 of six tiles.
    // A run of four beats the square it overlaps and leaves the pair below it unmatched. One
    // wildcard can serve two colours at once, as in RRWBB, but wildcards alone have no colour and
    // make no match.
    const struct {
        const char* board;
        std::vector<std::string> matches;
    } cases[] = {
        {"RRGR/GGRG", {}},
        {"RRRG/....", {"MatchLinear3 Red 3"}},
        {"RRRR/.R..", {"MatchLinear4 Red 4"}},
        {"RRRRR/.R...", {"MatchLinear5 Red 5"}},
        {"RRRRRR/......", {"MatchLinear6 Red 6"}},
        {"RRRRRRRR/........", {"MatchLinear7 Red 8"}},
        {"RRR/R../R..", {"MatchCross3 Red 5"}},
        {".R./RRR/.R.", {"MatchCross3 Red 5"}},
        {"RRRR/.R../.R..", {"MatchCross4 Red 6"}},
        {"RRRRR/R..../R....", {"MatchCross5 Red 7"}},
        {"RRRRR/..R..", {"MatchCross5Stub Red 6"}},
        {"RR/RR", {"MatchSquare4 Red 4"}},
        {"RRR/RRR", {"MatchSquare4 Red 6"}},
        {"RRR/RR.", {"MatchSquare4 Red 5"}},
        {"RRRR/RR..", {"MatchLinear4 Red 4"}},
        {"GGG.BB/RRRRBB", {"MatchSquare4 Blue 4", "MatchLinear4 Red 4", "MatchLinear3 Green 3"}},
        // A cross takes its tiles out of a third run, and what is left of that matches only if it is long enough.
        {"R.R/RRR/R.R", {"MatchCross3 Red 5"}},
        {"RRRR/R..R/R..R/R..R/R...", {"MatchCross5 Red 8", "MatchLinear3 Red 3"}},
        {"RRWBB/.....", {"MatchLinear3 Red 3", "MatchLinear3 Blue 3"}},
        {"WWW/...", {}},
        {"WR/RW", {"MatchSquare4 Red 4"}},
        {"WR/BW", {}},
        // Boards wider than eight, with the shape at the far side.
        {"....G...BR/....B...BR/....G...BR", {"MatchLinear3 Blue 3", "MatchLinear3 Red 3"}},
        {"......BBB./.......RRR", {"MatchLinear3 Red 3", "MatchLinear3 Blue 3"}},
        {"........RRR/...........", {"MatchLinear3 Red 3"}},
        {".......RR./.......RR./........GG/........GG", {"MatchSquare4 Green 4", "MatchSquare4 Red 4"}},
    };
    for (const auto& [board, matches] : cases) EXPECT_EQ(MatchesOf(TestGame(WithWildcards(board))), matches) << board;
}

// The mist lies on the middle blue tile, so only the green and red runs are found at first. Rows 1
// and 2 then leave out the red run in row 0, and blue stays broken.
TEST(MatchFinder, KeepsToItsRowsAndAwayFromMist) {
    TestGame game(Still("GGG/BBB/RRR").Layers(".../.m./...", {{'m', {LayerType::Mist}}}));
    EXPECT_THAT(MatchesOf(game), SizeIs(2));
    game.Control().MatchFinder().SetVerticalRange(1, 2);
    EXPECT_THAT(MatchesOf(game), ElementsAre("MatchLinear3 Green 3"));
}

TEST(MatchFinder, FillsTheMatchesGivenBackAfresh) {
    TestGame game(Still("RRRRR/GGG.."));
    rules::MatchFinder& finder = game.Control().MatchFinder();
    std::vector<Match> matches;
    finder.FindMatches(matches);
    ASSERT_THAT(matches, SizeIs(2));
    // Row 0 holds the three green tiles and row 1 the five red ones, so the matches given back are
    // filled with a shorter run and then with a longer one. Tiles or cells left over from an
    // earlier search would show in the sizes.
    for (const int row : {0, 1}) {
        finder.Recycle(matches);
        EXPECT_THAT(matches, testing::IsEmpty());
        finder.SetVerticalRange(row, row);
        finder.FindMatches(matches);
        ASSERT_THAT(matches, SizeIs(1)) << row;
        const Match& match = matches.front();
        const std::size_t size = match.m_matchGroup == MatchGroup::Red ? 5 : 3;
        ASSERT_EQ(match.m_tiles.size(), size) << row;
        ASSERT_EQ(match.m_cells.size(), size) << row;
        // Tiles and cells run side by side: the cell at an index is the one that the tile at that
        // index stands on.
        for (std::size_t i = 0; i < size; ++i) {
            EXPECT_EQ(match.m_tiles[i]->Group(), match.m_matchGroup) << row;
            EXPECT_EQ(match.m_cells[i], match.m_tiles[i]->Cell()) << row;
        }
    }
}

// A reading brought up to date cell by cell must be the one that a fresh reading takes, after moves, boosters and
// falls, and after changes that no move makes.
TEST(ColorBoard, ReadsAgainWhatChangedAsAFreshReadingWould) {
    GameRandom random(5);
    const auto draw = [&](std::string_view symbols) { return RandomRows(random, symbols); };
    int compared = 0;
    int withRescueItems = 0;
    for (int round = 0; round < 12; ++round) {
        // Two symbols in fifteen are W and r, so wildcards and rescue items turn up among the
        // colours and boosters and the flags for both get tested.
        TestLevel level(draw("RGBPORGBPOW*-|r"), {{'r', TileType::RescueItem}});
        level.EditTile(TileType::MatchableWhite).matchGroup = MatchGroup::MultiColor;
        TestGame game(level.Layers(draw("........mm"), {{'m', {LayerType::Mist}}}));
        // The window is smaller than the grid, so some of the changes below fall on cells that the
        // reading does not cover.
        const rules::CellWindow window = {0, 1, game.Grid().Width() - 1, game.Grid().Height() - 1};
        // This one board lives through the whole round, so from the second capture on it has an
        // older reading to bring up to date. Creating it anew for each comparison would leave
        // nothing to test.
        rules::ColorBoard kept;
        // A failed ASSERT returns from this lambda only, before the counters go up, and the test
        // itself carries on.
        const auto expectFresh = [&] {
            kept.Capture(game.Grid(), window);
            rules::ColorBoard fresh;
            fresh.Capture(game.Grid(), window);
            ASSERT_EQ(kept.SlotCount(), fresh.SlotCount());
            for (int slot = 0; slot < fresh.SlotCount(); ++slot) {
                ASSERT_EQ(std::tuple(kept.CellAt(slot), kept.TileAt(slot), kept.TileColors()[slot],
                                     kept.MatchableColors()[slot]),
                          std::tuple(fresh.CellAt(slot), fresh.TileAt(slot), fresh.TileColors()[slot],
                                     fresh.MatchableColors()[slot]))
                    << game.Board() << " slot " << slot;
            }
            ASSERT_THAT(kept.BoosterSlots(), testing::ElementsAreArray(fresh.BoosterSlots())) << game.Board();
            ASSERT_EQ(kept.HasWildcards(), fresh.HasWildcards()) << game.Board();
            ASSERT_EQ(kept.HasRescueItems(), fresh.HasRescueItems()) << game.Board();
            ++compared;
            withRescueItems += fresh.HasRescueItems();
        };
        for (int move = 0; move < 12 && !game.IsOver(); ++move) {
            expectFresh();
            rules::Cell* cell = game.Grid().Get(random.Range(0, 42));
            // A cell is taken out of the board and put back without any move, with a comparison
            // after both steps. It has to be back before the random move below, so that play goes
            // on with the whole board.
            cell->SetExisting(false);
            expectFresh();
            cell->SetExisting(true);
            expectFresh();
            if (rules::LayerInstance* mist = cell->GetLayer(LayerType::Mist)) {
                // The hit points are remembered because the mist is only worn down for one
                // comparison. The next pass of the loop is the one that reads the restored mist,
                // after a further move.
                const int hitPoints = mist->HitPoints();
                mist->SetHitPoints(0);
                expectFresh();
                mist->SetHitPoints(hitPoints);
            }
            game.PlayRandomMove(random);
        }
    }
    // Twelve rounds of twelve moves give 432 comparisons before any mist is met, so passing 300
    // shows that the games did not end early.
    EXPECT_GT(compared, 300);
    EXPECT_GT(withRescueItems, 30);
}

TEST(MoveFinder, ListsMovesInOrder) {
    // In RR./RGR, moving the upper red tile down takes it away from its row and makes a line of
    // three, while moving the right one leaves both upper tiles in place and makes a square. One
    // swap may be listed more than once, as 2,1>2,0 is. Booster pairs come first, then boosters
    // set off in place, then booster swaps whose match is None.
    const struct {
        const char* board;
        std::vector<std::string> moves;
    } cases[] = {
        {"RGB/GBR", {}},
        {"..R./RRGR", {"2,1>2,0 MatchLinear4", "2,1>2,0 MatchLinear4"}},
        {"RR./RGR", {"1,1>1,0 MatchLinear3", "2,0>1,0 MatchSquare4"}},
        // A pair beside the middle of a run of five makes a cross, wherever the run comes from.
        {"..R../RRGRR/..R..",
         {"2,0>2,1 MatchCross5Stub", "2,0>2,1 MatchCross5Stub", "2,0>2,1 MatchCross5Stub", "1,1>2,1 MatchCross3"}},
        {"*#/-|",
         {"0,0>1,0 BoosterCombo", "0,0>0,1 BoosterCombo", "0,0>0,0 BoosterTrigger", "1,0>1,0 BoosterTrigger",
          "0,1>0,1 BoosterTrigger", "0,0>1,0 None", "0,0>0,1 None", "1,0>0,0 None", "0,1>0,0 None"}},
    };
    // The moves point into the game, which here is a temporary that lasts until the end of this
    // statement. They must be turned into text within it.
    for (const auto& [board, moves] : cases) EXPECT_EQ(Describe(MovesOf(TestGame(Still(board)))), moves) << board;
}

// A limit of one cuts the match moves down to the first, yet the booster trigger is still listed
// after it. The two moves counted for four tiles are the same swap, 2,3>2,2, which the list holds
// twice.
TEST(MoveFinder, LimitsOnlyMatchMovesAndCountsBySize) {
    TestGame game(Still("..R.#*/RRGR##/######/GGBG##"));
    EXPECT_THAT(Describe(MovesOf(game, 1)), ElementsAre("3,0>2,0 MatchLinear3", "5,3>5,3 BoosterTrigger"));
    int moves3 = 0, moves4 = 0, moves5 = 0;
    game.Control().MoveFinder().CountAvailableMoveBuckets(moves3, moves4, moves5);
    EXPECT_EQ(std::tuple(moves3, moves4, moves5), std::tuple(1, 2, 0));
}

// Of the neighbours of the lightning at 1,0, only the red tile at 2,0 makes a swap. The empty cell
// on its left and the glass above it give none, while setting it off in place stays possible.
TEST(MoveFinder, AGroupedSwapNeedsAColouredNeighbour) {
    TestLevel level = Still("#x#/.@R", {{'x', TileType::WineGlass1HP}});
    TileObjectConfig& lightning = level.EditTile(TileType::BoosterLightning);
    lightning.canTriggerBySwap = false;
    lightning.canTriggerByGroupedSwap = true;
    EXPECT_THAT(Describe(MovesOf(TestGame(level))), ElementsAre("1,0>1,0 BoosterTrigger", "1,0>2,0 None"));
}

// The list that the finder keeps from one call to the next must hold nothing of the boards listed before, nor a
// move built alone anything of the one built before it.
TEST(MoveFinder, ListsEachBoardAfresh) {
    // Goes further than Describe and adds colour, power-up, booster flag and the id and cell of
    // each tile, since leftovers from an earlier board could hide in any of these. The checked
    // at() throws if a match has fewer cells than tiles.
    const auto describe = [](std::span<const Move> moves) {
        std::vector<std::string> texts;
        for (const Move& move : moves) {
            std::string tiles;
            for (int i = 0; i < Count(move.match.m_tiles); ++i) {
                const Point cell = move.match.m_cells.at(i)->Position();
                tiles += fmt::format(" {}@{},{}", move.match.m_tiles[i]->Id(), cell.x, cell.y);
            }
            texts.push_back(fmt::format("{},{}>{},{} {} {} {} {}{}", move.source->X(), move.source->Y(),
                                        move.target->X(), move.target->Y(), move.match.m_type, move.match.m_matchGroup,
                                        move.powerUp, move.isBoosterMove, tiles));
        }
        return texts;
    };
    TestGame game(TestLevel("RGB*RGB/GBR#GBP/RRGBPOR/-PGROGB/BOGRPGR/PRBOOGP"));
    GameRandom random(3);
    int listed = 0;
    for (int move = 0; move < 30 && !game.IsOver(); ++move) {
        // A new finder for each board has no list from before, while the one in the game has been
        // used on the boards already played.
        rules::MoveFinder fresh(game.Grid(), game.Control().MatchFinder());
        // The text is a copy, which later calls on the finder cannot change.
        const std::vector<std::string> moves = describe(fresh.AvailableMoves());
        ASSERT_EQ(describe(game.Control().MoveFinder().AvailableMoves()), moves) << game.Board();
        ASSERT_EQ(describe(game.Control().MoveFinder().AvailableMoves(2)), describe(fresh.AvailableMoves(2)));
        // Counted and then built one at a time, the moves are those of the list.
        ASSERT_EQ(fresh.CountAvailableMoves(), Count(moves));
        // Going from the last move to the first shows that a counted move can be built without
        // those before it.
        for (int i = Count(moves) - 1; i >= 0; --i) {
            EXPECT_EQ(describe(std::span(&fresh.CountedMove(i), 1)), std::vector{moves[i]}) << game.Board();
        }
        listed += Count(moves);
        game.PlayRandomMove(random);
    }
    EXPECT_GT(listed, 30);
}

// The finder's shortcuts must agree with trying every swap on the real board.
TEST(MoveFinder, AgreesWithTryingEverySwap) {
    GameRandom random(7);
    const auto draw = [&](std::string_view symbols) { return RandomRows(random, symbols); };
    int boardsTried = 0;
    for (int round = 0; round < 600; ++round) {
        // Odd rounds use plain colours with a few blocked cells. Even rounds mix in V, C and
        // wildcards, and serve only the checks on the listed matches.
        const std::string rows = draw(round % 2 ? "RGBPORGBPORGBPO#" : "RGBPOVCRGBPOVC#W");
        TestGame game(WithWildcards(rows).Layers(draw("................nM"), {{'M', {LayerType::Mist}}}));
        const std::vector<Move> moves = MovesOf(game);
        rules::MoveFinder& finder = game.Control().MoveFinder();
        ASSERT_EQ(finder.CountAvailableMoves(), Count(moves)) << rows;
        ASSERT_EQ(finder.HasAvailableMoves(), !moves.empty()) << rows;
        // A listed match is the first that a search of the swapped board finds for the moved tile.
        for (const Move& move : moves) {
            const rules::TileInstance* moved = move.source->Tile();
            const rules::TileInstance* displaced = move.target->Tile();
            // A booster move, a move into a cell without a tile and a swap of two boosters are
            // left out, because the comparison needs a match made by the moved tile trading places
            // with another.
            if (move.isBoosterMove || !displaced || (moved->IsBooster() && displaced->IsBooster())) continue;
            const std::vector<Match> found =
                game.Control().GetSwapMatches(move.source->Position(), move.target->Position());
            const auto first =
                std::ranges::find_if(found, [&](const Match& match) { return Contains(match.m_tiles, moved); });
            ASSERT_NE(first, found.end()) << rows;
            EXPECT_EQ(std::tuple(first->m_tiles, first->m_type, first->m_matchGroup),
                      std::tuple(move.match.m_tiles, move.match.m_type, move.match.m_matchGroup))
                << rows;
        }
        // Only odd rounds whose board has no match standing go on to the trial of swaps. More than
        // 30 of the 300 must do so for the test to pass.
        if (!MatchesOf(game).empty() || round % 2 == 0) continue;

        ++boardsTried;
        const auto isValid = [&](Point from, Point to) { return game.logic.IsValidMove(from.x, from.y, to.x, to.y); };
        std::vector<Point> filled;
        for (const Move& move : moves) {
            ASSERT_TRUE(isValid(move.source->Position(), move.target->Position())) << rows;
            filled.push_back(move.target->Position());
        }
        // Of several ways to fill one gap only the best is listed.
        for (const rules::Cell* cell : game.Grid().Cells()) {
            const Point from = cell->Position();
            // Looking only right and up meets each pair of neighbours once.
            for (const Point to : {from + Point{1, 0}, from + Point{0, 1}}) {
                // A valid swap may be listed from either side or replaced by a better move into
                // the same gap, so it is enough that one of its two cells is the target of a
                // listed move.
                ASSERT_TRUE(!isValid(from, to) || Contains(filled, from) || Contains(filled, to)) << rows;
            }
        }
    }
    EXPECT_GT(boardsTried, 30);
}

// A swap tried on the finder's reading of the board must end as one tried on the grid itself, layers and all, and the
// reading must be set aside once the board changes.
TEST(MoveFinder, TriesASwapOnItsReadingAsOnTheGrid) {
    GameRandom random(11);
    const auto draw = [&](std::string_view symbols) { return RandomRows(random, symbols); };
    int tried = 0;
    for (int round = 0; round < 100; ++round) {
        const std::string rows = draw(round % 2 ? "RGBPORGBPO#" : "RGBRGBRGW#");
        TestGame game(WithWildcards(rows).Layers(draw("..........mm"), {{'m', {LayerType::Mist}}}));
        rules::MoveFinder& finder = game.Control().MoveFinder();
        for (rules::Cell* from : game.Grid().Cells()) {
            for (const Point offset : {Point{1, 0}, Point{0, 1}}) {
                rules::Cell* to = game.Grid().Get(from->Position() + offset);
                if (!to) continue;
                // Takes a new reading for this pair, because the SetTile below has made the finder
                // drop the one used for the pair before.
                finder.CountAvailableMoves();
                const std::optional<bool> onReading = finder.SwapMakesUnlockedMatch(from, to);
                // Setting the same tile again leaves the board as it was but still counts as a
                // change, after which the finder must give no answer rather than one from the old
                // reading.
                from->SetTile(from->Tile());
                ASSERT_FALSE(finder.SwapMakesUnlockedMatch(from, to).has_value());
                // No value means that the finder leaves the swap to the grid, so there is nothing
                // to compare.
                if (!onReading) continue;
                ++tried;
                ASSERT_EQ(*onReading, game.Control().SwapCreatesMatch(from, to))
                    << rows << " " << fmt::format("{},{}", from->X(), from->Y()) << " "
                    << fmt::format("{},{}", to->X(), to->Y());
            }
        }
    }
    // A board of seven by six has 36 pairs side by side and 35 above each other, which makes 7100
    // over the hundred rounds. More than 4000 of them must have been answered from the reading.
    EXPECT_GT(tried, 4000);
}

TEST(Hints, PreferTheBestKindAndLeaveTheLevelAlone) {
    // The first two boards also hold a pair of boosters, yet the match is suggested. The pair
    // comes up only on the third board, where no match can be made.
    const struct {
        const char* board;
        MatchType hint;
    } cases[] = {
        {"..R.#**/RRGR###/#######/GGBG###", MatchType::MatchLinear4},
        {"**##/####/GGBG", MatchType::MatchLinear3},
        {"**/R.", MatchType::BoosterCombo},
    };
    for (const auto& [board, hint] : cases) {
        TestGame game(Still(board));
        // Looking for a hint must not change the state of the level, so the hash is taken before
        // the ten suggestions and again after them.
        const int hash = game.logic.GetCurrentStateHash();
        for (int i = 0; i < 10; ++i) {
            const Move move = game.Control().GetSuggestedMove(false).value();
            // A pair is known by its tiles and not by its match type. A booster set off in place
            // has its own cell as target and is no pair.
            const bool isPair = move.isBoosterMove && move.target != move.source && move.target->Tile()->IsBooster();
            EXPECT_EQ(isPair ? MatchType::BoosterCombo : move.match.m_type, hint) << board;
        }
        EXPECT_EQ(game.logic.GetCurrentStateHash(), hash);
    }
}

TEST(Hints, RotateByPriorityWithoutDuplicates) {
    TestGame game(Still("..R.#*-/RRGR###/#######/GGBG###"));
    const auto rotation = [&](const MoveSuggestionsConfig& config) {
        std::vector<Move> moves;
        game.Control().GetSuggestedMoves(false, moves, config);
        return Describe(moves);
    };
    MoveSuggestionsConfig config;
    config.suggestionType = MoveSuggestionType::Rotating;
    // Without priorities both matches are suggested and the booster pair is not. The line of four
    // appears once, although the finder lists that swap twice.
    EXPECT_THAT(rotation(config), ElementsAre("3,0>2,0 MatchLinear3", "2,3>2,2 MatchLinear4"));

    config.m_matchTypeOrders = {{MatchType::MatchLinear4, 5}};
    // The combo with 9 comes before the line of four with 5, and the line of three, which has no
    // entry, drops out. The pair is named here in the opposite order to the move, which goes from
    // the bomb to the line cleaner.
    config.m_boosterComboOrders = {{TileType::BoosterLineCleanerHorizontal, TileType::BoosterBomb, 9}};
    EXPECT_THAT(rotation(config), ElementsAre("5,3>6,3 BoosterCombo", "2,3>2,2 MatchLinear4"));
}

}  // namespace
}  // namespace quillby::test
