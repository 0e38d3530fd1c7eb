/*
 * Turns a won level into changes of the synced state: progress, quests, rewards and leaderboard
 * score. The story and Secrets operations first work out the bonus coins and check their numbers,
 * and write to the save only after that, so a refusal or a throw from these checks leaves it as it
 * was. Rewards then go through `GiveLevelRewards`, whose result is kept in `rewardsGiven`. Booster
 * counts arrive by name through the codec at the end, stay in `BoosterCounts` even when a name has
 * no type, and are judged only when `SumBoosterCoins` runs.
 */
#include "shared/meta/operations/level_operations.h"

#include <stdexcept>

#include <fmt/format.h>

#include "base/saturating.h"
#include "base/text.h"
#include "shared/config/lookup.h"
#include "shared/meta/steps/inventory_steps.h"
#include "shared/meta/steps/quest_steps.h"
#include "shared/meta/steps/reward_manager.h"

namespace quillby::meta {

namespace {

// Tries the name first and then a number, which is cast without asking whether an enumerator has
// it. Such a type earns coins only if the booster table lists it.
std::optional<TileType> ParseTileType(const std::string& name) {
    if (const std::optional<TileType> type = ParseEnum<TileType>(name)) return type;
    if (const std::optional<int> number = ParseNumber<int>(name)) return static_cast<TileType>(*number);
    return std::nullopt;
}

// Nothing when a count is implausible. It throws for an unknown name, so it is asked before anything is changed.
std::optional<int64_t> SumBoosterCoins(const MasterConfiguration& master, const BoosterCounts& boosters) {
    int64_t coins = 0;
    // An empty table pays nothing, and the entries are then not looked at, so this path neither
    // refuses nor throws.
    if (master.economyConfig.levelCompleteBoosters.empty()) return coins;
    for (const BoosterCounts::Entry& entry : boosters.Entries()) {
        // The count is tested before the type, so an entry with both an implausible count and an
        // unknown name is refused, not thrown for.
        if (entry.count < 0 || entry.count > MetaGameOperation::MAX_COUNT) return std::nullopt;
        if (!entry.type) throw std::invalid_argument("Unknown tile type: " + entry.name.value_or(""));
        // The entries add up: 3 boosters at 50 coins and 2 at 20 give 190.
        coins = SaturatingAdd(coins, GetLevelCompleteBoosterCoins(*entry.type, entry.count, master));
    }
    return coins;
}

// Adds to the balance of that type in place, or after the others.
void AddTo(ConsumableBalances& balances, const std::string& type, int64_t amount) {
    const auto balance = std::ranges::find(balances, type, &ConsumableBalance::type);
    if (balance == balances.end()) {
        balances.push_back({type, amount});
    } else {
        balance->amount = SaturatingAdd(balance->amount, amount);
    }
}

// Returns what it gave, the bonus coins counted in with the table's.
MetaGameRewards GiveLevelRewards(const OperationContext& context, const ConsumableBalances& rewards,
                                 int64_t boosterCoins) {
    GainItems(context, rewards, ConsumableGainType::Free);
    MetaGameRewards given{.consumables = rewards};
    // Without a bonus no coins entry is added, so the result holds no needless zero. With 20 coins
    // in the table and a bonus of 150, the player gains 20 and then 150, while `given` holds one
    // entry of 170.
    if (boosterCoins > 0) {
        GainItem(context, ConsumableType::Coins, boosterCoins, ConsumableGainType::Free);
        AddTo(given.consumables, ConsumableType::Coins, boosterCoins);
    }
    return given;
}

}  // namespace

void LevelCompleteOperation::Describe(Fields<LevelCompleteOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(stats);
    FIELD(levelCompleteBoosters);
}

void SagaLevelCompleteOperation::Describe(Fields<SagaLevelCompleteOperation>& fields) {
    fields.Base<LevelCompleteOperation>();
    FIELD(sagaProgress).Required();
    FIELD(questId);
    FIELD(levelDifficulty);
    FIELD(levelLabel);
}

void StarSystemSagaLevelCompleteOperation::Describe(Fields<StarSystemSagaLevelCompleteOperation>& fields) {
    fields.Base<LevelCompleteOperation>();
    FIELD(sagaProgress).Required();
    FIELD(levelLabel);
}

// Derives from the event operation and not from `LevelCompleteOperation`, so the boosters must be
// listed here again or they would drop out of the wire form.
void SecretsLevelCompleteOperation::Describe(Fields<SecretsLevelCompleteOperation>& fields) {
    fields.Base<GameEventOperation>();
    FIELD(tokensCollected).Required();
    FIELD(levelCompleteBoosters);
    FIELD(levelLabel);
    FIELD(firstAttemptMultiplier);
}

void EndGameLevelCompleteOperation::Describe(Fields<EndGameLevelCompleteOperation>& fields) {
    fields.Base<GameEventOperation>();
    FIELD(levelCompleteBoosters);
    FIELD(levelDifficulty);
}

BoosterCounts::BoosterCounts(const std::map<TileType, int>& counts) {
    for (const auto& [type, count] : counts) m_entries.push_back({.type = type, .count = count});
}

// Two spellings of one type, such as its name and its number, stay two entries, and
// `SumBoosterCoins` counts both.
BoosterCounts BoosterCounts::FromNames(const std::map<std::string, int>& counts) {
    BoosterCounts read;
    for (const auto& [name, count] : counts)
        read.m_entries.push_back({.type = ParseTileType(name), .count = count, .name = name});
    return read;
}

std::map<std::string, int> BoosterCounts::Names() const {
    std::map<std::string, int> names;
    // The type is dereferenced only for an entry without a name. Those come from the constructor,
    // which sets the type in each.
    for (const Entry& entry : m_entries) names[entry.name ? *entry.name : fmt::format("{}", *entry.type)] = entry.count;
    return names;
}

// Multiplies the table's coins for one booster by the count, so 50 coins and a count of 3 give
// 150. A type that the table lacks earns 0, which is no error.
int64_t GetLevelCompleteBoosterCoins(TileType type, int count, const MasterConfiguration& master) {
    const auto* booster = FindBy(master.economyConfig.levelCompleteBoosters, &LevelCompleteBooster::type, type);
    return booster ? SaturatingMultiply(booster->coins, count) : 0;
}

OperationResult SagaLevelCompleteOperation::Apply(const OperationContext& context) {
    if (sagaProgress < context.save.sagaProgress) return OperationResult::Success;
    const std::optional<int64_t> boosterCoins = SumBoosterCoins(context.master, levelCompleteBoosters);
    // Progress beyond the story would keep the player from ever starting another session.
    if (!boosterCoins || !context.master.progressionConfig.GetChapterLevel(sagaProgress))
        return RefuseAsImplausible(context);

    context.save.sagaProgress = sagaProgress;
    // The quest steps get the operation's own rules version, so an operation made under older
    // rules is not applied under the current ones.
    const QuestSteps quests(context, metaVersion);
    quests.GiveMysteryBoxVersion5();
    quests.CleanUpStoryQuests();
    const EconomyConfiguration& economy = context.master.economyConfig;
    const bool hasLabel = levelLabel != LevelDifficultyLabel::None;
    rewardsGiven = GiveLevelRewards(
        context, hasLabel ? economy.GetLevelRewards(levelLabel) : economy.GetLevelRewards(levelDifficulty),
        *boosterCoins);
    quests.FlagQuestAsCompleted(questId);
    return OperationResult::Success;
}

// Unlike the quest variant, it does not ask the chapters whether the progress exists, only that it
// lies between 0 and 1,000,000, and it picks the rewards by label even when that is `None`.
OperationResult StarSystemSagaLevelCompleteOperation::Apply(const OperationContext& context) {
    if (sagaProgress < context.save.sagaProgress) return OperationResult::Success;
    const std::optional<int64_t> boosterCoins = SumBoosterCoins(context.master, levelCompleteBoosters);
    if (!boosterCoins || !IsPlausibleCount(sagaProgress)) return RefuseAsImplausible(context);

    context.save.sagaProgress = sagaProgress;
    rewardsGiven = GiveLevelRewards(context, context.master.economyConfig.GetLevelRewards(levelLabel), *boosterCoins);
    // The star is gained apart from `GiveLevelRewards`, so `rewardsGiven` does not show it.
    GainItem(context, ConsumableType::Stars, 1, ConsumableGainType::Free);
    return OperationResult::Success;
}

// The manager calls this before `Apply`, which then multiplies by whatever value is left here.
// `eventInfo` is null when the caller of `ApplyReceived` gives none.
void SecretsLevelCompleteOperation::Sanitize(const OperationContext& context, const IEventInfoProvider* eventInfo) {
    SanitizeEventTokenMultiplier(firstAttemptMultiplier, context, eventInfo);
}

OperationResult SecretsLevelCompleteOperation::Apply(const OperationContext& context) {
    GameEventState* state = GetGameEventState(context);
    if (!state) return OperationResult::Failure;
    // Held in 64 bits, because the largest plausible product, 1,000,000 tokens times 1,000,000,
    // would overflow an `int`.
    const int64_t multiplier = FirstAttemptMultiplier();
    const std::optional<int64_t> boosterCoins = SumBoosterCoins(context.master, levelCompleteBoosters);
    if (!boosterCoins || !IsPlausibleCount(tokensCollected) || !IsPlausibleCount(FirstAttemptMultiplier()))
        return RefuseAsImplausible(context);

    const std::optional<SecretsRewards>& secrets = context.master.economyConfig.secrets;
    const ConsumableBalances rewards = secrets ? secrets->GetLevelRewards(levelLabel) : ConsumableBalances();
    GainItem(context, ConsumableType::SecretToken, tokensCollected * multiplier, ConsumableGainType::Free);
    // Replaces `rewardsGiven` as a whole, so the collected tokens must be added after it.
    rewardsGiven = GiveLevelRewards(context, rewards, *boosterCoins);
    if (tokensCollected > 0) AddTo(rewardsGiven.consumables, ConsumableType::SecretToken, tokensCollected * multiplier);

    // Tokens among the level's rewards are multiplied on the leaderboard, though not in the balance.
    int64_t tokens = tokensCollected;
    // With 10 tokens collected, a multiplier of 2 and 5 tokens in the table, the balance gains 20
    // + 5 = 25, while the leaderboard gains (10 + 5) * 2 = 30.
    for (const ConsumableBalance& reward : rewards) {
        if (reward.type == ConsumableType::SecretToken) tokens += reward.amount;
    }
    const int scoreBefore = state->progress;
    state->progress = SaturateToInt(scoreBefore + tokens * multiplier);
    // Taken from the stored score, so when the sum is cut to the range of an `int`, this reports
    // what was really added.
    rewardsGiven.eventProgress[eventId] = state->progress - scoreBefore;
    state->level = SaturatingAdd(state->level, 1);
    context.save.secrets.levelsPlayed = SaturatingAdd(context.save.secrets.levelsPlayed, 1);

    GiveLeaderboardUnlockGift(context, scoreBefore, state->progress);
    // Callbacks are optional. They are told the new total, not the gain.
    if (context.callbacks) context.callbacks->ReportEventProgress(eventId, state->progress, timestamp);
    return OperationResult::Success;
}

// Gives the gift for the one win that carries the score over the threshold: with a threshold of
// 50, going from 40 to 55 gives it and going from 55 to 70 does not. It also takes rules version 8
// or later and the config's flag. The gift goes into a bundle and is not counted in
// `rewardsGiven`.
void SecretsLevelCompleteOperation::GiveLeaderboardUnlockGift(const OperationContext& context, int scoreBefore,
                                                              int scoreAfter) const {
    const ClientConfiguration& client = context.master.clientConfig;
    const int threshold = client.secretsLeaderboardUnlockTokensCount;
    if (metaVersion < 8 || !client.secretsLeaderboardAlwaysUnlocked || scoreBefore >= threshold ||
        scoreAfter < threshold)
        return;
    // The draw and the bundle's id both use the operation's timestamp, which client and server
    // share. A fresh clock reading here would make the two sides differ.
    const MetaGameRewards gift = DrawGiftBoxRewards(context, context.master.economyConfig.giftBoxRewards, timestamp);
    MetaGameRewardManager::CreateBundle(context, gift, fmt::format("GiftBox-SecretsLeaderboardUnlocked-{}", timestamp),
                                        ItemBundle::SourceType::SecretsLeaderboardUnlocked, eventId);
}

}  // namespace quillby::meta

namespace quillby {

// Reads a plain map first, so the names reach `FromNames` as they came. The old counts in `value`
// are replaced, not merged.
void Codec<meta::BoosterCounts>::Read(meta::BoosterCounts& value, const Json& json, const ReadOptions& options) {
    std::map<std::string, int> names;
    ReadValue(TypeOf<std::map<std::string, int>>(), &names, json, {}, options);
    value = meta::BoosterCounts::FromNames(names);
}

Json Codec<meta::BoosterCounts>::Write(const meta::BoosterCounts& value, const WriteOptions& options) {
    const std::map<std::string, int> names = value.Names();
    return WriteValue(TypeOf<std::map<std::string, int>>(), &names, options);
}

}  // namespace quillby
