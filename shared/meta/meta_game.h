#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/config/economy/inventory.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/event_manager.h"
#include "shared/meta/managers/collection_manager.h"
#include "shared/meta/managers/inventory.h"
#include "shared/meta/managers/level_manager.h"
#include "shared/meta/managers/level_up_manager.h"
#include "shared/meta/managers/location_manager.h"
#include "shared/meta/managers/quest_manager.h"
#include "shared/meta/managers/timer_manager.h"
#include "shared/meta/meta_game_cheats.h"
#include "shared/meta/meta_game_host.h"
#include "shared/meta/operations/operation_manager.h"
#include "shared/meta/state/offline_meta_game_state.h"
#include "shared/meta/steps/quest_sync.h"

namespace quillby::meta {

// The one way to read and change a player's meta-game: story, inventory, levels and live events. It works on a state
// that its host owns, turns every synced change into an operation, and hands those to the listener. Calls that merely
// pass on to a manager are explained there.
//
// A host makes one for each master configuration. It calls `InitPlayer` for a new player, then `StartSession`, and
// `StateSynced` whenever it has replaced the synced state. What comes from the state is returned as a copy; pointers
// are into the configuration.
class MetaGame : public IMetaGameInventory {
public:
    using IOperationListener = MetaGameOperationManager::IOperationListener;

    MetaGame(OfflineMetaGameState& state, std::shared_ptr<const MasterConfiguration> masterConfig, IMetaGameHost& host,
             MetaGameLogger& logger, IOperationListener* operationListener);
    MetaGame(const MetaGame&) = delete;
    MetaGame& operator=(const MetaGame&) = delete;

    OfflineMetaGameState& State() const { return m_state; }
    const MasterConfiguration& MasterConfig() const { return *m_masterConfig; }
    const ProgressionConfiguration& Progression() const { return m_masterConfig->progressionConfig; }
    IMetaGameHost& Host() const { return m_host; }
    MetaGameLogger& Logger() const { return m_logger; }
    DateTime Now() const { return m_host.Clock().UtcNow(); }
    MetaGameInventory& Inventory() { return m_inventory; }
    MetaGameLevelManager& LevelManager() { return m_levelManager; }
    MetaGameQuestManager& QuestManager() { return m_questManager; }
    MetaGameLevelUpManager& LevelUpManager() { return m_levelUpManager; }
    MetaGameTimerManager& TimerManager() { return m_timerManager; }
    MetaGameEventManager& EventManager() { return m_eventManager; }
    MetaGameOperationManager& OperationManager() { return m_operationManager; }
    MetaGameCheats Cheats() { return MetaGameCheats(*this); }

    // The session

    bool IsPlayerInitialized() const { return m_state.consumables.has_value(); }
    void InitPlayer();
    // Both throw `PastEndOfContentException` when the progress lies beyond this configuration's story. `StartSession`
    // also throws a `MetaGameException` for a state that a newer model has written.
    void StartSession();
    void StateSynced();
    // The clean-ups that each session starts with, for the Secrets week now known: a key quest that this week no
    // longer waits for is completed. A new week mid-session calls it too, so that nobody waits for a relaunch.
    void CleanUpForSession();
    // Brings energy and temporary effects up to the present.
    void Update() { m_inventory.Update(); }

    // Progress

    meta::GameState GameState() const;
    bool IsStarSystem() const;
    int SagaProgress() const { return m_state.sagaProgress; }
    int StoryProgress() const { return IsStarSystem() ? m_state.storyProgress : m_state.sagaProgress; }
    int CurrentLevelNumber() const { return SagaProgress() + 1; }
    // Null when its content is not at hand.
    virtual const Chapter* CurrentChapter() const;
    // The current chapter's number, and the levels done in it.
    int ChapterProgress() const { return m_currentChapterProgress; }
    int LevelProgress() const;
    void SetCurrentChapter(int chapterNumber);
    bool IsChapterCompleted(int chapterId) const { return m_questManager.IsChapterCompleted(chapterId); }
    // The story has nothing to offer now: it has run out, or the Secrets mode has taken over.
    bool IsEndOfContent() const;
    bool IsEndOfLevelContent() const { return m_questManager.IsEndOfLevelContent(); }
    bool IsPastEndOfContent() const;

    // Quests

