/*
 * Loads the map's content, builds its game flow and takes the map through input locks and reloads.
 * OnStart waits for the login, then a chain of callbacks runs: DownloadAssets,
 * EnsureContentPresent, ContentPresent, AssetsLoaded and at last CoInit. A break in that chain
 * restarts the session. The chain follows the meta game's state, Secrets or Normal, at each step.
 * Other code reaches the scene through sm_instance, and the flow through IGameFlow::Current, which
 * finds it among the scene's children.
 */
#include "game/scenes/world_scene.h"

#include "engine/ui/raycaster.h"
#include "framework/input/input_manager.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/content/content_database.h"
#include "game/flow/level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/popups/quit_game_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/game_events.h"
#include "game/shop/inventory_system.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/case_number_label.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// A reload's change of scene lasts at least this long, however fast the map loads.
constexpr float RELOAD_MIN_SECONDS = 3;

Ref<meta::MetaGame> MetaGameOf() {
    return Player::Instance()->MetaGame();
}

}  // namespace

COMPONENT(WorldScene);

[[maybe_unused]] const bool WORLD_SCENE_REGISTERED = SceneManager::RegisterScene<WorldScene>("world");

Routine LoadWorldScene(std::optional<WorldSceneData> data, const SceneChangeSettings& settings) {
    if (!data) return SceneManager::LoadScene<WorldScene>({}, settings);
    return SceneManager::LoadScene<WorldScene>(std::move(*data), settings);
}

void WorldScene::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(gameFlowContainer);
    FIELD(inputRaycasters);
    FIELD(elementsToHideDuringIntro);
}

void WorldScene::GameFlowTemplates::Describe(Fields<GameFlowTemplates>& fields) {
    FIELD(sagaFlow);
    FIELD(secretsFlow);
}

void WorldScene::Describe(Fields<WorldScene>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_gameFlowTemplates);
}

Ref<IGameFlow> IGameFlow::Current() {
    if (!WorldScene::sm_instance) return nullptr;
    WorldScene& scene = *WorldScene::sm_instance;
    // Looked up on first use and then kept; inactive objects are searched too. Before
    // InstantiateGameFlow has run there may be nothing to find, so callers that can come early
    // check for null.
    if (!scene.m_gameFlow) scene.m_gameFlow = scene.GetComponentInChildren<IGameFlow>(Inactive::Include);
    return scene.m_gameFlow;
}

CaseNumberLabel::MapStart CaseNumberLabel::MapStartProgress() {
    const Ref<WorldScene> map = SceneManager::IsIn<WorldScene>() ? WorldScene::Instance() : nullptr;
    if (!map) return {};
    return {.chapterProgress = map->SceneStartChapterProgress(),
            .secretReportProgress = map->SceneStartSecretReportProgress()};
}

const WorldSceneData* WorldSceneData::Current() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    // Points at the scene's own data, so it must not be kept beyond the life of the scene.
    return scene ? &scene->SceneData() : nullptr;
}

Vec3 IGameFlow::MapScreenCenter() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // Each link may be missing while the map loads; the result is then the zero vector.
    const Ref<ILocationController> locations = gameFlow ? gameFlow->LocationController() : nullptr;
    const Ref<MapView> map = locations ? locations->Map() : nullptr;
    return map ? map->ScreenCenter() : Vec3();
}

void WorldScene::OnAwake() {
    // Set first, so that whatever runs during the rest of the awakening can already find the map.
    sm_instance = this;
    // Remembered for OnStart, which restarts the session instead of loading the map if a pending
    // player was taken over.
    m_hasLoadedPendingPlayer = Player::Instance()->LoadPendingPlayer();
    SceneView::OnAwake();
    if (const WorldSceneData* data = GetSceneData<WorldSceneData>()) m_data = *data;

    EventManager::Register<KorvelEvents::PopupClosed>(this, &WorldScene::OnPopupClosed);
    EventManager::Register<GameEvents::CheatsPanelClosed>(this, &WorldScene::OnCheatsPanelClosed);
    InputManager::AddBackButtonHandler({this, &WorldScene::OnBackButton});
    EventManager::Register<GameEvents::TemporaryEffectsUpdated>(this, &WorldScene::OnTemporaryEffectsUpdated);
    EventManager::Register<GameEvents::GameStateChanged>(this, &WorldScene::OnGameStateChanged);
    EventManager::Register<GameEvents::ProgressIncreased>(this, &WorldScene::OnProgressIncreased);
    if (const Ref<Texture> background = m_data.cachedLevelBackground) {
        TextureCache::Instance()->Cache(background->Name(), background);
    }
    InvokeRepeatingRealtime(this, {this, &WorldScene::CheckPendingPurchases}, 1, 1);
}

