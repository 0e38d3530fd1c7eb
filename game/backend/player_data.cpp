/*
 * Names the fields that make up the stored form of each record in a player's file and in the
 * account list. The descriptions nest: PlayerData takes in LocalData, which takes in the
 * analytics, rating and event records. A member without a FIELD line is not part of the stored
 * form, so a new member that must outlast a restart needs one here as well as in the header.
 */
#include "game/backend/player_data.h"

#include "engine/scene/frame_time.h"

namespace quillby::game {

// A fresh record counts from now, so Player::Reset also moves firstStartTime to the moment of the
// reset.
AnalyticsData::AnalyticsData() : firstStartTime(engine::FrameTime::UtcNow()) {}

CompetitiveEventData::CompetitiveEventData() : endTime(engine::FrameTime::UtcNow()) {}

// Stored with the account, so the switches outlast a restart and return to their defaults on a
// reset.
void DebugData::Describe(Fields<DebugData>& fields) {
    FIELD(debugAnalytics);
    FIELD(disableCaching);
    FIELD(shortSessionRestartTimers);
    FIELD(useMarketingAvatars);
    FIELD(showCheats);
    FIELD(disableLevelDownloads);
    FIELD(disableChapterDownloads);
    FIELD(disableAllAssetDownloads);
    FIELD(delaySync);
}

void AnalyticsData::LevelFTUEStep::Describe(Fields<LevelFTUEStep>& fields) {
    // Empty by default, and the one field here marked to be omitted then.
    FIELD(locationId).OmitDefault();
    FIELD(level);
    FIELD(step);
}

void AnalyticsData::Describe(Fields<AnalyticsData>& fields) {
    FIELD(configTimestamp);
    FIELD(firstStartTime);
    FIELD(firstStartTimeThresholdLogged);
    FIELD(iapPurchases);
    FIELD(loggedFTUESteps);
    FIELD(loggedLevelFTUESteps);
    FIELD(moreOffersClicks);
    // Both counters are stored because they are judged only at the next load, by
    // CloseNetworkStatistics.
    FIELD(sessionTotalNetworkRequests);
    FIELD(sessionSuccessfulNetworkRequests);
    FIELD(sessionsWithNoNetwork);
    FIELD(levelAttempts);
    FIELD(lastStartedTable);
    FIELD(lastStartedLevel);
    FIELD(playthrough);
}

void FirebaseData::Describe(Fields<FirebaseData>& fields) {
    FIELD(forceEnable);
    FIELD(wasDisabled);
}

void AppRatingData::Describe(Fields<AppRatingData>& fields) {
    FIELD(shown);
    FIELD(attempts);
    FIELD(version);
    FIELD(time);
}

void SecretsData::Describe(Fields<SecretsData>& fields) {
    FIELD(hasConfirmedIntro);
    FIELD(hasFinishedFTUE);
    FIELD(unlockedLeaderboardEvent);
    // Starts at -1, which keeps "none shown yet" apart from a rank of 0.
    FIELD(lastShownRank);
}

void CompetitiveEventLeaderboardEntry::Describe(Fields<CompetitiveEventLeaderboardEntry>& fields) {
    FIELD(name);
    FIELD(avatar);
    FIELD(score);
    FIELD(tag);
}

void CompetitiveEventData::PositionReward::Describe(Fields<PositionReward>& fields) {
    FIELD(startPosition);
    FIELD(rewards);
}

void CompetitiveEventData::Describe(Fields<CompetitiveEventData>& fields) {
    FIELD(id);
    FIELD(type);
    FIELD(endTime);
    FIELD(league);
    FIELD(leaderboard);
    FIELD(personalGoal);
    FIELD(positionRewards);
    FIELD(leaderboardSize);
    FIELD(promoted);
    FIELD(demoted);
}

void MessageToConsume::Describe(Fields<MessageToConsume>& fields) {
    FIELD(id);
    // Stored beside the id, so the count does not go back to 2 with each start.
    FIELD(retries);
}

void SessionRollbackData::Describe(Fields<SessionRollbackData>& fields) {
    FIELD(playerId);
    FIELD(refreshToken);
}

// The part that Player::Load can salvage from a damaged file. What is listed here may survive when
// the rest of PlayerData starts empty, so state that the server cannot give back belongs here.
void LocalData::Describe(Fields<LocalData>& fields) {
    FIELD(tobbinIndex);
    FIELD(analytics);
    FIELD(firebase);
    FIELD(appRating);
    FIELD(tutorialNamesShown);
    FIELD(forcedMovesShown);
    FIELD(loadingHintIndex);
    FIELD(localNotificationQuestionAnswered);
    FIELD(localNotificationsEnabled);
    FIELD(hintsEnabled);
    FIELD(splashScreenOpened);
    FIELD(serverTimeOffset);
    FIELD(highscores);
    FIELD(lastCompletedLevel);
    FIELD(levelsCompleted);
    FIELD(messagesToConsume);
    FIELD(hasSeenIntro);
    FIELD(halfResolution);
    FIELD(oldQuests);
    FIELD(questListQuests);
    FIELD(lastVisitedLocation);
    FIELD(hasAllowedDownloads);
    FIELD(iapShopSources);
    FIELD(viewedCollectionItems);
    FIELD(gameState);
    FIELD(secrets);
    FIELD(shownDoubleTokenTutorialEvent);
    FIELD(triggeredOfferJson);
    FIELD(triggeredOfferTimingsJson);
    FIELD(isConsentGiven);
    FIELD(isPersonalizedAdsConsentGiven);
    FIELD(isScheduledForErasure);
    FIELD(sessionRollbackData);
    FIELD(lastSecretsEventId);
    FIELD(unviewedAvatars);
    FIELD(lastZudezIzadEventId);
    FIELD(lastCompetitiveEventData);
    FIELD(hasSetProfile);
    // Starts in 2018, so a new record holds a date long past.
    FIELD(lastShownBoosterAdvicePopup);
    FIELD(lastShownSecretsOutro);
}

void ClientOperationSaveData::Describe(Fields<ClientOperationSaveData>& fields) {
    FIELD(operations);
    // Kept with the operations so that numbering goes on after a restart: if the last one was 7,
    // the next is still 8.
    FIELD(index);
}

// The runtime member is left out on purpose: its cheats and shown intros go back to their defaults
// with each load.
void PlayerData::Describe(Fields<PlayerData>& fields) {
    FIELD(socialId);
    FIELD(customerId);
    FIELD(facebookUserId);
    FIELD(facebookAccessToken);
    FIELD(facebookFirstName);
    FIELD(facebookName);
    FIELD(appleIdentityToken);
    // Player::Save sets this and saveTime just before each write, so they tell of the last attempt
    // to save.
    FIELD(version);
    FIELD(saveTime);
    FIELD(debug);
    FIELD(localData);
    // Optional, so a player the server has not met differs from one with an empty record;
    // ServerSharedCodeRevision relies on that.
    FIELD(player);
    FIELD(metaGameState);
    FIELD(clientOperations);
}

void PlayerListItem::Describe(Fields<PlayerListItem>& fields) {
    // May be empty after a login without an id, which Player::Load takes as the guest.
    FIELD(id);
    FIELD(refreshToken);
    FIELD(hasFacebook);
}

}  // namespace quillby::game
