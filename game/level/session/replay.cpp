/*
 * Plays a logged list of inputs back as a level of its own. Run empties the board, builds the
 * rules from the configurations in the log and starts CoRunInputs, which waits for the right
 * moment before each command and has it shown and run. m_playbackWaitForStep carries the step at
 * which the rules must pause for the next command, with 0 for no pause. StopRunningInputs ends the
 * replay early and sets the rules going again.
 */
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

constexpr float PAUSE_BEFORE_COMMAND = 0.5f;
constexpr int64_t REPLAY_COINS = 1000;

// The step at which the rules have to wait for the input, or 0 for one that comes between turns.
int StepOf(const InputLog::Input& input) {
    // A purchase of moves gives 0 whatever its logged step, and a negative step is raised to 0.
    // Another command logged at step 7 gives 7.
    return input.command->command == rules::GameCommand::MovesPurchased ? 0 : std::max(input.step, 0);
}

std::shared_ptr<const LuckConfiguration> LuckOf(const InputLog& log) {
    const LuckConfiguration* logged =
        log.masterConfig ? log.masterConfig->GetLuckConfiguration(MasterConfiguration::LevelType::Tournament, {})
                         : nullptr;
    // The pointer aims at the luck table but shares ownership of the whole master configuration,
    // so the table lives as long as anyone holds it.
    if (logged) return {log.masterConfig, logged};
    return GameData::Get()->GetTournamentLuckConfiguration({}, false);
}

}  // namespace

void GameStateManager::Run(const game::InputLog& inputLog) {
    // It may be this session's own, which is about to start afresh.
    const game::InputLog log = inputLog;
    ClearLevel();
    m_isRunningInputs = true;
    Log::Info("Running inputs:\n{}", ToJson(log));

    // The level in the log comes first, then the one from the current setup, then the one that the
    // scene was entered with. The session configuration has no such fallback and must be in the
    // log.
    std::shared_ptr<const quillby::LevelConfiguration> level = log.levelConfig;
    if (!level) level = m_setup.levelConfig;
    if (!level) level = Scene().SceneData().levelData.entryResponse.levelConfig;
    InitGamelogic({.levelConfig = level,
                   .sessionConfig = *log.sessionConfig,
                   .luckConfig = LuckOf(log),
                   .masterConfigOverride = log.masterConfig,
                   .coreConfigOverride = log.coreConfig,
                   .runtimeAnalysisConfigOverride = log.rtaConfig,
                   .usesPlayerInventory = false});

    // The balance is set to this fixed amount, not raised by it.
    Player::Instance()->MetaGame()->Cheats().SetConsumables(ConsumableType::Coins, REPLAY_COINS);
    for (const PowerUpConfig& powerUp : StaticConfiguration().powerUps)
        m_gamelogic->FreePowerUps().insert(powerUp.type);
    m_runInputsCo = RunGameRoutine(this, CoRunInputs(log.inputs));
}

void GameStateManager::StopRunningInputs() {
    if (m_runInputsCo.IsFinished()) return;
    m_runInputsCo.Stop();
    m_isRunningInputs = false;

    // Has to be read before the reset below, because IsWaitingForPlayback is false once the
    // awaited step is 0. Rules paused for an input that will not come need the Step call to go on.
    const bool wasWaiting = IsWaitingForPlayback() && !IsPlayingActions();
    m_playbackWaitForStep = 0;
    if (wasWaiting || m_turnEnded) Step();
}

Steps GameStateManager::CoRunInputs(std::vector<game::InputLog::Input> inputs) {
    for (size_t index = 0; index < inputs.size(); ++index) {
        const int step = StepOf(inputs[index]);
        // An input with step 0 needs an ended turn. One with step 7 may also run in the middle of
        // a turn, once the rules pause at step 7 and the board is still.
        co_yield Until([&] { return !IsPlayingActions() && (m_turnEnded || (step > 0 && IsWaitingForPlayback())); });
        co_yield Co::Wait(PAUSE_BEFORE_COMMAND);
        DestroyTutorialFinger();
        // The step of the following input goes along, so that the rules know where to pause next.
        // The last input passes 0.
        co_yield CoRunPlaybackCommand(inputs[index].command, index + 1 < inputs.size() ? StepOf(inputs[index + 1]) : 0);
    }
}

void GameStateManager::RunPlaybackCommand(const Command& command, int nextStepToWait) {
    // The old wait is cleared before the command runs, and the next one is set only after Step, so
    // neither pauses this command.
    m_playbackWaitForStep = 0;
    RunCommand(command, false);
    Step();
    m_playbackWaitForStep = nextStepToWait;
}

bool GameStateManager::IsWaitingForPlayback() const {
    return m_playbackWaitForStep > 0 && m_playbackWaitForStep == m_gamelogic->StepCount();
}

void GameStateManager::SetRuntimeAnalysisLogEnabled(bool enabled) {
    m_runtimeAnalysisLogEnabled = enabled;
    ShowRuntimeAnalysisLog();
}

void GameStateManager::ShowRuntimeAnalysisLog() const {
    Scene().PrintRuntimeAnalysisLog(m_runtimeAnalysisLogEnabled && m_gamelogic ? m_gamelogic->RuntimeAnalysisLog()
                                                                               : "");
}

}  // namespace quillby::game
