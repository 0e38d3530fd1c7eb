/*
 * Builds made-up event data around a `now` that the caller passes in. FiveHoursFrom fills the
 * shared schedule for three of the events, while the Secrets event works out its start and end
 * from its options. Two of them carry a leaderboard that sets the player among invented rivals.
 * EditorMockFinish makes no data, but creates a reward bundle through the context it is given.
 */
#include "tests/support/meta/mock_events.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/crypto.h"
#include "shared/meta/steps/reward_manager.h"

namespace quillby::meta {

namespace {

constexpr int PLAYER_AVATAR = 5;
constexpr std::array SAMPLE_NAMES = {"Odile", "Barnaby", "Tamsin", "Ferris"};

ScheduledEvent::Schedule FiveHoursFrom(DateTime now, const std::string& id, const char* type, int levelThreshold) {
    return {{id, type}, now.UnixMilliseconds(), (now + TimeSpan::FromHours(5)).UnixMilliseconds(), levelThreshold};
}

std::vector<CompetitiveLeagueConfig> SampleLeagues() {
    const std::vector<PositionRangeBasedConsumabeBalance> rewards = {
        {1,
         {{"TAL_InfiniteLives120", 1},
          {"BST_RocketBomb", 2},
          {"BST_Disco", 2},
          {"BST_DoubleButterfly", 2},
          {"PWR_Hammer", 1},
          {"PWR_Glove", 1}}},
        {2,
         {{"TAL_InfiniteLives60", 1},
          {"BST_RocketBomb", 2},
          {"BST_Disco", 2},
          {"BST_DoubleButterfly", 1},
          {"PWR_Glove", 1}}},
        {3,
         {{"TAL_InfiniteLives30", 1},
          {"BST_RocketBomb", 1},
          {"BST_Disco", 1},
          {"BST_DoubleButterfly", 1},
          {"PWR_Glove", 1}}},
        {4, {{"BST_RocketBomb", 2}, {"BST_Disco", 1}}},
        {11, {{"BST_Disco", 1}}},
    };
    // The six leagues share one reward list and differ only in their three numbers.
    return {{30, 0, 50, rewards},  {25, 5, 50, rewards},  {20, 10, 50, rewards},
            {15, 15, 50, rewards}, {10, 20, 50, rewards}, {0, 10, 30, rewards}};
}

}  // namespace

SecretsEvent::Data MockSecretsEvent(DateTime now, const MockSecretsOptions& options) {
    SecretsEvent::Data data;
    data.id = options.id;
    data.type = SecretsEvent::TYPE_STR;
    // The offset moves both ends. With -60 and the default duration of 300, the event began an
    // hour ago and ends in 240 minutes.
    data.start = (now + TimeSpan::FromMinutes(options.minutesOffset)).UnixMilliseconds();
    data.end = (now + TimeSpan::FromMinutes(options.minutesOffset + options.duration)).UnixMilliseconds();
    data.levelThreshold = 1664;
    data.levelCount = 150;
    data.levelDifficultyPattern = {1, 1, 2, 3, 4, 3, 4, 5, 4, 3, 2, 5, 3, 4, 5};
    data.rewards.assign(3, {{ConsumableType::Coins, 12}});
    data.maxSecret = options.maxSecret;
    data.week = options.week;
    data.maxWeek = options.maxWeek;

    std::vector<Leaderboards::Player> players;
    // The scores come out as 6, 5, 4 and 3. The search below needs them in this falling order, and
    // the bound of 4 is also the number of sample names.
    for (int number = 1; number <= 4; ++number)
        players.push_back({fmt::format("{:03}", number), SAMPLE_NAMES[number - 1], 7 - number, number});
    // Finds the first rival with a lower score than the player, so the player goes behind those
    // who tie. A progress of 5 lands after the 6 and the 5, in third place; 0 lands last.
    const auto place =
        std::ranges::upper_bound(players, options.progress, std::greater(), &Leaderboards::Player::score);
    players.insert(place, {options.playerTag, "Me", options.progress, PLAYER_AVATAR});
    data.leaderboard = Leaderboards{std::move(players)};
    return data;
}

WinStreakEvent::Data MockWinStreakEvent(DateTime now, int levelThreshold) {
    WinStreakEvent::Data data{
        FiveHoursFrom(now, "mockedWinStreak-" + NewUuid(), WinStreakEvent::TYPE_STR, levelThreshold)};
    // Only the start is moved, so the event still ends five hours from `now`.
    data.start = (now + TimeSpan::FromSeconds(1)).UnixMilliseconds();
    for (const int wins : {1, 1, 2, 2, 3}) {
        // The size is read before the new entry goes in, so the packs are numbered 1 to 5.
        data.streakLevels.push_back({wins, {fmt::format("PreGameBoosterStreakPack{}", data.streakLevels.size() + 1)}});
    }
    return data;
}

ZudezIzadEvent::Data MockZudezIzadEvent(DateTime now, const std::string& playerTag, const std::string& id, int progress,
                                        int levelThreshold) {
    Leaderboards leaderboard{{{playerTag, "Me", progress, PLAYER_AVATAR}}};
    // Adds 47 rivals, for 48 entries with the player, who stays first in the list whatever the
    // score. The last, racer 46, gets the id 046, the name Tamsin_12, a score of 80 and avatar 5.
    for (int racer = 0; racer < 47; ++racer) {
        leaderboard.players.push_back({fmt::format("0{}", racer),
                                       fmt::format("{}_{}", SAMPLE_NAMES[racer % 4], racer / 4 + 1), 1000 - 20 * racer,
                                       racer % 6 + 1});
    }
    return {FiveHoursFrom(now, id, ZudezIzadEvent::TYPE_STR, levelThreshold), std::move(leaderboard), SampleLeagues()};
}

DoubleTokenEvent::Data MockDoubleTokenEvent(DateTime now, const std::string& id, int levelThreshold) {
    return {FiveHoursFrom(now, id, DoubleTokenEvent::TYPE_STR, levelThreshold), 2};
}

void EditorMockFinish(const SecretsEvent& event, const OperationContext& context) {
    // The empty braces pass no items. The event's id goes in twice, once behind the prefix and
    // once by itself.
    MetaGameRewardManager::CreateBundle(context, {}, "Secrets-" + event.Id(),
                                        ItemBundle::SourceType::SecretsLeaderboard, event.Id());
}

}  // namespace quillby::meta
