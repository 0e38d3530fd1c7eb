#include "standins/game_server/live_events.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "shared/config/economy/consumable.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/events/double_token_event.h"
#include "shared/meta/events/win_streak_event.h"

namespace quillby::standins {
namespace {

using meta::GameEventState;
using meta::Leaderboards;

constexpr int64_t DAY = LiveEvents::DAY_MILLISECONDS;
// The epoch was a Thursday.
constexpr int64_t MONDAY = 4 * DAY;

struct Beat;

// One occurrence of a kind: its line of the calendar and its number, which its id names.
struct Occurrence {
    const Beat* beat;
    int64_t number;

    std::string Id() const;
    int64_t Start() const;
    int64_t End() const;
    // What the event's data opens with: its id and type, its times and the saga level from which it is offered.
    meta::ScheduledEvent::Schedule Schedule(const char* type, int levelThreshold) const;
};

// What an answer is being told.
struct Telling {
    const LiveEvents& events;
    int64_t now;
    const meta::MetaGameSyncedSaveData& state;
    const LiveEvents::Entrant& self;
    const std::function<bool(const std::string&)>& isSettled;
    game::LoginResponse& answer;
};

// What an ended occurrence that the player joined pays them, on their state.
struct Settling {
    const LiveEvents& events;
    int64_t now;
    meta::MetaGameSyncedSaveData& state;
    const GameEventState& joined;
    const LiveEvents::Entrant& self;
};

// Puts an occurrence of a kind on the answer.
using Tell = void (*)(const Telling&, const Occurrence&);

// Puts what `MAKE` makes of an occurrence on the answer's list `LIST`, the kind's own in the server's format. `MAKE`
// takes the occurrence, and the telling too when the event's data depends on the player.
template <auto LIST, auto MAKE>
void Put(const Telling& telling, const Occurrence& occurrence) {
    if constexpr (std::is_invocable_v<decltype(MAKE), const Occurrence&>) {
        (telling.answer.*LIST).push_back(MAKE(occurrence));
    } else {
        (telling.answer.*LIST).push_back(MAKE(telling, occurrence));
    }
}

// For a kind that the server pays at its end: what a joined occurrence pays once it has ended, the source of the
// bundle that it pays in, and how the answer is told of an ended occurrence, which it is while the player has its
// results to claim.
struct Ending {
    void (*settle)(const Settling&, const Occurrence&);
    ItemBundle::SourceType result;
    Tell tellEnded;
};

// When the occurrences of one kind begin and how long each lasts, how the answer is told of a running one, and, for a
// kind that pays at its end, how it ends.
struct Beat {
    std::string_view prefix;
    int64_t offset;
    int64_t period;
    int64_t duration;
    Tell tell;
    const Ending* ending = nullptr;
};

// The prefixes of the kinds whose data the stand-in makes again from an occurrence's number, or is asked for by id.
constexpr std::string_view SECRETS_WEEK = "secrets-week-";
constexpr std::string_view LEAGUE = "league-";
constexpr std::string_view DOUBLE_TOKEN = "double-";

const GameEventState* StateOf(const meta::MetaGameSyncedSaveData& state, const std::string& id) {
    return state.GetGameEventState(id);
}

bool HasBundleFrom(const meta::MetaGameSyncedSaveData& state, ItemBundle::SourceType source, std::string_view id) {
    return std::ranges::any_of(
        state.bundles, [&](const ItemBundle& bundle) { return bundle.source == source && bundle.sourceId == id; });
}

int LeagueOf(int league) {
    return std::clamp(league, 1, meta::ZudezIzadEvent::LEAGUE_TIER_COUNT);
}

meta::SecretsEvent::Data SecretsWeekFor(const Telling& telling, const Occurrence& occurrence) {
    return telling.events.SecretsWeek(occurrence.number, telling.now, StateOf(telling.state, occurrence.Id()),
                                      telling.self);
}

meta::ZudezIzadEvent::Data LeagueFor(const Telling& telling, const Occurrence& occurrence) {
    return LiveEvents::League(occurrence.number, telling.now, telling.state.leagueSaveData.currentLeague,
                              StateOf(telling.state, occurrence.Id()), telling.self);
}

// Told after its end while its bundle is unclaimed.
void TellEndedSecretsWeek(const Telling& telling, const Occurrence& occurrence) {
    const std::string id = occurrence.Id();
    if (!HasBundleFrom(telling.state, ItemBundle::SourceType::SecretsLeaderboard, id)) return;
    telling.answer.secretsEvents.push_back(
        telling.events.SecretsWeek(occurrence.number, telling.now, StateOf(telling.state, id), telling.self));
}

// Pays by the player's rank.
void SettleSecretsWeek(const Settling& settling, const Occurrence& occurrence) {
    const auto event = settling.events.SecretsWeek(occurrence.number, settling.now, &settling.joined, settling.self);
    const int rank = event.leaderboard->GetRank(settling.self.tag);
    const auto& tier = event.rewards[std::clamp(rank, 1, static_cast<int>(event.rewards.size())) - 1];
    ConsumableBalances rewards;
    for (const meta::MetaGameEvent::Reward& reward : tier) rewards.push_back({reward.type, reward.amount});
    settling.state.bundles.push_back({.id = fmt::format("Secrets-{}", settling.joined.id),
                                      .source = ItemBundle::SourceType::SecretsLeaderboard,
                                      .sourceId = settling.joined.id,
                                      .consumables = std::move(rewards)});
}

// Told after its end while the player has not claimed it, or its bundle is unclaimed.
void TellEndedLeague(const Telling& telling, const Occurrence& occurrence) {
    const std::string id = occurrence.Id();
    const GameEventState* joined = StateOf(telling.state, id);
    const bool isOpen = joined && !joined->rewarded;
    if (!isOpen && !HasBundleFrom(telling.state, ItemBundle::SourceType::ZudezIzadLeaderboard, id)) return;
    // Once settled, the race was run in the league that the player has just left.
    const meta::LeagueSaveData& leagues = telling.state.leagueSaveData;
    const int racedIn = telling.isSettled(id) ? leagues.previousLeague : leagues.currentLeague;
    telling.answer.zudezIzadEvents.push_back(
        LiveEvents::League(occurrence.number, telling.now, racedIn, joined, telling.self));
}

// Pays by the player's position in their group, and moves them between leagues.
void SettleLeague(const Settling& settling, const Occurrence& occurrence) {
    meta::LeagueSaveData& leagues = settling.state.leagueSaveData;
    const int league = LeagueOf(leagues.currentLeague);
    const auto event = LiveEvents::League(occurrence.number, settling.now, league, &settling.joined, settling.self);
    const int position = LiveEvents::Position(*event.leaderboard, settling.joined.progress);
    // The standings promise no place's reward to a player who scored nothing, so none is paid; the bundle still
    // comes, for the game to settle the race by.
    const bool hasScored = settling.joined.progress >= 1;
    settling.state.bundles.push_back(
        {.id = fmt::format("ZudezIzadLeaderboard-{}", settling.joined.id),
         .source = ItemBundle::SourceType::ZudezIzadLeaderboard,
         .sourceId = settling.joined.id,
         .consumables =
             hasScored ? LiveEvents::LeagueRewards(event.leagueConfigs[league - 1], position) : ConsumableBalances()});
    leagues.previousLeague = league;
    leagues.currentLeague = LiveEvents::NextLeague(event.leagueConfigs, league, position);
}

constexpr Ending SECRETS_WEEK_ENDING{SettleSecretsWeek, ItemBundle::SourceType::SecretsLeaderboard,
                                     TellEndedSecretsWeek};
constexpr Ending LEAGUE_ENDING{SettleLeague, ItemBundle::SourceType::ZudezIzadLeaderboard, TellEndedLeague};

meta::WinStreakEvent::Data WinStreak(const Occurrence& occurrence) {
    meta::WinStreakEvent::Data event{occurrence.Schedule(meta::WinStreakEvent::TYPE_STR, 5)};
    for (const int wins : {1, 1, 2, 2, 3}) {
        event.streakLevels.push_back(
            {wins, {fmt::format("PreGameBoosterStreakPack{}", event.streakLevels.size() + 1)}});
    }
    return event;
}

meta::DoubleTokenEvent::Data DoubleToken(const Occurrence& occurrence) {
    return {occurrence.Schedule(meta::DoubleTokenEvent::TYPE_STR, LiveEvents::LEAGUE_LEVEL_THRESHOLD), 2};
}

using game::LoginResponse;

// The calendar. A kind enters it by a line: its ids' prefix, its beat, its list on the answer with the maker of its
// data, and how it ends if the server pays it then.
constexpr std::array BEATS = {
    Beat{SECRETS_WEEK, MONDAY, 7 * DAY, 7 * DAY, Put<&LoginResponse::secretsEvents, SecretsWeekFor>,
         &SECRETS_WEEK_ENDING},
    Beat{LEAGUE, MONDAY, 4 * DAY, 3 * DAY, Put<&LoginResponse::zudezIzadEvents, LeagueFor>, &LEAGUE_ENDING},
    Beat{"streak-", MONDAY, 7 * DAY, 7 * DAY, Put<&LoginResponse::winStreakEvents, WinStreak>},
    // From the second day of each league to its end, so that they stop together.
    Beat{DOUBLE_TOKEN, MONDAY + DAY, 4 * DAY, 2 * DAY, Put<&LoginResponse::doubleTokenEvents, DoubleToken>},
};

constexpr int SECRETS_ENTRANTS = 20;
constexpr int LEAGUE_SIZE = 30;
constexpr int SECRETS_BOT_MOST_TOKENS = 1500;
constexpr int LEAGUE_BOT_MOST_DONUTS = 400;
constexpr std::array BOT_NAMES = {"Odile",  "Barnaby",  "Tamsin", "Ferris",  "Philippa", "Crispin",  "Wren",
                                  "Hollis", "Marigold", "Ansel",  "Juniper", "Lysander", "Perpetua", "Quentin"};
constexpr int AVATARS = 6;

const Beat& BeatOf(std::string_view prefix) {
    return *std::ranges::find(BEATS, prefix, &Beat::prefix);
}

int64_t FloorDivide(int64_t value, int64_t by) {
    return value / by - (value % by < 0 ? 1 : 0);
}

Occurrence OccurrenceAt(const Beat& beat, int64_t now) {
    return {&beat, FloorDivide(now - beat.offset, beat.period)};
}

std::string Occurrence::Id() const {
    return fmt::format("{}{}", beat->prefix, number);
}

int64_t Occurrence::Start() const {
    return beat->offset + number * beat->period;
}

int64_t Occurrence::End() const {
    return Start() + beat->duration;
}

meta::ScheduledEvent::Schedule Occurrence::Schedule(const char* type, int levelThreshold) const {
    return {{Id(), type}, Start(), End(), levelThreshold};
}

// The id comes from the client. Only the ids that the calendar gives are taken: another spelling of a number would be
// another event, paid again, and a number past what the calendar counts would have no time of its own.
std::optional<Occurrence> ParseId(std::string_view id) {
    for (const Beat& beat : BEATS) {
        if (!id.starts_with(beat.prefix)) continue;
        const std::string_view digits = id.substr(beat.prefix.size());
        int64_t number = 0;
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (fault != std::errc() || end != digits.data() + digits.size()) continue;
        const int64_t most = (std::numeric_limits<int64_t>::max() - beat.offset - beat.duration) / beat.period;
        const Occurrence occurrence{&beat, number};
        if (-most <= number && number <= most && occurrence.Id() == id) return occurrence;
    }
    return std::nullopt;
}

// Stable across runs and builds, unlike `std::hash`.
uint64_t Seed(std::string_view text) {
    uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char letter : text) hash = (hash ^ letter) * 1099511628211ULL;
    return hash;
}

// Bots whose scores grow evenly from the start to their final one, which they keep after the end; the player's row
// comes first among equal scores, so that its place is 1 + the number of higher scores.
Leaderboards LeaderboardOf(const meta::ScheduledEvent::Schedule& schedule, int64_t now, int entrants, int mostScore,
                           const GameEventState* state, const LiveEvents::Entrant& self) {
    const double elapsed = std::clamp(
        static_cast<double>(now - schedule.start) / static_cast<double>(schedule.end - schedule.start), 0.0, 1.0);
    // Each with its place in the list before the sort, which breaks ties so that the sort is stable.
    std::vector<std::pair<Leaderboards::Player, int>> entries;
    entries.push_back({{self.tag, self.nick, state ? state->progress : 0, self.avatar}, 0});
    for (int bot = 1; bot < entrants; ++bot) {
        const uint64_t seed = Seed(fmt::format("{}#{}", schedule.id, bot));
        const auto finalScore = static_cast<int>(seed % static_cast<uint64_t>(mostScore + 1));
        entries.push_back({{.tag = fmt::format("BOT{:05X}", (seed >> 20) & 0xFFFFF),
                            .nick = fmt::format("{} {}", BOT_NAMES[(seed >> 8) % BOT_NAMES.size()], bot),
                            .score = static_cast<int>(finalScore * elapsed),
                            .avatar = static_cast<int>((seed >> 40) % AVATARS) + 1},
                           bot});
    }
    // By the scores themselves: the lowest there is has no negative.
    std::ranges::sort(entries, [](const auto& left, const auto& right) {
        if (left.first.score != right.first.score) return left.first.score > right.first.score;
        return left.second < right.second;
    });
    Leaderboards board;
    for (auto& [player, place] : entries) board.players.push_back(std::move(player));
    return board;
}

meta::MetaGameEvent::Reward Coins(int amount) {
    return {ConsumableType::Coins, amount};
}

}  // namespace