// The map's last word on the back key, where a first run holds back every other way out: over a first level's popup
// that offers no close, or on a map whose top bar waits for a lesson, it asks whether to quit.
bool WorldScene::OnBackButton() {
    if (FTUE::IsBlocking() || PopupHost::IsOpen<QuitGamePopup>()) return false;
    if (const Ref<Popup> top = PopupHost::TopmostPopup()) {
        const Ref<LevelStartPopup> level = top.As<LevelStartPopup>();
        // A popup that says nothing about canClose counts as closable and keeps the key; only a
        // level popup with canClose set to false leads to the question.
        if (!level || level->GetContentValue("canClose", true)) return false;
    } else {
        // With no popup up, a cutscene has the screen, or the top bar answers.
        const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance();
        if (CutsceneHandler::IsBlockingFullScreen() || (bar && bar->IsActiveInHierarchy())) return false;
    }
    PopupHost::Show<QuitGamePopup>();
    return true;
}

void WorldScene::OnStart() {
    // Its meta game is built anew by a new session, before anything of the map can be shown.
    if (m_hasLoadedPendingPlayer) {
        // The change that brought this scene has to end before the restart can begin its own.
        SceneLoaded();
        Player::Instance()->RestartSession(AccountAction::None, true);
        return;
    }
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &WorldScene::DownloadAssets});
}

void WorldScene::OnDestroyed() {
    // On a reload the new map may awaken before the old one is destroyed; the old one must not
    // then clear the new one's pointer.
    if (sm_instance == this) sm_instance = nullptr;
    CancelAutoOpenLevelStart();
    SceneView::OnDestroyed();
}

// Loading

void WorldScene::DownloadAssets() {
    const Ref<meta::MetaGame> metaGame = MetaGameOf();
    const auto failed = [this] { RestartSessionWhileLoading(); };
    switch (metaGame->GameState()) {
        case meta::GameState::Secrets:
            // In the Secrets state there may be no current report, and so no id to download by;
            // the session restarts rather than wait for ever.
            if (const SecretReport* report = metaGame->CurrentSecretReport()) {
                ContentDatabase::DownloadMandatorySecretReportAssets(
                    report->id, {this, &WorldScene::EnsureContentPresent}, {this, failed});
            } else {
                RestartSessionForMissingContent("Secret report could not be made present, restarting session");
            }
            break;
        case meta::GameState::Normal:
            ContentDatabase::DownloadMandatoryChapterAssets(Player::Instance()->CurrentChapterId(),
                                                            {this, &WorldScene::EnsureContentPresent}, {this, failed});
            break;
    }
}

void WorldScene::EnsureContentPresent() {
    const Ref<meta::MetaGame> metaGame = MetaGameOf();
    if (metaGame->GameState() == meta::GameState::Secrets) {
        // Presence is checked by progress, while the download before and the loading after go by
        // id.
        ContentDatabase::EnsureSecretReportExists(metaGame->SecretReportProgress(), {this, &WorldScene::ContentPresent},
                                                  true);
    } else {
        ContentDatabase::EnsureChapterExists(metaGame->ChapterProgress(), {this, &WorldScene::ContentPresent}, true);
    }
}

// A chapter that cannot be made present would leave the loading spinner up for ever: the session starts again instead,
// as it does when the bundles fail to load.
void WorldScene::ContentPresent(bool isPresent) {
    if (!isPresent) return RestartSessionForMissingContent("Chapter could not be made present, restarting session");
    const Ref<meta::MetaGame> metaGame = MetaGameOf();
    if (metaGame->GameState() == meta::GameState::Secrets) {
        // The report is looked up again, since callbacks lie between this and the download and the
        // state may have moved on.
        const SecretReport* report = metaGame->CurrentSecretReport();
        if (!report)
            return RestartSessionForMissingContent("Secret report could not be made present, restarting session");
        ContentDatabase::LoadSecretReportAssets(report->id, {this, &WorldScene::AssetsLoaded});
    } else {
        ContentDatabase::LoadChapterAssets(Player::Instance()->CurrentChapterId(), {this, &WorldScene::AssetsLoaded});
    }
}

