#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "base/time.h"
#include "game/backend/server/player_records.h"
#include "game/services/shop_open_source.h"
#include "shared/config/client/tutorial.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/state/offline_meta_game_state.h"
#include "shared/meta/steps/quest_sync.h"

// The records of a player's file. A text that has no value is empty.
namespace quillby::game {

// A developer's switches.
struct DebugData {
    static void Describe(Fields<DebugData>& fields);

    bool debugAnalytics = false;
    bool disableCaching = false;
    bool shortSessionRestartTimers = false;
    bool useMarketingAvatars = false;
    bool showCheats = true;
    bool disableLevelDownloads = false;
    bool disableChapterDownloads = false;
    bool disableAllAssetDownloads = false;
    bool delaySync = false;
};

// What lasts only until the player is loaded again.
struct RuntimeData {
    std::set<int> questIntrosShown;
    bool cheatCorruptSaveFile = false;
    bool cheatHideInLevelTutorials = false;
};

struct AnalyticsData {
    struct LevelFTUEStep {
        static void Describe(Fields<LevelFTUEStep>& fields);
        bool operator==(const LevelFTUEStep&) const = default;

        std::string locationId;
        int level = 0;
        FTUEStep step = FTUEStep::None;
    };

    AnalyticsData();
    static void Describe(Fields<AnalyticsData>& fields);

    int64_t configTimestamp = 0;  // Milliseconds since 1970.
    DateTime firstStartTime;
    int firstStartTimeThresholdLogged = 0;
    int iapPurchases = 0;
    std::set<FTUEStep> loggedFTUESteps;
    std::vector<LevelFTUEStep> loggedLevelFTUESteps;
    int moreOffersClicks = 0;
    int sessionTotalNetworkRequests = 0;
    int sessionSuccessfulNetworkRequests = 0;
    int sessionsWithNoNetwork = 0;
    int levelAttempts = 0;
    int lastStartedTable = 0;
    std::string lastStartedLevel;
    int playthrough = 1;
};

struct FirebaseData {
    static void Describe(Fields<FirebaseData>& fields);

    bool forceEnable = false;
    bool wasDisabled = false;
};

struct AppRatingData {
    static void Describe(Fields<AppRatingData>& fields);

    bool shown = false;  // The player accepted the prompt.
    int attempts = 0;
    std::string version;
    DateTime time;
};

struct SecretsData {
    static void Describe(Fields<SecretsData>& fields);

    bool hasConfirmedIntro = false;
    bool hasFinishedFTUE = false;
    std::string unlockedLeaderboardEvent;
    int lastShownRank = -1;
};

struct CompetitiveEventLeaderboardEntry {
    static void Describe(Fields<CompetitiveEventLeaderboardEntry>& fields);

    std::string name;
    int avatar = 0;
    int score = 0;
    std::string tag;
};

// How a race stood when it ended, kept until its results have been shown.
struct CompetitiveEventData {
    struct PositionReward {
        static void Describe(Fields<PositionReward>& fields);

        int startPosition = 0;
        ConsumableBalances rewards;
    };

    static constexpr std::string_view TYPE_ZUDEZ_IZAD = "zudezIzad";

    CompetitiveEventData();
    static void Describe(Fields<CompetitiveEventData>& fields);

    std::string id;
    std::string type;
    DateTime endTime;
    int league = 0;
    std::vector<CompetitiveEventLeaderboardEntry> leaderboard;
    int personalGoal = 0;
    std::vector<PositionReward> positionRewards;
    int leaderboardSize = 0;
    int promoted = 0;
    int demoted = 0;
};

struct MessageToConsume {
    static void Describe(Fields<MessageToConsume>& fields);

    std::string id;
    int retries = 2;
};

// The player to go back to if the game stops while an account is being connected.
struct SessionRollbackData {
    static void Describe(Fields<SessionRollbackData>& fields);

    std::string playerId;
    std::string refreshToken;
};

// What the game's features remember on this device alone.
struct LocalData {
    static void Describe(Fields<LocalData>& fields);

    int tobbinIndex = 0;
    AnalyticsData analytics;
    FirebaseData firebase;
    std::optional<AppRatingData> appRating;
    std::set<std::string> tutorialNamesShown;
    std::set<std::string> forcedMovesShown;
    int loadingHintIndex = 0;
    bool localNotificationQuestionAnswered = false;
    bool localNotificationsEnabled = false;
    bool hintsEnabled = true;
    int splashScreenOpened = 0;
    TimeSpan serverTimeOffset;
    std::map<std::string, int64_t> highscores;  // By level name.
    std::string lastCompletedLevel;
    int levelsCompleted = 0;  // Won or not.
    std::vector<MessageToConsume> messagesToConsume;
    bool hasSeenIntro = false;
    bool halfResolution = false;
    std::set<std::string> oldQuests;
    std::set<std::string> questListQuests;
    std::string lastVisitedLocation;
    bool hasAllowedDownloads = false;
    std::map<std::string, ShopOpenSource> iapShopSources;  // By product name.
    std::set<int> viewedCollectionItems;
    meta::GameState gameState = meta::GameState::Normal;  // The mode last presented.
    SecretsData secrets;
    std::string shownDoubleTokenTutorialEvent;
    std::string triggeredOfferJson;
    std::string triggeredOfferTimingsJson;
    bool isConsentGiven = false;
    bool isPersonalizedAdsConsentGiven = false;
    bool isScheduledForErasure = false;
    std::optional<SessionRollbackData> sessionRollbackData;
    std::string lastSecretsEventId;
    std::set<int> unviewedAvatars;
    std::string lastZudezIzadEventId;
    std::optional<CompetitiveEventData> lastCompetitiveEventData;
    bool hasSetProfile = false;
    DateTime lastShownBoosterAdvicePopup = DateTime::FromParts({.year = 2018});
    int lastShownSecretsOutro = 0;
};

// The operations that the game server has yet to accept.
struct ClientOperationSaveData {
    static void Describe(Fields<ClientOperationSaveData>& fields);

    std::vector<Json> operations;
    int index = 0;  // The next operation's id.
};

// All that the device knows of one account.
struct PlayerData {
    static void Describe(Fields<PlayerData>& fields);

    int64_t socialId = 0;
    std::string customerId;
    std::string facebookUserId;
    std::string facebookAccessToken;
    std::string facebookFirstName;
    std::string facebookName;
    std::string appleIdentityToken;
    std::string version;  // Of the build that wrote the file.
    DateTime saveTime;
    DebugData debug;
    LocalData localData;
    std::optional<Network::Data::SaveData> player;  // None until the meta-game or the server has met the player.
    meta::OfflineMetaGameState metaGameState;
    ClientOperationSaveData clientOperations;
    RuntimeData runtime;  // Not stored.
};

// An account that has logged in on this device.
struct PlayerListItem {
    static void Describe(Fields<PlayerListItem>& fields);

    std::string id;
    std::string refreshToken;
    bool hasFacebook = false;
};

}  // namespace quillby::game
