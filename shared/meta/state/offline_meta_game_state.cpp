/*
 * Defines how the device's player state is laid out in the player file, and how it becomes
 * initialised. OfflineMetaGameState inherits the synced members but names them all again here,
 * next to the members that stay on the device, and does not call the base class's Describe. Level
 * sessions and timers are nested records with field lists of their own.
 */
#include "shared/meta/state/offline_meta_game_state.h"

namespace quillby::meta {

void MetaGameLevelSession::Describe(Fields<MetaGameLevelSession>& fields) {
    FIELD(sessionConfig);
    FIELD(startTime);
    FIELD(isCheatSession);
}

void MetaGameTimer::Describe(Fields<MetaGameTimer>& fields) {
    FIELD(id);
    FIELD(startTime);
}

// The player file has names and an order of its own, also for the synced members.
void OfflineMetaGameState::Describe(Fields<OfflineMetaGameState>& fields) {
    using State = OfflineMetaGameState;
    // A member added to MetaGameSyncedSaveData needs a line here as well as in that type's own
    // Describe; otherwise it is missing from the player file.
    fields.Add("Version", &State::version);
    fields.Add("ClientVersion", &State::clientVersion);
    fields.Add("LocalSaveVersion", &State::localSaveVersion);
    fields.Add("SagaProgress", &State::sagaProgress);
    fields.Add("StoryProgress", &State::storyProgress);
    fields.Add("XPLevel", &State::xpLevel);
    fields.Add("ActiveQuests", &State::activeQuests);
    fields.Add("CompletedQuests", &State::completedQuests);
    fields.Add("Secrets", &State::secrets);
    fields.Add("UnlockedLocations", &State::unlockedLocations);
    fields.Add("LevelPools", &State::levelPools);
    fields.Add("TemporaryEffects", &State::temporaryEffects);
    fields.Add("Timers", &State::timers);
    fields.Add("SessionStartTime", &State::sessionStartTime);
    fields.Add("LastPurchaseTime", &State::lastPurchaseTime);
    fields.Add("CurrentLevelFailures", &State::currentLevelFailures);
    fields.Add("NewDayCurrentLevelFailures", &State::newDayCurrentLevelFailures);
    fields.Add("IsNewDayStartAfterLevelFail", &State::isNewDayStartAfterLevelFail);
    fields.Add("LastClaimedProgressionRewardBoxLevel", &State::lastClaimedProgressionRewardBoxLevel);
    fields.Add("DailyLoginBonusState", &State::dailyLoginBonusState);
    fields.Add("LongTermLoginBonusState", &State::longTermLoginBonusState);
    fields.Add("WelcomeBackGiftState", &State::welcomeBackGiftState);
    fields.Add("LeagueSaveData", &State::leagueSaveData);
    fields.Add("FacebookLikeState", &State::facebookLikeState);
    fields.Add("JoinedExperiments", &State::joinedExperiments);
    fields.Add("UserData", &State::userData);
    // Optional: an absent list means a player who is not initialised, which differs from an empty
    // list.
    fields.Add("Consumables", &State::consumables);
    fields.Add("Bundles", &State::bundles);
    fields.Add("GameEventStates", &State::gameEventStates);
    fields.Add("LastEnergySpent", &State::lastEnergySpent);
    fields.Add("IsEnergyTimerRunning", &State::isEnergyTimerRunning);
    fields.Add("LevelSession", &State::levelSession);
}

void OfflineMetaGameState::Init() {
    // The constructor drops the empty list that the base class starts with, so a new state has
    // none until this call. A list that exists is kept, so a second call does not lose balances.
    if (!consumables) consumables.emplace();
}

}  // namespace quillby::meta
