// A month of live events on the stand-in game server's clock, played by a scripted player who takes part in every
// event, claims every reward, and is killed in the middle of claims: each reward comes once, the leagues follow the
// positions, and the player's copy of the state and the server's agree after every answer.

#include <map>
#include <random>

#include <gmock/gmock.h>

#include "game/backend/server/messages.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/operations/event_operations.h"
#include "shared/meta/operations/inventory_operations.h"
#include "shared/meta/operations/level_operations.h"
#include "shared/meta/operations/session_operations.h"
#include "standins/game_server/game_server.h"
#include "standins/host/http_library.h"
#include "tests/support/folders.h"

namespace quillby::standins {
namespace {

using meta::GameEventState;
using meta::MetaGameOperation;
using meta::MetaGameSyncedSaveData;
using Source = ItemBundle::SourceType;

constexpr int64_t HOUR = 60 * 60 * 1000;
// A Monday, at midnight.
constexpr int64_t MONDAY = 1'767'571'200'000;
constexpr char TOKEN[] = "token-of-the-scripted-player";
constexpr char PLAYER[] = "scripted-player";

MasterConfiguration Configuration() {
    MasterConfiguration master;
    ZudezIzadConfiguration& race = master.economyConfig.zudezIzadConfig;
    race.ScoreValues = {30, 20, 10};
    race.startReward = {.consumables = {{ConsumableType::Coins, 5}}};
    for (const int wins : {1, 3, 6, 10})
        race.ZudezIzadPersonalGoals.push_back({wins, {.consumables = {{ConsumableType::Coins, 10 * wins}}}});
    master.economyConfig.initialState.inventory = {{ConsumableType::Coins, 100}};
    return master;
}

class LiveEventsOnTheServer : public testing::Test {
protected:
    ~LiveEventsOnTheServer() override { m_host.Stop(); }

    // Applies it to the device's copy at once, as the game does, and queues it for the next send.
    void Apply(std::unique_ptr<MetaGameOperation> operation) {
        operation->Stamp(DateTime::FromUnixMilliseconds(m_now));
        if (m_timestamp) operation->timestamp = *m_timestamp;
        operation->id = m_nextId++;
        meta::MetaGameLogger quiet;
        ASSERT_EQ(operation->Apply({m_master, m_device, quiet}), meta::OperationResult::Success) << operation->type;
        m_queue.push_back(operation->ToDictionary());
    }
    template <class Operation, class... Arguments>
    void Apply(Arguments&&... arguments) {
        Apply(std::make_unique<Operation>(std::forward<Arguments>(arguments)...));
    }

    // With the device's state, for a server that has answered that it holds nothing of the player.
    std::optional<game::LoginResponse> Post(Json deviceState = {}) {
        httplib::Client client(m_host.Url());
        const game::ClientOperationRequest request{.operations = m_queue, .deviceState = std::move(deviceState)};
        const auto answer = client.Post(std::string(GameServer::BASE_PATH) + "/operation/apply",
                                        {{"Korvel-Access-Token", TOKEN}}, ToJson(request), "application/json");
        if (!answer || answer->status != 200) return std::nullopt;
        return FromJson<game::LoginResponse>(answer->body);
    }