std::vector<CompetitiveLeagueConfig> LiveEvents::Leagues() {
    std::vector<CompetitiveLeagueConfig> leagues;
    for (int tier = 1; tier <= meta::ZudezIzadEvent::LEAGUE_TIER_COUNT; ++tier) {
        const bool isLowest = tier == 1;
        const bool isHighest = tier == meta::ZudezIzadEvent::LEAGUE_TIER_COUNT;
        const int64_t coins = 50 * tier;
        leagues.push_back({.promoted = isHighest ? 0 : 10,
                           .demoted = isLowest ? 0 : 10,
                           .size = LEAGUE_SIZE,
                           .positionRewards = {
                               {1, {{ConsumableType::Coins, coins * 4}, {"BST_Disco", 2}, {"PWR_Hammer", 1}}},
                               {2, {{ConsumableType::Coins, coins * 3}, {"BST_RocketBomb", 2}}},
                               {3, {{ConsumableType::Coins, coins * 2}, {"BST_RocketBomb", 1}}},
                               {4, {{ConsumableType::Coins, coins}}},
                               {11, {{ConsumableType::Coins, coins / 5}}},
                               // The sentinel: past the group, nothing.
                               {LEAGUE_SIZE + 1, {}},
                           }});
    }
    return leagues;
}

