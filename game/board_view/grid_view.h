#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "game/board_view/views/cell_view_looks.h"
#include "shared/config/board/level_configuration.h"
#include "shared/rules/forward.h"

namespace quillby::game {

class BoosterBlockerView;
class BoosterView;
class CellView;
class ConveyorView;
class ElementView;
class ExpansionAreaView;
class GameStateManager;
class GridObjectView;
class GridTemplateMapping;
class HudObjectiveItem;
class HudObjectiveList;
class LayerView;
class LightningBoosterView;
struct LightningHit;
class MovesBar;
class PlaneVisualsController;
class PreGameBoosterActivation;
class PreGameBoosterData;
class ScoreLabel;
class TileView;
class TutorialFinger;

// The board as the player sees it. It gives every object of the rules a pooled view, keeps those findable by id and by
// cell, places the board on the screen, and plays the effects that concern more than one element. The rules never see
// it: the playback of their events calls it. The bodies are in grid_view/.
class GridView : public Behaviour {
public:
    static constexpr int LAYER_INDEX_SORTING_OFFSET = 10;
    static constexpr float BASE_BOOSTER_STEP_DURATION = 0.046f;
    static constexpr float BASE_Z = 0;
    static constexpr float CELL_Z = 5;
    static constexpr float CONVEYOR_Z = 20;
    static constexpr float SLIDE_DURATION = 1;

    template <class T>
    using Filter = std::function<bool(const T&)>;

    // How pieces wobble when they are pushed.
    struct SpringConfig {
        static void Describe(Fields<SpringConfig>& fields);

        float constant = 0;
        float damping = 0;
        float maxScaleDistance = 1;
        float maxScale = 1;
        float oppositeScaleFactor = 0;
        float maxForce = 0;
        float cascadeStopImpulse = 0;
    };

    struct ConveyorViewGroup {
        int id = 0;
        std::vector<Ref<ConveyorView>> views;
        Ref<ElementView> input;
        Ref<ElementView> output;
    };

    // Whether one of several effects that start together may show. Asking settles all that have been requested.
    class IEffectPermission {
    public:
        virtual ~IEffectPermission() = default;
        virtual bool IsAllowed() = 0;
    };

    static void Describe(Fields<GridView>& fields);

    GridView();
    ~GridView() override;

    Signal<int> OnTileLocked;
    Signal<int64_t> OnScoreShown;
    Signal<Ref<TileView>> OnTileViewCreated;
    Signal<Ref<LayerView>> OnLayerViewCreated;
    // A tile's or layer's view that has its settings but has not yet set itself up from them.
    Signal<Ref<GridObjectView>> OnGridObjectViewMade;
    // With the old cell and the new one. A view that arrives has no old cell, and one that is removed no new one.
    Signal<Ref<ElementView>, std::optional<Point>, std::optional<Point>> OnElementViewMoved;

    // The level

    void GamelogicInitialized(Ref<GameStateManager> gameStateManager);
    // What the board needs to know before it can make views. Both are copied.
    // The level is the rules' own, which never changes while it is played.
    void SetLevel(std::shared_ptr<const LevelConfiguration> level, const StaticConfiguration& rules);
    // An empty level until one is set.
    const LevelConfiguration& LevelConfig() const;
    // Null for a type that the rules do not define.
    const TileObjectConfig* GetConfig(TileType type) const;
    const LayerObjectConfig* GetConfig(LayerType type) const;
    bool UseScoreObjectives() const { return m_useScoreObjectives; }
    Ref<GameStateManager> Session() const { return m_gameStateManager; }
    // Whether the rules play a level on the board. The two below are only asked while they do.
    bool RulesPlaying() const;
    // The settings that the rules play the level with, which may not be the configured ones.
    const CoreConfiguration& PlayedCoreConfiguration() const;
    // Whether the rules play the level as the first version of the game did.
    bool PlaysLegacyRules() const;

