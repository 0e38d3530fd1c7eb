#pragma once

#include <any>
#include <deque>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class SceneView;

struct SceneChangeSettings {
    // The loading screen also checks that the scene's bundles are present.
    bool showSpinner = true;
    bool showBackground = true;
    Ref<Texture> background;
    Ref<Material> backgroundMaterial;
    Ref<SceneObject> backgroundTemplate;  // In place of the picture.
    float minDuration = 0;                // Seconds from when the loading screen has appeared.
    bool unloadUnusedAssets = true;       // Passes through the empty scene.
    Callback<> onCompleteAction;          // After the loading screen has gone, before the scene starts.
};

// Changes between the splash, world and level scenes behind the loading screen, one change at a time.
//
//     SceneManager::LoadScene<WorldScene>(WorldSceneData{.levelEndReason = LevelEndReason::Exited});
class SceneManager : public SingletonBehaviour<SceneManager> {
public:
    using SceneChangeSettings = game::SceneChangeSettings;

    static constexpr float EXPECTED_MAX_SCENE_LOAD_TIME = 5;

    // Each scene view names its scene file once, beside its class, so that it can be loaded:
    //     [[maybe_unused]] const bool WORLD_SCENE_REGISTERED = SceneManager::RegisterScene<WorldScene>("world");
    template <class T>
    static bool RegisterScene(std::string sceneName) {
        RegisterScene(typeid(T), std::move(sceneName));
        return true;
    }
    // T is a registered scene view, and `data` a copy of what it takes or nothing.
    template <class T>
    static Routine LoadScene(std::any data = {}, SceneChangeSettings settings = {}) {
        return LoadScene(typeid(T), std::move(data), std::move(settings));
    }
    template <class T>
    static bool IsIn() {
        return CurrentSceneType() == typeid(T);
    }
    template <class T>
    static bool CameFrom() {
        return PreviousSceneType() == typeid(T);
    }
    static bool IsFirstScene() { return !PreviousSceneType(); }

    Ref<SceneView> CurrentSceneView() const { return m_currentSceneView; }
    // Held only until the new scene's view has woken.
    const std::any& SceneData() const { return m_sceneData; }
    bool IsChangingScene() const { return m_isChangingScene; }
    // The real time from which the end of each change is logged; 0 for no such log.
    void SetStartupTime(double seconds) { m_startupTime = seconds; }

    // For `SceneView` to call.
    void SceneLoaded() { m_isSceneLoaded = true; }

protected:
    void OnAwake() override;

private:
    using SceneType = std::optional<std::type_index>;

    static void RegisterScene(const std::type_info& type, std::string sceneName);
    static Routine LoadScene(const std::type_info& type, std::any data, SceneChangeSettings settings);
    static SceneType CurrentSceneType();
    static SceneType PreviousSceneType();

    void FindSceneView();
    void StartScene();
    Steps CoFirstSceneStart();
    Steps CoChangeScene(std::type_index type, std::string sceneName, std::any data, SceneChangeSettings settings);
    void RememberPicturesShown(std::type_index type);
    Steps CoLeaveScene(std::type_index nextType);
    Steps CoEnterScene(std::type_index type, std::string sceneName, std::any data, double startTime);

    Routine m_lastChange;
    bool m_isChangingScene = false;
    bool m_isSceneLoaded = false;
    SceneType m_currentSceneType;
    SceneType m_previousSceneType;
    std::any m_sceneData;
    Ref<SceneView> m_currentSceneView;
    double m_startupTime = 0;
    // What each scene drew in each of its last few visits, from the frame that began loading it.
    std::unordered_map<std::type_index, std::deque<std::vector<Ref<Texture>>>> m_picturesShown;
    int m_sceneFirstFrame = 0;
};

}  // namespace quillby::game
