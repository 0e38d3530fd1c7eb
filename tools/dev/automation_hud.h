#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log_messages.h"
#include "game/common/developer_hooks.h"
#include "game/prelude.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game_logger.h"
#include "shared/meta/operations/operation.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::dev {

// Lets the game play itself from wherever it is, for as long as its configuration says: outside a level it presses
// the buttons that lead on, chosen at random by weight; in a level it lets the bot play or wins by cheat. Any error
// logged meanwhile pauses the run, saves the screen and leaves the error file; a run that reaches its end leaves the
// success file. Both files are in the persistent-data folder, for whatever started the run to read.
//
//     const Ref<TobbinAutomationHUD> hud = TobbinAutomationHUD::Start({.seed = 3});
//     hud->ConfigChanged(1);  // the first configuration
class TobbinAutomationHUD : public korvel::Behaviour, public game::IAutomation {
public:
    static constexpr int IMPOSSIBLE_LEVEL_MOVE_COUNT = 200;
    static constexpr double STUCK_IN_LEVEL_TIMEOUT_SECONDS = 300;
    static constexpr double NO_INPUTS_TIMEOUT_SECONDS = 60;
    static constexpr std::string_view SUCCESS_FILE = "/automation_success.txt";
    static constexpr std::string_view ERROR_FILE = "/automation_error.txt";
    static constexpr std::string_view SCREENSHOT_FILE = "/automation_error.jpg";
    static constexpr std::string_view COULD_NOT_SEND = "Could not send error log";

    enum class EndCondition { None = 0, EndOfContent = 1 };

    struct Config {
        struct Item {
            std::string element;  // the name of the button
            int weight = 100;     // 0 leaves it alone
        };
        std::string name;
        int defaultWeight = 100;
        EndCondition endCondition = EndCondition::None;
        std::vector<Item> items;
        bool resetProrgressOnEnd = false;
        bool validateFunnel = false;
        bool blockEvents = false;
        bool cheatLevels = false;
        int fixedLevelId = 0;
    };

    struct Options {
        std::uint32_t seed = 1;  // of the presses and of the bot's games
        bool quitsWhenDone = false;
        // The server's copy of the player's state, if it has one yet: after each answer of the server, the game must
        // hold the same.
        std::function<std::optional<meta::MetaGameSyncedSaveData>()> serverState;
    };

    // What one pass of the run does.
    enum class Decision { Wait, End, PlayLevel, StartFixedLevel, Press };

    // Lasts across scenes; the run starts once a configuration is chosen.
    static korvel::Ref<TobbinAutomationHUD> Start(Options options);
    static korvel::Ref<TobbinAutomationHUD> Instance() { return s_instance; }
    // "Quick" wins every level by cheat without events; "Playthrough" lets the bot play them with events.
    static const std::vector<Config>& Configs();
    // The success file is there and the error file is not.
    static bool Succeeded();

    void OnDestroyed() override;

    // 0 is the "[Select]" entry, i the configuration at i - 1.
    void ConfigChanged(int index);
    void TogglePaused();
    void Stop();

    bool IsFixedLevel() const override { return m_currentConfig && m_currentConfig->fixedLevelId > 0; }
    bool BlockEvents() const override { return m_currentConfig && m_currentConfig->blockEvents; }
    bool IsPaused() const override { return m_isPaused; }
    void SetActiveQuest(const Quest& quest) override { m_activeQuest = quest; }
    // The quest whose entry on the map was chosen last, if any.
    const Quest* ActiveQuest() const { return m_activeQuest ? &*m_activeQuest : nullptr; }
    const Config* CurrentConfig() const { return m_currentConfig ? &*m_currentConfig : nullptr; }
    void SetConfig(Config config) { m_currentConfig = std::move(config); }
    double TimeElapsed() const { return m_timeElapsed; }
    int Presses() const { return m_presses; }
    int LevelsPlayed() const { return m_levelsPlayed; }
    // How often the run reached its end and started over from the start of the content.
    int Restarts() const { return m_restarts; }
    // The application was asked to quit at the end of the run.
    bool HasQuit() const { return m_hasQuit; }

    Decision Decide() const;

    // Replays each operation that the game applies on a copy of the player's state of its own, and logs an error
    // where the two differ.
    void SetMetaGameOperationValidationEnabled(bool enabled) { m_validateMetaGameOperations = enabled; }
    const std::optional<meta::MetaGameSyncedSaveData>& ValidationState() const { return m_validationSyncedSaveData; }

private:
    korvel::Steps CoRun();
    korvel::Steps CoStep();
    korvel::Steps CoPressRandomButton();
    korvel::Steps CoTap(korvel::Ref<korvel::SceneObject> target);
    void Watch();
    void End();
    void StartOver();
    void HandleLog(const engine::LogMessage& message);
    void WriteErrorFile(std::int64_t logId);
    void SceneStarted();
    void LevelCompleted(int levelNumber);
    void OutOfMoves(int levelNumber);
    void MovesPurchased();
    void QuitLater();
    // Whether the copy was made from the live state just now.
    bool CreateValidationState();
    void StateUpdatedFromServer();
    void CheckServer();
    void MetaGameOperationApplied(const meta::MetaGameOperation& operation, bool isReapply);
    int WeightOf(std::string_view name) const;

    static inline korvel::Ref<TobbinAutomationHUD> s_instance;

    Options m_options;
    std::minstd_rand m_random;
    std::optional<Config> m_currentConfig;
    std::optional<Quest> m_activeQuest;
    std::optional<meta::MetaGameSyncedSaveData> m_validationSyncedSaveData;
    meta::ProgramLogger m_metaGameLogger;
    bool m_validateMetaGameOperations = false;
    bool m_isPaused = false;
    bool m_isSendingLog = false;
    std::vector<std::string> m_ownMessages;
    bool m_hasFinishedLevel = false;
    bool m_isOutOfMoves = false;
    bool m_hasEnded = false;
    bool m_hasQuit = false;
    double m_timeElapsed = 0;
    double m_lastInputTime = 0;
    int m_presses = 0;
    int m_levelsPlayed = 0;
    int m_restarts = 0;
};

}  // namespace quillby::dev
