#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/build_info.h"
#include "game/backend/account_type.h"
#include "game/backend/player_data.h"
#include "game/prelude.h"
#include "shared/meta/managers/level_manager.h"
#include "shared/meta/state/player_profile.h"

namespace quillby::rules {
class Gamelogic;
struct TobbinBehaviourConfig;
}  // namespace quillby::rules

namespace quillby {
struct ProgressionConfiguration;
}

namespace quillby::korvel {
class Popup;
}

namespace quillby::game {

class ChapterConfigurationLoader;
class ICompletedLevel;
struct InputLog;
struct LevelEntryData;

namespace Vantor::Billing {
struct Product;
}

// The local player: the data of one account, the meta-game through which all progress passes, and the configuration
// that it runs on. It loads the last account when it wakes, and saves whenever the game leaves the front.
//
//     Player::Instance()->Data().localData.hintsEnabled = false;
//     const int64_t coins = Player::Instance()->MetaGame()->GetConsumables(ConsumableType::Coins);
//
// `Data()` is one object for the whole run, which a load overwrites. The meta-game is made anew at each login: ask for
// it again instead of keeping it from one scene to the next.
class Player : public SingletonBehaviour<Player> {
public:
    using PlayerListItem = game::PlayerListItem;

    struct EnergyStatus {
        int64_t amount = 0;
        bool isFull = false;
        DateTime nextEnergyTime;
    };

    static constexpr std::string_view GUEST_ID = "guest";
    static constexpr std::string_view ENVIRONMENT_PREF_KEY = "DebugServerEnvironment";

    Player();
    ~Player() override;

    // The save

    PlayerData& Data() { return m_data; }
    const PlayerData& Data() const { return m_data; }
    // Throws a FileError, and leaves the last save whole.
    void Save();
    // The same for those that go on whatever the disk does: false when the save could not be written, which the
    // player has been told of. A data folder that takes no write is expected, and logged as a warning only.
    bool TrySave();
    // Saves the loaded player first. A file that cannot be read is set aside, and the player starts anew. Throws for
    // an id that cannot be part of a file name.
    void Load(const std::string& userId);
    void LoadGuest() { Load(std::string(GUEST_ID)); }
    // Starts anew, without saving.
    void Reset();
    // The last account to be loaded had no usable save.
    bool PlayerLoadCausedReset() const { return m_playerLoadCausedReset; }
    // Takes back the word that a damaged save comes back from the records, where the records turn out to hold the
    // player no more: the message closes if it is still up.
    void WithdrawRestoredSaveMessage();
    Path SavePath() const;
    Path TempPath() const;

    // Accounts

    // Records the account as the latest. A guest who is not restoring another becomes it; any other switch waits for
    // `LoadPendingPlayer`.
    void Login(const std::string& userId, bool isRestore);
    // True when another account was loaded, which leaves no meta-game until the session starts again.
    bool LoadPendingPlayer();
    // False when no account is known, and the guest was loaded.
    bool LoadLastPlayer();
    void RemoveCurrentPlayer();
    // The latest login first.
    static std::vector<PlayerListItem> LoadPlayers();
    static void SavePlayers(const std::vector<PlayerListItem>& players);
    static void DisconnectFacebook();
    static void DisconnectApple();

    // Identity

    std::string UserId() const { return m_vantorUserId.empty() ? std::string(GUEST_ID) : m_vantorUserId; }
    std::string CustomerId() const;
    game::AccountType AccountType() const;
    bool IsSignedIn() const { return AccountType() != AccountType::None; }
    bool IsLoggedInToFacebook() const;
    // Null until the meta-game or the server has met the player.
    static Network::Data::Player* GetPlayer();
    static std::string Name();
    static std::string NameOrYou();
    static std::string Avatar();
    static std::optional<meta::PlayerProfile> GetProfile();
    void SetProfile(const meta::PlayerProfile& profile);

    // The configuration and the meta-game

    // False until the first login has loaded a configuration, and after a switch of account.
    Ref<meta::MetaGame> MetaGame() const { return m_metaGame; }
    const std::shared_ptr<quillby::MasterConfiguration>& MasterConfiguration() const { return m_masterConfig; }
    // Makes a new meta-game. Throws a `PastEndOfContentException` when the player is further than its story goes.
    void LoadMasterConfiguration(std::shared_ptr<quillby::MasterConfiguration> config);
    void ReloadStaticConfiguration();
    void ApplyAvailableChapterConfigurations();
    void PreloadChapter(int chapterId);
    const std::vector<rules::TobbinBehaviourConfig>& TobbinConfigurations() const { return m_tobbinConfigs; }
    // Without any, the built-in ones.
    void LoadTobbinConfigurations();
    void LoadTobbinConfigurations(std::vector<rules::TobbinBehaviourConfig> configs);
    std::string ServerSharedCodeRevision() const;

    // The server's word

    // For a player whom the server knows and the device does not.
    void InitExistingPlayer();
    void UpdateFromServerState(const meta::MetaGameSyncedSaveData& server);
    // Energy stays the device's.
    void ReplaceInventory(std::span<const ConsumableState> consumables, std::vector<ItemBundle> bundles);

    // The session

    bool IsRestartingSession() const { return m_isRestartingSession; }
    // Goes back to the splash scene, which calls `SessionRestarted`, and logs in again.
    void RestartSession(AccountAction accountAction = AccountAction::None, bool autoLoadMap = false);
    void SessionRestarted();
    void WaitLogin(Callback<> callback, bool showSpinner = false);
    // The build's, unless a developer has chosen another.
    BuildInfo::Environment Environment() const;
    void SetEnvironment(BuildInfo::Environment environment);
    void CountNetworkRequest(bool succeeded);

    // Progress. What has no answer without a meta-game throws then.

