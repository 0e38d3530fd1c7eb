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
    void ResetFacebookLikeState();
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
    void ReplayLastLevel();
    void TestLocalNotification();
    void ExpireFacebookAccessToken();
    void PlayLevel();
    void ResetTutorials();
    void ShowEveryKindOfLine();
    void ResetQuestShownStates();
    void GoBeyondEndOfContent();
    void LogError();
    void CloseButtonPressed();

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
    void CloseAndRefresh();

    ObjectLinks m_objectLinks;
    bool m_isInit = true;
    meta::GameState m_initialGameState = meta::GameState::Normal;
    int m_initialChapterProgress = 0, m_initialStoryProgress = 0;
    std::vector<std::string> m_otherConsumables;
    std::vector<std::string> m_chapters, m_chapterLevels;
    std::vector<std::string> m_secretReports, m_secretReportLevels;
    std::vector<int> m_secretReportIds;  // By option; 0 for the option that stands for none.
};

}  // namespace quillby::panels