    virtual std::optional<QuestState> GetQuestState(int questId) const { return m_questManager.GetQuestState(questId); }
    virtual bool HasCompletedQuest(int questId) const { return m_questManager.HasCompletedQuest(questId); }
    // Of the current chapter.
    std::optional<QuestState> FirstActiveQuest() const;
    // New players are shown the sub-tasks of a group one at a time.
    bool CanShowQuest(int questId) const;
    std::vector<QuestState> GetPendingCompletedQuests() const { return m_questManager.GetPendingCompletedQuests(); }
    int GetCompletedSubTaskCount(int questId) const { return m_questManager.GetCompletedSubTaskCount(questId); }
    bool HasUnclaimedSubTasks(int questId) const { return m_questManager.HasUnclaimedSubTasks(questId); }
    void ClaimSubTask(int questId) { m_questManager.ClaimSubTask(questId); }
    std::optional<std::vector<ItemBundle>> ClaimCompletedQuest(int questId) {
        return m_questManager.ClaimCompletedQuest(questId);
    }
    std::optional<ConsumableConsumptionSummary> TryClaimStarSystemQuest(int questId) {
        return m_questManager.TryClaimStarSystemQuest(questId);
    }

    // Evidence, locations and experience

    bool IsCollectionItemFound(int itemId) const { return m_collectionManager.IsCollectionItemFound(itemId); }
    int GetCollectionItemNumber(int itemId) const { return m_collectionManager.GetCollectionItemNumber(itemId); }
    int GetCollectionItemsCollected(int collectionId) const {
        return m_collectionManager.GetCollectionItemsCollected(collectionId);
    }
    std::vector<std::string> GetArrests(const Quest& quest) const { return m_collectionManager.GetArrests(quest); }
    virtual bool IsLocationUnlocked(const std::string& id) const { return m_locationManager.IsLocationUnlocked(id); }
    void UnlockLocation(const std::string& id) { m_locationManager.UnlockLocation(id); }
    int XPLevel() const { return m_levelUpManager.XPLevel(); }
    float XPLevelProgress() const { return m_levelUpManager.XPLevelProgress(); }
    const XPLevelConfig* GetXPLevelConfig(int xpLevel) const { return m_levelUpManager.GetXPLevelConfig(xpLevel); }
    bool CanLevelUp() const { return m_levelUpManager.CanLevelUp(); }

    // Levels

    const ConsumableBalances& GetLevelEntryFee() const { return m_masterConfig->economyConfig.levelEntryFee; }
    MetaGameLevelManager::Session EnterLevel(IMetaGameLevelFlowHandler& flowHandler,
                                             std::span<const PreGameBooster> preGameBoosters = {},
                                             std::span<const PreGameBooster> freeBoosters = {}) {
        return m_levelManager.EnterLevel(flowHandler, preGameBoosters, false, freeBoosters);
    }
    MetaGameLevelManager::Results LevelCompleted(IMetaGameLevelFlowHandler& flowHandler, const LevelOutcome& outcome) {
        return m_levelManager.LevelCompleted(flowHandler, outcome);
    }
    bool IsLevelSessionCounted() const { return m_levelManager.IsSessionCounted(); }
    LevelPoolState& GetLevelPoolState(const std::string& levelPoolId) {
        return m_levelManager.GetLevelPoolState(levelPoolId);
    }

    // The inventory. Energy is gained up to its maximum, and losing it starts its timer.

    void GainConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType) override;
    void LoseConsumables(const std::string& type, int64_t amount) override;
    int64_t GetConsumables(const std::string& type) override { return m_inventory.GetConsumables(type); }
    bool CanPay(const std::string& type, int64_t amount) override { return m_inventory.CanPay(type, amount); }
    bool CanPay(const ConsumableBalance& price) override { return m_inventory.CanPay(price); }
    bool CanPay(std::span<const ConsumableBalance> price) override { return m_inventory.CanPay(price); }
    std::optional<ItemBundle> PurchaseSoftIAP(const std::string& id) override {
        return m_inventory.PurchaseSoftIAP(id);
    }
    void ActivateConsumables() override { m_inventory.ActivateConsumables(); }
    std::vector<const SoftIAP*> GetConsumableInventoryIAPs(std::string_view type) const {
        return m_inventory.GetConsumableInventoryIAPs(type);
    }
    int64_t MaxEnergy() const { return m_inventory.MaxEnergy(); }
    DateTime NextEnergyTime() const { return m_inventory.NextEnergyTime(); }
    std::optional<ItemBundle> GetBundle(ItemBundle::SourceType source) const { return m_inventory.GetBundle(source); }
    std::vector<ItemBundle> GetBundles(ItemBundle::SourceType source) const { return m_inventory.GetBundles(source); }
    ItemBundle ClaimBundle(std::string_view bundleId) { return m_inventory.ClaimBundle(bundleId); }
    // The oldest gift that is waiting, with the new one among them.
    std::optional<ItemBundle> GiftBoxVideoWatched(const std::string& sourceId);
    void FacebookLikeShown();
    void FacebookLiked();

    // The Secrets mode