    // The parent of every view; the board's own transform until another is set.
    Ref<Transform> GridParent() const { return m_gridParent ? m_gridParent : GetTransform(); }
    void SetGridParent(Ref<Transform> parent) { m_gridParent = parent; }
    const SpringConfig& Springs() const { return m_springConfig; }
    float BoosterStepDuration() const { return m_boosterStepDuration; }
    Ref<HudObjectiveList> HudObjectiveList() const;
    Ref<MovesBar> MovesBar();
    Ref<ScoreLabel> ScoreLabel();
    Ref<PlaneVisualsController> PlaneVisuals() const;

    // Making and removing views

    Ref<CellView> CreateCellView(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                                 bool isUnderExpansionArea);
    void DestroyCellView(Point position);
    Ref<TileView> CreateTileView(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                                 Point position, int hitPoints, int objectiveValue, int childObjectiveValue,
                                 bool isBoosterBlocker, bool addToGrid);
    Ref<LayerView> CreateLayerView(int id, LayerType type, LayerType objectiveAlias, Point position, int hitPoints,
                                   int objectiveValue, int indexInCell, bool addToGrid);
    void DestroyGridObjectView(int id);
    // The same for a view on or off the board; harmless for one that has gone already.
    void DestroyView(Ref<GridObjectView> view);
    // Areas are told apart by their cells, so a copy stands for the original.
    void CreateExpansionAreaView(const ExpansionArea& expansionArea);
    void DestroyExpansionAreaView(const ExpansionArea& expansionArea);
    // Replaces the belts that there are.
    void CreateConveyorBelts(std::span<const ConveyorBelt> belts);
    void CreateMetaCollectible(int id, const std::string& type, int64_t amount);
    void DestroyMetaCollectible(int id, const std::string& type);
    // Removes everything; `ClearGrid` leaves the tiles and layers.
    void Clear();
    void ClearGrid();

    // Finding views

