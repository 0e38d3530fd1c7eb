/*
 * Checks the timed events, win streak, race, double tokens and secrets week, from their
 * announcement through won and lost levels to their claims and the clearing of their states.
 * Events are written into player.events, handed to the game by AnnounceEvents or SetupEvents, and
 * moved on by playing levels, advancing the clock or restarting. Several tests keep the event
 * object they were given and expect it to follow later announcements. The fixture's TearDown
 * compares client and server after each of its tests, so progress that one side alone counted
 * fails even where no line asks for it.
 */
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/meta/meta_test.h"

namespace quillby::test {

namespace {

// A player who has won the one level that these events ask for.
class Events : public testing::Test {
protected:
    Events() { player.PlayLevel(0); }

    DateTime Now() const { return player.clock.UtcNow(); }
    // Only the kinds asked for are replaced. A false leaves an earlier event of that kind in
    // player.events, so it is announced again and not withdrawn; a test that wants it gone empties
    // player.events.
    void Announce(bool streak, bool race, bool doubleTokens) {
        if (streak) player.events.winStreakEvents = {MockWinStreakEvent(Now() - TimeSpan::FromMinutes(1), 1)};
        if (race)
            player.events.zudezIzadEvents = {MockZudezIzadEvent(Now() - TimeSpan::FromMinutes(1), "me", "race", 0, 1)};
        if (doubleTokens) player.events.doubleTokenEvents = {MockDoubleTokenEvent(Now(), "double", 1)};
        player.AnnounceEvents();
    }
    // A letter a level: won or lost.
    void Play(std::string_view results) {
        for (const char result : results) player.PlayLevel(0, {.isCompleted = result == 'W'});
    }
    void TearDown() override { EXPECT_EQ(player.ClientView(), player.ServerView()); }