    int ChapterProgress() const;
    int LevelProgressInChapter() const;
    int SagaProgress() const;
    int CurrentLevelNumber() const;
    int CurrentChapterId() const;
    int CurrentChapterFirstLevelNumber() const;
    bool IsChapterStart() const { return LevelProgressInChapter() == 0; }
    bool IsStartOfContent() const;
    bool IsEndOfContent() const;
    bool IsPrologue() const;
    bool IsSecretsUnlocked() const;
    // In the Secrets, and the lesson that opens them has not been given yet.
    bool ShouldShowSecretsFTUE() const;
    bool HasAllowedDownloads() const { return m_data.localData.hasAllowedDownloads; }
    quillby::MusicMood MusicMood() const { return m_musicMood; }
    static std::string LastCompletedLevel();

    // For every level that ends, won or not. It saves.
    static meta::MetaGameLevelManager::Results LevelCompleted(ICompletedLevel& level,
                                                              const rules::Gamelogic& gamelogic);
    // Of the last level, for a developer to replay. Null before the first has ended.
    const std::shared_ptr<const InputLog>& LastLevelInputLog() const { return m_lastLevelInputLog; }
    void SetLastLevelInputLog(std::shared_ptr<const InputLog> log) { m_lastLevelInputLog = std::move(log); }
    const std::shared_ptr<const LevelEntryData>& LastLevelEntryData() const { return m_lastLevelEntryData; }
    void SetLastLevelEntryData(std::shared_ptr<const LevelEntryData> data) { m_lastLevelEntryData = std::move(data); }
    std::optional<int64_t> GetHighscore(const std::string& level) const;
    // True for a new best.
    bool SetHighscore(const std::string& level, int64_t score);
    // Asks for a rating once a level on the configuration's list has been won, unless the player has rated already:
    // at most once a run, and where the device asks by itself, not at all.
    void TryShowAppRating();
    // Ends when the prompt, if there is one, has closed.
    Steps CoTryShowAppRating();

    // These three throw until the inventory system has started.
    static int64_t GetEnergy() { return GetEnergyStatus().amount; }
    static EnergyStatus GetEnergyStatus();
    // None while it is full.
    static std::optional<DateTime> GetEnergyFullTime();
    // When it started, by the device's clock.
    static std::optional<DateTime> GetTimer(std::string_view id);
    ConsumableConsumptionSummary GetConsumptionSummary(const std::string& type, int64_t amount) const;
    void SavePurchaseShopSource(const Vantor::Billing::Product& product, ShopOpenSource source);
    ShopOpenSource GetPurchaseShopSource(const Vantor::Billing::Product& product) const;

    // What the meta-game reports.
    void LocationsUpdated();
    void QuestsUpdated();
    void QuestCompleted(int questId);
    void TemporaryEffectsUpdated();
    void CollectionsUpdated();
    void EventsUpdated() { CheckGameState(); }
    void CheckGameState();

protected:
    void OnAwake() override;
    void OnStart() override { m_isGameStart = false; }
    void OnDestroyed() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

private:
    class HostedMetaGame;

    void Adopt(PlayerData data);
    void TellOfFailedSave();
    void TellOfRestoredSave(bool isFromCopy, bool isPartlyFromSave);
    void InitLoadedPlayer();
    bool ClearEffectsIfTimeMovedBackwards();
    bool LoadStaticConfiguration();
    void PrepareMasterConfiguration();
    void InitMetaGame();
    void DropMetaGame();
    void InitNewPlayer();
    void StartSession();
    void ValidateProgressSync();

    void OnResumed();
    bool ShouldRestartSession(TimeSpan timeAway) const;
    bool CanRestartSession() const;

    void UpdateMusicMood();
    quillby::MusicMood GetCurrentMusicMood();
    void WasRatingPopupShown(bool accepted);
    void AppRatingAnswered(bool accepted);

    PlayerData m_data;
    std::string m_vantorUserId;  // Empty until the first load.
    std::string m_playerToLoad;
    bool m_playerLoadCausedReset = false;

    std::shared_ptr<quillby::MasterConfiguration> m_masterConfig;
    StaticConfiguration m_staticConfig;
    std::string m_staticConfigName;
    std::shared_ptr<ChapterConfigurationLoader> m_chapterConfigLoader;
    std::vector<rules::TobbinBehaviourConfig> m_tobbinConfigs;
    Ref<meta::MetaGame> m_metaGame;
    // The current one, and the one before, which the scene on its way out may still be using.
    std::unique_ptr<HostedMetaGame> m_ownedMetaGame;
    std::unique_ptr<HostedMetaGame> m_previousMetaGame;

    std::shared_ptr<const InputLog> m_lastLevelInputLog;
    std::shared_ptr<const LevelEntryData> m_lastLevelEntryData;

    bool m_isGameStart = true;
    bool m_isSaveFailing = false;
    bool m_hasToldOfFailedSave = false;  // Until a save succeeds again.
    Ref<Popup> m_failedSaveMessage;
    bool m_hasToldOfRestoredSave = false;
    Ref<Popup> m_restoredSaveMessage;
    bool m_isRestartingSession = false;
    bool m_wasShowingAdOnPause = false;
    DateTime m_timeWentToBackground;
    bool m_showAppRating = false;
    bool m_appRatingShownInSession = false;  // In this run of the program, across restarts of the session.
    quillby::MusicMood m_musicMood = MusicMood::None;
};

// The player's meta-game and the story's progression configuration, for the screens and flows that read them once
// the player is loaded.
meta::MetaGame& CurrentMetaGame();
const ProgressionConfiguration& CurrentProgression();
// The player's meta-game, or none before there is a player with one.
Ref<meta::MetaGame> LoadedMetaGame();

}  // namespace quillby::game
