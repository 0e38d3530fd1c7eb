#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log_messages.h"
#include "game/common/developer_hooks.h"
#include "game/common/tobbin_automation_button.h"
#include "game/prelude.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game_logger.h"
#include "shared/meta/operations/operation.h"
#include "shared/meta/state/synced_save_data.h"
#include "tools/panels/automation_hud_panel.h"

namespace quillby::dev {

using game::TobbinAutomationButton;
using game::TobbinScreenshotType;

// Lets the game play itself from wherever it is, for as long as its configuration says. Outside a level, and in a
// level once it is won or out of moves, it presses one of the elements that carry a `TobbinAutomationButton` and that a
// finger could press now, chosen at random by the configuration's weights, after scrolling the lists and panning the
// map at random; in a level it lets the bot play or wins by cheat. It checks the run as it goes
// (`ValidateLevelSummaries` and the replay of every operation on a copy of the player's state), and an error logged
// meanwhile pauses the run and sends the log with a picture of the screen, each when its switch is on. A run that
// reaches its end leaves the success file, a sent log the error file; both are in the persistent-data folder, for
// whatever started the run to read.
//
// Its window, at the left edge, picks the configuration and the speed, pauses, stops, grinds one level, and under
// "More" shows the switches, the run's time, the frame rate and the memory.
//
//     const korvel::Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({.seed = 3});
//     hud->ConfigChanged(1);  // the first configuration
class TobbinAutomationHUD : public korvel::UIView, public game::IAutomation, public panels::AutomationHUDControls {
public:
    using Element = TobbinAutomationButton::Element;

    static constexpr int IMPOSSIBLE_LEVEL_MOVE_COUNT = 200;
    static constexpr double STUCK_IN_LEVEL_TIMEOUT_SECONDS = 300;
    static constexpr double NO_INPUTS_TIMEOUT_SECONDS = 60;
    static constexpr std::string_view SCREENSHOT_DIR = "TobbinScreenshots";
    static constexpr std::string_view SUCCESS_FILE = "/automation_success.txt";
    static constexpr std::string_view ERROR_FILE = "/automation_error.txt";
    static constexpr std::string_view SCREENSHOT_FILE = "/automation_error.jpg";
    static constexpr std::string_view COULD_NOT_SEND = "Could not send error log";

    enum class EndCondition { None = 0, EndOfContent = 1 };

    // How a press finds what to press: by the elements' tags, or by the names of the buttons of the popup on top,
    // the map's quest hotspots and the splash's play button, as the run did before the tags.
    enum class PressMode { Tags, Names };

    struct Config {
        struct Item {
            Element element = Element::None;
            int weight = 100;  // 0 leaves it alone
        };
        std::string name;
        int defaultWeight = 100;  // Of a tagged element that has no item.
        EndCondition endCondition = EndCondition::None;
        std::vector<Item> items;
        bool resetProrgressOnEnd = false;
        bool validateFunnel = false;
        bool blockEvents = false;
        bool cheatLevels = false;
        int fixedLevelId = 0;
    };

    struct SpeedItem {
        int speed = 1;
        bool selectedImage = false;  // Shown on the selected speed alone.
    };

    // A candidate of one random press.
    struct WeightedButton {
        korvel::Ref<TobbinAutomationButton> button;
        int weight = 0;
    };

    // A switch of the window. A change of its state calls its handler.
    struct Toggle {
        std::string label;
        bool isOn = false;
        std::function<void(bool)> onValueChanged;

        void SetIsOn(bool on);
    };

    struct Dropdown {
        std::vector<std::string> options;
        int value = 0;
        bool interactable = true;
        std::string caption;
    };

    struct Options {
        std::uint32_t seed = 1;  // of the presses and of the bot's games
        PressMode pressMode = PressMode::Tags;
        // Quits the application five seconds after the run's end or a sent error log, as a build made to play by
        // itself does.
        bool quitsWhenDone = false;
        // How long the watch lets a level or a screen without a press go before it logs an error.
        double stuckInLevelSeconds = STUCK_IN_LEVEL_TIMEOUT_SECONDS;
        double noInputsSeconds = NO_INPUTS_TIMEOUT_SECONDS;
        // The server's copy of the player's state, if it has one yet: after each answer of the server, the game must
        // hold the same.
        std::function<std::optional<meta::MetaGameSyncedSaveData>()> serverState;
    };