    SamplePlayer player;
};

TEST_F(Events, RunByTheServersClockFromStartUntilEnd) {
    // The server's clock runs three days ahead of the device's, and events start by the server's.
    // One second on the device must therefore start the first event; compared with the device's
    // own time it would still be three days off.
    const DateTime serverNow = Now() + TimeSpan::FromDays(3);
    player.events.doubleTokenEvents = {MockDoubleTokenEvent(serverNow + TimeSpan::FromSeconds(1), "double", 1),
                                       MockDoubleTokenEvent(serverNow, "weak", 1)};
    // A multiplier of 1 would double nothing, so this event is refused with an error, even though
    // its start has come.
    player.events.doubleTokenEvents.back().tokenMultiplier = 1;
    player.events.serverTime = serverNow.UnixMilliseconds();
    player.events = FromJson<MetaGameEventManager::Configuration>(ToJson(player.events));
    player.Game().SetupEvents(&player.events, false);
    EXPECT_THAT(player.logger.errors, ElementsAre("Invalid double token event data!"));
    EXPECT_FALSE(player.Game().GetDoubleTokenEvent());

    player.clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(player.Game().GetDoubleTokenEvent()->GetSecondsLeft(), 5 * 3600);
    player.serverTimeOffset = TimeSpan::FromDays(3);
    player.Restart();
    EXPECT_TRUE(player.Game().GetDoubleTokenEvent());
    // The event began at the very instant of the restart and lasts five hours. This lands exactly
    // on its end, which no longer belongs to it.
    player.clock.Advance(TimeSpan::FromHours(5));
    EXPECT_FALSE(player.Game().GetDoubleTokenEvent());
}

TEST_F(Events, TheWinStreakClimbsItsLadderAndAFailureCostsOneTier) {
    Announce(true, false, false);
    const auto streak = player.Game().GetWinStreakEvent();
    Play("WWWWW");
    // The third tier is reached at 4 wins, so five wins leave 1 of the 2 that lead to the next
    // tier at 6.
    EXPECT_EQ(streak->RewardLevel(), 3);
    EXPECT_EQ(streak->ProgressInCurrentRewardLevel(), 1);
    EXPECT_EQ(streak->RequiredForNextRewardLevel(), 2);
    EXPECT_THAT(streak->Boosters(),
                ElementsAre(PreGameBooster{"PreGameBoosterStreakPack3", PreGameBooster::Source::Reward}));
    Play("LW");
    // The loss drops the progress from 5 to the tier below, at 2, and the win makes it 3. Packed
    // together, the low 11 bits hold the wins in a row, 1 since the loss, bits 11 to 19 the ladder
    // progress of 3, and the bits from 20 on the record of 5.
    EXPECT_EQ(player.server.gameEventStates.at(0).progress, 1 | 3 << 11 | 5 << 20);

    player.events.winStreakEvents.front().resetToZero = true;
    player.AnnounceEvents();
    // The same event announced again keeps its object and progress and takes over the new setting,
    // so the next loss costs the whole ladder but not the record.
    EXPECT_EQ(player.Game().GetWinStreakEvent(), streak);
    Play("L");
    EXPECT_THAT(streak->Boosters(), IsEmpty());
    EXPECT_EQ(streak->StreakRecord(), 5);
}

// What the analytics report of the events with the player's state, in the order of the kinds: the streak's progress,
// no further than its ladder goes, and its record, then whether double tokens run; zeros for what does not run.
TEST_F(Events, ThePlayerStateCarriesEachKindsOwnValues) {
    using testing::Pair;
    EXPECT_THAT(player.Game().EventsPlayerState(), ElementsAre(Pair("streak_event", 0), Pair("streak_level", 0),
                                                               Pair("streak_record", 0), Pair("double_deal_event", 0)));
    Announce(true, true, true);
    // Eleven wins go past the last tier at 9, so the level reported stays at 9 while the record
    // reaches 11. The loss then leads to the tier at 6. The race runs as well but adds no value of
    // its own.
    Play("WWWWWWWWWWW");
    EXPECT_THAT(player.Game().EventsPlayerState(),
                ElementsAre(Pair("streak_event", 1), Pair("streak_level", 9), Pair("streak_record", 11),
                            Pair("double_deal_event", 1)));
    Play("L");
    EXPECT_THAT(player.Game().EventsPlayerState(),
                ElementsAre(Pair("streak_event", 1), Pair("streak_level", 6), Pair("streak_record", 11),
                            Pair("double_deal_event", 1)));
}

TEST(WinStreakProgress, ALongStreakStaysAtTheTop) {
    WinStreakProgress progress(0, {{2, {"PreGameBoosterRocket"}}}, false);
    // 2047 is the most that 11 bits can hold. The 2048th win must stop there, as it would
    // otherwise spill into the neighbouring bits when packed and read back as no streak.
    for (int win = 0; win < 2048; ++win) progress.CountWin();
    const WinStreakProgress stored(progress.Pack(), {{2, {"PreGameBoosterRocket"}}}, false);
    EXPECT_EQ(stored.Streak(), 2047);
    EXPECT_THAT(stored.Boosters().at(0).id,
                testing::AnyOf("PreGameBoosterRocketHorizontal", "PreGameBoosterRocketVertical"));
}

TEST_F(Events, TheRaceScoresByTriesAndPaysItsGoals) {
    Announce(false, true, false);
    const auto race = player.Game().GetZudezIzadEvent();
    Play("WLW");
    // A win on the first try scores 5 and one on the second try 3.
    EXPECT_EQ(race->Progress(), 5 + 3);
    Play("LLLLLW");
    // A win on the sixth try still scores 2, as tries are counted no further than three. The total
    // of 5 + 3 + 2 = 10 has earned the first box, and 5 more the next.
    EXPECT_EQ(race->LastGivenScore(), 2);
    EXPECT_EQ(race->LastGivenTryouts(), 3);
    EXPECT_THAT(Ids(player.state.bundles), ElementsAre("ZudezIzadBox-0-race"));
    Play("W");
    EXPECT_THAT(Ids(player.state.bundles), ElementsAre("ZudezIzadBox-0-race", "ZudezIzadBox-2-race"));

    player.events.zudezIzadEvents = {MockZudezIzadEvent(Now(), "me", "race", 960, 1)};
    player.AnnounceEvents();
    EXPECT_EQ(race->Rank(), 3) << "level with the third";
    player.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(player.Game().GetZudezIzadEvent(), race) << "its result is still to be shown";
    // A race that is over stays until its result is claimed. The claim works once, a second one
    // fails, and only then does the game stop returning the race.
    EXPECT_EQ(player.Game().OperationManager().Apply(ZudezIzadClaimEventOperation("race", -1)),
              OperationResult::Success);
    EXPECT_EQ(player.Game().OperationManager().Apply(ZudezIzadClaimEventOperation("race", -1)),
              OperationResult::Failure);
    EXPECT_FALSE(player.Game().GetZudezIzadEvent());
}

TEST_F(Events, ARaceLevelCountsUntilTheGracePeriodIsOver) {
    Announce(false, true, false);
    const auto race = player.Game().GetZudezIzadEvent();
    Play("L");
    // At 60 seconds past the end the win still counts, as a second try worth 3. At 61 it does not:
    // a first try would have made the score 8.
    for (const auto& [secondsLate, score] : {std::pair(60, 3), std::pair(61, 3)}) {
        player.clock.Set(race->EndTime() + TimeSpan::FromSeconds(secondsLate));
        Play("W");
        EXPECT_EQ(race->Progress(), score);
    }
    EXPECT_FALSE(race->WasActiveAtLevelStart());
}

TEST_F(Events, DoubleTokensHoldForAFirstTryDuringARace) {
    AnnounceSecrets(player, 2);
    Announce(false, false, true);
    // Double tokens alone multiply nothing; a race has to run beside them.
    EXPECT_FALSE(player.Game().TokenMultiplier());
    Announce(false, true, false);
    player.PlaySecretsLevel(10);
    EXPECT_EQ(player.Game().GetConsumables("SecretToken"), 25);
    EXPECT_EQ(player.Game().GetSecretsEvent()->Progress(), 30);
    // The first-try win counts twice, as 2 wins and 10 points instead of 1 and 5. The later win on
    // a second try scores its plain 3.
    EXPECT_EQ(player.Game().GetZudezIzadEvent()->FirstWins(), 2);
    Play("LW");
    EXPECT_EQ(player.Game().GetZudezIzadEvent()->Progress(), 10 + 3);
}

TEST_F(Events, ClosingTheAppDuringALevelCountsAsOneFailure) {
    Announce(true, true, false);
    Play("WWWW");
    // A session in the state and the two OnLevelStarted calls stand for a level that was begun and
    // not finished. An announcement must not take it for a lost one.
    player.state.levelSession = {.startTime = Now()};
    player.Game().GetWinStreakEvent()->OnLevelStarted();
    player.Game().GetZudezIzadEvent()->OnLevelStarted();
    player.AnnounceEvents();
    EXPECT_EQ(player.Game().GetWinStreakEvent()->Progress(), 4) << "the level is still being played";
    // The first restart counts the open level as a loss, from 4 wins down to the tier at 2. The
    // second must not count it again.
    for (int restart = 0; restart < 2; ++restart) {
        player.Restart();
        EXPECT_EQ(player.Game().GetWinStreakEvent()->Progress(), 2);
        EXPECT_EQ(player.Game().GetZudezIzadEvent()->LevelTryouts(), 1);
    }
}

// An answer that leaves the events out, and the next that brings them back, come during a level: the level is still
// being played, not one left when the app closed.
TEST_F(Events, AnEventAnnouncedAgainDuringALevelFindsThatLevelStillBeingPlayed) {
    Announce(true, true, false);
    Play("WWWW");
    player.state.levelSession = {.startTime = Now()};
    player.Game().GetWinStreakEvent()->OnLevelStarted();
    player.Game().GetZudezIzadEvent()->OnLevelStarted();
    const MetaGameEventManager::Configuration announced = player.events;
    player.events = {};
    player.AnnounceEvents();
    player.events = announced;
    player.AnnounceEvents();
    EXPECT_EQ(player.Game().GetWinStreakEvent()->Progress(), 4);
    EXPECT_EQ(player.Game().GetZudezIzadEvent()->LevelTryouts(), 0);
    // The win still belongs to the level begun before the gap, so the streak goes on from 4 to 5.
    player.Game().GetWinStreakEvent()->OnLevelCompleted();
    EXPECT_EQ(player.Game().GetWinStreakEvent()->Progress(), 5);
}

// The streak that the server announces in place of the one under way when a level is won has not been joined: the
// win is not its to count, nor to be shown or to pay boosters for.
TEST_F(Events, AWinStreakAnnouncedDuringALevelCountsNoWinThatItHasNotSaved) {
    Announce(true, false, false);
    Play("W");
    player.Game().GetWinStreakEvent()->OnLevelStarted();
    Announce(true, false, false);
    const auto next = player.Game().GetWinStreakEvent();
    next->OnLevelCompleted();
    EXPECT_EQ(next->Progress(), 0);
    EXPECT_THAT(next->Boosters(), IsEmpty());
    // A level begun after the new streak was announced is its own and counts.
    Play("W");
    EXPECT_EQ(next->Progress(), 1);
}

TEST_F(Events, TheFirstFreshAnnouncementClearsTheStatesOfPastEvents) {
    Announce(true, true, true);
    Play("W");
    player.events = {};
    player.AnnounceEvents();
    player.Restart();
    // The restart alone clears nothing: the three states wait for the first announcement of the
    // new session. That one keeps the race, which goes only when another race is announced.
    EXPECT_EQ(player.state.gameEventStates.size(), 3u);
    player.AnnounceEvents();
    EXPECT_THAT(player.state.gameEventStates, ElementsAre(testing::Field(&GameEventState::id, "race")));
    player.events.zudezIzadEvents = {MockZudezIzadEvent(Now(), "me", "next race")};
    player.Restart();
    // Emptied after the restart, so that just the operations of the next announcement are read.
    // Clean-ups go out even for kinds whose state is already gone; the race is not among them,
    // though its state is cleared too.
    player.sent.clear();
    player.AnnounceEvents();
    EXPECT_THAT(player.state.gameEventStates, IsEmpty());
    // In the order in which the server replays them.
    std::vector<std::string> cleanedUp;
    for (const std::string& text : player.sent) {
        const Json operation = Json::Parse(text);
        if (operation.At("type").AsString() == "GameEventStateCleanUp")
            cleanedUp.push_back(operation.At("eventTypeStr").AsString());
    }
    EXPECT_THAT(cleanedUp, ElementsAre("WIN_STREAK", "DOUBLE_TOKEN", "COLLECTION"));
}

TEST_F(Events, AWeeksResultClaimedThroughItsEventEndsTheEventsStateOnTheServerToo) {
    AnnounceSecrets(player, 2);
    player.PlaySecretsLevel(5);
    const auto week = player.Game().GetSecretsEvent();
    EditorMockFinish(*week, {*player.master, player.server, player.logger});
    // The week was finished on the server, and the login brings its result to the client.
    player.LogIn();
    const std::optional<ItemBundle> result = week->GetPendingReward();
    ASSERT_TRUE(result);
    week->TryClaimReward(result->id);
    EXPECT_FALSE(week->IsJoined());
    EXPECT_THAT(player.server.gameEventStates, IsEmpty());
    EXPECT_FALSE(player.server.GetBundle(result->id));
}

TEST_F(Events, SecretsLevelsBeginWithTheTutorialAndThenFollowThePattern) {
    AnnounceSecrets(player, 2);
    // The pool has two difficulties, so the 9 falls back to the harder one, and the levels after
    // the tutorial alternate between the two groups. With a count of six, the ninth id repeats the
    // third.
    player.events.secretsEvents.front().levelDifficultyPattern = {0, 9};
    player.events.secretsEvents.front().levelCount = 6;
    player.AnnounceEvents();
    const auto week = player.Game().GetSecretsEvent();
    EXPECT_EQ(week->GetNextLevelId({}), -1);

    const LevelFTUEDifficultyPool pool{.ftueLevels = {1, 2}, .pool = {{{{10, 11, 12}, {20, 21, 22}}}}};
    const std::vector<int> ids = week->GetNextLevelIds(pool, 9);
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_THAT((std::vector{ids[0], ids[1], ids[8]}), ElementsAre(1, 2, ids[2]));
    EXPECT_THAT((std::set{ids[2], ids[4], ids[6]}), ElementsAre(10, 11, 12));
    EXPECT_THAT((std::set{ids[3], ids[5], ids[7]}), ElementsAre(20, 21, 22));
    player.PlaySecretsLevel(0);
    // One level played leaves tutorial level 2, and the pattern behind it starts one place further
    // on. The list is thus not the earlier one moved by one, but the drawn ids are the same.
    EXPECT_THAT(week->GetNextLevelIds(pool, 2), ElementsAre(2, ids[3]));
}

TEST(SecretsLeaderboard, UnlocksByTokensWithOneGiftAndPaysOnlyThen) {
    SamplePlayer player(SampleConfiguration(
        [](MasterConfiguration& master) { master.clientConfig.secretsLeaderboardAlwaysUnlocked = true; }));
    const auto claimResult = [&] {
        player.server.bundles.push_back(
            {.id = "result", .source = Source::SecretsLeaderboard, .sourceId = "week", .consumables = {{"XP", 1}}});
        player.state.bundles = player.server.bundles;
        player.Game().ClaimBundle("result");
        return player.Game().GetConsumables("XP");
    };
    AnnounceSecrets(player, 2);
    player.PlaySecretsLevel(50);
    // Even with the always-unlocked setting on, a result claimed at this point pays nothing. The 1
    // at the end is the second claim alone, so the first is not paid later.
    EXPECT_EQ(claimResult(), 0);
    for (int level = 0; level < 2; ++level) {
        player.clock.Advance(TimeSpan::FromMinutes(1));
        player.PlaySecretsLevel(40);
        // Both levels leave one unlock gift: the second, played with the leaderboard already open,
        // adds none.
        EXPECT_EQ(player.Game().GetBundles(Source::SecretsLeaderboardUnlocked).size(), 1u);
    }
    EXPECT_EQ(claimResult(), 1);
}

}  // namespace

}  // namespace quillby::test