void WorldScene::AssetsLoaded(bool isLoaded) {
    if (!isLoaded) return RestartSessionForMissingContent("Chapter assets could not be loaded, restarting session");
    EventManager::Fire<GameEvents::ChapterAssetsLoaded>();
    RunRoutine(this, CoInit());
}

void WorldScene::RestartSessionForMissingContent(const char* what) {
    Log::Error("{}", what);
    RestartSessionWhileLoading();
}

// The change of scene that brought the map waits for it to load; it has to end for the restart's change to begin.
void WorldScene::RestartSessionWhileLoading() {
    SceneLoaded();
    Player::Instance()->RestartSession(AccountAction::None);
}

Steps WorldScene::CoInit() {
    // Comes first because the steps below reach the HUD and the locations through the flow, which
    // does not exist before this.
    InstantiateGameFlow();
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    EventManager::Fire<GameEvents::WorldSceneOnStart>();
    // Runs as a routine of its own, so the entry does not wait for the flush.
    RunRoutine(this, ClientOperationManager::Instance()->CoFlushWhenIdle());

    RestoreLastVisitedLocation();
    TakeLevelRewards();
    gameFlow->HudController()->UpdateHUDButtons();
    const bool isStartOfContent = Player::Instance()->IsStartOfContent();
    if (isStartOfContent) {
        for (const Ref<SceneObject>& element : m_objectLinks.elementsToHideDuringIntro) {
            if (element) element->SetActive(false);
        }
    }
    // The lock is still held when this routine ends: a loaded map does not yet mean that the
    // player may touch it.
    SetInputEnabled(false, ENTRY_FLOW_INPUT_LOCK);

    // With a restart under way the flow is not initialised, but SceneLoaded below still runs, as
    // the restart's change of scene waits for it.
    if (!Player::Instance()->IsRestartingSession()) {
        // Popups opened on the first frames sort themselves first.
        for (int frame = 0; frame < 3; ++frame) co_yield {};
        co_yield Co::Wait(gameFlow->Init(m_data, isStartOfContent));
        const Ref<ILocationController> location = gameFlow->LocationController();
        if (location->ZoomInLocation()) {
            const Ref<IHUDController> hud = gameFlow->HudController();
            // The HUD is both switched off and made transparent, so that it does not show over the
            // coming zoom.
            hud->SetHUDVisible(false);
            hud->SetHUDAlpha(0);
            if (location->CanShowMapTransitions()) {
                location->HideLocationBackground();
                location->Map()->SetZoomedOut(Player::Instance()->Data().localData.lastVisitedLocation);
            }
        }
        EventManager::Fire<GameEvents::WorldSceneLoaded>();
    }
    // Comes last, so the map is not uncovered until the flow is ready and the starting zoom is
    // set.
    SceneLoaded();
}

void WorldScene::InstantiateGameFlow() {
    const Ref<SceneElement> container = m_objectLinks.gameFlowContainer;
    if (container->GetTransform()->ChildCount() > 0) {
        Log::Error("WorldScene already contains a game flow!");
        return;
    }
    // After a level, the state that the level was played in decides, not the present one. A
    // Secrets level thus comes back to the secrets flow even if the meta game has since gone to
    // Normal.
    const meta::GameState state = m_data.levelFlow ? m_data.levelFlow->GameState() : MetaGameOf()->GameState();
    const Ref<SceneObject> flowTemplate =
        state == meta::GameState::Secrets ? m_gameFlowTemplates.secretsFlow : m_gameFlowTemplates.sagaFlow;
    Instantiate(flowTemplate, container);
    // Drops the cached flow, so that the next call of IGameFlow::Current finds the one just made.
    m_gameFlow = nullptr;
}

