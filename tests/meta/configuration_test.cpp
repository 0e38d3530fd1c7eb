/*
 * Checks the rules that turn master and chapter configurations into levels, rewards and offers.
 * Most tests build a sample configuration or fill in a small one by hand, then compare lookups
 * with numbers worked out in advance. Levels run on from chapter to chapter, so an expected level
 * is often the levels of the earlier chapters plus a place in the current one. Where a choice is
 * shuffled, a test repeats it over many laps or seeds and checks both what must hold each time and
 * that the outcome varies.
 */
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "shared/config/board/game_random.h"
#include "shared/config/levels/level_id.h"
#include "tests/meta/meta_test.h"

namespace quillby::test {

namespace {

// Takes the level that the merge works out for each box, in the order of the boxes, so one matcher
// can compare the whole list.
std::vector<int> BoxLevels(const std::vector<ProgressionRewardBox>& boxes) {
    std::vector<int> levels;
    for (const ProgressionRewardBox& box : boxes) levels.push_back(box.calculatedLevelNumber);
    return levels;
}

TEST(MasterConfiguration, TheMergePlacesBoxesLocationsAndReportsByRunningLevel) {
    const auto master =
        SampleConfiguration([](MasterConfiguration& config) { config.economyConfig.progressionRewardBoxes.resize(3); });
    const ProgressionConfiguration& progression = master->progressionConfig;
    EXPECT_THAT(BoxLevels(master->economyConfig.progressionRewardBoxes), ElementsAre(7, 10, 16));
    EXPECT_THAT(BoxLevels(master->economyConfig.secrets->progressionRewardBoxes), ElementsAre(4, 7));
    EXPECT_EQ(progression.FindLocation("LOC_Scene2")->unlockLevel, 10);
    EXPECT_EQ(progression.firstSecretChapterNumber, 2);
    // A zero marks a chapter without a report. Chapter 7 is third in this list but its report is
    // number 2 below, because the zeros are not counted.
    EXPECT_THAT(progression.SecretReportOrder(), ElementsAre(0, 2, 7, 0));
    EXPECT_THAT(progression.secretReportEndProgress, ElementsAre(0, 3, 3));
    EXPECT_EQ(progression.GetSecretReportOrderNumber(7), 2);
}

TEST(MasterConfiguration, BeforeVersion190LevelsAreCountedFromTheQuests) {
    MasterConfiguration master{.version = "1.8.9"};
    master.progressionConfig.chapterOrder = {1, 2};
    master.progressionConfig.locations["LOC_Scene2"] = {};
    master.economyConfig.progressionRewardBoxes.resize(4);
    // The chapters are handed over as 2, 1 while chapterOrder says 1, 2, so running levels must
    // follow chapterOrder and not the order of arrival.
    std::vector chapters = {SampleChapter(2), SampleChapter(1)};
    // With the end progress at zero, the nine levels of each chapter expected below can come only
    // from its quests.
    for (ChapterConfiguration& entry : chapters) entry.chapter.endProgress = 0;
    master.ApplyChapterConfigurations(chapters);
    EXPECT_THAT(master.progressionConfig.chapterEndProgress, ElementsAre(9, 9));
    // The second pair is the first moved on by a chapter of nine levels: 7 + 9 = 16 and 10 + 9 =
    // 19.
    EXPECT_THAT(BoxLevels(master.economyConfig.progressionRewardBoxes), ElementsAre(7, 10, 16, 19));
    EXPECT_EQ(master.progressionConfig.FindCollectionItem(2004)->level, 15);
    EXPECT_EQ(master.progressionConfig.FindLocation("LOC_Scene2")->unlockLevel, 10);
}

TEST(Progression, PlacesProgressInItsChapterOrReport) {
    const auto master = SampleConfiguration();
    const ProgressionConfiguration& progression = master->progressionConfig;
    // The three numbers are the chapter's place in the order, the progress within it and the
    // overall progress. Progress 8 is still in the first chapter of nine, and 9 opens the second
    // at 0.
    EXPECT_EQ(progression.GetChapterLevel(8), (ChapterLevel{1, 8, 8}));
    EXPECT_EQ(progression.GetChapterLevel(9), (ChapterLevel{2, 0, 9}));
    // The end of the last chapter still belongs to it, as 27 + 9 = 36, since no later chapter can
    // take it as its 0. One step more gives no result.
    EXPECT_EQ(progression.GetChapterLevel(36), (ChapterLevel{4, 9, 36}));
    EXPECT_FALSE(progression.GetChapterLevel(37));
    EXPECT_EQ(progression.GetSecretsLevel(0), (ChapterLevel{2, 0, 0}));
    EXPECT_EQ(progression.GetSecretsLevel(6), (ChapterLevel{3, 3, 6})) << "not in the reportless chapter after it";
    EXPECT_FALSE(progression.GetSecretsLevel(7));
}

TEST(Progression, LoadsAChapterOnDemandAndLeavesItsLeanFormInPlace) {
    const auto master = SampleConfiguration();
    const ProgressionConfiguration& progression = master->progressionConfig;
    // The false asks for the chapter as it stands, without loading it. FindQuest below does load
    // it, into another object, so this pointer stays valid and keeps showing the lean form.
    const Chapter* lean = progression.FindChapter(7, false);
    EXPECT_EQ(progression.FindQuest(7003)->type, QuestType::Group);
    EXPECT_TRUE(progression.FindChapter(7, false)->IsLoaded());
    EXPECT_FALSE(lean->IsLoaded());
    EXPECT_EQ(progression.FindQuest(7903)->type, QuestType::SecretsDig);
    // A lookup can fail in two ways: 5001 gives null, while 7950 throws, and its message has the
    // id with 900 taken off, 7050.
    EXPECT_EQ(progression.FindQuest(5001), nullptr);
    EXPECT_THAT([&] { progression.FindQuest(7950); }, ThrowsWith("Invalid quest id: 7050"));
}

TEST(EconomyConfiguration, MoveRefillsGrowDearerAndTheLastRepeats) {
    EconomyConfiguration economy;
    economy.moveRefill = SoftIAP{{"first"}};
    // With no extra refills, the basic one is offered however many were bought.
    EXPECT_EQ(economy.GetSoftIAP("MoveRefill", 2)->id, "first");
    economy.extraMoveRefills = {{{"second"}}, {{"third"}}};
    // One bought gives the first extra refill, and 99 is far past the end of the two, so the last
    // one stays on offer.
    for (const auto& [bought, id] : {std::pair(0, "first"), {1, "second"}, {99, "third"}})
        EXPECT_EQ(economy.GetSoftIAP("MoveRefill", bought)->id, id);
}

TEST(DailyLoginBonusConfig, EachLapUsesEveryCycleOnce) {
    const auto master = SampleConfiguration();
    const DailyLoginBonusConfig& config = master->economyConfig.dailyLoginBonusConfig;
    std::set<std::vector<ptrdiff_t>> orders;
    for (int lap = 0; lap < 20; ++lap) {
        std::vector<ptrdiff_t> order;
        // The pool has three cycles, so lap n covers orders 3n to 3n + 2. The result points into
        // the pool, and subtracting the pool's start gives the cycle's index.
        for (int week = 0; week < 3; ++week)
            order.push_back(config.GetCycleForOrder(3 * lap + week) - config.cyclePool.cycles.data());
        EXPECT_THAT(order, testing::UnorderedElementsAre(0, 1, 2));
        orders.insert(order);
    }
    // A fixed order would pass the check within each lap, so this asks for at least two different
    // orders in the twenty laps.
    EXPECT_GT(orders.size(), 1u);
}

TEST(PreGameBoosterConfig, PrefersATypeWithAFreeReservedCell) {
    constexpr TileType BOMB = TileType::BoosterBomb;
    constexpr TileType ROCKET = TileType::BoosterLineCleanerVertical;
    const PreGameBoosterConfig config{.boosters = {BOMB}, .randomBoosterSets = {{}, {BOMB, ROCKET}, {BOMB, ROCKET}}};
    std::set<TileType> lastPicks;
    for (int seed = 0; seed < 20; ++seed) {
        GameRandom random(seed);
        const std::vector<TileType> boosters = config.InitShuffledBoosters(random, std::array{ROCKET, BOMB});
        // The fixed bomb takes the bomb's reserved cell, so the first random pick must be the
        // rocket, whose cell is still free. Then no cell is left and the next pick may be either.
        // The empty set gives None, at the end although it is listed first.
        EXPECT_THAT(boosters, ElementsAre(BOMB, ROCKET, testing::_, TileType::None));
        lastPicks.insert(boosters[2]);
    }
    EXPECT_EQ(lastPicks.size(), 2u);
}

TEST(Levels, IdsPoolsAndShuffles) {
    EXPECT_EQ(LevelId::GetLevelPackName(1000020), "SagaPack1");
    EXPECT_EQ(LevelId::GetLevelPackName(1000021), "SagaPack2");

    ProgressionConfiguration progression;
    const LevelPool& pool = progression.levelPools["pool"] = {{7}, {1000001, 1000002, 1000050, 1000003}};
    const LevelPoolState state{.id = "pool", .levelsPlayed = 6};
    // Level 7 is played once and the four others repeat: after 6 plays come one for 7, four for a
    // full round and one for 1000001, so 1000002 is next.
    EXPECT_EQ(state.GetNextLevelId(pool), 1000002);
    // A save with a count below zero starts the pool from its first level.
    EXPECT_EQ(FromJson<LevelPoolState>(R"({"id": "pool", "levelsPlayed": -1})").GetNextLevelId(pool), 7);
    // Numbers count from 1 across both lists. Unlike the next level, a number past the pool's five
    // levels does not wrap round but gives -1.
    EXPECT_EQ(pool.GetLevelNumber(1000050), 4);
    EXPECT_EQ(pool.GetLevelId(6), -1);
    EXPECT_THAT(state.GetValidLevels(10, progression), testing::FieldsAre(ElementsAre(1000001, 1000002, 1000003), 2));

    std::vector<int> walk;
    // Next raises the count that ends the loop. Each step adds 3 and wraps at 10, and as 3 and 10
    // share no factor, ten steps visit each index once.
    for (ShuffleState shuffle{105253}; shuffle.count < 10; shuffle.Next(10)) walk.push_back(shuffle.GetCurrent(10));
    EXPECT_THAT(walk, ElementsAre(3, 6, 9, 2, 5, 8, 1, 4, 7, 0));
}

}  // namespace

}  // namespace quillby::test