    template <class T = GridObjectView>
    Ref<T> GetGridObjectView(int id) const {
        const Ref<GridObjectView>* view = FindValue(m_gridObjects, id);
        return view ? view->As<T>() : nullptr;
    }
    // The first on the cell, in the order they got there.
    template <class T>
    Ref<T> GetGridObjectView(int x, int y, const Filter<T>& filter = {}) const {
        for (const Ref<ElementView>& element : ElementsAt({x, y})) {
            if (const Ref<T> view = element.As<T>(); view && (!filter || filter(*view))) return view;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> GetGridObjectView(Point cell, const Filter<T>& filter = {}) const {
        return GetGridObjectView<T>(cell.x, cell.y, filter);
    }
    template <class T>
    std::vector<Ref<T>> GetGridObjectViews(int x, int y, const Filter<T>& filter = {}) const {
        std::vector<Ref<T>> found;
        for (const Ref<ElementView>& element : ElementsAt({x, y})) {
            if (const Ref<T> view = element.As<T>(); view && (!filter || filter(*view))) found.push_back(view);
        }
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetGridObjectViews(Point cell, const Filter<T>& filter = {}) const {
        return GetGridObjectViews<T>(cell.x, cell.y, filter);
    }
    // In order of id.
    template <class T = GridObjectView>
    std::vector<Ref<T>> GetGridObjectViews() const {
        std::vector<Ref<T>> found;
        for (const auto& [id, object] : m_gridObjects) {
            if (const Ref<T> view = object.template As<T>()) found.push_back(view);
        }
        return found;
    }
    bool GridObjectExists(int id) const { return m_gridObjects.contains(id); }
    Ref<CellView> GetCellView(Point position) const;
    Ref<CellView> GetCellView(int x, int y) const { return GetCellView({x, y}); }
    // Empty where there is no such area.
    std::vector<Ref<ExpansionAreaView>> GetExpansionAreaViews(const ExpansionArea& expansionArea) const;
    std::vector<Ref<ExpansionAreaView>> GetExpansionAreaViews(int x, int y) const;
    // A wall belongs to the cell to its right, or above it.
    Ref<LayerView> GetWallBetween(Point first, Point second) const;
    const std::vector<ConveyorViewGroup>& ConveyorBelts() const { return m_conveyors; }
    const std::vector<Ref<BoosterBlockerView>>& BoosterBlockerViews() const { return m_boosterBlockerViews; }
    // For `ElementView::SetPosition`.
    void ElementMoved(Ref<ElementView> view, std::optional<Point> oldPosition, std::optional<Point> newPosition);

    // Locks and cells

    // A locked tile takes no input until the playback has come to rest.
    void LockTile(int id);
    std::set<int>& LockedTiles() { return m_lockedTiles; }
    void RegisterElevationTween(int id) { m_elevationTweens.insert(id); }
    void UnRegisterElevationTween(int id) { m_elevationTweens.erase(id); }
    bool ElevationTweensRunning() const { return !m_elevationTweens.empty(); }
    void SetCellSelected(int x, int y, bool selected, CellViewLooks::SelectionSprite spriteType,
                         Ref<Material> material = nullptr);
    void SetFrameState(CellViewLooks::FrameState state);
    // An open side has no frame.
    void CreateGridFrame(bool openTop, bool openBottom);

    // Geometry

    static constexpr int GetSortingOrder(int x, int y) { return 10 * x - 200 * y + 1600; }
    static constexpr int GetSortingOrder(Point cell) { return GetSortingOrder(cell.x, cell.y); }
    static int GetSortingOrder(Ref<GridObjectView> view);
    // Added to an order, it makes upper rows draw over lower ones.
    static constexpr int GetInvertSortingOrderOffset(int y) { return 201 * y - 804; }
    static void UpdateSortingOrder(Ref<GridObjectView> view);

    Vec3 PointToPosition(int x, int y) const { return Vec3(x, y) * m_cellSize; }
    Vec3 PointToPosition(Point point) const { return PointToPosition(point.x, point.y); }
    Vec3 PointToWorldPosition(Point point) const { return GetTransform()->TransformPoint(PointToPosition(point)); }
    // -1 to the left of, to the right of and below the board.
    int PointToCellIndex(int x, int y) const { return x >= 0 && y >= 0 && x < m_gridWidth ? x + y * m_gridWidth : -1; }
    int PointToCellIndex(Point point) const { return PointToCellIndex(point.x, point.y); }
    Point CellIndexToPoint(int index) const { return {index % m_gridWidth, index / m_gridWidth}; }

    // Centres the board on its parent. `height` is that of the window of a sliding board.
    void Resize(int width, int height, bool isSliding, float overrideAspectRatio = -1);
    float CellSize() const { return m_cellSize; }
    int GridWidth() const { return m_gridWidth; }
    int GridHeight() const { return m_gridHeight; }
    float GridScale() const { return m_gridScale; }
    float GridSlideSpeed() const { return m_gridSlideSpeed; }
    // These two are local to the board; the bounds are in the world.
    Vec3 Center() const { return m_centerPosition; }
    Vec3 VisibleCenter() const;
    Rect GridBounds() const { return m_gridBounds; }
    bool IsOffScreen(int x, int y) const;
    bool IsOffScreen(Point position) const { return IsOffScreen(position.x, position.y); }
    // Moves the window down the board by that many rows.
    Steps CoSlide(int amount);
    TweenHandle SlideIn(bool reverse);
    TweenHandle SlideOut(bool reverse);

    // Effects

    Steps CoShowScore(Vec2 position, int64_t score, float durationMultiplier = 1);
    // The playback waits for whatever is flying to the HUD. An `ObjectiveFlight` makes these two calls safely.
    void StartObjectiveTween(Ref<SceneElement> flying);
    void EndObjectiveTween(Ref<SceneElement> flying);
    bool IsTweeningObjectives() const;
    // The HUD's counter for the objective, or else that of a hidden area; null when nothing counts it.
    Ref<HudObjectiveItem> GetObjectiveItem(ObjectiveType type) const;
    // Pushes the pieces around a blast. Blasts that share a set of cell indexes push each cell once between them.
    void ApplyForce(Point position, float force, int distance, std::set<int>* ignoredForcePoints = nullptr);
    std::shared_ptr<IEffectPermission> RequestLightningEffectPermission(Point position);

    void PreLoad();
    // Takes what a tile's view will need out of the pools, until `FreePreLoaded`. True if any of it had to be made.
    bool PreLoad(const GroupedTileType& groupedTile, Ref<TileView>& view);
    void FreePreLoaded(Ref<TileView> tileView);
    void QueueLightningActivationPreLoad(Ref<LightningBoosterView> view, std::vector<LightningHit> hits);

    // The caller gives the effect back to the pool.
    Ref<SceneObject> CreateBoosterCrossoverEffects(Ref<BoosterView> booster1, Ref<BoosterView> booster2);
    Ref<PreGameBoosterActivation> CreatePreGameBoosterActivation(Ref<PreGameBoosterData> data, bool inPlace);
    Ref<PreGameBoosterActivation> CreateRewardBoosterActivation();

    // Transitions, highlights and fingers

    // Everything grows in, or shrinks away, in a wave from the top left corner.
    Steps CoTransitionIn();
    Steps CoTransitionOut();
    Steps CoTransitionIn(Ref<SceneElement> object, Point position);
    Steps CoTransitionOut(Ref<SceneElement> object, Point position);
    Steps CoHighlightGoals();
    // Draws the frame with that material and makes it pulse, until it is given null.
    void SetGridMaterial(Ref<Material> material);
    // The caller destroys the finger.
    Ref<TutorialFinger> ShowTutorialFinger(const rules::Suggestion& suggestion);
    // Calls back once, when the finger makes the move; at once, and with no finger, for any other command.
    Ref<TutorialFinger> ShowPlaybackFinger(const rules::CommandInput& input, Callback<> onMoveMade);

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    struct ScoreConfig {
        static void Describe(Fields<ScoreConfig>& fields);

        bool show = true;
        Ref<SceneObject> scoreTemplate;
        float scale = 1;
        float riseDuration = 0;
        float riseAmount = 0;
        float riseAmountVariance = 0;
        float disappearDuration = 0;
        float scoreMaxScale = 1;
        float scoreMinScaleMultiplier = 0;  // The score at which a popup starts to grow,
        float scoreMaxScaleMultiplier = 1;  // and how much more makes it full size.
        float scoreMaxExtraDuration = 0;
    };

    struct GoalHighlightConfig {
        struct HighlightMaterial {
            static void Describe(Fields<HighlightMaterial>& fields);

            ObjectiveType objective = ObjectiveType::None;
            Ref<Material> material;
        };

        static void Describe(Fields<GoalHighlightConfig>& fields);

        std::vector<HighlightMaterial> materials;
        float rotation = 0;
        float duration = 1;
    };

    // Boards of fewer or more rows than these are scaled to the height of the nearer one.
    struct ScalingConfig {
        static void Describe(Fields<ScalingConfig>& fields);

        float baseGridScale = 1;
        int minUnscaledSize = 0;
        int maxUnscaledSize = 9;
    };

    struct SlideDimmingSize {
        static void Describe(Fields<SlideDimmingSize>& fields);

        int gridHeight = 0;
        float dimmingSize = 0;
    };

    struct CrossoverEffectsConfig {
        static void Describe(Fields<CrossoverEffectsConfig>& fields);

        Ref<SceneObject> generic;
        Ref<SceneObject> discoball;
    };

    struct HiddenArea {
        ExpansionArea area;
        std::vector<Ref<ExpansionAreaView>> views;
    };

    struct LightningBoosterActivationPreLoad {
        Ref<LightningBoosterView> view;
        std::vector<LightningHit> hits;
    };

    struct GridObjectSetup;
    class EffectPermission;

    void RunActionsEnded();
    void LevelCompleted();
    void BoosterBlockerViewUpdated(Ref<BoosterBlockerView> view, bool enabled);

    Ref<TileView> TileTemplate(TileType type) const;
    void Place(ElementView& view, Point position, float z);
    void InitElementView(ElementView& view, Point position, float z);
    void InitGridObjectView(GridObjectView& view, const GridObjectSetup& setup);
    void Release(Ref<ElementView> view, bool immediate);
    ConveyorViewGroup CreateConveyor(const ConveyorBelt& belt);
    Ref<ElementView> CreateConveyorEnd(Ref<ElementView> endTemplate, Point position);
    void ReleaseConveyors(bool immediate);
    std::span<const Ref<ElementView>> ElementsAt(Point cell) const;
    std::vector<Ref<ElementView>> AllViews() const;

    void SetBackgroundDimming(int height, float aspectCorrection) const;
    float SideSlideDistance(bool reverse) const;

    void ResolveEffectPermissions();
    Steps CoPreLoadLightningActivations();

    float TransitionDelay(Point position) const;
    void ResetGoalHighlights() const;
    Ref<TutorialFinger> CreateFinger(Vec3 position, bool isMirrored);

    float m_cellSize = 1;
    float m_boosterStepDuration = BASE_BOOSTER_STEP_DURATION;
    ScoreConfig m_scoreConfig;
    GoalHighlightConfig m_goalHighlightConfig;
    ScalingConfig m_scalingConfig;
    SpringConfig m_springConfig;
    float m_gridSlideSpeed = 1;  // Cells a second.
    std::vector<SlideDimmingSize> m_slideDimmingSizes;
    CrossoverEffectsConfig m_crossoverEffects;
    std::vector<SceneObjectPool::PreloadConfig> m_preloads;
    // The first names of the pictures that the level draws from, sent with the preloads.
    std::vector<std::string> m_preloadedPictures;
    Ref<PreGameBoosterActivation> m_preGameBoosterActivationTemplate;  // For a booster that has none of its own.
    Ref<PreGameBoosterActivation> m_rewardBoosterActivationTemplate;
    Ref<GridTemplateMapping> m_templateMapping;
    Ref<TutorialFinger> m_tutorialFinger;
    Ref<SceneObject> m_levelCompletedBackgroundFx;

    Ref<GameStateManager> m_gameStateManager;
    std::shared_ptr<const LevelConfiguration> m_levelConfig;
    std::map<TileType, TileObjectConfig> m_tileConfigs;  // Views point into these two.
    std::map<LayerType, LayerObjectConfig> m_layerConfigs;
    bool m_useScoreObjectives = false;
    Ref<Transform> m_gridParent;
    Ref<game::MovesBar> m_movesBar;
    Ref<game::ScoreLabel> m_scoreLabel;

    std::map<int, Ref<GridObjectView>> m_gridObjects;
    std::unordered_map<int, std::vector<Ref<ElementView>>> m_elementsByCell;
    std::map<int, Ref<CellView>> m_cells;
    std::vector<HiddenArea> m_expansionAreaViews;
    std::vector<ConveyorViewGroup> m_conveyors;
    std::vector<Ref<BoosterBlockerView>> m_boosterBlockerViews;
    std::set<int> m_lockedTiles;
    std::set<int> m_elevationTweens;

    int m_gridWidth = 1;
    int m_gridHeight = 1;
    float m_gridScale = 1;
    bool m_isSliding = false;
    int m_slideOffset = 0;  // The lowest row in the window.
    Ref<Transform> m_cameraObject;
    Vec3 m_cameraOriginalPosition;
    Vec3 m_centerPosition;
    Rect m_gridBounds;

    std::vector<Ref<SceneObject>> m_objectiveTweens;  // An object is listed once for each of its flights.
    std::vector<std::shared_ptr<EffectPermission>> m_pendingEffectPermissions;
    std::deque<LightningBoosterActivationPreLoad> m_lightningActivationPreLoadQueue;
    Routine m_lightningPreLoadCo;
    Routine m_gridMaterialCo;
    Ref<SceneObject> m_levelCompletedFx;
    int m_lastScoreOffset = 0;
};

}  // namespace quillby::game
