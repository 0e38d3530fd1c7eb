#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/time.h"
#include "shared/config/client/tutorial.h"
#include "shared/meta/steps/quest_sync.h"
#include "tools/panels/panel.h"

namespace quillby::panels {

// The developer's panel over the player's state: consumables, story progress, event thresholds, login bonuses, the
// dynamic tuner's inputs and the debug flags, with the build's versions and the server sync at the top, and the
// developer tools to start at the bottom. What the server keeps changes only through the meta game's cheat
// operations; local flags and values are written into the player's data.
//
//     const Ref<CheatsPopup> cheats = CheatsPopup::Show();
//     cheats->Links().levelInput = "37";
//     cheats->ApplyLevel();
class CheatsPopup : public Panel {
public:
    // The panel's sections, in the order they are shown when the player is in the story.
    enum class Section { Player, Story, Secrets, Events, Flags, Tools };

    // The texts of the panel's fields, as typed, and its lists' choices.
    struct ObjectLinks {
        std::string cashInput, livesInput, livesTimerInput, starsInput, xpInput, xpLevelInput;
        std::string discoballTimerInput, rocketBombTimerInput, paperplaneTimerInput, bombTimerInput,
            rocketRandomTimerInput;
        std::string secretsLevelInput, winStreakLevelInput, zudezIzadLeagueTierInput;
        std::string clockHoursInput = "24";
        std::string dailyLoginCycleInput, dailyLoginDayInput, dailyLoginPrevClaimInput, longTermLoginDayInput,
            longTermLoginPrevIncrementInput, welcomeBackGiftPrevInput;
        int otherConsumableDropdown = 0;
        std::string otherConsumableInput;
        std::string tunerLevelFailsInput, tunerFailsTodayInput, tunerMinutesSincePurchaseInput;
        int chaptersDropdown = 0;
        int levelsDropdown = 0;
        int secretReportsDropdown = 0;
        int secretReportLevelsDropdown = 0;
        std::string levelInput;
        std::string lastSyncLabel;
        std::string secretsEventInfo, winStreakEventInfo, zudezIzadEventInfo, doubleTokenEventInfo;
        std::string dailyLoginInfo, longTermLoginInfo, welcomeBackGiftInfo;
        // Whether the event level fields take input.
        bool isSecretsLevelEditable = false, isWinStreakLevelEditable = false;
        bool debugAnalyticsToggle = false, cachingToggle = true, shortSessionTimersToggle = false,
             useMarketingAvatarsToggle = false, validateOperationsToggle = false, corruptSaveFileToggle = false,
             disableLevelDownloadsToggle = false, disableChapterDownloadsToggle = false,
             disableAllAssetDownloadsToggle = false, syncDelayToggle = false, forceEnableFirebase = false;
        bool tunerNewDayStartAfterFail = false;
        // Whether the controls that act on the map are shown: only while it is the scene.
        bool worldViewElements = false;
        // The Secrets section's place among the sections.
        int secretsRoot = int(Section::Secrets);
    };

    static Ref<CheatsPopup> Show();
    static void ResetTutorialsWithoutPrompt();
    // One line of each kind, then one of a speaker in each style: to look at them all.
    static Tutorial EveryKindOfLine();
    // What moves the servers' clock and the device's together; the panel offers it once it is given.
    static void SetClockMover(std::function<void(TimeSpan by)> moveClock);

    ObjectLinks& Links() { return m_objectLinks; }
    const std::vector<std::string>& Chapters() const { return m_chapters; }
    const std::vector<std::string>& ChapterLevels() const { return m_chapterLevels; }
    const std::vector<std::string>& SecretReports() const { return m_secretReports; }
    const std::vector<std::string>& SecretReportLevels() const { return m_secretReportLevels; }
    const std::vector<std::string>& OtherConsumables() const { return m_otherConsumables; }
    // Each placement of the ads with its state, coloured.
    const std::vector<std::string>& AdPlacementStateItems() const { return m_adPlacementStateItems; }
    // The build's, the configuration's and the server's versions, by name.
    const std::vector<std::pair<std::string, std::string>>& VersionTags() const { return m_versionTags; }
    // The sections in the order they are drawn.
    std::vector<Section> Sections() const;

    void CoinAmountModified();
    void EnergyAmountModified();
    void XPAmountModified();
    void StarAmountModified();
    void XPLevelModified();
    void OtherConsumableSelected();
    void OtherConsumableAmountModified();
    void SetPlayerState();
    void RefillEnergy();
    void EnergyTimerModified();
    // 0 discoball, 1 rocket bomb, 2 paper plane, 3 bomb, 4 random rocket.
    void TemporaryBoosterTimerModified(int booster);