    // Sends the queue and takes the server's state in, once it has checked that the two agree: the server has taken
    // every operation, holds what the device holds, and has added no more than the results of the events that ended.
    game::LoginResponse Sync() {
        const std::optional<game::LoginResponse> answer = Post();
        EXPECT_TRUE(answer);
        if (!answer) return {};
        EXPECT_EQ(answer->lastOperationId, m_nextId - 1);
        EXPECT_TRUE(answer->state);
        const MetaGameSyncedSaveData& server = *answer->state;
        EXPECT_EQ(ToJson(server.consumables), ToJson(m_device.consumables)) << "at " << (m_now - MONDAY) / HOUR << " h";
        for (const GameEventState& event : m_device.gameEventStates) {
            const GameEventState* kept = server.GetGameEventState(event.id);
            EXPECT_TRUE(kept && *kept == event) << event.id;
        }
        for (const ItemBundle& bundle : m_device.bundles) EXPECT_TRUE(server.GetBundle(bundle.id)) << bundle.id;
        for (const ItemBundle& bundle : server.bundles) {
            if (m_device.GetBundle(bundle.id)) continue;
            EXPECT_THAT(bundle.source, testing::AnyOf(Source::SecretsLeaderboard, Source::ZudezIzadLeaderboard))
                << bundle.id;
            if (++m_results[bundle.sourceId] > 1) ADD_FAILURE() << bundle.sourceId << " paid again";
            if (bundle.source == Source::ZudezIzadLeaderboard) CheckLeagueMove(*answer, bundle.sourceId);
        }
        if (server.leagueSaveData != m_device.leagueSaveData) {
            EXPECT_TRUE(std::ranges::any_of(server.bundles, [&](const ItemBundle& bundle) {
                return bundle.source == Source::ZudezIzadLeaderboard && !m_device.GetBundle(bundle.id);
            })) << "the league moved with no result";
        }
        m_device = server;
        m_queue.clear();
        return *answer;
    }

    // The league moved by the player's place on the board that the answer shows for the race that ended.
    void CheckLeagueMove(const game::LoginResponse& answer, const std::string& raceId) {
        const auto race = std::ranges::find(answer.zudezIzadEvents, raceId, &meta::ZudezIzadEvent::Data::id);
        ASSERT_NE(race, answer.zudezIzadEvents.end()) << raceId << " is not listed though its result is unclaimed";
        ASSERT_TRUE(race->leaderboard);
        const int score = m_device.GetGameEventState(raceId)->progress;
        const auto higher =
            std::ranges::count_if(race->leaderboard->players, [&](const auto& racer) { return racer.score > score; });
        const int position = 1 + static_cast<int>(higher);
        const meta::LeagueSaveData& leagues = answer.state->leagueSaveData;
        const int raced = std::max(m_device.leagueSaveData.currentLeague, 1);
        const CompetitiveLeagueConfig& config = race->leagueConfigs[raced - 1];
        int expected = raced;
        if (position <= config.promoted) expected = std::min(raced + 1, meta::ZudezIzadEvent::LEAGUE_TIER_COUNT);
        if (config.demoted > 0 && position > config.size - config.demoted) expected = std::max(raced - 1, 1);
        EXPECT_EQ(leagues.previousLeague, raced) << raceId;
        EXPECT_EQ(leagues.currentLeague, expected) << raceId << " at position " << position;
        if (expected > raced) ++m_promotions;
        if (expected < raced) ++m_demotions;
    }

    // The game lost what it did since its last answer: the operations were never sent.
    void KillBeforeTheSend() {
        m_device = m_saved;
        m_queue.clear();
        m_nextId = m_savedNextId;
    }
    void Save() {
        m_saved = m_device;
        m_savedNextId = m_nextId;
    }
    // The game was killed after the first `sent` of its queued operations had reached the server, and lost the rest.
    // Launched again, it starts from the state that the server answers with.
    void KillAfterSending(size_t sent) {
        m_queue.resize(std::min(sent, m_queue.size()));
        ASSERT_TRUE(Post());
        m_queue.clear();
        const std::optional<game::LoginResponse> answer = Post();
        ASSERT_TRUE(answer && answer->state);
        m_device = *answer->state;
        m_nextId = answer->lastOperationId + 1;
    }