    // What one pass of the run does.
    enum class Decision { Wait, End, PlayLevel, StartFixedLevel, Press };

    // Lasts across scenes, with its window; the run starts once a configuration is chosen. A second start while one
    // runs gives the one that runs.
    static korvel::Ref<TobbinAutomationHUD> Start(Options options);
    // The same with the presets of a build made to play by itself: its speed, the window's extra panel, the check
    // of the operations, and the configuration that the build names (the first when none has that name). It quits
    // the application five seconds after the run's end or a sent error log.
    static korvel::Ref<TobbinAutomationHUD> StartFromBuild(Options options);
    static korvel::Ref<TobbinAutomationHUD> Instance() { return s_instance; }
    // The live HUD takes pictures of the screens it passes.
    static bool IsTakingScreenshots();
    // "Quick" wins every level by cheat without events, and checks the analytics' level summaries at the end;
    // "Playthrough" lets the bot play them with events.
    static std::vector<Config> DefaultConfigs();
    // The success file is there and the error file is not.
    static bool Succeeded();

    void OnAwake() override;
    void OnDestroyed() override;

    const std::vector<Config>& Configs() const { return m_configs; }
    // 0 is the "[Select]" entry, i the configuration at i - 1.
    void ConfigChanged(int index) override;
    // Out of range changes nothing.
    void SetSpeed(int index) override;
    int Speed() const { return m_speed; }
    const std::vector<SpeedItem>& SpeedItems() const { return m_speedItems; }
    void ToggleMore() override;
    void TogglePaused() override;
    void Stop() override;
    void GrindLevelClicked() override;
    // The level select's choice of a level to play over and over.
    void GrindLevel(int levelId);
    // Each copies its own switch's state into its flag.
    void TogglePauseOnError(bool enabled);
    void ToggleSendLogOnError();
    void ToggleMetaGameOperationValidation();
    void ToggleTakeScreenshots();
    // Sets the validation switch, which runs its handler.
    void SetMetaGameOperationValidationEnabled(bool enabled);
    void SetPauseOnError(bool enabled) { m_toggle.SetIsOn(enabled); }
    void SetSendLogOnError(bool enabled) { m_sendLogToggle.SetIsOn(enabled); }
    void SetTakeScreenshots(bool enabled) { m_takeScreenshotsToggle.SetIsOn(enabled); }
    bool PausesOnError() const { return m_pauseOnError; }
    bool SendsLogOnError() const { return m_sendLogOnError; }
    bool ValidatesMetaGameOperations() const { return m_validateMetaGameOperations; }
    bool QuitsWhenDone() const { return m_options.quitsWhenDone; }

    // The window's.
    panels::AutomationHUDState HUDState() const override;
    void SetSwitch(int index, bool isOn) override;
    const Dropdown& ConfigDropdown() const { return m_dropdown; }
    korvel::Ref<korvel::SceneObject> Window() const { return m_uiRoot; }
    korvel::Ref<korvel::SceneObject> Blocker() const { return m_blocker; }

    bool IsFixedLevel() const override { return m_currentConfig && m_currentConfig->fixedLevelId > 0; }
    bool BlockEvents() const override { return m_currentConfig && m_currentConfig->blockEvents; }
    bool IsPaused() const override { return m_isPaused; }
    void SetActiveQuest(const Quest& quest) override { m_activeQuest = quest; }
    bool TakesScreenshots() const override { return m_takeScreenshots; }
    void TakeScreenshot(TobbinScreenshotType type, std::function<bool()> delayFunc, int number) override;
    void TakeScreenshot(TobbinScreenshotType type, float delay, int number) override;
    void TakeScreenshot(TobbinScreenshotType type, int number) {
        TakeScreenshot(type, std::function<bool()>(), number);
    }
    // The name under SCREENSHOT_DIR that a picture of this kind would have now.
    std::string ScreenshotName(TobbinScreenshotType type, int number) const;

    // The quest whose entry on the map was chosen last, if any.
    const Quest* ActiveQuest() const { return m_activeQuest ? &*m_activeQuest : nullptr; }
    const Config* CurrentConfig() const { return m_currentConfig ? &*m_currentConfig : nullptr; }
    void SetConfig(Config config) { m_currentConfig = std::move(config); }
    PressMode GetPressMode() const { return m_options.pressMode; }
    double TimeElapsed() const { return m_timeElapsed; }
    int Presses() const { return m_presses; }
    int LevelsPlayed() const { return m_levelsPlayed; }
    // How often the run reached its end and started over from the start of the content.
    int Restarts() const { return m_restarts; }
    // The application was asked to quit at the end of the run.
    bool HasQuit() const { return m_hasQuit; }