LiveEvents::LiveEvents(const MasterConfiguration& configuration) : m_secretsLevelThreshold(1) {
    const ProgressionConfiguration& progression = configuration.progressionConfig;
    // Where won levels earn the stars that open the quests, the saga may be played past the story's levels, and the
    // story is done only once the saga is.
    const int lastLevel = progression.useStarSystem ? std::max(progression.GetTotalLevelCount(),
                                                               progression.GetLevelCount(LevelPackOrderId::Saga))
                                                    : progression.GetTotalLevelCount();
    // A week that opens at level 0 would not be a valid event.
    m_secretsLevelThreshold = std::max(lastLevel, 1);
}

meta::SecretsEvent::Data LiveEvents::SecretsWeek(int64_t occurrence, int64_t now, const GameEventState* state,
                                                 const Entrant& self) const {
    meta::SecretsEvent::Data event;
    static_cast<meta::ScheduledEvent::Schedule&>(event) =
        Occurrence{&BeatOf(SECRETS_WEEK), occurrence}.Schedule(meta::SecretsEvent::TYPE_STR, m_secretsLevelThreshold);
    event.levelCount = 60;
    event.levelDifficultyPattern = {0, 1, 2, 1, 3, 2, 4};
    // By rank: the first three, then everyone else.
    event.rewards = {{Coins(500)}, {Coins(300)}, {Coins(200)}, {Coins(50)}};
    event.week = static_cast<int>((occurrence % SECRETS_WEEKS + SECRETS_WEEKS) % SECRETS_WEEKS) + 1;
    event.maxWeek = SECRETS_WEEKS;
    event.maxSecret = event.week;
    event.leaderboard = LeaderboardOf(event, now, SECRETS_ENTRANTS, SECRETS_BOT_MOST_TOKENS, state, self);
    return event;
}

