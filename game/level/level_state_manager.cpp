/*
 * Takes a level from its entry data to its win. Init registers for the level's events and then
 * starts either a replay of the input log or a fresh game, so SetData has to come before it. A win
 * arrives in LevelCompleted, which starts CoShowLevelEnd. That routine waits for popups and the
 * HUD, records the results and goes on to the level-completed display or the map; a replay leaves
 * it before anything is recorded.
 */
#include "game/level/level_state_manager.h"

#include "engine/ui/controls/button.h"
#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/board_view/grid_view.h"
#include "game/content/game_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/waits.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/score_label.h"
#include "game/services/game_events.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"

namespace quillby::game {

namespace Ingame = GameEvents::Ingame;

void LevelStateManager::Init() {
    GameStateManager::Init();
    // The baseline for ProgressIncrease: a start at level 12 and a current level of 13 give 1.
    m_progressOnStart = Player::Instance()->CurrentLevelNumber();
    m_clientLevelInfo.entryScreen = m_data.entryScreen;

    // The handlers are in place before StartLevel, so an event fired while the level starts
    // already finds them.
    EventManager::Register<Ingame::LevelLoaded>(this, &LevelStateManager::LevelLoad);
    EventManager::Register<Ingame::LevelWillBeCompleted>(this, &LevelStateManager::LevelWillBeCompleted);
    // Fresh game logic makes the end sequence available again, since LevelCompleted runs it once
    // per setting of this flag.
    EventManager::Register<Ingame::GamelogicInitialized>(this, [this] { m_isEnding = false; });
    EventManager::Register<Ingame::CheatLevelCompleted>(this, &LevelStateManager::LevelCompleted);
    StartLevel();
}

void LevelStateManager::OnDestroyed() {
    if (const Ref<Player> player = Player::ExistingInstance()) {
        player->SetLastLevelEntryData(std::make_shared<Data>(m_data));
    }
    GameStateManager::OnDestroyed();
}

int LevelStateManager::ProgressIncrease() const {
    return Player::Instance()->CurrentLevelNumber() - m_progressOnStart;
}

void LevelStateManager::StartLevel() {
    Log::Info("LevelStateManager.StartLevel");
    // A replay takes its configurations from the log, so the ones in the entry response are passed
    // over.
    if (m_data.inputLogToRun) {
        Run(*m_data.inputLogToRun);
        return;
    }
    InitGamelogic({.levelConfig = m_data.entryResponse.levelConfig,
                   .sessionConfig = m_data.entryResponse.sessionConfig,
                   .luckConfig = GameData::Get()->GetTournamentLuckConfiguration({}, true)});
}

void LevelStateManager::LevelLoad() {
    if (IsRunningInputs() || !LevelFlow() || !LevelFlow()->Location()) return;
    // The time is stored first because LevelStarted is handed levelStartInfo on the next line.
    m_data.levelStartInfo.levelLoadEndTime = static_cast<float>(FrameTime::Now());
    Analytics::Instance()->LevelStarted(*Gamelogic(), m_data.entryResponse, m_data.levelStartInfo);
    Analytics::Instance()->LogLevelFTUEStep(FTUEStep::LevelLoaded, *LevelFlow());
}

void LevelStateManager::LevelWillBeCompleted() {
    if (IsRunningInputs() || !LevelFlow() || !LevelFlow()->ShouldLogLevelCompletedFTUEStep()) return;
    Analytics::Instance()->LogLevelFTUEStep(FTUEStep::LevelCompleted, *LevelFlow());
}

void LevelStateManager::LogLevelSummary() {
    Analytics::Instance()->LevelEnded(*Gamelogic(), m_data.entryResponse, m_clientLevelInfo);
}

void LevelStateManager::RecordResults() {
    if (LevelFlow()) m_levelResults = Player::LevelCompleted(*LevelFlow(), *Gamelogic());
}

void LevelStateManager::LevelCompleted() {
    if (!IsRunningInputs()) {
        // CoExitScene reads this reason later; with Completed, no life counts as lost.
        m_levelEndReason = LevelEndReason::Completed;
        // The best is kept in the points that the HUD counts, not in the sum of the goals that GetScore gives.
        Player::Instance()->SetHighscore(LevelConfiguration().name, TotalScore());
    }
    GameStateManager::LevelCompleted();
    // The exchange returns the old flag: the first call sees false and starts the routine, a
    // second sees true and does nothing.
    if (!std::exchange(m_isEnding, true)) RunRoutine(this, CoShowLevelEnd());
}

Steps LevelStateManager::CoShowLevelEnd() {
    co_yield Until([] { return !PopupHost::IsOpen<MessagePopup>() && !PopupHost::IsOpen<SpinnerPopup>(); });
    if (!Scene().HasSkippedLevelComplete() && !Scene().SceneData().cheatCompleteResults) {
        // The HUD counts up with a delay, so comparing it with the core before the tweens finish
        // would report false mismatches.
        co_yield Until([&] { return !Board().IsTweeningObjectives(); });
        CheckScoreMismatch();
        ActionHandler().LogLeasedActions();
    }
    // Leaving here keeps a replay away from the player's results and from the map; the pause
    // button stays as the exit.
    if (IsRunningInputs()) {
        EndReplay();
        co_return;
    }

    PopupHost::CloseAll();
    StopSuggest(true);
    // A level completed by a cheat was not played, so its prepared results stand in for those
    // RecordResults would take from the game logic.
    if (Scene().SceneData().cheatCompleteResults) {
        m_levelResults = Scene().SceneData().cheatCompleteResults;
        EventManager::Fire<GameEvents::ProgressIncreased>();
    } else {
        RecordResults();
    }
    // A skipped celebration stopped the counter short of what the result gave.
    if (Scene().HasSkippedLevelComplete()) Scene().SettleRewardCoins();

    // RecordResults does nothing without a level flow, so this check also covers the use of
    // m_levelResults below. ReturnToMap goes along as a callback, to be run when the display is
    // done.
    if (LevelFlow() && m_data.showLevelCompleted) {
        co_yield Co::WaitOrContinue(Scene().TransitionOut());
        co_yield Co::WaitOrContinue(Scene().PostTransitionOut());
        m_data.showLevelCompleted(m_data.levelFlow, *m_levelResults, {this, &LevelStateManager::ReturnToMap});
    } else {
        ReturnToMap();
    }
}

// The pause button is the way out of a replay.
void LevelStateManager::EndReplay() {
    OnRunInputsEnded();
    const Ref<SceneObject> pauseButton = Scene().UIManager()->PauseButton();
    pauseButton->SetActive(true);
    if (const Ref<Button> button = pauseButton->GetComponent<Button>()) button->SetInteractable(true);
}

void LevelStateManager::CheckScoreMismatch() const {
    const Ref<ScoreLabel> label = Board().ScoreLabel();
    // The check only logs. It is skipped after cheating, when the HUD and the core may rightly
    // differ.
    if (!BuildInfo::Get()->cheats || m_hasCheated || !label) return;

    const int64_t score = TotalScore();
    if (label->Score() != score) Log::Error("Final score mismatch, UI: {}, core: {}", label->Score(), score);

    for (const rules::ObjectiveStatus& status : GetObjectiveStatus()) {
        const Ref<HudObjectiveItem> item = Board().HudObjectiveList()->GetObjectiveItem(status.type);
        // Both counts are capped at the target, as going past it is no mismatch. With a target of
        // 20, HUD 20 and core 23 both become 20 and pass, while HUD 18 and core 23 become 18 and
        // 20 and are logged.
        if (item && std::min(item->Status().current, status.target) != std::min(status.current, status.target)) {
            Log::Error("Final objective mismatch {}, UI: {}, core: {}", status.type, item->Status().current,
                       status.current);
        }
    }
}

}  // namespace quillby::game
