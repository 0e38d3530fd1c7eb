#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/common/level_end_reason.h"
#include "game/level/level_entry_data.h"
#include "game/prelude.h"
#include "game/scene_manager/scene_view.h"

namespace quillby::game {

class EventLevelEndBanner;
class EventObjectivesBanner;
class GameActionHandler;
class GameStateManager;
class GridInput;
class GridView;
class IngameUIManager;
class LevelObjectivesBanner;
class LevelStateManager;
class OutOfMovesBanner;
class PlaneVisualsController;
class PowerUpButtonView;
class PowerUpData;
class PowerUpInfoTooltip;
class SuggestionHighlight;

// The root of the level scene, and the way to everything in it. It builds the background, the interface, the board
// and the session, holds the locks on the player's input, and runs the level's banners and transitions.
class GameScene : public SceneView {
public:
    using Data = GameSceneData;
    using LevelType = game::LevelType;
    using LevelEndReason = game::LevelEndReason;

    // One template for each look of a level. Where one is missing, the normal one stands in.
    struct Variants {
        static void Describe(Fields<Variants>& fields);

        Ref<SceneObject> normal;
        Ref<SceneObject> hard;
        Ref<SceneObject> extreme;
        Ref<SceneObject> secrets;
    };

    struct Templates {
        static void Describe(Fields<Templates>& fields);

        Ref<game::GridView> gridView;
        Variants levelObjectives;
        Variants powerUpButton;
        Ref<EventObjectivesBanner> zudezIzadObjectiveTemplate;
        Ref<EventLevelEndBanner> zudezIzadLevelEndTemplate;
        Ref<OutOfMovesBanner> outOfMovesTemplate;
        Ref<SuggestionHighlight> suggestionHighlight;
        Ref<PlaneVisualsController> planeVisuals;
    };

    static void Describe(Fields<GameScene>& fields);

    // Null outside a level.
    static Ref<GameScene> Instance() { return sm_instance; }

    Ref<game::GameStateManager> GameStateManager() const;
    Ref<game::LevelStateManager> LevelStateManager() const { return m_gameStateManager; }
    Ref<game::GameActionHandler> GameActionHandler() const { return m_gameActionHandler; }
    Ref<game::GridView> GridView() const { return m_gridView; }
    // What the effects that stand on the board hang from, so that the level's bars reach the board without its views.
    Ref<Transform> BoardParent() const;
    // Flies an object of the interface to a target, as the board's pieces fly to their counters, and makes the
    // playback wait for it.
    Steps CoFlyToUI(Ref<SceneElement> object, Ref<SceneElement> target, float scale) const;
    Ref<game::GridInput> GridInput() const { return m_gridInput; }
    Ref<game::SuggestionHighlight> SuggestionHighlight();
    Ref<PlaneVisualsController> PlaneVisuals() const { return m_planeVisuals; }
    Ref<IngameUIManager> UIManager() const { return m_uiManager; }
    Ref<UIView> LevelBackgroundView() const { return m_levelBackgroundView; }
    Ref<RectTransform> PreGameBoosterActivationRoot() const { return m_preGameBoosterActivationRoot; }
    const std::vector<Ref<CanvasGroup>>& HUDCanvasGroups() const { return m_hudCanvasGroups; }
    Ref<Texture> GeneratedBackgroundTexture() const { return m_generatedBackgroundTexture; }

    const Data& SceneData() const { return m_data; }
    // May be null.
    const std::shared_ptr<ILevelFlow>& LevelFlow() const { return m_data.levelData.levelFlow; }
    const std::optional<quillby::Location>& Location() const { return m_data.location; }
    LevelType CurrentLevelType() const { return m_data.levelType; }
    LevelDifficultyLabel CurrentLevelDifficulty() const;

    // The board and the buttons work only while nobody holds a lock. Each holder has a tag of its own.
    void SetInputLock(std::string_view lockerTag);
    void RemoveInputLock(std::string_view lockerTag);
    bool IsInputLocked() const { return !m_inputLocks.empty(); }
    const std::set<std::string, std::less<>>& InputLocks() const { return m_inputLocks; }

