/*
 * Lists the fields of the synced save and implements the lookups that operations use on it. Quest
 * functions first choose between the story's lists and the Secrets mode's by the quest id, so
 * callers need not know where a quest is kept. Consumables may be absent altogether: reading
 * treats that as empty, while GetOrCreateConsumableState creates the list. Most lookups return
 * pointers into the save's own vectors, null if nothing matches.
 */
#include "shared/meta/state/synced_save_data.h"

#include "shared/config/lookup.h"

namespace quillby::meta {

void GameEventState::Describe(Fields<GameEventState>& fields) {
    FIELD(id);
    FIELD(progress);
    FIELD(level);
    FIELD(type).OmitDefault();
    FIELD(playing).OmitDefault();
    FIELD(rewarded).OmitDefault();
}

void SecretsSaveData::Describe(Fields<SecretsSaveData>& fields) {
    FIELD(progress);
    FIELD(levelsPlayed);
    FIELD(activeQuests);
    FIELD(completedQuests);
    FIELD(lastClaimedRewardBoxLevel);
}

void LeagueSaveData::Describe(Fields<LeagueSaveData>& fields) {
    FIELD(currentLeague);
    FIELD(previousLeague);
}

void FacebookLikeState::Describe(Fields<FacebookLikeState>& fields) {
    FIELD(timesShown);
    FIELD(lastShownLevel);
    FIELD(hasLiked);
}

void MetaGameSyncedSaveData::Describe(Fields<MetaGameSyncedSaveData>& fields) {
    FIELD(version);
    FIELD(clientVersion);
    FIELD(sagaProgress);
    FIELD(storyProgress);
    // The key is written in lower case, unlike the member's name, so it has to be spelled out.
    fields.Add("xplevel", &MetaGameSyncedSaveData::xpLevel);
    FIELD(activeQuests);
    FIELD(completedQuests);
    FIELD(secrets);
    FIELD(consumables);
    FIELD(bundles);
    FIELD(gameEventStates);
    FIELD(lastClaimedProgressionRewardBoxLevel);
    FIELD(dailyLoginBonusState);
    FIELD(longTermLoginBonusState);
    FIELD(welcomeBackGiftState);
    FIELD(leagueSaveData);
    FIELD(facebookLikeState);
    FIELD(joinedExperiments);
    FIELD(userData);
}

std::span<const ConsumableState> MetaGameSyncedSaveData::Consumables() const {
    // An absent list reads as an empty span. The span views the save's own vector, so it must not
    // be kept while consumables are added.
    if (!consumables) return {};
    return *consumables;
}

int64_t MetaGameSyncedSaveData::GetAmount(std::string_view type) const {
    const ConsumableState* state = consumables ? FindBy(*consumables, &ConsumableState::type, type) : nullptr;
    // Gives 0 for a player without a list as well as for a type that was never gained.
    return state ? state->Amount() : 0;
}

// Adding a type can move the whole vector, so a reference from an earlier call must not be used
// after a call for another type. It also creates an absent list, and with it the sign that the
// player is initialised.
ConsumableState& MetaGameSyncedSaveData::GetOrCreateConsumableState(const std::string& type) {
    if (!consumables) consumables.emplace();
    ConsumableState* state = FindBy(*consumables, &ConsumableState::type, type);
    return state ? *state : consumables->emplace_back(type);
}

std::vector<ConsumableState> MetaGameSyncedSaveData::ConsumablesWithoutEnergy() const {
    std::vector<ConsumableState> others;
    for (const ConsumableState& state : Consumables()) {
        if (state.type != ConsumableType::Energy) others.push_back(state);
    }
    return others;
}

std::vector<QuestState>& MetaGameSyncedSaveData::ActiveQuestsFor(int questId) {
    return StoryId::IsSecrets(questId) ? secrets.activeQuests : activeQuests;
}

std::vector<int>& MetaGameSyncedSaveData::CompletedQuestsFor(int questId) {
    return StoryId::IsSecrets(questId) ? secrets.completedQuests : completedQuests;
}

const std::vector<int>& MetaGameSyncedSaveData::CompletedQuestsFor(int questId) const {
    return StoryId::IsSecrets(questId) ? secrets.completedQuests : completedQuests;
}

QuestState* MetaGameSyncedSaveData::GetQuestState(int questId) {
    return FindBy(ActiveQuestsFor(questId), &QuestState::id, questId);
}

const QuestState* MetaGameSyncedSaveData::GetQuestState(int questId) const {
    // Repeats the choice of list because ActiveQuestsFor has no const form; the two must stay in
    // step.
    return FindBy(StoryId::IsSecrets(questId) ? secrets.activeQuests : activeQuests, &QuestState::id, questId);
}

void MetaGameSyncedSaveData::RemoveQuestState(int questId) {
    RemoveFirstBy(ActiveQuestsFor(questId), &QuestState::id, questId);
}

void MetaGameSyncedSaveData::MoveToCompleted(int questId) {
    RemoveQuestState(questId);
    std::vector<int>& completed = CompletedQuestsFor(questId);
    // Keeps the completed list free of duplicates and in its first order: completing quest 7 twice
    // leaves one 7, where it was first added.
    if (!Contains(completed, questId)) completed.push_back(questId);
}

const ItemBundle* MetaGameSyncedSaveData::GetBundle(std::string_view id) const {
    return FindBy(bundles, &ItemBundle::id, id);
}

const ItemBundle* MetaGameSyncedSaveData::GetBundle(ItemBundle::SourceType source) const {
    return FindBy(bundles, &ItemBundle::source, source);
}

GameEventState* MetaGameSyncedSaveData::GetGameEventState(std::string_view eventId) {
    return FindBy(gameEventStates, &GameEventState::id, eventId);
}

const GameEventState* MetaGameSyncedSaveData::GetGameEventState(std::string_view eventId) const {
    return FindBy(gameEventStates, &GameEventState::id, eventId);
}

bool MetaGameSyncedSaveData::IsSyncedBundle(const ItemBundle& bundle) {
    using enum ItemBundle::SourceType;
    // Names the exceptions, so a source type added later counts as synced unless it is listed here
    // too.
    return bundle.source != DailyLoginWeekly && bundle.source != DailyLoginLongTerm && bundle.source != WelcomeBackGift;
}

}  // namespace quillby::meta
