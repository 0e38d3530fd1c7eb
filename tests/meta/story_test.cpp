/*
 * Plays the story and the Secrets through SamplePlayer and checks what is left in the save: active
 * quests, bundles, consumables and progress. Many tests end by comparing ClientView with
 * ServerView, so that an operation which works differently on the two sides shows up. The Story
 * tests run with the star system and without it, while the QuestSync tests work on bare saves with
 * no player. A story quest's id is its chapter times 1000 plus a number, so 2006 is number 6 of
 * chapter 2.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "shared/config/meta_game_exception.h"
#include "shared/meta/operations/quest_operations.h"
#include "tests/meta/meta_test.h"

namespace quillby::test {

namespace {

// A dry run reports whether the quests disagree with the progress and leaves the save as it is, so
// the check cannot mend what it looks for.
bool NeedsSync(SamplePlayer& player) {
    return SyncQuestsToSagaProgress({*player.master, player.state, player.logger},
                                    {.isStarSystem = player.Game().IsStarSystem(), .dryRun = true});
}

// A quest that never turns up fails here once the story can go no further, instead of looping for
// ever. The assertion returns from this helper only, not from the calling test.
void PlayUntilActive(SamplePlayer& player, int questId) {
    while (!player.Game().GetQuestState(questId)) ASSERT_TRUE(player.AdvanceStory());
}

void FinishSecrets(SamplePlayer& player) {
    while (player.AdvanceSecrets()) {
    }
}

// With stars or without.
class Story : public testing::TestWithParam<bool> {
protected:
    SamplePlayer player{GetParam() ? SampleConfiguration(UseStars) : SampleConfiguration()};
};
INSTANTIATE_TEST_SUITE_P(BothProgressions, Story, testing::Bool());

TEST_P(Story, ANewPlayerSolvesTheFirstCase) {
    MetaGame& game = player.Game();
    EXPECT_THAT(Ids(player.state.activeQuests), ElementsAre(1001));
    EXPECT_THAT(Ids(player.state.secrets.activeQuests), ElementsAre(2901));
    EXPECT_FALSE(game.IsCollectionItemFound(1001));

    PlayUntilActive(player, 1013);
    EXPECT_EQ(game.ChapterProgress(), 1) << "the closing quest is still to be claimed";
    // All nine levels of the chapter are won by now, but the chapter turns only when the closing
    // quest 1013 is claimed.
    EXPECT_EQ(game.LevelProgress(), 9);
    EXPECT_EQ(game.GetCollectionItemsCollected(1001), 4);
    EXPECT_THAT(game.GetArrests(*game.Progression().FindQuest(1012)), ElementsAre("Butler"));
    EXPECT_THAT(Ids(player.state.bundles), ElementsAre("MysteryBox-1006", "MysteryBox-1012"));

    player.AdvanceStory();
    player.ClaimAllBundles();
    EXPECT_EQ(game.ChapterProgress(), 2);
    EXPECT_THAT(Ids(player.state.activeQuests), ElementsAre(2001));
    // Nine levels at 10 coins and the two boxes with 1001 and 1002 come on top of 100, which makes
    // 2193.
    EXPECT_EQ(game.GetConsumables("Coins"), 100 + 9 * 10 + 1001 + 1002);
    EXPECT_EQ(game.GetConsumables("XP"), 6) << "one for each level quest";
    EXPECT_EQ(game.GetConsumables("Stars"), 0);
    // The field counts what stars have paid for and stays at 0 without them, whereas
    // StoryProgress() gives the progress in both modes.
    EXPECT_EQ(player.state.storyProgress, GetParam() ? 9 : 0);
    EXPECT_EQ(player.ClientView(), player.ServerView());
    EXPECT_THAT(player.logger.errors, IsEmpty());
}

TEST_P(Story, RestartingAtAnyPointLosesNothingAndSkipsNothing) {
    std::vector<int64_t> boxes;
    for (int step = 0; player.AdvanceStory(); ++step) {
        // Bounds the loop, so that a restart which undid the last step would fail here and not
        // repeat it for ever.
        ASSERT_LT(step, 200);
        const int chapter = player.Game().ChapterProgress();
        const int level = player.Game().LevelProgress();
        const std::vector<QuestState> pending = player.Game().GetPendingCompletedQuests();
        player.Restart();
        ASSERT_EQ(player.Game().ChapterProgress(), chapter) << player.ClientView();
        ASSERT_EQ(player.Game().LevelProgress(), level);
        ASSERT_EQ(Ids(player.Game().GetPendingCompletedQuests()), Ids(pending));
        // Boxes are noted before they are claimed, so each enters the list once. Their amounts
        // rise by one over the whole story, two boxes to a chapter, so a lost or repeated box
        // shows.
        for (const ItemBundle& box : player.state.bundles) boxes.push_back(box.consumables.at(0).amount);
        player.ClaimAllBundles();
    }
    EXPECT_THAT(boxes, ElementsAre(1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008));
    EXPECT_EQ(player.Game().GetConsumables("XP"), 4 * 6);
    EXPECT_EQ(player.Game().SagaProgress(), 36);
    EXPECT_TRUE(player.Game().IsEndOfContent());
    EXPECT_EQ(player.Game().GameState(), GameState::Secrets);
    EXPECT_FALSE(NeedsSync(player));
    EXPECT_EQ(player.ClientView(), player.ServerView());
    EXPECT_THAT(player.logger.errors, IsEmpty());
}

TEST_P(Story, ThePlayerCanFinishFromAnyProgressThatWasSet) {
    for (int chapter = 1; chapter <= 4; ++chapter) {
        // Chapters 1 to 4 with levels 0 to 8 make 36 starting points. From chapter 3, level 4, for
        // example, 2 * 9 + 4 = 22 levels are behind the player and 14 remain.
        for (int level = 0; level < 9; ++level) {
            SCOPED_TRACE(fmt::format("chapter {}, level {}", chapter, level));
            SamplePlayer jumper(player.master);
            jumper.Game().Cheats().SetChapterProgress(chapter);
            jumper.Game().Cheats().SetLevelProgress(level);
            EXPECT_EQ(jumper.Game().ChapterProgress(), chapter);
            EXPECT_EQ(jumper.Game().LevelProgress(), level);
            EXPECT_FALSE(NeedsSync(jumper));
            while (jumper.AdvanceStory()) {
            }
            EXPECT_EQ(jumper.Game().StoryProgress(), 36);
            EXPECT_TRUE(jumper.Game().HasCompletedQuest(4013));
            EXPECT_EQ(jumper.ClientView(), jumper.ServerView());
        }
    }
}

TEST_P(Story, ASecretReportEndsInAKeyQuestThatTheWeeksResultOpens) {
    MetaGame& game = player.Game();
    PlayUntilActive(player, 1006);
    EXPECT_EQ(game.GameState(), GameState::Normal);
    AnnounceSecrets(player, 2);
    EXPECT_EQ(game.GameState(), GameState::Secrets);
    EXPECT_EQ(game.CurrentSecretsLocationId(), "LOC_Cellar");

    FinishSecrets(player);
    EXPECT_TRUE(game.IsSecretsBlockedByKeyQuest());
    EXPECT_EQ(game.SecretReportProgress(), 2);
    EXPECT_EQ(game.TotalSecretsLevelsPlayed(), 5) << "60 tokens at 12 a level";
    EXPECT_THAT(Ids(player.state.bundles), ElementsAre("SecretsTokenTrack-2901-2", "SecretsMysteryBox-2903"));
    // Levels still count for the event while the key quest blocks the report: five levels gave 60,
    // and the sixth makes it 72.
    player.PlaySecretsLevel(7);
    EXPECT_EQ(game.GetSecretsEvent()->Progress(), 72);

    // Holds on to this week, because the next one takes its place in the game before IsFinished is
    // asked below.
    const std::shared_ptr<SecretsEvent> week = game.GetSecretsEvent();
    // The result goes into the server's state alone, and the client learns of it at LogIn.
    EditorMockFinish(*week, {*player.master, player.server, player.logger});
    player.clock.Advance(TimeSpan::FromDays(7));
    AnnounceSecrets(player, 3, "next week");
    player.LogIn();
    game.StartSession();
    EXPECT_TRUE(week->IsFinished());
    EXPECT_FALSE(game.GetQuestState(2904)->isCompleted) << "the result is still to be claimed";
    player.ClaimAllBundles();
    player.AdvanceSecrets();
    EXPECT_EQ(game.GetConsumables("SecretToken"), 0);
    EXPECT_EQ(game.SecretReportProgress(), 3);
    EXPECT_THAT(Ids(player.state.secrets.activeQuests), ElementsAre(7901));
    EXPECT_EQ(player.ClientView(), player.ServerView());
    EXPECT_THAT(player.logger.errors, IsEmpty());
}

// A player's first week: each morning the server's bonuses and a day's events, then levels until the energy runs out.
TEST_P(Story, AWeekOfPlaySolvesACaseAndASecretReportThroughEveryEvent) {
    const auto energy = [&] { return player.Game().GetConsumables("Energy"); };
    const DateTime firstMorning = player.clock.UtcNow();
    // 4 * 24 * 60 - 1 is 5759 minutes, one short of four days, so the event is over when the
    // morning of day 4 comes.
    player.events.secretsEvents = {MockSecretsEvent(
        firstMorning, {.playerTag = "me", .maxSecret = 2, .id = "week", .duration = 4 * 24 * 60.0 - 1})};
    player.events.secretsEvents.front().levelThreshold = 1;
    std::shared_ptr<SecretsEvent> week;
    int streakRecord = 0, raceScore = 0, coinsFromBonuses = 0;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(fmt::format("day {}", day));
        // Counted from the first morning and not from the evening before, so the minutes spent on
        // levels do not shift the days.
        player.clock.Set(firstMorning + TimeSpan::FromDays(day));
        player.Restart();
        if (day == 4) {
            // The week of Secrets is over, and its result opens the key quest.
            EditorMockFinish(*week, {*player.master, player.server, player.logger});
            player.events.secretsEvents = {
                MockSecretsEvent(player.clock.UtcNow(), {.playerTag = "me", .maxSecret = 3, .id = "next week"})};
            player.events.secretsEvents.front().levelThreshold = 1;
        }
        const std::string suffix = std::to_string(day);
        player.events.winStreakEvents = {MockWinStreakEvent(player.clock.UtcNow() - TimeSpan::FromMinutes(1), 1)};
        player.events.winStreakEvents.front().id = "streak" + suffix;
        player.events.zudezIzadEvents = {MockZudezIzadEvent(player.clock.UtcNow(), "me", "race" + suffix, 0, 1)};
        player.events.doubleTokenEvents = {MockDoubleTokenEvent(player.clock.UtcNow(), "double" + suffix, 1)};
        player.AnnounceEvents();
        if (day == 0) week = player.Game().GetSecretsEvent();
        player.LogIn();
        player.Game().StartSession();
        EXPECT_EQ(energy(), 5) << "a night fills it up";
        // Read before the claim, so the difference is what the morning's bundles hold. The claim
        // at the end of each day keeps that day's rewards out of it.
        const int64_t coins = player.Game().GetConsumables("Coins");
        EXPECT_EQ(player.Game().GetBundles(Source::DailyLoginWeekly).size(), 1u);
        player.ClaimAllBundles();
        coinsFromBonuses += static_cast<int>(player.Game().GetConsumables("Coins") - coins);

        for (int level = 0; energy() > 0; ++level) {
            ASSERT_LT(level, 100);
            // A plain level is played only when neither the Secrets nor the story can go on, so
            // that the energy still runs down.
            if (!player.AdvanceSecrets() && !player.AdvanceStory()) player.PlayLevel(0, {.movesLeft = day});
            player.clock.Advance(TimeSpan::FromMinutes(2));
        }
        EXPECT_FALSE(player.Game().Inventory().Pay("Energy", 1));
        player.clock.Advance(TimeSpan::FromMinutes(30));
        EXPECT_EQ(energy(), 1) << "one back in half an hour";

        // Each day has a new streak and a new race, so the record is the highest of the days,
        // while the race scores are added up.
        if (const auto streak = player.Game().GetWinStreakEvent())
            streakRecord = std::max(streakRecord, streak->StreakRecord());
        if (const auto race = player.Game().GetZudezIzadEvent()) raceScore += race->Progress();
        player.ClaimAllBundles();
        ASSERT_EQ(player.ClientView(), player.ServerView());
    }
    const auto doubled = std::ranges::count_if(player.sent, [](const std::string& text) {
        const Json operation = Json::Parse(text);
        if (operation.At("type").AsString() != "SecretsLevel") return false;
        const Json& multiplier = operation.At("firstAttemptMultiplier");
        return !multiplier.IsNull() && multiplier.At("multiplier").AsInteger() == 2;
    });
    EXPECT_GT(doubled, 0) << "a first try during the race earns double tokens";
    EXPECT_GE(player.Game().ChapterProgress(), 2) << "the first case is solved";
    EXPECT_TRUE(player.Game().HasCompletedQuest(1013));
    EXPECT_EQ(player.Game().SecretReportProgress(), 3) << "the first report is solved";
    EXPECT_TRUE(player.Game().HasCompletedQuest(2904));
    EXPECT_EQ(coinsFromBonuses, 1 + 2 + 3 + 4 + 5 + 6 + 7);
    EXPECT_EQ(player.state.longTermLoginBonusState.totalDaysPlayed, 7);
    EXPECT_GT(streakRecord, 1);
    EXPECT_GT(raceScore, 0);
    EXPECT_THAT(player.logger.errors, IsEmpty());
}

TEST(Secrets, TheLastReportIsFollowedByTheClosingQuestOnlyWhenConfigured) {
    for (const bool loops : {false, true}) {
        SamplePlayer player(
            SampleConfiguration([&](MasterConfiguration& master) { master.clientConfig.useSecretsEocLoop = loops; }));
        // The week runs up to secret 3, so the key quest of report 2 does not hold the player up,
        // and play stops at 7904.
        AnnounceSecrets(player, 3);
        FinishSecrets(player);
        EXPECT_THAT(Ids(player.state.secrets.activeQuests), ElementsAre(7904)) << "the first key opened by itself";
        // The second round checks that the outcome lasts: quest 990 comes back after its claim,
        // and without the loop nothing new appears.
        for (int week = 0; week < 2; ++week) {
            player.Game().Cheats().CompleteBlockingSecretsKeyQuest();
            player.ClaimAllBundles();
            FinishSecrets(player);
            player.Restart();
            EXPECT_EQ(Ids(player.state.secrets.activeQuests), loops ? std::vector{990} : std::vector<int>{});
            EXPECT_EQ(player.Game().SecretReportProgress(), 3);
        }
        EXPECT_EQ(player.Game().IsSecretsEndOfContent(), !loops);
        EXPECT_EQ(player.ClientView(), player.ServerView());
    }
}

// The closing quest belongs to no report. Completed by the week's result it still waits for its claim, and the claim
// brings it round again for the next week.
TEST(Secrets, TheClosingQuestIsDoneOnlyWhenClaimed) {
    SamplePlayer player(
        SampleConfiguration([](MasterConfiguration& master) { master.clientConfig.useSecretsEocLoop = true; }));
    AnnounceSecrets(player, 3);
    FinishSecrets(player);
    player.Game().Cheats().CompleteBlockingSecretsKeyQuest();
    player.ClaimAllBundles();
    FinishSecrets(player);
    player.Restart();
    ASSERT_THAT(Ids(player.state.secrets.activeQuests), ElementsAre(990));
    EXPECT_FALSE(player.Game().HasCompletedQuest(990));

    // As the week's result leaves it.
    player.state.secrets.activeQuests.front().isCompleted = true;
    // Only the client's state was touched by hand, so the two views are not compared in this test.
    EXPECT_FALSE(player.Game().HasCompletedQuest(990)) << "still to be claimed";
    EXPECT_TRUE(player.Game().ClaimCompletedQuest(990));
    EXPECT_THAT(Ids(player.state.secrets.activeQuests), ElementsAre(990)) << "round again";
    EXPECT_FALSE(player.state.secrets.activeQuests.front().isCompleted);
}

TEST(Secrets, AStepThatCannotBePaidChangesNothing) {
    SamplePlayer player;
    player.Game().ClaimCompletedQuest(2901);
    player.Game().Cheats().SetConsumables("SecretToken", 9);
    const std::string before = player.ClientView();
    // 9 tokens do not cover quest 2902, and 1001 is a story quest, not a Secrets quest. Both must
    // return Failure rather than throw.
    for (const int questId : {2902, 1001}) {
        EXPECT_EQ(player.Game().OperationManager().Apply(ClaimSecretsQuestProgressOperation(questId)),
                  OperationResult::Failure);
    }
    EXPECT_EQ(player.ClientView(), before);
}

TEST(Stars, ThoseSavedUpCanStillBeSpentAfterTheLastLevel) {
    SamplePlayer player(SampleConfiguration(UseStars));
    player.Game().ClaimCompletedQuest(1001);
    EXPECT_FALSE(player.Game().TryClaimStarSystemQuest(1002));
    // All 36 levels are won while the quests wait, so the stars pile up. The loop below spends
    // them until story progress has caught up with saga progress.
    for (int level = 0; level < 36; ++level) player.PlayLevel(0);
    while (player.AdvanceStory()) {
    }
    EXPECT_EQ(player.Game().StoryProgress(), 36);
    EXPECT_EQ(player.Game().SagaProgress(), 36);
}

// A grind quest that a developer's jump in progress left part-way costs only the stars of the levels that it still
// lacks.
TEST(Stars, AQuestPlacedPartWayCostsOnlyWhatItLacks) {
    SamplePlayer player(SampleConfiguration(UseStars));
    PlayUntilActive(player, 1006);
    const int progress = player.state.storyProgress;
    // The count is written to both states, or the views would differ at the end. The cast gives
    // both pointers the one type that the braced list needs.
    for (MetaGameSyncedSaveData* save : {static_cast<MetaGameSyncedSaveData*>(&player.state), &player.server})
        save->GetQuestState(1006)->count = 1;
    for (int level = 0; level < 3; ++level) player.PlayLevel(0);
    ASSERT_EQ(player.Game().GetConsumables("Stars"), 3);

    const std::optional<ConsumableConsumptionSummary> paid = player.Game().TryClaimStarSystemQuest(1006);
    ASSERT_TRUE(paid);
    // Quest 1006 takes three levels and one is counted already, so 3 - 1 = 2 stars are paid and
    // one is left. Story progress moves on by the same 2.
    EXPECT_EQ(paid->Total(), 2);
    EXPECT_EQ(player.Game().GetConsumables("Stars"), 1);
    EXPECT_EQ(player.state.storyProgress, progress + 2);
    EXPECT_TRUE(player.Game().GetQuestState(1006)->isCompleted);
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

TEST(QuestSync, PlacesASaveWithoutQuestsByItsProgress) {
    // Each row pairs a saga progress with its quests, given as id and count. At 2, one of the two
    // levels of group 1003 is won, so sub-task 1004 is done and 1005 is left. At 5, two of the
    // three levels of 1006 are won. At 9 chapter 2 begins, while 36 has no chapter after it and
    // stays at the closing quest 4013.
    const struct {
        int progress;
        std::vector<QuestState> active;
    } cases[] = {
        {0, {{1001}}},
        {1, {{1004}, {1003}, {1005}}},
        {2, {{1005}, {1003, 1}}},
        {3, {{1006}}},
        {5, {{1006, 2}}},
        {6, {{1008}, {1007}, {1009}}},
        {8, {{1012}}},
        {9, {{2001}}},
        {36, {{4013}}},
    };
    const auto master = SampleConfiguration();
    MetaGameLogger logger;
    for (const auto& [progress, active] : cases) {
        MetaGameSyncedSaveData save{.sagaProgress = progress};
        const MetaGameSyncedSaveData before = save;
        EXPECT_TRUE(SyncQuestsToSagaProgress({*master, save, logger}, {.dryRun = true}));
        EXPECT_TRUE(save == before);
        EXPECT_TRUE(SyncQuestsToSagaProgress({*master, save, logger}, {}));
        EXPECT_THAT(save.activeQuests, testing::UnorderedElementsAreArray(active))
            << ToJson(save.activeQuests) << " at " << progress;
        // A second run has nothing left to change.
        EXPECT_FALSE(SyncQuestsToSagaProgress({*master, save, logger}, {})) << progress;
    }
}

TEST(QuestSync, MovesQuestsToTheChaptersNewVariantAndDropsUnknownOnes) {
    const auto master = SampleConfiguration(
        [](MasterConfiguration& config) { config.progressionConfig.chapterVariantMapping = {{12, 1}}; });
    MetaGameLogger logger;
    // Chapter 12 becomes chapter 1 and the rest of the id is kept, so 12003 turns into 1003. Quest
    // 1077 is unknown and is dropped. Progress 2 alone would place 1005, but this player did that
    // sub-task first, so 1004 stays open.
    MetaGameSyncedSaveData save{
        .sagaProgress = 2, .activeQuests = {{12003, 1}, {12004}, {1077}}, .completedQuests = {12001, 12002, 12005}};
    SyncQuestsToSagaProgress({*master, save, logger}, {.metaVersion = 6});
    EXPECT_THAT(Ids(save.activeQuests), ElementsAre(1003, 1004));
    EXPECT_THAT(save.completedQuests, ElementsAre(1001, 1002, 1005));
    EXPECT_THAT(save.secrets.activeQuests, IsEmpty()) << "version 6 knew no Secrets";
}

TEST(Quests, ALevelWonForAGroupPaysForTheSubTaskOfThePlayersChoice) {
    SamplePlayer player(SampleConfiguration([](MasterConfiguration& master) {
        master.clientConfig.ftueV3 = {.maxChapter = 1, .showOneSubTaskAtATime = true};
    }));
    MetaGame& game = player.Game();
    PlayUntilActive(player, 1003);
    EXPECT_TRUE(game.CanShowQuest(1004));
    EXPECT_FALSE(game.CanShowQuest(1005));
    // Without a level won for the group there is nothing to hand out. The message names the group
    // 1003, not the sub-task that was asked for.
    EXPECT_THAT([&] { game.ClaimSubTask(1005); }, ThrowsWith("Quest group has no claimable sub tasks: 1003"));
    EXPECT_THAT([&] { game.ClaimCompletedQuest(1005); }, ThrowsWith("Quest not completed: 1005"));
    // An active quest that is not completed throws, while one that is not active yet gives an
    // empty result.
    EXPECT_FALSE(game.ClaimCompletedQuest(1006));

    player.PlayLevel(1003);
    // The setting hid 1005, but it rules only what is shown: once the group's level is won, either
    // sub-task can be chosen.
    game.ClaimSubTask(1005);
    EXPECT_TRUE(game.IsCollectionItemFound(1003));
    EXPECT_THAT(game.ClaimCompletedQuest(1005)->at(0).items, ElementsAre(1003));
    EXPECT_FALSE(game.HasUnclaimedSubTasks(1003));
    // Items are numbered in the order they are found. 1003 is the second one found, so 1002, which
    // is still missing, moves back to 3.
    EXPECT_EQ(game.GetCollectionItemNumber(1003), 2) << "found before the item with the lower id";
    EXPECT_EQ(game.GetCollectionItemNumber(1002), 3);
}

TEST(Quests, EachVersionOpensRewardBoxesByItsOwnRule) {
    const struct {
        int metaVersion;
        const char* bundleId;
        int coins;
    } cases[] = {{0, "MysteryBox-4", 1001}, {8, "MysteryBox-2006", 1003}, {11, "MysteryBox-2006", 1003}};
    const auto master = SampleConfiguration();
    MetaGameLogger logger;
    for (const auto& [metaVersion, bundleId, coins] : cases) {
        // Two box quests, 1006 and 1012, are completed, so for versions 8 and 11 quest 2006 opens
        // the third box, with 1003 coins. Version 0 names its box differently and gives 1001.
        MetaGameSyncedSaveData save{.sagaProgress = 15, .completedQuests = {1006, 1012}};
        QuestCompleteOperation claim(2006);
        claim.metaVersion = metaVersion;
        claim.Apply({*master, save, logger});
        ASSERT_THAT(Ids(save.bundles), ElementsAre("Quest-2006", bundleId));
        EXPECT_EQ(save.bundles.back().consumables.at(0).amount, coins);
    }
}

TEST(Locations, OpenWithTheStoryOrOneLevelEarlierOnRequest) {
    SamplePlayer player;
    MetaGame& game = player.Game();
    EXPECT_THAT([&] { game.UnlockLocation("LOC_Scene2"); },
                ThrowsWith("Level progress too low to unlock location: LOC_Scene2"));
    // At the start of chapter 2 the story has opened the first scene. The second is now near
    // enough to be opened on request, which it was not in chapter 1.
    game.Cheats().SetChapterProgress(2);
    EXPECT_TRUE(game.IsLocationUnlocked("LOC_Scene1"));
    EXPECT_FALSE(game.IsLocationUnlocked("LOC_Scene2"));
    game.UnlockLocation("LOC_Scene2");
    EXPECT_TRUE(game.IsLocationUnlocked("LOC_Scene2"));
    EXPECT_THAT([&] { game.UnlockLocation("LOC_Scene2"); }, ThrowsWith("Location already unlocked: LOC_Scene2"));
}

TEST(Session, RefusesAStateFromANewerGame) {
    SamplePlayer player;
    // The current version is 11, so 12 is refused with code 403, while the older 7 is accepted and
    // raised to 11.
    player.state.version = 12;
    EXPECT_THAT([&] { player.Restart(); },
                testing::Throws<MetaGameException>(testing::Property(&MetaGameException::ServerErrorCode, 403)));
    player.state.version = 7;
    player.Restart();
    EXPECT_EQ(player.state.version, 11);
    player.state.sagaProgress = 37;
    EXPECT_THROW(player.Game().StateSynced(), PastEndOfContentException);
}

TEST(Session, RewardsAnUpdateAndJoinsExperimentsOnceAndClaimsPlainBundles) {
    SamplePlayer player(SampleConfiguration(
        [](MasterConfiguration& master) { master.economyConfig.activeExperimentRewards["prices"] = {}; }));
    player.state.bundles.push_back({.id = "plain", .consumables = {{"Purse", 2}}});
    // The server gets the bundle as well, so that both sides hold it when it is claimed.
    player.server.bundles = player.state.bundles;
    // Version parts count as numbers: 1.10.0 is newer than 1.9.2, though as text it would sort
    // before it. The repeated 1.10.0 must bring no second reward.
    for (const char* version : {"1.9.2", "1.10.0", "1.10.0"}) {
        player.clientVersion = version;
        player.Restart();
    }
    EXPECT_THAT(Ids(player.state.bundles), ElementsAre("Experiment-prices", "ClientUpdate-1.10.0"));
    // The plain bundle is gone from the list, and the coins show that its purses were paid out and
    // not just dropped.
    EXPECT_EQ(player.Game().GetConsumables("Coins"), 300);

    // The new configuration takes effect at the next start, which removes the experiment's
    // unclaimed bundle.
    player.master =
        SampleConfiguration([](MasterConfiguration& master) { master.economyConfig.experimentsToClear = {"prices"}; });
    player.Restart();
    EXPECT_THAT(Ids(player.state.bundles), ElementsAre("ClientUpdate-1.10.0"));
}

TEST(Session, AServersAnswerIsTakenInSilently) {
    SamplePlayer player;
    // Set with no operation behind it, so it reaches the client only through the login. 12 = 9 + 3
    // lies three levels into chapter 2, where 2006 is active.
    player.server.sagaProgress = 12;
    player.questUpdates = 0;
    player.LogIn();
    EXPECT_THAT(Ids(player.state.activeQuests), ElementsAre(2006));
    EXPECT_EQ(player.questUpdates, 0);
    while (player.Game().SagaProgress() < 16) player.AdvanceStory();
    // Shows that the counter does move, without which the zero above would prove little.
    EXPECT_GT(player.questUpdates, 0);
}

TEST(Cheats, StopAtWhatCannotBeDone) {
    SamplePlayer player;
    MetaGameCheats cheats = player.Game().Cheats();
    cheats.SetDailyLoginState(1, 2);
    const std::string before = player.ClientView();
    cheats.SetDailyLoginState(1, 7);
    for (const int questId : {2902, 2901, 2999}) cheats.CompleteSecretsQuest(questId);
    // Each value is one past the highest that is accepted: level 9, secrets level 2 and report 3.
    // The calls above pass over a bad value in silence, these throw, and neither kind may leave a
    // change behind.
    EXPECT_THAT([&] { cheats.SetLevelProgress(10); }, ThrowsWith("Invalid level progress: 10"));
    EXPECT_THAT([&] { cheats.SetSecretsLevelProgress(3); }, ThrowsWith("Invalid secrets level progress: 3"));
    EXPECT_THAT([&] { cheats.SetSecretReportProgress(4); }, ThrowsWith("Invalid secret report progress: 4"));
    EXPECT_EQ(player.ClientView(), before);

    cheats.SetSecretReportProgress(3);
    cheats.SetSecretsLevelProgress(1);
    // Fills the quest up to its count of 2 and marks it completed, but leaves the claim to the
    // player.
    cheats.CompleteSecretsQuest(7902);
    EXPECT_THAT(player.state.secrets.activeQuests, ElementsAre(QuestState{7902, 2, true}));
    // There are four chapters, so 5 means that the whole story is over.
    cheats.SetChapterProgress(5);
    EXPECT_TRUE(player.Game().IsEndOfContent());
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

}  // namespace

}  // namespace quillby::test