    // Joins what runs, and plays two levels, won or lost, in all of it.
    void Play(const game::LoginResponse& events) {
        const auto isRunning = [&](const auto& event) { return event.start <= m_now && m_now < event.end; };
        const auto join = [&](const auto& event) {
            if (!m_device.GetGameEventState(event.id)) Apply<meta::JoinEventOperation>(event.id, event.type);
            m_ends[event.id] = event.end;
        };
        std::optional<meta::EventTokenMultiplier> doubling;
        for (const auto& event : events.doubleTokenEvents) {
            if (!isRunning(event)) continue;
            EXPECT_TRUE(std::ranges::any_of(events.zudezIzadEvents, isRunning)) << event.id << " runs without a league";
            join(event);
            doubling = meta::EventTokenMultiplier{event.id, event.tokenMultiplier};
        }
        for (int level = 0; level < 2; ++level) {
            const bool won = m_random() % 3 != 0;
            for (const auto& race : events.zudezIzadEvents) {
                if (!isRunning(race)) continue;
                join(race);
                const GameEventState before = *m_device.GetGameEventState(race.id);
                Apply<meta::GameEventLevelStartOperation>(race.id);
                Apply<meta::ZudezIzadProgressOperation>(race.id, before.progress, before.level, won,
                                                        won ? doubling : std::optional<meta::EventTokenMultiplier>());
            }
            for (const auto& streak : events.winStreakEvents) {
                if (!isRunning(streak)) continue;
                join(streak);
                meta::WinStreakProgress progress(m_device.GetGameEventState(streak.id)->progress, streak.streakLevels,
                                                 streak.resetToZero);
                won ? progress.CountWin() : progress.CountFailure();
                Apply<meta::WinStreakProgressOperation>(streak.id, progress.Pack());
            }
            for (const auto& week : events.secretsEvents) {
                if (!isRunning(week)) continue;
                join(week);
                if (won) Apply<meta::SecretsLevelCompleteOperation>(week.id, 20 + static_cast<int>(m_random() % 40));
            }
        }
    }

    // Claims every reward that waits, as the results screens do.
    void ClaimAll() {
        const std::vector<ItemBundle> waiting = m_device.bundles;
        for (const ItemBundle& bundle : waiting) {
            if (bundle.source == Source::ZudezIzadLeaderboard) {
                const GameEventState* race = m_device.GetGameEventState(bundle.sourceId);
                if (race && !race->rewarded) Apply<meta::ZudezIzadClaimEventOperation>(bundle.sourceId, 1);
            }
            if (bundle.source == Source::SecretsLeaderboard) {
                Apply<meta::ClaimEventRewardOperation>(bundle.sourceId, bundle.id);
            } else {
                Apply<meta::ClaimItemBundleOperation>(bundle.id);
            }
        }
    }

    std::atomic<int64_t> m_now = MONDAY + HOUR;
    const MasterConfiguration m_master = Configuration();
    const test::TemporaryFolder m_folder;
    HttpHost m_host;
    GameServer m_server{m_host,
                        {.databaseFile = m_folder / "game_server.db",
                         .configuration = m_master,
                         .playerOfToken = [](const std::string& token) -> std::optional<std::string> {
                             return token == TOKEN ? std::optional<std::string>(PLAYER) : std::nullopt;
                         },
                         .now = [this] { return DateTime::FromUnixMilliseconds(m_now.load()); }}};

