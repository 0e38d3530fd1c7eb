#pragma once

#include <memory>
#include <optional>

#include "game/level/level_end_reason.h"
#include "game/level/level_type.h"
#include "game/scenes/scene_view.h"
#include "shared/meta/managers/level_manager.h"

namespace quillby::engine {
class Texture;
}

namespace quillby::game {

class CaseBoard;
class ILevelFlow;

// Where the player is between levels.
//
// TODO: The map, the story and the main HUD are missing. Until they come, a case board lists the levels.
class WorldScene : public SceneView {
public:
    // What a level leaves behind.
    struct Data {
        std::shared_ptr<ILevelFlow> levelFlow;
        LevelType levelType = LevelType::None;
        LevelEndReason levelEndReason = LevelEndReason::None;
        bool lostLife = false;
        std::optional<meta::MetaGameLevelManager::Results> levelResults;
        Ref<Texture> cachedLevelBackground;
    };

    static void Describe(Fields<WorldScene>& fields);
    // Null in any other scene.
    static Ref<WorldScene> Instance() { return sm_instance; }

    LevelEndReason LevelResult() const { return m_data.levelEndReason; }
    bool LostLife() const { return m_data.lostLife; }

    void SceneStart() override;
    // Counted from 1. A level that the player has not reached stays shut.
    void PlayLevel(int levelNumber);
    // As PlayLevel, and also a level that the player has not reached, for the developer build. False while the
    // board cannot be left, as during a popup or a change of scene.
    bool OpenLevel(int levelNumber);
    void PlayNextLevel();
    void BackToSplash();

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void Initialize();
    Steps CoEntryFlow();
    void FollowProgress();
    void ShowProgress();
    std::string RemarkKey() const;
    bool CanLeave() const;

    static inline Ref<WorldScene> sm_instance;

    Ref<UIView> m_hud;
    Ref<CaseBoard> m_board;
    Data m_data;
};

}  // namespace quillby::game
