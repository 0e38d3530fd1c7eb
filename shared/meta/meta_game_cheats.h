#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shared/config/economy/item_bundle.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/managers/level_manager.h"

namespace quillby::meta {

// A developer's ways to change the player's state. Each reaches the server by the ordinary operations, or edits the
// synced state and sends a snapshot of it; energy, level pools and event thresholds stay on the device. Progress that
// is out of range is refused with an exception before anything changes.
class MetaGameCheats {
public:
    explicit MetaGameCheats(MetaGame& metaGame);

    void SetConsumables(const std::string& type, int64_t amount);
    void RefillEnergy();
    // Grants a store product without payment. Nothing for an unknown one.
    std::optional<ItemBundle> PurchaseHardIAP(const std::string& id);

    void ActivateQuest(int questId);
    // Supplies the tokens for each remaining step and takes it, for as long as that gets anywhere.
    void CompleteSecretsQuest(int questId);
    // Leaves a week's result waiting, whose claim completes the key quest.
    void CompleteBlockingSecretsKeyQuest();

    // A session whose outcome is not recorded.
    MetaGameLevelManager::Session EnterLevel(IMetaGameLevelFlowHandler& flowHandler);
    void ResetLevelPools();

    // A number past the last chapter finishes the story.
    void SetChapterProgress(int chapterProgress);
    // Within the current chapter.
    void SetLevelProgress(int levelProgress, bool isEndOfContent = false);
    void SetStarSystemSagaProgress(int sagaProgress);
    void SetSecretReportProgress(int progress);
    // Within the current report.
    void SetSecretsLevelProgress(int levelProgress);

    // The saga levels from which the events are offered; 0 when there is no such event.
    void SetSecretsLevel(int levelNumber);
    int GetSecretsLevel() const;
    void SetWinStreakStartLevel(int levelNumber) { SetRunningEventStartLevel(WinStreakEvent::TYPE_STR, levelNumber); }
    int GetWinStreakStartLevel() const { return GetRunningEventStartLevel(WinStreakEvent::TYPE_STR); }
    // Of the first running event of a type; 0 when none runs.
    void SetRunningEventStartLevel(std::string_view type, int levelNumber);
    int GetRunningEventStartLevel(std::string_view type) const;
    void SetLeagueTier(int tier);

    // These two also leave that day's reward waiting, in place of any other.
    void SetDailyLoginState(int cycle, int day);
    void SetLongTermLoginState(int day);
    void SetDailyLoginHoursFromPrevClaim(int hours);
    void SetLongTermLoginHoursFromLastIncrement(int hours);
    void SetWelcomeBackHoursFromLastUpdate(int hours);
    void ResetFacebookLikeState();

private:
    void SendSnapshot();
    void SendSnapshot(bool isEndOfContent, bool isStarSystem);
    void CreateBundle(const ConsumableBalances& rewards, const std::string& id, ItemBundle::SourceType source,
                      const std::string& sourceId);
    void RemoveBundles(ItemBundle::SourceType source);
    void SetHoursAgo(int64_t& timestamp, int hours);

    MetaGame& m_metaGame;
    OfflineMetaGameState& m_state;
};

}  // namespace quillby::meta