    // Transitions and banners
    Routine TransitionIn();
    // Only the first call does anything.
    Routine TransitionOut();
    Routine PostTransitionOut();
    Routine ShowLevelCompletedBanner();
    Routine ShowOutOfMoves();
    bool IsObjectivesBannerVisible() const { return static_cast<bool>(m_objectivesBanner); }
    void SkipLevelCompletion();
    // The goal panel's counter shows the coins that the level's result gave.
    void SettleRewardCoins();
    bool HasSkippedLevelComplete() const { return m_hasSkippedLevelComplete; }

    // A power-up's button calls it when it is picked up or put away. The data may be null.
    void SetPowerUpHighlightDimmingVisible(bool visible, Ref<PowerUpData> data);

    // For developers
    void ReloadScene(Ref<Texture> background = nullptr, Ref<Material> backgroundMaterial = nullptr);
    void CheatWin();
    void PrintRuntimeAnalysisLog(const std::string& log);

    void SceneStart() override;
    void OnLateUpdate() override { FitBackground(); }

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void CreateBackground();
    static Ref<Texture> BlurredBackground(Ref<Sprite> picture);
    void FitBackground();
    void CreateGridView();
    void CreateGameStateManager();
    void CreatePowerUps();
    void InitLevelNumberBadge();
    void StartSession();
    void LevelLoaded();
    void SetHudActive(bool active);
    void SetButtonsInteractable(bool value);
    void UnselectPowerUp();
    Ref<SceneObject> ChooseVariant(const Variants& variants) const;

    Steps CoTransitionIn();
    void TryShowEventsBanner();
    void HideEventsBanner();
    Routine TryShowObjectivesBanner();
    void CreateObjectivesBanner();
    Steps CoHideObjectivesBanner();
    Steps CoTransitionInGame();
    Steps CoShowLevelCompletedBanner();
    Steps CoGiveLevelCompleteRewardCoins();
    Steps CoShowOutOfMoves();
    Steps CoTransitionOut();
    Steps CoShowEventLevelEndBanner();

    static constexpr std::string_view GAME_START_INPUT_LOCK = "GameView_GameStart";

    static inline Ref<GameScene> sm_instance;

    Templates m_templates;
    std::vector<Ref<CanvasGroup>> m_inputLockGroups;
    Ref<Canvas> m_hudCanvas;
    std::vector<Ref<CanvasGroup>> m_hudCanvasGroups;
    Ref<RectTransform> m_bannerRoot;
    Ref<IngameUIManager> m_uiManager;
    Ref<RectTransform> m_levelBackgroundRoot;
    Ref<UIView> m_levelBackgroundTemplate;
    Ref<Sprite> m_defaultBackground;  // for a level without a location
    Ref<RectTransform> m_preGameBoosterActivationRoot;
    Ref<Animation> m_animator;  // with the clips "levelStart" and "levelEnd"
    Ref<RectTransform> m_powerUpButtonRoot;
    Ref<SceneObject> m_powerUpHighlightDimming;
    Ref<PowerUpInfoTooltip> m_powerUpInfoTooltip;
    float m_levelCoinRewardScale = 1.25f;
    Ref<Text> m_runtimeAnalyzerDebugText;

    Data m_data;
    Ref<game::LevelStateManager> m_gameStateManager;
    Ref<game::GameActionHandler> m_gameActionHandler;
    Ref<game::GridView> m_gridView;
    Ref<game::GridInput> m_gridInput;
    Ref<PlaneVisualsController> m_planeVisuals;
    Ref<game::SuggestionHighlight> m_suggestionHighlight;
    Ref<UIView> m_levelBackgroundView;
    Ref<Texture> m_generatedBackgroundTexture;
    Ref<LevelObjectivesBanner> m_objectivesBanner;
    Ref<EventObjectivesBanner> m_eventObjectivesBanner;
    Routine m_rewardCoins;
    std::set<std::string, std::less<>> m_inputLocks;
    float m_fittedAspect = 0;
    bool m_isSceneStarted = false;
    bool m_hasTransitionedOut = false;
    bool m_hasSkippedLevelComplete = false;
};

}  // namespace quillby::game