meta::ZudezIzadEvent::Data LiveEvents::League(int64_t occurrence, int64_t now, int league, const GameEventState* state,
                                              const Entrant& self) {
    meta::ZudezIzadEvent::Data event;
    static_cast<meta::ScheduledEvent::Schedule&>(event) =
        Occurrence{&BeatOf(LEAGUE), occurrence}.Schedule(meta::ZudezIzadEvent::TYPE_STR, LEAGUE_LEVEL_THRESHOLD);
    event.leagueConfigs = Leagues();
    // Higher leagues race harder.
    const int mostScore = LEAGUE_BOT_MOST_DONUTS * (3 + LeagueOf(league)) / 4;
    event.leaderboard =
        LeaderboardOf(event, now, event.leagueConfigs[LeagueOf(league) - 1].size, mostScore, state, self);
    return event;
}

game::LoginResponse LiveEvents::Announce(int64_t now, const meta::MetaGameSyncedSaveData& state, const Entrant& self,
                                         const std::function<bool(const std::string&)>& isSettled) const {
    game::LoginResponse announced;
    // Ended ones first, oldest first, so that the game settles the past before it shows the present.
    std::vector<Occurrence> ended;
    const auto noteEnded = [&](const std::string& id) {
        const std::optional<Occurrence> occurrence = ParseId(id);
        if (!occurrence || occurrence->End() > now) return;
        const bool isListed = std::ranges::any_of(ended, [&](const Occurrence& other) {
            return other.beat == occurrence->beat && other.number == occurrence->number;
        });
        if (!isListed) ended.push_back(*occurrence);
    };
    for (const GameEventState& event : state.gameEventStates) noteEnded(event.id);
    for (const ItemBundle& bundle : state.bundles) noteEnded(bundle.sourceId);
    std::ranges::sort(ended, [](const Occurrence& left, const Occurrence& right) {
        return std::pair(left.number, left.beat) < std::pair(right.number, right.beat);
    });

    const Telling telling{*this, now, state, self, isSettled, announced};
    for (const Occurrence& occurrence : ended) {
        if (occurrence.beat->ending) occurrence.beat->ending->tellEnded(telling, occurrence);
    }

    for (const Beat& beat : BEATS) {
        const Occurrence occurrence = OccurrenceAt(beat, now);
        if (now < occurrence.End()) beat.tell(telling, occurrence);
    }
    return announced;
}