    void SelectChapter();
    void LevelChanged();
    void NextLevel();
    void PreviousLevel();
    void ApplyLevel();

    void SelectSecretReport();
    void SecretReportLevelChanged();
    void NextSecretsLevel();
    void PreviousSecretsLevel();

    void SecretsLevelModified();
    void WinStreakLevelModified();
    void LeagueTierChanged();
    // By the hours typed in, so that the events run on, end and begin as they would in that time; then syncs.
    void MoveClock();
    void DailyLoginModsApply();
    void DailyLoginSetTimeFromPrevClaim();
    void LongTermLoginModsApply();
    void LongTermLoginSetTimeFromPrevIncrement();
    void WelcomeBackGiftSetTimeFromPrevUpdate();
    void DisplayDailyLoginBonusPopup();
    void DisplayWelcomBackGift();
    void ResetFacebookLikeState();
    void ResetOffers();
    void ResetBoosterAdivceCooldown();
    void ResetProgressionRewardBox();
    void SyncProgressionRewardBox();

    void LevelFailsModified();
    void FailsTodayModified();
    void MinutesSincePurchaseModified();
    void ToggleNewDayStartAfterFail(bool isOn);
    void StartNewDay();

    void ToggleDebugAnalytics(bool isOn);
    void ToggleCaching(bool isOn);
    void ToggleShortSessionTimers(bool isOn);
    void ToggleUseMarketingAvatars(bool isOn);
    void ToggleOperationValidation(bool isOn);
    void ToggleCorruptSaveFile(bool isOn);
    void ToggleDisableLevelDownloads(bool isOn);
    void ToggleDisableChapterDownloads(bool isOn);
    void ToggleDisableAllAssetDownloads(bool isOn);
    void ToggleSyncDelay(bool isOn);
    void ToggleForceEnableFirebase(bool isOn);
    void SyncNow();

    void ToggleFPSCounter();
    void ToggleHalfResolution();
    // Halves the screen or makes it whole again as the player's saved switch says, once their data is loaded.
    static void ApplyHalfResolution();
    void StartTobbinAutomation();
    void BenchmarkPerformance();
    void ReplayLastLevel();
    void TestLocalNotification();
    void ExpireFacebookAccessToken();
    void PlayLevel();
    void ResetTutorials();
    void ShowEveryKindOfLine();
    void ResetQuestShownStates();
    void GoBeyondEndOfContent();
    void LogError();
    void LogCrash();
    void CloseButtonPressed();
    // Puts the panel away and lets the map take in what it changed.
    void Close() override;

private:
    void OnStart() override;
    void Draw() override;
    void DrawPlayer();
    void DrawStory();
    void DrawSecrets();
    void DrawEvents();
    void DrawFlags();
    void DrawTools();

    void SetContent();
    void BuildChapterList();
    void BuildLevelList();
    void BuildSecretReportList();
    void BuildSecretsLevelList();
    void ResetAfterSecretsChange();
    void ShowTimers();
    void RefreshSyncText();
    void RefreshEventTexts();
    void RefreshLoginTexts();
    void ResetAfterProgressChange();
    void BuildAdPlacementList();
    void TripleSync(std::function<void()> refresh, int sends = 3);
    Steps CoSetPlayerState(std::vector<std::pair<std::string, int64_t>> amounts, int xpLevel);
    Steps CoDisplayDailyLoginBonusPopup();
    Steps CoDisplayWelcomBackGift();
    // Whether it loads the map again.
    bool CloseAndRefresh();

    ObjectLinks m_objectLinks;
    // What the panel starts that lives above it, as the developer tools hand it over.
    Callback<> m_tobbinAutomationHudTemplate, m_performanceBenchmarkRunner;
    bool m_isInit = true;
    meta::GameState m_initialGameState = meta::GameState::Normal;
    int m_initialChapterProgress = 0, m_initialStoryProgress = 0, m_initialSecretReportProgress = 0,
        m_initialSecretsProgress = 0;
    std::vector<std::pair<std::string, std::string>> m_versionTags;
    std::vector<std::string> m_adPlacementStateItems;
    std::vector<std::string> m_otherConsumables;
    std::vector<std::string> m_chapters, m_chapterLevels;
    std::vector<std::string> m_secretReports, m_secretReportLevels;
    std::vector<int> m_secretReportIds;  // By option; 0 for the option that stands for none.
};

}  // namespace quillby::panels
