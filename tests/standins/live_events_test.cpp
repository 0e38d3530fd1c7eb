// The stand-in server's calendar of live events, its leaderboards and what it pays when an event ends.

#include <climits>
#include <set>

#include <gmock/gmock.h>

#include "standins/game_server/live_events.h"

namespace quillby::standins {
namespace {

using meta::GameEventState;
using meta::MetaGameSyncedSaveData;

// Checks a calendar that is worked out from the time and the player's saved state. The Announce
// helper builds a new LiveEvents at each call, so ids and boards have to agree between calls with
// nothing remembered. Typically a test takes an event from Announce, puts its id into a saved
// state with Joined, moves the clock to the event's end, and looks at what EndedEventsOf, Settle
// and a second Announce make of it. Settle writes the bundle and the league move into that same
// state, so later checks see it changed. Times are in milliseconds, and an event covers its start
// but not its end.
constexpr int64_t HOUR = 60 * 60 * 1000;
constexpr int64_t DAY = LiveEvents::DAY_MILLISECONDS;
// A Monday, at midnight.
constexpr int64_t MONDAY = 1'767'571'200'000;

const LiveEvents::Entrant SELF{.tag = "ME000001", .nick = "Inspector", .avatar = 3};

// The default answer for Announce: no event counts as settled, so an ended event that the player
// joined can still be listed.
const auto NOTHING_SETTLED = [](const std::string&) { return false; };

game::LoginResponse Announce(int64_t now, const MetaGameSyncedSaveData& state = {},
                             const std::function<bool(const std::string&)>& isSettled = NOTHING_SETTLED) {
    return LiveEvents().Announce(now, state, SELF, isSettled);
}

// The least that makes a player a participant: one event entry with its progress, which serves as
// the score on the board, and the league they stand in. The rewarded flag keeps its default.
MetaGameSyncedSaveData Joined(const std::string& eventId, const char* type, int progress, int league = 1) {
    MetaGameSyncedSaveData state;
    state.gameEventStates.push_back({.id = eventId, .progress = progress, .type = type});
    state.leagueSaveData.currentLeague = league;
    return state;
}

TEST(LiveEvents, EveryOccurrenceHasItsOwnIdAndDoubleTokensRunFromALeaguesSecondDayToItsEnd) {
    std::set<std::string> secretsIds, leagueIds;
    int doubleTokenHours = 0;
    for (int64_t now = MONDAY; now < MONDAY + 28 * DAY; now += HOUR) {
        const auto announced = Announce(now);
        // An assertion and not an expectation, since front() on an empty list is undefined.
        ASSERT_EQ(announced.secretsEvents.size(), 1u);
        ASSERT_EQ(announced.winStreakEvents.size(), 1u);
        const auto& week = announced.secretsEvents.front();
        EXPECT_TRUE(week.start <= now && now < week.end) << now;
        EXPECT_TRUE(week.Validate());
        secretsIds.insert(week.id);
        for (const auto& league : announced.zudezIzadEvents) {
            EXPECT_TRUE(league.start <= now && now < league.end);
            meta::MetaGameLogger quiet;
            EXPECT_TRUE(league.Validate(quiet)) << league.id;
            leagueIds.insert(league.id);
        }
        for (const auto& doubling : announced.doubleTokenEvents) {
            ++doubleTokenHours;
            EXPECT_TRUE(doubling.Validate());
            ASSERT_EQ(announced.zudezIzadEvents.size(), 1u) << "double tokens with no league at " << now;
            EXPECT_EQ(doubling.start, announced.zudezIzadEvents.front().start + DAY);
            EXPECT_EQ(doubling.end, announced.zudezIzadEvents.front().end);
            // The multiplier is found from the id alone, by an object that never announced the
            // event.
            EXPECT_EQ(LiveEvents().GetEventTokenMultiplier(doubling.id), doubling.tokenMultiplier);
        }
    }
    EXPECT_EQ(secretsIds.size(), 4u);
    // Seven begin in four weeks, and one may have begun before.
    EXPECT_GE(leagueIds.size(), 7u);
    EXPECT_LE(leagueIds.size(), 8u);
    // The loop samples once an hour, so the count is in hours: 48 for each of seven leagues, 336
    // in all.
    EXPECT_EQ(doubleTokenHours, 7 * 2 * 24);
    // A league's id is no doubling, and "double-x" has no number after its prefix. Both give 0 and
    // not a multiplier of 1.
    EXPECT_EQ(LiveEvents().GetEventTokenMultiplier("league-5"), 0);
    EXPECT_EQ(LiveEvents().GetEventTokenMultiplier("double-x"), 0);
}

TEST(LiveEvents, TheWeeksOfSecretsCountOneToFourAndOver) {
    std::vector<int> weeks;
    for (int week = 0; week < 6; ++week) weeks.push_back(Announce(MONDAY + week * 7 * DAY).secretsEvents.front().week);
    const int first = weeks.front();
    for (size_t week = 0; week < weeks.size(); ++week) {
        // Weeks count from 1, so one is taken off before the remainder and put back after it. Were
        // the first week 3, the six would be 3, 4, 1, 2, 3, 4.
        EXPECT_EQ(weeks[week], static_cast<int>((first - 1 + week) % 4) + 1);
        EXPECT_EQ(Announce(MONDAY + week * 7 * DAY).secretsEvents.front().maxWeek, 4);
    }
}

TEST(LiveEvents, ALeaderboardFallsByScoreHoldsThePlayerAndFreezesAtTheEnd) {
    // Copied, as the response that holds the event is gone at the end of this statement; a
    // reference into it would dangle.
    const auto league = Announce(MONDAY + HOUR).zudezIzadEvents.front();
    const auto state = Joined(league.id, "COLLECTION", 120);
    const auto during = Announce(league.start + DAY, state).zudezIzadEvents.front().leaderboard->players;
    ASSERT_EQ(during.size(), 30u);
    // Falling order with ties allowed: std::greater rejects only a row that scores more than the
    // one before it.
    EXPECT_TRUE(std::ranges::is_sorted(during, std::greater(), &meta::Leaderboards::Player::score));
    const auto self = std::ranges::find(during, SELF.tag, &meta::Leaderboards::Player::tag);
    ASSERT_NE(self, during.end());
    EXPECT_EQ(self->score, 120);

    // Listed after the end, as the player has not claimed it, with the same board whenever asked.
    const auto atEnd = Announce(league.end, state).zudezIzadEvents.front();
    // Another league may be running by now, so front() also requires the ended one to be listed
    // first.
    const auto later = Announce(league.end + 2 * DAY, state).zudezIzadEvents.front();
    ASSERT_EQ(atEnd.id, league.id);
    ASSERT_EQ(later.id, league.id);
    EXPECT_EQ(ToJson(atEnd.leaderboard), ToJson(later.leaderboard));
    // The bots' scores must differ between the second day and the end. Without this check, a board
    // that never moved would pass as frozen.
    EXPECT_NE(ToJson(atEnd.leaderboard),
              ToJson(Announce(league.start + DAY, state).zudezIzadEvents.front().leaderboard));
}

TEST(LiveEvents, ALeagueEndsWithABundleForItsPositionAndAMoveBetweenLeagues) {
    const struct {
        int league;
        int score;  // Against the bots' final scores.
        bool isFirst;
        int expectedLeague;
    } cases[] = {
        {1, 1'000'000, true, 2},  // promoted
        {6, 1'000'000, true, 6},  // none above the highest
        {3, 0, false, 2},         // last: demoted
        {1, 0, false, 1},         // none below the lowest
    };
    const LiveEvents events;
    for (const auto& [league, score, isFirst, expectedLeague] : cases) {
        const auto race = Announce(MONDAY + HOUR).zudezIzadEvents.front();
        auto state = Joined(race.id, "COLLECTION", score, league);
        // Settle changes the state in place. A fresh one is made for each case, so that neither
        // bundles nor league moves carry over.
        events.Settle(race.id, race.end, state, SELF);
        ASSERT_EQ(state.bundles.size(), 1u);
        const ItemBundle& bundle = state.bundles.front();
        EXPECT_EQ(bundle.source, ItemBundle::SourceType::ZudezIzadLeaderboard);
        EXPECT_EQ(bundle.sourceId, race.id);
        // As the standings show it: a place pays only those who scored.
        EXPECT_EQ(bundle.consumables.empty(), score == 0) << league << " " << score;
        EXPECT_EQ(state.leagueSaveData.previousLeague, league);
        EXPECT_EQ(state.leagueSaveData.currentLeague, expectedLeague) << league << " " << score;
        // The dereferenced leaderboard is copied into board, which therefore outlives the
        // temporary response.
        const auto board =
            *Announce(race.end, state, [](const std::string&) { return true; }).zudezIzadEvents.front().leaderboard;
        EXPECT_EQ(LiveEvents::Position(board, score) == 1, isFirst);
        EXPECT_FALSE(state.gameEventStates.front().rewarded) << "left to the game's claim";
    }
}

TEST(LiveEvents, PositionsShareTiesAndRewardsFollowTheirRangesUpToTheSentinel) {
    const meta::Leaderboards board{{{"A", "", 50, 1}, {"B", "", 30, 1}, {"C", "", 30, 1}, {"D", "", 10, 1}}};
    // A position is one more than the number of higher scores. For 30 only the 50 is higher, so
    // both holders share 2; for 20 three are higher, which gives 4; a score below all four rows
    // gives 5, past the last row.
    EXPECT_EQ(LiveEvents::Position(board, 60), 1);
    EXPECT_EQ(LiveEvents::Position(board, 30), 2);
    EXPECT_EQ(LiveEvents::Position(board, 20), 4);
    EXPECT_EQ(LiveEvents::Position(board, 0), 5);

    const CompetitiveLeagueConfig league = LiveEvents::Leagues().at(1);
    // The sentinel begins one place past the league's size and pays nothing, which closes the last
    // paying range: in a league of 30 it would start at 31.
    ASSERT_EQ(league.positionRewards.back().startPosition, league.size + 1);
    EXPECT_TRUE(league.positionRewards.back().rewards.empty());
    EXPECT_EQ(LiveEvents::LeagueRewards(league, 1), league.positionRewards[0].rewards);
    EXPECT_EQ(LiveEvents::LeagueRewards(league, 10), league.positionRewards[3].rewards);
    EXPECT_EQ(LiveEvents::LeagueRewards(league, league.size), league.positionRewards[4].rewards);
    EXPECT_TRUE(LiveEvents::LeagueRewards(league, league.size + 1).empty());
    // Positions count from 1, so 0 lies before the first range and must pay nothing, not fall into
    // the winner's range.
    EXPECT_TRUE(LiveEvents::LeagueRewards(league, 0).empty());
}

TEST(LiveEvents, ASecretsWeekPaysOnlyAfterItsEndAndIsListedUntilItsBundleIsClaimed) {
    const auto week = Announce(MONDAY + HOUR).secretsEvents.front();
    auto state = Joined(week.id, "SECRETS", 40);
    const LiveEvents events;
    // The two calls are a millisecond apart and pin the boundary: the week still runs at end - 1
    // and has ended at end itself.
    EXPECT_THAT(events.EndedEventsOf(week.end - 1, state), testing::IsEmpty());
    ASSERT_THAT(events.EndedEventsOf(week.end, state), testing::ElementsAre(week.id));
    events.Settle(week.id, week.end, state, SELF);
    ASSERT_EQ(state.bundles.size(), 1u);
    EXPECT_EQ(state.bundles.front().source, ItemBundle::SourceType::SecretsLeaderboard);
    EXPECT_EQ(state.bundles.front().sourceId, week.id);
    EXPECT_FALSE(state.bundles.front().consumables.empty());

    const auto listed = Announce(week.end + HOUR, state);
    // The ended week, whose bundle waits, comes first, and the week now running second.
    ASSERT_EQ(listed.secretsEvents.size(), 2u);
    EXPECT_EQ(listed.secretsEvents.front().id, week.id);
    EXPECT_NE(listed.secretsEvents.back().id, week.id);
    state.bundles.clear();
    // Only the bundles differ from the call above, so it is the waiting bundle that kept the ended
    // week listed.
    EXPECT_EQ(Announce(week.end + HOUR, state).secretsEvents.size(), 1u);
}

// The client's operations can leave any number as an event's progress. The lowest there is stands last on the board,
// and is paid as the last.
TEST(LiveEvents, TheLowestScoreThereIsRanksLast) {
    const auto announced = Announce(MONDAY + HOUR);
    const auto week = announced.secretsEvents.front();
    // INT_MIN has no positive counterpart in an int, so ranking by negated or subtracted scores
    // would overflow. Only a direct comparison puts it last.
    auto state = Joined(week.id, "SECRETS", INT_MIN);
    const auto board = Announce(MONDAY + HOUR, state).secretsEvents.front().leaderboard->players;
    EXPECT_TRUE(std::ranges::is_sorted(board, std::greater(), &meta::Leaderboards::Player::score));
    EXPECT_EQ(board.back().tag, SELF.tag);
    LiveEvents().Settle(week.id, week.end, state, SELF);
    ASSERT_EQ(state.bundles.size(), 1u);
    // The whole balance is compared, so the last tier has to pay its coins and nothing else.
    EXPECT_EQ(state.bundles.front().consumables,
              (ConsumableBalances{{ConsumableType::Coins, week.rewards.back().front().amount}}));

    const auto race = announced.zudezIzadEvents.front();
    const auto standings =
        Announce(race.end, Joined(race.id, "COLLECTION", INT_MIN)).zudezIzadEvents.front().leaderboard->players;
    EXPECT_TRUE(std::ranges::is_sorted(standings, std::greater(), &meta::Leaderboards::Player::score));
    EXPECT_EQ(standings.back().tag, SELF.tag);
}

TEST(LiveEvents, AnEventThatWasNeverJoinedPaysNothing) {
    const auto race = Announce(MONDAY + HOUR).zudezIzadEvents.front();
    MetaGameSyncedSaveData state;
    LiveEvents().Settle(race.id, race.end, state, SELF);
    EXPECT_TRUE(state.bundles.empty());
    // Equal to the default: without an entry for the race there is no demotion either, though a
    // player with no score would rank low.
    EXPECT_EQ(state.leagueSaveData, meta::LeagueSaveData());
    EXPECT_TRUE(LiveEvents().EndedEventsOf(race.end, state).empty());
}

// The client names the events that it joins. A name that the calendar never gave, though it reads as a number, is
// no event that has ended: not one whose time lies past what the calendar can count, nor another spelling of one
// that was really run, which would be paid again.
TEST(LiveEvents, OnlyTheIdsThatTheCalendarGivesAreEventsThatEnd) {
    const auto race = Announce(MONDAY + HOUR).zudezIzadEvents.front();
    // What follows the last dash, so that the list below can respell the number of a race that was
    // really run.
    const std::string number = race.id.substr(race.id.rfind('-') + 1);
    // The first two are at the limits of int64_t, where turning a number into a time would
    // overflow. INT64_MAX / DAY still fits as a count of days, but as a count of weeks it is seven
    // times too large. The last two read as ordinary numbers, with a leading zero or a minus
    // before 0, so parsing alone would accept them.
    const std::vector<std::string> ids = {"league-9223372036854775807", "league--9223372036854775807",
                                          "secrets-week-" + std::to_string(INT64_MAX / DAY), "league-0" + number,
                                          "league--0"};
    for (const std::string& id : ids) {
        const MetaGameSyncedSaveData state = Joined(id, race.type.c_str(), 100);
        EXPECT_THAT(LiveEvents().EndedEventsOf(race.end, state), testing::IsEmpty()) << id;
        // Settled on a copy, so that the Announce below still gets the state as the client sent
        // it.
        MetaGameSyncedSaveData settled = state;
        LiveEvents().Settle(id, race.end, settled, SELF);
        EXPECT_TRUE(settled.bundles.empty()) << id;
        // No league runs at the moment the race ends, so anything listed here could only come from
        // the made-up id.
        EXPECT_THAT(Announce(race.end, state).zudezIzadEvents, testing::SizeIs(0)) << id;
    }
    // The same moment, type and score with the true id do give an ended event, so the ids alone
    // account for the empty results above.
    EXPECT_THAT(LiveEvents().EndedEventsOf(race.end, Joined(race.id, race.type.c_str(), 100)),
                testing::ElementsAre(race.id));
}

}  // namespace
}  // namespace quillby::standins
