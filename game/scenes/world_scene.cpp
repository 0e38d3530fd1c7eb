#include "game/scenes/world_scene.h"

#include "game/audio/mirlo/mirlo_core.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/content_database.h"
#include "game/flow/game_flow.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/scenes/case_board/case_board.h"
#include "game/scenes/case_board/case_board_level_flow.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

int LevelCount() {
    return Player::Instance()->MetaGame()->Progression().GetLevelCount(LevelPackOrderId::Saga);
}

int SolvedCount() {
    return std::min(Player::Instance()->SagaProgress(), LevelCount());
}

// The last, once all are solved.
int NextLevelNumber() {
    return std::clamp(SolvedCount() + 1, 1, std::max(LevelCount(), 1));
}

}  // namespace

COMPONENT(WorldScene);

void WorldScene::Describe(Fields<WorldScene>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_hud);
    FIELD(m_board);
    METHOD(PlayNextLevel);
    METHOD(BackToSplash);
}

void WorldScene::OnAwake() {
    sm_instance = this;
    SceneView::OnAwake();
    if (const Data* data = GetSceneData<Data>()) m_data = *data;
    m_board->LevelPicked.Add(this, &WorldScene::PlayLevel);
}

void WorldScene::OnStart() {
    if (Player::Instance()->LoadPendingPlayer()) {
        SceneLoaded();
        Player::Instance()->RestartSession(AccountAction::None, true);
        return;
    }
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &WorldScene::Initialize});
}

void WorldScene::Initialize() {
    // A level that has just been won for the first time is stamped while the player watches.
    const auto played = std::dynamic_pointer_cast<CaseBoardLevelFlow>(m_data.levelFlow);
    const bool isNewlySolved = played && played->HasAdvancedSaga() && played->SagaLevelNumber() == SolvedCount();
    m_board->Show(LevelCount(), SolvedCount() - (isNewlySolved ? 1 : 0));
    m_board->ScrollTo(played ? played->SagaLevelNumber() : NextLevelNumber(), 0);
    ShowProgress();

    RunRoutine(this, ClientOperationManager::Instance()->CoFlushWhenIdle());
    EventManager::Fire<GameEvents::WorldSceneOnStart>();
    EventManager::Fire<GameEvents::WorldSceneLoaded>();
    SceneLoaded();
}

void WorldScene::SceneStart() {
    MirloCore::ContextStart("menu");
    if (!Player::Instance()->IsRestartingSession()) RunRoutine(this, CoCaseBoardEntry());
}

Steps WorldScene::CoCaseBoardEntry() {
    if (m_board->SolvedCount() + 1 == SolvedCount()) co_yield m_board->CoSolveNext();
    EventManager::Register<GameEvents::StateUpdatedFromServer>(this, &WorldScene::FollowProgress);
    EventManager::Register<GameEvents::ProgressIncreased>(this, &WorldScene::FollowProgress);
    FollowProgress();
    EventManager::Fire<GameEvents::WorldSceneEntryFlowFinished>();
}

// The server may know of levels that were won on another device.
void WorldScene::FollowProgress() {
    if (!Player::Instance()->MetaGame() || m_board->SolvedCount() == SolvedCount()) return;
    m_board->Show(LevelCount(), SolvedCount());
    m_board->ScrollTo(NextLevelNumber(), 0);
    ShowProgress();
}

void WorldScene::ShowProgress() {
    m_hud->SetContent({{"solved", SolvedCount()},
                       {"total", LevelCount()},
                       {"progress", static_cast<float>(SolvedCount()) / static_cast<float>(std::max(LevelCount(), 1))},
                       {"level", NextLevelNumber()},
                       {"remark", RemarkKey()}});
}

std::string WorldScene::RemarkKey() const {
    if (SolvedCount() == LevelCount()) return "CASE_BOARD/Remarks/finished";
    if (LevelResult() == LevelEndReason::Completed) return "CASE_BOARD/Remarks/won";
    if (LevelResult() != LevelEndReason::None) return "CASE_BOARD/Remarks/lost";
    return SolvedCount() == 0 ? "CASE_BOARD/Remarks/first" : "CASE_BOARD/Remarks/back";
}

bool WorldScene::CanLeave() const {
    return !SceneManager::Instance()->IsChangingScene() && PopupHost::Empty() && FTUE::IsAllowedAction(UIAction::None);
}

void WorldScene::PlayLevel(int levelNumber) {
    if (levelNumber <= NextLevelNumber()) OpenLevel(levelNumber);
}

bool WorldScene::OpenLevel(int levelNumber) {
    if (!CanLeave() || levelNumber < 1) return false;
    const auto start = [levelNumber](bool exists) {
        if (!exists || SceneManager::Instance()->IsChangingScene()) return;
        std::make_shared<CaseBoardLevelFlow>(levelNumber)
            ->StartNextLevel({.overrideShowLevelCompleted = &LevelCompletedPopup::ShowFor});
    };
    ContentDatabase::EnsureLevelExists(LevelId::Make(LevelPackOrderId::Saga, levelNumber - 1), {this, start});
    return true;
}

void WorldScene::PlayNextLevel() {
    if (FTUE::TryAction(UIAction::PlayButton)) PlayLevel(NextLevelNumber());
}

void WorldScene::BackToSplash() {
    if (CanLeave()) SceneManager::LoadScene<SplashScene>();
}

void WorldScene::OnDestroyed() {
    if (sm_instance == this) sm_instance = nullptr;
    SceneView::OnDestroyed();
}

Ref<IGameFlow> WorldScene::GameFlow() {
    if (!sm_instance) return nullptr;
    WorldScene& scene = *sm_instance;
    if (!scene.m_gameFlow) scene.m_gameFlow = scene.GetComponentInChildren<IGameFlow>(Inactive::Include);
    return scene.m_gameFlow;
}

void WorldScene::SetInputEnabled(bool enabled, const std::string& lockId) {
    if (enabled) {
        m_inputLocks.erase(lockId);
    } else {
        m_inputLocks.insert(lockId);
    }
    for (const Ref<Behaviour>& raycaster : m_objectLinks.inputRaycasters) {
        if (raycaster) raycaster->SetEnabled(IsInputEnabled());
    }
}

void WorldScene::ReloadScene() {
    SceneManager::LoadScene<WorldScene>(m_data);
}

void WorldScene::RestartScene(const std::string&) {
    throw std::logic_error("The map's reload comes with the map");
}

Steps WorldScene::CoReloadScene(std::string, std::optional<ChapterTransitionSettings>) {
    throw std::logic_error("The map's reload comes with the map");
    co_return;
}

Routine WorldScene::ChapterCompleted(const Chapter&) {
    throw std::logic_error("Closing a case comes with the map");
}

Routine WorldScene::FinishZoomInLocation() {
    throw std::logic_error("The zoom into a location comes with the map");
}

Steps WorldScene::CoTryShowWelcomeBackGiftPopup(bool) {
    co_return;
}

Steps WorldScene::CoTryShowWinStreakBadge() {
    co_return;
}

Steps WorldScene::CoTryShowZudezIzadBadge(bool) {
    co_return;
}

}  // namespace quillby::game
