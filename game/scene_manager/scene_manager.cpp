/*
 * Moves the game from one scene to another as a chain of coroutines, and starts the first scene by
 * a path of its own. LoadScene looks up the registered name and runs CoChangeScene, which raises
 * the loading screen, passes through the empty scene in CoLeaveScene, loads the target in
 * CoEnterScene and starts it once the screen has gone. SceneView takes part by calling
 * SceneLoaded, which both paths wait for before StartScene runs.
 */
#include "game/scene_manager/scene_manager.h"

#include <unordered_map>

#include "engine/platform/device.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "framework/data/build_info.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/scene_manager/scene_view.h"
#include "game/services/game_events.h"
#include "game/services/os_manager.h"
#include "game/widgets/scene_load_spinner_popup.h"

namespace quillby::game {
namespace {

// Scenes register from initialisers in other source files, whose order against this one is not
// fixed. A static inside a function is built on first use, so the map exists whenever they run.
std::unordered_map<std::type_index, std::string>& SceneNames() {
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}

std::optional<std::string> SceneNameOf(const std::type_info& type) {
    const auto found = SceneNames().find(type);
    if (found == SceneNames().end()) return std::nullopt;
    return found->second;
}

Ref<SceneLoadSpinnerPopup> ShowLoadingScreen(const SceneChangeSettings& settings, std::optional<std::type_index> from,
                                             std::type_index to) {
    const auto spinner = PopupHost::Instantiate<SceneLoadSpinnerPopup>("Loading scene...");
    spinner->ShowHint(from, to);
    // The loading screen has to outlive the scene it was opened over, as the empty scene and the
    // new one load beneath it.
    KeepAcrossScenes(spinner);
    spinner->SetBackgroundVisible(settings.showBackground);
    if (settings.backgroundTemplate) {
        spinner->SetBackground(settings.backgroundTemplate);
    } else {
        spinner->SetBackground(settings.background, settings.backgroundMaterial);
    }
    return spinner;
}

void LogMemoryUsageForDevelopers() {
    if (const BuildInfo* build = BuildInfo::Get(); build && build->cheats) OSManager::LogMemoryUsage();
}

}  // namespace

COMPONENT(SceneManager);

void SceneManager::OnAwake() {
    FindSceneView();
    // With no scene view there is nothing to start, so both events go out at once, without waiting
    // for the login system.
    if (!m_currentSceneView) {
        EventManager::Fire<GameEvents::SceneChanged>();
        EventManager::Fire<GameEvents::SceneStarted>();
        return;
    }
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(
        {this, [this] { RunRoutine(this, CoFirstSceneStart()); }});
}

void SceneManager::FindSceneView() {
    m_currentSceneView = FindObjectOfType<SceneView>();
    // typeid of the object gives its own class, such as WorldScene, and not SceneView; IsIn
    // compares against that class.
    if (const SceneView* view = m_currentSceneView.Get()) m_currentSceneType = typeid(*view);
}

SceneManager::SceneType SceneManager::CurrentSceneType() {
    const Ref<SceneManager> manager = Instance();
    if (!manager) return std::nullopt;
    if (!manager->m_currentSceneType) manager->FindSceneView();
    return manager->m_currentSceneType;
}

SceneManager::SceneType SceneManager::PreviousSceneType() {
    const Ref<SceneManager> manager = ExistingInstance();
    return manager ? manager->m_previousSceneType : std::nullopt;
}

Steps SceneManager::CoFirstSceneStart() {
    EventManager::Fire<GameEvents::SceneChanged>();
    co_yield Co::WaitUntil([this] { return m_isSceneLoaded; });
    // A scene that has replaced the first by now is started by its own change.
    if (IsFirstScene()) StartScene();
}

void SceneManager::StartScene() {
    if (m_currentSceneView) m_currentSceneView->SceneStart();
    EventManager::Fire<GameEvents::SceneStarted>();
}

void SceneManager::RegisterScene(const std::type_info& type, std::string sceneName) {
    SceneNames()[type] = std::move(sceneName);
}

Routine SceneManager::LoadScene(const std::type_info& type, std::any data, SceneChangeSettings settings) {
    const std::optional<std::string> name = SceneNameOf(type);
    if (!name) {
        Log::Error("Scene name missing: {}", ClassNameOf(type));
        return {};
    }
    Log::Info("Scene load triggered: {}", *name);
    const Ref<SceneManager> manager = Instance();
    manager->m_lastChange = RunRoutine(manager, manager->CoChangeScene(type, *name, std::move(data), settings));
    return manager->m_lastChange;
}

Steps SceneManager::CoChangeScene(std::type_index type, std::string sceneName, std::any data,
                                  SceneChangeSettings settings) {
    // Requests line up: a second one waits for the first, and a third for the second, which is the
    // last change by then.
    if (m_lastChange.IsRunning()) co_yield Co::Wait(m_lastChange);
    m_isChangingScene = true;
    Log::Info("Changing scene to: {}", sceneName);
    // Noted before this change's loading screen draws anything, so that its pictures are not
    // counted as the old scene's.
    if (m_currentSceneType) RememberPicturesShown(*m_currentSceneType);

    Ref<SceneLoadSpinnerPopup> spinner;
    if (settings.showSpinner) {
        spinner = ShowLoadingScreen(settings, m_currentSceneType, type);
        co_yield Co::WaitUntil([&] { return !spinner->IsAppearing(); });
    }
    const double startTime = FrameTime::Realtime();
    if (settings.unloadUnusedAssets) co_yield CoLeaveScene(type);

    if (spinner) {
        Log::Info("Waiting for scene assets...");
        co_yield Co::WaitUntil([&] { return !spinner->WaitingForAssets(); });
        Log::Info("Scene assetbundles loaded.");
        // When the bundles have not been downloaded the change is given up: the session restarts,
        // the target scene is not loaded, and neither `onCompleteAction` nor StartScene runs.
        if (!spinner->WasAssetsDownloaded()) {
            m_isChangingScene = false;
            Player::Instance()->RestartSession();
            spinner->Close();
            co_return;
        }
    }

    co_yield CoEnterScene(type, sceneName, std::move(data), startTime);
    // The time counts from when the loading screen had appeared. With a `minDuration` of 2, work
    // that took 1.5 seconds is followed by a wait of 0.5, and work that took 3 by none.
    const auto secondsLeft = static_cast<float>(startTime + settings.minDuration - FrameTime::Realtime());
    if (secondsLeft > 0) co_yield Co::Wait(secondsLeft);

    EventManager::Fire<GameEvents::PreSceneChangeFadeIn>();
    if (spinner) {
        spinner->Close();
        co_yield Co::Wait(spinner);
    }

    LogMemoryUsageForDevelopers();
    // Cleared before the callback and StartScene, so both find IsChangingScene() false.
    m_isChangingScene = false;
    settings.onCompleteAction();
    Log::Info("Scene starting");
    StartScene();
    if (m_startupTime != 0) Log::Info("Game started in {} seconds", FrameTime::Realtime() - m_startupTime);
}

// What a visit draws depends on the popups that it showed, so a few visits are remembered: a picture that one of them
// drew is likely to be drawn again.
void SceneManager::RememberPicturesShown(std::type_index type) {
    constexpr std::size_t VISITS_REMEMBERED = 3;
    std::deque<std::vector<Ref<Texture>>>& visits = m_picturesShown[type];
    visits.push_back(Graphics::PicturesDrawnSince(m_sceneFirstFrame));
    if (visits.size() > VISITS_REMEMBERED) visits.pop_front();
}

Steps SceneManager::CoLeaveScene(std::type_index nextType) {
    Log::Info("Loading empty scene");
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync("empty");
    // Lowered before the next scene loads, so that CoEnterScene waits for the new view's
    // SceneLoaded and does not pass on the old one's.
    m_isSceneLoaded = false;
    Tween::CancelAll();
    EventManager::Fire<GameEvents::SceneWillChange>(nextType);
    co_yield Co::Wait(load);

    // What the old scene owned is freed at the end of this frame.
    Log::Info("Releasing memory");
    co_yield {};

    // Once the loading screen has been drawn on its own, the pictures that only the old scene drew go as well, but for
    // those that the next one drew in its last visits: they stay, or are read again from the pictures' cache now,
    // under the loading screen, rather than in the new scene's frames. A scene shown for the first time may draw any.
    // Without a window nothing was sent, and the change takes no frame more.
    const auto shown = m_picturesShown.find(nextType);
    if (Graphics::DrawnFrame() && shown != m_picturesShown.end()) {
        // When a scene changes to itself, the visit that has just ended is already among those
        // gathered here.
        std::vector<Ref<Texture>> kept;
        for (const std::vector<Ref<Texture>>& visit : shown->second)
            kept.insert(kept.end(), visit.begin(), visit.end());
        const int emptyFrame = FrameTime::FrameCount();
        // If this frame is 120 and the last one drawn is 118, the wait lasts until 120 has been
        // drawn. Should there be no drawn frame to report, value_or gives 120 and ends it.
        co_yield Co::WaitUntil([&] { return Graphics::DrawnFrame().value_or(emptyFrame) >= emptyFrame; });
        Graphics::ReleaseUndrawn(kept);
        Device::ReleaseFreedMemory();
        for (const Ref<Texture>& picture : kept) Graphics::Upload(picture);
    }
    m_sceneFirstFrame = FrameTime::FrameCount() + 1;
    LogMemoryUsageForDevelopers();
}

Steps SceneManager::CoEnterScene(std::type_index type, std::string sceneName, std::any data, double startTime) {
    Log::Info("Loading actual scene");
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(sceneName);
    // Setting the previous type makes IsFirstScene() false, so a CoFirstSceneStart that is still
    // waiting leaves the start to this change. The data is in place before the first wait, for the
    // new view to read as it wakes.
    m_previousSceneType = std::exchange(m_currentSceneType, type);
    m_sceneData = std::move(data);

    Log::Info("Waiting for scene to load");
    // The limit counts from `startTime`, so it includes leaving the old scene and waiting for
    // assets. Passing it only logs a warning; the load is then waited for without a limit.
    const auto isSlow = [&] { return FrameTime::Realtime() - startTime > EXPECTED_MAX_SCENE_LOAD_TIME; };
    co_yield Co::WaitUntil([&] { return load->IsDone() || isSlow(); });
    if (isSlow()) {
        Log::Warning("Scene load has taken over {} seconds", EXPECTED_MAX_SCENE_LOAD_TIME);
        co_yield Co::Wait(load);
    }

    FindSceneView();
    m_sceneData.reset();
    co_yield {};

    PopupHost::Instance()->ResetCamera();
    AudioWrapper::Instance()->RefreshAudioListener();
    EventManager::Fire<GameEvents::SceneChanged>();
    Log::Info("Waiting for scene loaded notification");
    co_yield Co::WaitUntil([this] { return m_isSceneLoaded; });
}

}  // namespace quillby::game