void WorldScene::RestoreLastVisitedLocation() {
    // A reference into the player's data: the assignment at the end corrects the saved value
    // itself.
    std::string& last = Player::Instance()->Data().localData.lastVisitedLocation;
    if (last.empty()) return;
    if (ContentDatabase::FindLocation(last)) {
        IGameFlow::Current()->LocationController()->FocusLocation(last);
        return;
    }
    const Ref<meta::MetaGame> metaGame = MetaGameOf();
    const auto active = metaGame->FirstActiveQuest();
    const Quest* quest = active ? metaGame->Progression().TryFindQuest(active->id) : nullptr;
    // The saved location is no longer in the content, so the first active quest's takes its place,
    // or an empty name if there is none. Nothing is focused in this case.
    last = quest ? quest->locationId : std::string();
}

void WorldScene::TakeLevelRewards() {
    // Without level results, as when coming from the splash, there is nothing to take or lock.
    if (!m_data.levelResults) return;
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    if (const std::optional<ItemBundle>& rewards = m_data.levelResults->levelRewards) {
        gameFlow->AddPendingReward(*rewards);
        const std::string location = m_data.levelFlow ? m_data.levelFlow->LocationId() : std::string();
        InventorySystem::Instance()->LogGained(rewards->consumables, ConsumableGainType::Free,
                                               CurrencyGainAction::Reward, CurrencyGainSource::Level, location);
    }
    // Comes after the reward is added, so that the lock covers it, and runs even if the level gave
    // none.
    gameFlow->LockPendingRewards();
}

// Input

void WorldScene::SetInputEnabled(bool enabled, const std::string& lockId) {
    // Locks are held by name, so each holder releases its own. With "a" and "b" held, enabling "a"
    // leaves "b" in place; that is why the raycasters and the flow get IsInputEnabled() and not
    // `enabled`.
    if (enabled) {
        m_inputLocks.erase(lockId);
    } else {
        m_inputLocks.insert(lockId);
    }
    for (const Ref<Raycaster>& raycaster : m_objectLinks.inputRaycasters) {
        if (raycaster) raycaster->SetEnabled(IsInputEnabled());
    }
    if (const Ref<IGameFlow> gameFlow = IGameFlow::Current()) gameFlow->SetInputEnabled(IsInputEnabled(), lockId);
}

// Reloading

void WorldScene::ReloadScene() {
    SceneManager::LoadScene<WorldScene>(m_data);
}

void WorldScene::RestartScene(const std::string& locationId) {
    const std::string location =
        locationId.empty() ? Player::Instance()->Data().localData.lastVisitedLocation : locationId;
    RunRoutine(this, CoReloadScene(location, std::nullopt));
}

// The arguments are taken by value because the routine outlives the call that starts it; a
// reference to the caller's string could dangle after the first yield.
Steps WorldScene::CoReloadScene(std::string locationId, std::optional<ChapterTransitionSettings> settings) {
    m_isReloadingScene = true;
    // No settings at all means zooming out; only settings that turn it off skip this part.
    if (!settings || settings->doMapZoomOut) {
        const Ref<ILocationController> location = IGameFlow::Current()->LocationController();
        const Ref<MapView> map = location->Map();
        map->SetZoomedIn(locationId);
        const std::string current = location->LocationId();
        const quillby::Location* shown = current.empty() ? nullptr : MetaGameOf()->Progression().FindLocation(current);
        // A location hidden from the map has no place to pan from, so just its background fades
        // and nothing is waited for.
        const bool isHidden = shown && shown->hideFromMap;
        TweenHandle pan;
        if (!isHidden) pan = map->PanUp(location->ZoomInDuration(), current);
        location->FadeLocationBackgroundToMap();
        if (!isHidden) {
            // The pan was started before the fade, so both run together; half a second more passes
            // once the pan is done.
            co_yield Co::Wait(pan);
            co_yield Co::Wait(0.5f);
        }
    }
    // Written before the load because the new scene's RestoreLastVisitedLocation reads it to
    // choose which location to focus.
    Player::Instance()->Data().localData.lastVisitedLocation = locationId;
    SceneChangeSettings change;
    change.minDuration = RELOAD_MIN_SECONDS;
    if (settings) change.backgroundTemplate = settings->loadingScreen;
    // No level data goes along, so the new map finds no level results to take.
    SceneManager::LoadScene<WorldScene>({}, std::move(change));
}

}  // namespace quillby::game