    const SecretReport* CurrentSecretReport() const;
    // The current report's number, which is its chapter's, and the steps done in it.
    int SecretReportProgress() const { return m_currentSecretReportProgress; }
    int SecretsLevelProgress() const;
    void SetCurrentSecretReport(int reportNumber);
    int TotalSecretsLevelsPlayed() const { return m_state.secrets.levelsPlayed; }
    // The highest report that this week allows; without an event, the number of reports.
    int MaxSecretReport() const;
    std::string CurrentSecretsLocationId() const;
    bool IsSecretReportCompleted(int reportId) const { return m_questManager.IsSecretReportCompleted(reportId); }
    bool IsSecretsEndOfContent() const;
    bool CurrentSecretReportHasLeaderboard() const;
    bool HasCollectedAllSecretReportClues() const;
    bool IsSecretsBlockedByKeyQuest() const;
    bool IsSecretsLeaderboardUnlocked() const;
    bool CanClaimSecretsQuestProgress(int questId) const {
        return m_questManager.CanClaimSecretsQuestProgress(questId);
    }
    void ClaimSecretsQuestProgress(int questId) { m_questManager.ClaimSecretsQuestProgress(questId); }
    std::vector<ItemBundle> GetSecretsEventRewards() const {
        return GetBundles(ItemBundle::SourceType::SecretsLeaderboard);
    }
    bool HasPendingSecretsEventReward() const;
    // Holds on to a week that is over until its results have been shown; null lets go. It is the Secrets event
    // meanwhile.
    void CacheSecretEvent(std::shared_ptr<SecretsEvent> event);
    // The Secrets event asks for more levels than this configuration has.
    bool IsNewVersionAvailable() const;

    // Live events. Those below are the ones that the player can take part in now, or null.

    void SetupEvents(const MetaGameEventManager::Configuration* config, bool isCached);
    template <class T>
    std::shared_ptr<T> GetEvent(const EventFilter<T>& filter = {}) const {
        return m_eventManager.GetEvent<T>(filter);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetEvents(const EventFilter<T>& filter = {}) const {
        return m_eventManager.GetEvents<T>(filter);
    }
    // The first of a kind that runs and is offered from the player's level.
    template <class T>
    std::shared_ptr<T> GetActiveEvent() const {
        return GetEvent<T>(
            [this](const T& event) { return event.IsRunning() && event.IsActive(CurrentLevelNumber()); });
    }
    // Whatever the player's level.
    std::shared_ptr<SecretsEvent> GetSecretsEvent() const;
    std::shared_ptr<WinStreakEvent> GetWinStreakEvent() const { return GetActiveEvent<WinStreakEvent>(); }
    // Also one that is over, while its result is to be shown.
    std::shared_ptr<ZudezIzadEvent> GetZudezIzadEvent() const;
    std::shared_ptr<DoubleTokenEvent> GetDoubleTokenEvent() const { return GetActiveEvent<DoubleTokenEvent>(); }
    // What the kinds of events that report there add to the player's state, in the order of the kinds, each from its
    // active event.
    EventPlayerState EventsPlayerState() const;
    // Double tokens hold only while the race runs too, and for the first try at a level.
    std::optional<EventTokenMultiplier> TokenMultiplier() const;
    std::vector<ItemBundle> GetGameEventRewards() const { return GetBundles(ItemBundle::SourceType::GameEvent); }
    bool HasPendingGameEventReward() const { return m_state.GetBundle(ItemBundle::SourceType::GameEvent) != nullptr; }

private:
    void RequireProgressWithinContent() const;
    void UpdateVersions();
    void InitCurrentChapter();
    void InitCurrentSecretReport();
    void InitNewDay();
    void ClaimAutomaticBundles();
    void JoinExperiments();
    bool HasQuestToFinishWithoutLevels(const std::vector<QuestState>& activeQuests) const;

    OfflineMetaGameState& m_state;
    const std::shared_ptr<const MasterConfiguration> m_masterConfig;
    IMetaGameHost& m_host;
    MetaGameLogger& m_logger;

    MetaGameOperationManager m_operationManager;
    MetaGameInventory m_inventory{*this};
    MetaGameLevelManager m_levelManager{*this};
    MetaGameQuestManager m_questManager{*this};
    MetaGameCollectionManager m_collectionManager{*this};
    MetaGameLevelUpManager m_levelUpManager{*this};
    MetaGameLocationManager m_locationManager{*this};
    MetaGameTimerManager m_timerManager{*this};
    MetaGameEventManager m_eventManager{*this};

    int m_currentChapterProgress = 0;
    int m_currentSecretReportProgress = 0;
    std::shared_ptr<SecretsEvent> m_cachedSecretEvent;
};

}  // namespace quillby::meta
