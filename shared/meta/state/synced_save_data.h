#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/economy/login_rewards.h"
#include "shared/config/story/quest.h"

namespace quillby::meta {

namespace MetaGameVersion {
// The version of the rules. Operations carry the one that they were made under, and are applied by its rules.
inline constexpr int VERSION = 11;
}  // namespace MetaGameVersion

// The player's part in one live event. What `progress` and `level` hold depends on the kind of event.
struct GameEventState {
    std::string id;
    int progress = 0;
    int level = 0;
    std::string type;
    bool playing = false;  // A level of the event was started and has not ended.
    bool rewarded = false;

    bool operator==(const GameEventState&) const = default;

    static void Describe(Fields<GameEventState>& fields);
};

struct SecretsSaveData {
    int progress = 0;  // Steps paid for with tokens.
    int levelsPlayed = 0;
    std::vector<QuestState> activeQuests;
    std::vector<int> completedQuests;
    int lastClaimedRewardBoxLevel = 0;

    bool operator==(const SecretsSaveData&) const = default;

    static void Describe(Fields<SecretsSaveData>& fields);
};

struct LeagueSaveData {
    int currentLeague = 0;
    int previousLeague = 0;

    bool operator==(const LeagueSaveData&) const = default;

    static void Describe(Fields<LeagueSaveData>& fields);
};

struct FacebookLikeState {
    int timesShown = 0;
    int lastShownLevel = 0;
    bool hasLiked = false;

    bool operator==(const FacebookLikeState&) const = default;

    static void Describe(Fields<FacebookLikeState>& fields);
};

// The first difference that `MetaGameSyncedSaveData::Validate` found.
class SyncedStateMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The part of a player's state that the game server keeps, in the form in which it sends it. It changes only through
// operations, energy aside. A pointer from a lookup is good until the list that it points into changes.
struct MetaGameSyncedSaveData {
    int version = 0;
    std::optional<std::string> clientVersion;
    int sagaProgress = 0;   // Levels won.
    int storyProgress = 0;  // Levels' worth of quests paid for with stars; it counts only in the star system.
    int xpLevel = 0;
    std::vector<QuestState> activeQuests;  // Started and not yet claimed, in starting order.
    std::vector<int> completedQuests;      // In claiming order.
    SecretsSaveData secrets;
    // Absent for a player who has not been initialised.
    std::optional<std::vector<ConsumableState>> consumables = std::vector<ConsumableState>();
    std::vector<ItemBundle> bundles;  // Waiting to be claimed, oldest first.
    std::vector<GameEventState> gameEventStates;
    int lastClaimedProgressionRewardBoxLevel = 0;
    DailyLoginBonusState dailyLoginBonusState;
    LongTermLoginBonusState longTermLoginBonusState;
    WelcomeBackGiftState welcomeBackGiftState;
    LeagueSaveData leagueSaveData;
    FacebookLikeState facebookLikeState;
    std::set<std::string> joinedExperiments;
    std::map<std::string, std::string> userData;

    std::span<const ConsumableState> Consumables() const;
    int64_t GetAmount(std::string_view type) const;
    ConsumableState& GetOrCreateConsumableState(const std::string& type);
    // Energy is kept by the device alone.
    std::vector<ConsumableState> ConsumablesWithoutEnergy() const;

    // The story's lists or the Secrets mode's, whichever the quest belongs in.
    std::vector<QuestState>& ActiveQuestsFor(int questId);
    std::vector<int>& CompletedQuestsFor(int questId);
    const std::vector<int>& CompletedQuestsFor(int questId) const;
    QuestState* GetQuestState(int questId);
    const QuestState* GetQuestState(int questId) const;
    void RemoveQuestState(int questId);
    // Takes the quest off the active list and has it on the completed one.
    void MoveToCompleted(int questId);

    const ItemBundle* GetBundle(std::string_view id) const;
    const ItemBundle* GetBundle(ItemBundle::SourceType source) const;
    GameEventState* GetGameEventState(std::string_view eventId);
    const GameEventState* GetGameEventState(std::string_view eventId) const;

    // False for the bundles that the server hands out by itself at login.
    static bool IsSyncedBundle(const ItemBundle& bundle);
    // For a shadow copy that has been given the same operations as `live`: throws at the first difference in progress,
    // quests, consumables or bundles.
    void Validate(const MetaGameSyncedSaveData& live) const;

    bool operator==(const MetaGameSyncedSaveData&) const = default;

    static void Describe(Fields<MetaGameSyncedSaveData>& fields);
};

}  // namespace quillby::meta
