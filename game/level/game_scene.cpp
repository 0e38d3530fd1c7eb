/*
 * Builds the level scene and controls when the player may touch it. Waking creates the background,
 * the board, the session and the action handler, then fills in the UI and locks the input. The
 * session itself starts later, once the login system reports that it is initialized. Input locks
 * are kept by tag, and each change of them is passed on to the grid input and the button groups.
 * The remaining methods give other code access to the level flow, the session and variants by
 * difficulty.
 */
#include "game/level/game_scene.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/audio/music_director_events.h"
#include "game/backend/level_utils.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/board_view/effects/suggestion_highlight.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/grid_input.h"
#include "game/level/level_state_manager.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/level_number_badge.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

// Building the scene, and its locks. Beside this file: the scene's fields (game_scene_fields.cpp), the board
// (game_scene_board.cpp), the background (game_scene_background.cpp), the power-ups (game_scene_power_ups.cpp), and
// the banners and transitions (game_scene_transitions.cpp).
namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

}  // namespace

COMPONENT(GameScene);

// The constant exists for its initializer, which registers the scene under its name during static
// initialization.
[[maybe_unused]] const bool GAME_SCENE_REGISTERED = SceneManager::RegisterScene<GameScene>("main");

void GameScene::OnAwake() {
    // Set first, because components created below reach the scene through `Instance()`.
    sm_instance = this;
    SceneView::OnAwake();
    // Without scene data `m_data` keeps the values it already has.
    if (const Data* data = GetSceneData<Data>()) m_data = *data;
    if (m_data.levelType != LevelType::Normal) throw std::runtime_error("Invalid level type");

    CreateBackground();
    CreateGridView();
    CreateGameStateManager();
    // The handler asks the scene for its grid view when it wakes, so the board has to be created
    // before it.
    m_gameActionHandler = SceneObject::Create("GameActionHandler", this)->AddComponent<game::GameActionHandler>();
    if (m_templates.planeVisuals) m_planeVisuals = Instantiate(m_templates.planeVisuals, this);

    m_uiManager->InitializeUI(CurrentLevelDifficulty());
    m_uiManager->SetLevelCompletedTapToSkipVisible(false);
    CreatePowerUps();
    InitLevelNumberBadge();
    // Needs the session and the grid input, since setting a lock asks the one whether a move is
    // possible and switches the other.
    SetInputLock(GAME_START_INPUT_LOCK);
}

void GameScene::OnStart() {
    // `OnAwake` throws on a wrong level type before it creates the session, and then there is
    // nothing to start.
    if (!m_gameStateManager) return;
    // The session waits for the login system, as the high score is read from the player.
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &GameScene::StartSession});
    MusicDirectorEvents::StartContext("ingame");
}

void GameScene::SceneStart() {
    SceneView::SceneStart();
    m_isSceneStarted = true;
}

void GameScene::CreateGameStateManager() {
    m_gameStateManager = AddComponent<game::LevelStateManager>();
    // Only hands the level data over; the session is initialized in `StartSession`.
    m_gameStateManager->SetData(m_data.levelData);
    EventManager::Register<Ingame::LevelLoaded>(this, &GameScene::LevelLoaded);
    EventManager::Register<Ingame::PowerUpClickedOutsideGrid>(this, &GameScene::UnselectPowerUp);
    EventManager::Register<Ingame::HideEventObjectivesBanner>(this, &GameScene::HideEventsBanner);
}

void GameScene::InitLevelNumberBadge() {
    const Ref<LevelNumberBadge> badge = m_uiManager->LevelNumberBadge();
    if (LevelFlow()) {
        LevelFlow()->InitIngameLevelNumberBadge(badge);
    } else {
        // Without a level flow there is no number to ask for, so the badge shows a fixed one.
        badge->SetText("1");
    }
}

void GameScene::StartSession() {
    // Initialized before its level configuration is read for the name that the high score is
    // stored under.
    m_gameStateManager->Init();
    m_uiManager->UpdateHighScore(Player::Instance()->GetHighscore(m_gameStateManager->LevelConfiguration().name));
}

