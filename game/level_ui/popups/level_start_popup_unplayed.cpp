// The level start popup's ways to win a level without playing it: the auto-completed levels and the developer's cheat.

#include "game/level_ui/popups/level_start_popup.h"

#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_host.h"

namespace quillby::game {
namespace {

// A level won by the cheat is shown with the same board every time.
constexpr int CHEAT_COMPLETE_SEED = 12345;

// A level won unplayed pays what its label promises, as a played one does and as its card says.
meta::LevelOutcome UnplayedWin(const ILevelFlow& level) {
    meta::LevelOutcome outcome = meta::LevelOutcome::Unplayed();
    outcome.difficultyLabel = level.LevelDifficultyLabel();
    return outcome;
}

}  // namespace

void LevelStartPopup::AutoComplete() {
    m_isStartingLevel = true;
    if (m_raycaster) m_raycaster->SetEnabled(false);
    SetTagContent("playVisible", false);
    RunRoutine(this, CoAutoComplete());
}

Steps LevelStartPopup::CoAutoComplete() {
    m_levelFlow->EnterLevelSession({});
    co_yield CoFinishUnplayed(m_levelFlow->CompleteLevelSession(UnplayedWin(*m_levelFlow)));
}

Steps LevelStartPopup::CoFinishUnplayed(meta::MetaGameLevelManager::Results results) {
    EventManager::Register<GameEvents::SceneWillChange>(this, &LevelStartPopup::SceneWillChange);
    Ref<Texture> background;
    co_yield CoTakeBackground(background);
    if (m_gameFlow) m_gameFlow->OnLevelAutoCompleted(results, background, m_levelFlow);
    Popup::Close();
}

// The level is won unplayed, and the level scene shows the win as if it had been played.
void LevelStartPopup::CheatComplete() {
    if (!m_levelFlow || m_isStartingLevel) return;
    if (const auto eventFlow = m_levelFlow->EventFlow()) {
        eventFlow->OnLevelPreStarted();
        eventFlow->OnLevelStarted(*m_levelFlow);
    }
    m_levelFlow->EnterLevelSession({});
    const meta::MetaGameLevelManager::Results results = m_levelFlow->CompleteLevelSession(UnplayedWin(*m_levelFlow));
    Player::Instance()->Data().localData.analytics.levelAttempts = 0;
    EventManager::Register<GameEvents::SceneWillChange>(this, &LevelStartPopup::SceneWillChange);
    m_isStartingLevel = true;
    if (m_raycaster) m_raycaster->SetEnabled(false);
    SetTagContent("playVisible", false);
    RunRoutine(this, CoLoadCheatCompletedLevel(results));
}

Steps LevelStartPopup::CoLoadCheatCompletedLevel(meta::MetaGameLevelManager::Results results) {
    Ref<Texture> background;
    co_yield CoTakeBackground(background);

    SessionConfiguration session;
    session.randomSeed = CHEAT_COMPLETE_SEED;
    GameScene::Data data{
        .levelType = LevelType::Normal,
        .levelData = {.entryResponse = {Player::Instance()->MetaGame()->Host().LoadLevel(m_levelFlow->LevelId()),
                                        std::move(session)},
                      .levelFlow = m_levelFlow,
                      .entryScreen = Analytics::LevelEntryScreen::None,
                      .levelStartInfo = {}},
        .cachedBackgroundTexture = background,
        .cheatCompleteResults = std::move(results)};
    if (const quillby::Location* location = m_levelFlow->Location()) data.location = *location;
    if (m_gameFlow) data.levelData.showLevelCompleted = m_gameFlow->OnShowLevelCompleted();

    const LevelLaunch launch = MakeLaunch({}, background);
    SceneManager::LoadScene<GameScene>(std::move(data), {.background = launch.loadingScreenTexture,
                                                         .backgroundMaterial = launch.loadingScreenMaterial});
}

void LevelStartPopup::CheatPlayWithAllBoosters() {
    m_cheatAllBoosters = true;
    PlayButtonPressed();
}

}  // namespace quillby::game