std::vector<std::string> LiveEvents::EndedEventsOf(int64_t now, const meta::MetaGameSyncedSaveData& state) const {
    std::vector<std::string> ended;
    for (const GameEventState& event : state.gameEventStates) {
        const std::optional<Occurrence> occurrence = ParseId(event.id);
        if (!occurrence || occurrence->End() > now) continue;
        if (occurrence->beat->ending) ended.push_back(event.id);
    }
    return ended;
}

void LiveEvents::Settle(const std::string& eventId, int64_t now, meta::MetaGameSyncedSaveData& state,
                        const Entrant& self) const {
    const std::optional<Occurrence> occurrence = ParseId(eventId);
    const GameEventState* joined = state.GetGameEventState(eventId);
    if (!occurrence || !joined || !occurrence->beat->ending) return;
    const Ending& ending = *occurrence->beat->ending;
    // A state that the device gave back to a server that had lost the player may hold the result already, or have
    // claimed it.
    if (joined->rewarded || HasBundleFrom(state, ending.result, eventId)) return;
    ending.settle({*this, now, state, *joined, self}, *occurrence);
}

int LiveEvents::GetEventTokenMultiplier(const std::string& eventId) const {
    const std::optional<Occurrence> occurrence = ParseId(eventId);
    return occurrence && occurrence->beat->prefix == DOUBLE_TOKEN ? DoubleToken(*occurrence).tokenMultiplier : 0;
}

int LiveEvents::Position(const Leaderboards& leaderboard, int score) {
    return 1 + static_cast<int>(std::ranges::count_if(
                   leaderboard.players, [&](const Leaderboards::Player& racer) { return racer.score > score; }));
}

ConsumableBalances LiveEvents::LeagueRewards(const CompetitiveLeagueConfig& league, int position) {
    const PositionRangeBasedConsumabeBalance* reached = nullptr;
    for (const PositionRangeBasedConsumabeBalance& range : league.positionRewards) {
        if (range.startPosition <= position) reached = &range;
    }
    return reached ? reached->rewards : ConsumableBalances();
}

int LiveEvents::NextLeague(const std::vector<CompetitiveLeagueConfig>& leagues, int league, int position) {
    const int tiers = static_cast<int>(leagues.size());
    const CompetitiveLeagueConfig& raced = leagues[std::clamp(league, 1, tiers) - 1];
    int next = league;
    if (position <= raced.promoted) {
        ++next;
    } else if (raced.demoted > 0 && position > raced.size - raced.demoted) {
        --next;
    }
    return std::clamp(next, 1, tiers);
}

}  // namespace quillby::standins