    MetaGameSyncedSaveData m_device;
    MetaGameSyncedSaveData m_saved;
    std::vector<Json> m_queue;
    int m_nextId = 0;
    int m_savedNextId = 0;
    std::optional<int64_t> m_timestamp;
    std::mt19937 m_random{7};
    std::map<std::string, int64_t> m_ends;  // Of the events joined.
    std::map<std::string, int> m_results;   // The results granted, by event.
    int m_promotions = 0;
    int m_demotions = 0;
};

TEST_F(LiveEventsOnTheServer, AMonthOfEventsPaysEachRewardOnceThroughKillsAndLostAnswers) {
    Apply<meta::GameInitOperation>();
    Sync();
    Save();
    const int days = test::Rounds(9, 29);
    for (int step = 0; step < days * 4; ++step, m_now += 6 * HOUR) {
        SCOPED_TRACE(fmt::format("day {}, hour {}", step / 4, step % 4 * 6));
        game::LoginResponse events = Sync();
        Save();
        Play(events);
        events = Sync();
        Save();
        ClaimAll();
        if (step % 5 == 1) {
            // Killed halfway through sending the claims: the next launch claims what it still sees waiting.
            KillAfterSending(m_queue.size() / 2);
            ClaimAll();
        } else if (step % 5 == 2) {
            // Killed after claiming, before anything reached the server: the next launch claims again.
            KillBeforeTheSend();
            Sync();
            ClaimAll();
        } else if (step % 5 == 4) {
            // The server applied the claims and the answer was lost: the next launch sends the same operations again.
            ASSERT_TRUE(Post());
        }
        Sync();
        Save();
    }

    const GameServer::PlayerRecord record = m_server.Record(PLAYER);
    ASSERT_TRUE(record.state);
    EXPECT_TRUE(*record.state == m_device);
    int results = 0;
    for (const auto& [id, end] : m_ends) {
        const bool hasResult = id.starts_with("league-") || id.starts_with("secrets-week-");
        if (!hasResult || end > m_now - 6 * HOUR) continue;
        ++results;
        EXPECT_EQ(m_results[id], 1) << id;
        EXPECT_FALSE(
            std::ranges::any_of(m_device.bundles, [&](const ItemBundle& bundle) { return bundle.sourceId == id; }))
            << id << " still waits";
    }
    EXPECT_GE(results, 3);
    EXPECT_GT(m_promotions + m_demotions, 0);
}

// A league's result is claimed in two operations, the race's and its bundle's. Killed with none, one or both of them
// sent, the next launch finishes the claim from what the server answers: the coins come once, and the two agree.
TEST_F(LiveEventsOnTheServer, AClaimKilledHalfwayIsFinishedOnceByTheNextLaunch) {
    Apply<meta::GameInitOperation>();
    Sync();
    for (const size_t sent : {0u, 1u, 2u}) {
        SCOPED_TRACE(fmt::format("{} of the claim's operations sent", sent));
        game::LoginResponse events = Sync();
        const auto isRunning = [&](const auto& race) { return race.start <= m_now && m_now < race.end; };
        while (std::ranges::none_of(events.zudezIzadEvents, isRunning)) {
            m_now += 6 * HOUR;
            events = Sync();
        }
        const auto race = *std::ranges::find_if(events.zudezIzadEvents, isRunning);
        Apply<meta::JoinEventOperation>(race.id, race.type);
        Apply<meta::GameEventLevelStartOperation>(race.id);
        Apply<meta::ZudezIzadProgressOperation>(race.id, 0, 0, true, std::nullopt);
        Sync();
        // The race's start reward and its first personal goal, out of the way.
        ClaimAll();
        Sync();
        m_now = race.end + HOUR;
        Sync();
        const ItemBundle* result = m_device.GetBundle(fmt::format("ZudezIzadLeaderboard-{}", race.id));
        ASSERT_TRUE(result);
        const std::string resultId = result->id;
        const int64_t coins = m_device.GetAmount(ConsumableType::Coins);
        const int64_t won = result->consumables.front().amount;
        ASSERT_EQ(result->consumables.front().type, ConsumableType::Coins);

        Apply<meta::ZudezIzadClaimEventOperation>(race.id, 1);
        Apply<meta::ClaimItemBundleOperation>(resultId);
        KillAfterSending(sent);
        EXPECT_EQ(m_device.GetBundle(resultId) != nullptr, sent < 2) << "waits until its own claim arrives";
        ClaimAll();
        Sync();
        EXPECT_EQ(m_device.GetAmount(ConsumableType::Coins), coins + won);
        EXPECT_FALSE(m_device.GetBundle(resultId));
        EXPECT_TRUE(m_device.GetGameEventState(race.id)->rewarded);
        const GameServer::PlayerRecord record = m_server.Record(PLAYER);
        ASSERT_TRUE(record.state);
        EXPECT_TRUE(*record.state == m_device);
    }
}

TEST_F(LiveEventsOnTheServer, ABundleThatAnOperationMakesAgainUnderTheSameNameIsNotGrantedAgain) {
    Apply<meta::GameInitOperation>();
    m_timestamp = MONDAY + 2 * HOUR;
    Apply<meta::GiftBoxOperation>("advert");
    Sync();
    ASSERT_EQ(m_device.bundles.size(), 1u);
    const std::string gift = m_device.bundles.front().id;
    Apply<meta::ClaimItemBundleOperation>(gift);
    Sync();
    const auto coins = m_device.GetAmount(ConsumableType::Coins);

    // A game that lost its record of the gift makes it again, with the same draw.
    Apply<meta::GiftBoxOperation>("advert");
    ASSERT_TRUE(m_device.GetBundle(gift));
    const std::optional<game::LoginResponse> answer = Post();
    ASSERT_TRUE(answer && answer->state);
    EXPECT_FALSE(answer->state->GetBundle(gift));
    EXPECT_EQ(answer->state->GetAmount(ConsumableType::Coins), coins);
    EXPECT_EQ(answer->lastOperationId, m_nextId - 1);
}

// A server that lost the player takes their state from the device, which holds the result of a race that ended, or has
// claimed it since: the race is neither paid nor counted in the leagues a second time.
TEST_F(LiveEventsOnTheServer, AResultThatTheDeviceHoldsOrHasClaimedIsNotPaidAgainByAServerThatLostThePlayer) {
    Apply<meta::GameInitOperation>();
    const auto race = Sync().zudezIzadEvents.front();
    Apply<meta::JoinEventOperation>(race.id, race.type);
    Apply<meta::ZudezIzadProgressOperation>(race.id, 0, 0, true, std::nullopt);
    Sync();
    m_now = race.end + HOUR;
    Sync();
    const std::string result = fmt::format("ZudezIzadLeaderboard-{}", race.id);
    ASSERT_TRUE(m_device.GetBundle(result));
    for (const bool isClaimed : {false, true}) {
        SCOPED_TRACE(isClaimed ? "claimed" : "waiting");
        if (isClaimed) {
            Apply<meta::ZudezIzadClaimEventOperation>(race.id, -1);
            Apply<meta::ClaimItemBundleOperation>(result);
            Sync();
        }
        Database(m_folder / "game_server.db", "").Run("DELETE FROM players");
        Database(m_folder / "game_server.db", "").Run("DELETE FROM settled_events");
        const std::optional<game::LoginResponse> answer =
            Post(Json::MakeObject({{"state", ToJsonValue(m_device)}, {"lastOperationId", m_nextId - 1}}));
        ASSERT_TRUE(answer && answer->state);
        EXPECT_EQ(std::ranges::count(answer->state->bundles, result, &ItemBundle::id), isClaimed ? 0 : 1);
        EXPECT_EQ(answer->state->leagueSaveData, m_device.leagueSaveData);
        EXPECT_EQ(answer->state->GetAmount(ConsumableType::Coins), m_device.GetAmount(ConsumableType::Coins));
    }
}

TEST_F(LiveEventsOnTheServer, AnEndedEventIsSettledAfterTheLateResultInTheSameAnswer) {
    Apply<meta::GameInitOperation>();
    const game::LoginResponse events = Sync();
    const auto& week = events.secretsEvents.front();
    Apply<meta::JoinEventOperation>(week.id, week.type);
    Sync();
    EXPECT_FALSE(m_device.GetBundle(Source::SecretsLeaderboard));

    // The level began in the week and ends after it.
    Apply<meta::SecretsLevelCompleteOperation>(week.id, 5000);
    m_now = week.end + HOUR;
    const game::LoginResponse answer = Sync();
    EXPECT_EQ(m_device.GetGameEventState(week.id)->progress, 5000);
    const ItemBundle* result = m_device.GetBundle(Source::SecretsLeaderboard);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->sourceId, week.id);
    // First on the board, so the first tier's reward.
    EXPECT_EQ(result->consumables, (ConsumableBalances{{ConsumableType::Coins, week.rewards[0][0].amount}}));
    ASSERT_EQ(answer.secretsEvents.size(), 2u);
    EXPECT_EQ(answer.secretsEvents.back().week, week.week % 4 + 1);

    // Asked again, it pays nothing more.
    Sync();
    EXPECT_EQ(std::ranges::count(m_device.bundles, Source::SecretsLeaderboard, &ItemBundle::source), 1);
}

}  // namespace
}  // namespace quillby::standins