    Decision Decide() const;

    // One automated press: the lists scrolled and the map panned at random, then one of the valid tags by weight.
    void PressRandomButton();
    void MoveScrollRects();
    std::vector<korvel::Ref<TobbinAutomationButton>> GetValidButtons();
    bool IsValidButton(const korvel::Ref<TobbinAutomationButton>& button) const;
    int GetButtonWeight(const korvel::Ref<TobbinAutomationButton>& button) const;
    void PressRandomButton(const std::vector<korvel::Ref<TobbinAutomationButton>>& buttons);
    void ClickButton(const korvel::Ref<TobbinAutomationButton>& button);

    // The run's checks. The analytics' level summaries must pair each level's start with its end; the funnel's steps
    // must be numbered from 1 on.
    static bool ValidateLevelSummaries();
    static bool ValidateFunnelSteps();
    const std::optional<meta::MetaGameSyncedSaveData>& ValidationState() const { return m_validationSyncedSaveData; }

    // Runs the statistics' update now, as the HUD does once a second.
    void UpdateStats();

private:
    korvel::Steps CoRun();
    korvel::Steps CoStep();
    korvel::Steps CoPressByName();
    korvel::Steps CoTap(korvel::Ref<korvel::SceneObject> target);
    korvel::Steps CoTakeScreenshot(TobbinScreenshotType type, std::function<bool()> delayFunc, int number,
                                   const void* lockObject);
    void StepGame();
    void Watch();
    void End();
    void StartOver();
    void ApplySpeed();
    void RefreshInfo();
    void SetText(std::string_view tag, const std::string& text);
    void SetBool(std::string_view tag, bool value);
    void HandleLog(const engine::LogMessage& message);
    void SendLog();
    void WriteErrorFile(std::int64_t logId);
    void SceneStarted();
    void StartLevel();
    void LevelCompleted(int levelNumber);
    void OutOfMoves(int levelNumber);
    void MovesPurchased();
    void PopupOpened();
    void QuitLater();
    // Whether the copy was made from the live state just now.
    bool CreateValidationState();
    void StateUpdatedFromServer();
    void CheckServer();
    void MetaGameOperationApplied(const meta::MetaGameOperation& operation, bool isReapply);
    int WeightOfName(std::string_view name) const;

    static inline korvel::Ref<TobbinAutomationHUD> s_instance;

    std::vector<SpeedItem> m_speedItems = {{1}, {2}, {4}, {8}, {16}};
    korvel::Ref<korvel::SceneObject> m_blocker;
    korvel::Ref<korvel::SceneObject> m_uiRoot;
    Dropdown m_dropdown;
    Toggle m_toggle{"Pause on error"};
    Toggle m_validateMetaGameOperationsToggle{"Validate operations"};
    Toggle m_sendLogToggle{"Send log on error"};
    Toggle m_takeScreenshotsToggle{"Take screenshots"};
    std::vector<Config> m_configs = DefaultConfigs();
    int m_speed = 1;
    bool m_hasFinishedLevel = false;
    bool m_isOutOfMoves = false;
    bool m_isPaused = false;
    bool m_moreVisible = false;
    bool m_pauseOnError = false;
    bool m_sendLogOnError = false;
    bool m_validateMetaGameOperations = false;
    bool m_takeScreenshots = false;
    std::optional<Config> m_currentConfig;
    double m_timeElapsed = 0;
    bool m_isSendingLog = false;
    int m_frameCount = 0;
    double m_frameCountStartTime = 0;
    std::int64_t m_frameCountAvg = 0;
    double m_avgFrameCountStartTime = 0;
    DateTime m_lastInputTime;
    std::optional<meta::MetaGameSyncedSaveData> m_validationSyncedSaveData;
    meta::ProgramLogger m_metaGameLogger;
    bool m_isTakingScreenshot = false;
    std::set<const void*> m_screenshotLocks;
    std::optional<Quest> m_activeQuest;

    Options m_options;
    std::minstd_rand m_random;
    std::vector<std::string> m_ownMessages;
    bool m_hasEnded = false;
    bool m_hasQuit = false;
    int m_presses = 0;
    int m_levelsPlayed = 0;
    int m_restarts = 0;
};

}  // namespace quillby::dev