void GameScene::SetHudActive(bool active) {
    for (const Ref<CanvasGroup>& group : m_hudCanvasGroups) group->SetActive(active);
}

std::shared_ptr<ILevelFlow> ILevelFlow::Current() {
    // Null while no game scene exists, so callers have to test it.
    const Ref<GameScene> scene = GameScene::Instance();
    return scene ? scene->LevelFlow() : nullptr;
}

Ref<GameStateManager> GameScene::GameStateManager() const {
    return m_gameStateManager;
}

Ref<Transform> GameScene::BoardParent() const {
    return m_gridView->GridParent();
}

Steps GameScene::CoFlyToUI(Ref<SceneElement> object, Ref<SceneElement> target, float scale) const {
    return TweenVisuals::CoTweenToUI(m_gridView, object, target, 1, CollectTweenType::Normal, scale);
}

Ref<SuggestionHighlight> GameScene::SuggestionHighlight() {
    // Created on first use and shared by later callers.
    if (!m_suggestionHighlight) m_suggestionHighlight = Instantiate(m_templates.suggestionHighlight, this);
    return m_suggestionHighlight;
}

LevelDifficultyLabel GameScene::CurrentLevelDifficulty() const {
    // A missing flow is only worth a warning: the scene goes on with no difficulty label.
    if (LevelFlow()) return LevelFlow()->LevelDifficultyLabel();
    Log::Warning("Level flow not available for In Game initialization");
    return LevelDifficultyLabel::None;
}

// The secrets variant is considered only for levels without a difficulty label. A hard level
// played in the secrets state gets the hard variant, and if that one is not set, the normal one.
Ref<SceneObject> GameScene::ChooseVariant(const Variants& variants) const {
    Ref<SceneObject> chosen;
    switch (LevelUtils::GetLevelDifficultyForUI(CurrentLevelDifficulty())) {
        case LevelDifficultyLabel::Hard: chosen = variants.hard; break;
        case LevelDifficultyLabel::Extreme: chosen = variants.extreme; break;
        case LevelDifficultyLabel::None:
            if (Player::Instance()->MetaGame()->GameState() == meta::GameState::Secrets) chosen = variants.secrets;
            break;
    }
    return chosen ? chosen : variants.normal;
}

void GameScene::SetInputLock(std::string_view lockerTag) {
    m_inputLocks.emplace(lockerTag);
    SetButtonsInteractable(false);
}

void GameScene::RemoveInputLock(std::string_view lockerTag) {
    // A tag that is not held is ignored. The buttons are then set from the locks that remain, so
    // removing one tag does not free the input while another is held.
    if (const auto lock = m_inputLocks.find(lockerTag); lock != m_inputLocks.end()) m_inputLocks.erase(lock);
    SetButtonsInteractable(!IsInputLocked());
}

void GameScene::SetButtonsInteractable(bool value) {
    // The board needs more than the buttons do: it also stays off while the session allows no
    // move. That is asked only at this moment, so a later change takes effect with the next call.
    m_gridInput->SetInputEnabled(value && m_gameStateManager->CanMakeMove());
    for (const Ref<CanvasGroup>& group : m_inputLockGroups) group->SetInteractable(value);
}

void GameScene::ReloadScene(Ref<Texture> background, Ref<Material> backgroundMaterial) {
    // Passes the current data on, so the same level is loaded again, and hands over the background
    // to use.
    SceneManager::LoadScene<GameScene>(m_data, {.background = background, .backgroundMaterial = backgroundMaterial});
}

void GameScene::CheatWin() {
    m_gameStateManager->CheatWin();
}

void GameScene::PrintRuntimeAnalysisLog(const std::string& log) {
    m_runtimeAnalyzerDebugText->SetText(log);
    // The text's parent is switched along with it, so an empty log hides the whole panel.
    m_runtimeAnalyzerDebugText->GetTransform()->Parent()->SetActive(!log.empty());
}

}  // namespace quillby::game
