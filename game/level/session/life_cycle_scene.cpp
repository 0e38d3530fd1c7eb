// The session in its scene: the way to the board, its transitions, the pause, the frame rate and the ways the level
// ends.

#include "engine/platform/screen.h"
#include "framework/ui/visual/fps_counter.h"
#include "game/backend/player.h"
#include "game/board_view/grid_view.h"
#include "game/flow_api/level_flow.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/pause_popup.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

// Translates why the level ended into the screen that analytics records; a level with no reason
// yet gives None.
Analytics::LevelExitScreen ExitScreenOf(LevelEndReason reason) {
    switch (reason) {
        case LevelEndReason::Completed: return Analytics::LevelExitScreen::LevelCompleted;
        case LevelEndReason::Failed: return Analytics::LevelExitScreen::LevelFailedToMap;
        case LevelEndReason::Exited: return Analytics::LevelExitScreen::LevelExitToMap;
        case LevelEndReason::None: break;
    }
    return Analytics::LevelExitScreen::None;
}

}  // namespace

GameScene& GameStateManager::Scene() const {
    // Needs a live GameScene: the result is dereferenced unchecked, and Board, ActionHandler and
    // LevelFlow all go through here.
    return *GameScene::Instance();
}

GridView& GameStateManager::Board() const {
    return *Scene().GridView();
}

GameActionHandler& GameStateManager::ActionHandler() const {
    return *Scene().GameActionHandler();
}

bool GameStateManager::IsPlayingActions() const {
    return ActionHandler().IsBusy();
}

ILevelFlow* GameStateManager::LevelFlow() const {
    // May be null, unlike the references above, so callers test it first.
    return Scene().LevelFlow().get();
}

bool GameStateManager::IsLevelEditor() const {
    const ILevelFlow* flow = LevelFlow();
    return flow && flow->IsLevelEditor();
}

// The camera makes room for the board on a narrow screen, so that it can follow the window as that changes.
void GameStateManager::FitBoard(const quillby::LevelConfiguration& level) {
    // A visible height above zero makes the board a sliding window: a level 20 rows high with 9
    // visible gets a board of 9 rows. With zero, all 20 are shown.
    const bool isSliding = level.visibleHeight > 0;
    Board().Resize(level.width, isSliding ? level.visibleHeight : level.height, isSliding,
                   Screen::REFERENCE_SIZE.x / Screen::REFERENCE_SIZE.y);
}

void GameStateManager::LevelLoaded() {
    m_levelLoaded = true;
    // The counter is replaced, so that the frame rates ReturnToMap reports cover the time since
    // this load.
    Destroy(m_fpsCounter);
    m_fpsCounter = AddComponent<FPSCounter>();
    EventManager::Fire<Ingame::LevelLoaded>();
}

void GameStateManager::GridChanging(int gridNumber, bool isPreview) {
    // A preview must leave m_previousGridNumber alone, or coming back from it could pass for a
    // full round.
    if (isPreview) return;
    // The number dropping means the grids have started over: after 0, 1, 2 a change to 0 sets the
    // flag. The exchange compares with the old number while storing the new one.
    if (gridNumber < std::exchange(m_previousGridNumber, gridNumber)) m_hasPlayedAllGrids = true;
}

Steps GameStateManager::CoTransitionInGame() {
    // The board is switched on before its transition runs, and CoTransitionOutGame switches it off
    // after its own, so that both can be seen.
    Board().SetActive(true);
    co_yield Co::WaitOrContinue(RunRoutine(this, Board().CoTransitionIn()));
}

Steps GameStateManager::CoTransitionOutGame() {
    co_yield Co::WaitOrContinue(RunRoutine(this, Board().CoTransitionOut()));
    Board().SetActive(false);
}

void GameStateManager::Pause() {
    PopupHost::Show<PausePopup>({{"OnGiveUp", {this, &GameStateManager::ExitLevel}}, {"endGameVisible", CanEndGame()}});
}

bool GameStateManager::HasLevelEnded() const {
    // Leaving a level does not count as ending it: Exited gives false. Unlike HasLevelCompleted,
    // this reads the recorded reason and not the rules.
    return m_levelEndReason == LevelEndReason::Completed || m_levelEndReason == LevelEndReason::Failed;
}

void GameStateManager::RecordEndTime() {
    m_clientLevelInfo.levelEndTime = static_cast<float>(FrameTime::Now());
}

void GameStateManager::LevelCompleteStarted() {
    EventManager::Fire<Ingame::LevelEnded>(true);
    // Forced moves are reported as shown once the level is won, and not for a playback, in which
    // the player did nothing.
    if (m_hadForcedMoves && !m_isRunningInputs) FTUE::ForcedMovesShown(LevelConfiguration().name);
}

void GameStateManager::LevelCompleted() {
    // A playback leaves the recorded end time as it is.
    if (!m_isRunningInputs) RecordEndTime();
    EventManager::Fire<Ingame::LevelEnded>(true);
}

void GameStateManager::LevelFailed() {
    RecordEndTime();
    EventManager::Fire<Ingame::LevelEnded>(false);
}

void GameStateManager::LevelExited() {
    RecordEndTime();
    EventManager::Fire<Ingame::LevelEnded>(false);
}

void GameStateManager::ExitLevel() {
    RecordEndTime();
}

void GameStateManager::ReturnToMap() {
    // Without a counter, as when LevelLoaded has not run, the default values are reported.
    const FPSCounter::Values fps = m_fpsCounter ? m_fpsCounter->GetValues() : FPSCounter::Values();
    m_clientLevelInfo.avgFps = fps.average;
    m_clientLevelInfo.medianFps = fps.median;
    m_clientLevelInfo.minFps = fps.min;
    m_clientLevelInfo.maxFps = fps.max;
    // Relies on m_levelEndReason being set by now. The summary is logged last because it needs
    // these fields filled in.
    m_clientLevelInfo.exitScreen = ExitScreenOf(m_levelEndReason);
    LogLevelSummary();
}

}  // namespace quillby::game
