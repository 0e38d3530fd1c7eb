/*
 * Declares the controller through which a level's board is loaded, stepped, changed and queried.
 * `LoadLevel` has to come first, since it builds the grid and the companions that the accessors
 * dereference. Swaps, taps and the board features then change tiles and layers, while boosters and
 * triggered tiles wait in queues and destroyed objects in disposed lists. Progress is told through
 * the action handler and the event manager, and `Gamelogic` reads the board back through const
 * queries. Lists of tiles, cells and boosters hold plain pointers, so an object has to leave them
 * before it is freed.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/board/point.h"
#include "shared/rules/end_conditions/end_condition_group.h"
#include "shared/rules/finders/move.h"
#include "shared/rules/forward.h"
#include "shared/rules/game_event_manager.h"
#include "shared/rules/game_state.h"
#include "shared/rules/grid_control/spawn_limits.h"
#include "shared/rules/move_stats.h"

namespace quillby::rules {

// A hidden part of the board, and what it takes to reveal it.
struct ExpansionAreaState {
    // `Gamelogic` tests this area against the rows in play before it consults `revealCondition`,
    // and then hands out a pointer to a status of that condition. The condition must therefore
    // stay alive while such a pointer is in use.
    ExpansionArea expansionArea;
    EndConditionGroup revealCondition;
};

// The board controller of one level. It owns the grid and the controls of every board feature, and drives all that
// happens between two inputs: matching, booster chains, gravity, the features' updates, reshuffles and the level's end.
// Every creation, hit and destruction goes through it, so that all are protected, scored and reported alike.
//
// Visiting orders and random draws are behaviour: replays count on them. The bodies are in grid_control/, one file for
// each section below.
class GridControl final : public IEventListener {
public:
    using MoveStats = rules::MoveStats;

    static constexpr int MAX_RESHUFFLE_ITERATIONS = 5;

    // `m_gamelogic`, `m_report` and `m_events` are references, so they are bound here for good,
    // and what they refer to must outlive the controller. `explicit` keeps a `Gamelogic` from
    // turning into a controller unnoticed in a call.
    explicit GridControl(Gamelogic& gamelogic);
    // The body belongs where the companions' types are complete, because the `unique_ptr` members
    // delete them there. A destructor written or defaulted in this header would make every file
    // that includes it need all those definitions. Declaring it also means that no move operations
    // are generated, and the `unique_ptr` members rule out copying, so a controller keeps its
    // address for life.
    ~GridControl();
    void Dispose();

    // The board and its companions; they exist from the point at which `LoadLevel` builds them.
    rules::Grid& Grid() const { return *m_grid; }
    // Inside the class the accessor's name hides the type of the same name, which is why these
    // types are written with `rules::` here and in the members below. Without the qualifier the
    // name would mean the function and the declaration would not compile.
    rules::GridObjectFactory& GridObjectFactory() const { return *m_tileFactory; }
    // Const covers the pointer, not the object behind it: even a const controller gives out
    // companions that can be changed. Code that holds a `const GridControl&` can therefore still
    // alter the board.
    rules::MatchFinder& MatchFinder() const { return *m_matchFinder; }
    rules::MoveFinder& MoveFinder() const { return *m_moveFinder; }
    rules::BoosterChainResolver& BoosterChainResolver() const { return *m_boosterChainResolver; }
    rules::DynamicTuner& DynamicTuner() const { return *m_dynamicTuner; }
    rules::LuckControl& LuckControl() const { return *m_luckControl; }
    rules::RevealControl& RevealControl() const { return *m_revealControl; }
    rules::ConveyorBeltControl& ConveyorBeltControl() const { return *m_conveyorBeltControl; }
    rules::ConsumerControl& ConsumerControl() const { return *m_consumerControl; }
    rules::ShrinkingControl& ShrinkingControl() const { return *m_shrinkingControl; }
    rules::WaterControl& WaterControl() const { return *m_waterControl; }
    rules::ElevatorControl& ElevatorControl() const { return *m_elevatorControl; }
    rules::LineBlockerControl& LineBlockerControl() const { return *m_lineBlockerControl; }
    rules::FlipboardControl& FlipboardControl() const { return *m_flipboardControl; }
    rules::TargetFinder& TargetFinder() const { return *m_targetFinder; }
    rules::PlaneControl& PlaneControl() const { return *m_planeControl; }
    // The limits are a plain member rather than a pointer, so a const accessor could not return
    // them for changing. Whoever needs this one must hold a controller that is not const.
    rules::SpawnLimits& SpawnLimits() { return m_spawnLimits; }
    rules::Gamelogic& Gamelogic() const { return m_gamelogic; }

    // Stepping.
    void Step(GameState gameState);
    void OnlyStepCascade();
    void RunCascader();
    void OnEvent(const Event& ev) override;

    // Loading.
    void LoadLevel(const LevelConfiguration& level, const LuckConfiguration& luckConfig);
    const SubGrid* GetCurrentSubGrid() const;
    const SubGrid* GetSubGridConfig(int number) const;
    // Path components call this as they are created; their paths are laid once the board is complete.
    void TilePathCreated(ITilePathComponent* component) { m_tilePathsToInitialize.push_back(component); }
    int ButterflyMultiplier() const { return m_butterflyMultiplier; }
    bool HasRescueObjective() const;
    bool HasRescueTargetCellBelow(Cell* cell);

    // Filling, and creating objects. `Create...` places an object; `...Created` registers and reports it.
    void FillGrid(const ExpansionArea* expansionArea = nullptr);
    void FillLayers();
    TileInstance* CreateTile(Cell* cell, const GroupedTileType& groupedTile);
    TileInstance* CreateTile(Cell* cell, TileType type);
    LayerInstance* CreateLayer(Cell* cell, LayerType type);
    void TileCreated(TileInstance* instance, Point position);
    void LayerCreated(LayerInstance* instance, Point position, bool fromSpawner);
    void ApplyTileOverrides(TileInstance* instance);

    // Spawn limits.
    bool CanSpawnTile(const GroupedTileType& groupedTile, int amount) const;
    int GetTileCount(TileType type) const;
    // This wrapper and those after it add no state of their own: the counts live in
    // `m_spawnLimits` alone, so going through `SpawnLimits()` reaches the same figures.
    void InitAllowedTileLimit(const GroupedTileType& groupedTile, int totalLimit, int onGridLimit) {
        m_spawnLimits.InitAllowedTileLimit(groupedTile, totalLimit, onGridLimit);
    }
    void TileAdded(const GroupedTileType& groupedTile) { m_spawnLimits.TileAdded(groupedTile); }
    void TileAdded(TileType type, int compositeTileTypeIdOnSpawn, int compositeTileTypeId) {
        m_spawnLimits.TileAdded(type, compositeTileTypeIdOnSpawn, compositeTileTypeId);
    }
    // One tile type with two composite ids: the tile stays what it is while its composite changes,
    // so this is neither an add nor a removal.
    void TileUpdated(TileType type, int prevCompositeTileTypeId, int newCompositeTileTypeId) {
        m_spawnLimits.TileUpdated(type, prevCompositeTileTypeId, newCompositeTileTypeId);
    }
    // Kept apart from `TileRemoved`, so that the limits can tell an add that is taken back from a
    // tile that leaves the board.
    void TileAddReverted(const GroupedTileType& groupedTile) { m_spawnLimits.TileAddReverted(groupedTile); }
    // Takes a pointer where `TileAdded` takes a reference, and passes it on unexamined.
    void TileRemoved(TileType type, const GroupedTileType* groupedTile) {
        m_spawnLimits.TileRemoved(type, groupedTile);
    }

    // Queries.
    void Hash(FNVHash32& hashFunc) const;
    // The caller owns the copy and decides how long it lives.
    std::unique_ptr<rules::Grid> GetGridCopy() const;
    int GetTileId(int x, int y) const;
    int GetLayerId(int x, int y) const;
    // The result has to be checked: `Gamelogic::GetBoosterType`, for one, treats null as an id
    // without a tile.
    TileInstance* GetTileById(int id) const;
    // The owner of an object that may be a further cell of a large one; null when there is none.
    TileInstance* ResolveTile(GridObjectInstance* instance) const;
    TileInstance* ResolveTile(TileInstance* tile) const;
    LayerInstance* ResolveLayer(LayerInstance* layer) const;
    bool IsAllowedTile(TileType type) const;
    bool IsBoosterType(TileType type) const;
    bool IsBoosterType(const GroupedTileType& groupedTile) const;
    static MatchGroup GetUnderlyingGroup(const TileInstance* tile);
    bool IsObjectiveTileCell(const Cell* cell, bool includeOnlyIncomplete) const;
    bool IsObjective(const TileInstance* tile, bool includeOnlyIncomplete) const;
    bool IsObjective(const GroupedTileType& groupedTile, bool includeOnlyIncomplete) const;
    bool IsObjective(TileType type, bool includeOnlyIncomplete) const;
    bool IsObjective(const LayerInstance* layer, bool includeOnlyIncomplete) const;
    bool IsObjective(const Layer& layer, bool includeOnlyIncomplete) const;
    bool IsObjective(LayerType type, bool includeOnlyIncomplete) const;
    int GetNumBlockingTiles() const;
    Cell* GetClosestFreeCell(Cell* cell, const std::vector<Cell*>* validCells = nullptr) const;

    // Swaps and taps.
    bool CanSwap(int p1x, int p1y, int p2x, int p2y, bool checkForcedMove = false) const;
    bool CanStartMove(int x, int y) const;
    bool IsValidMove(int p1x, int p1y, int p2x, int p2y) const;
    bool SwapTilesMove(int p1x, int p1y, int p2x, int p2y);
    // A swap that is not paid for.
    void SwapTiles(int p1x, int p1y, int p2x, int p2y, bool triggerBoosters);
    bool CanTriggerTile(int x, int y, bool checkForcedMove) const;
    bool TriggerTile(int x, int y);
    void QueueTriggeredTile(TileInstance* tile);
    bool SwapCreatesMatch(Cell* fromCell, Cell* toCell) const;
    // Static, as the answer rests on the two tiles and not on the controller's state.
    // `GetPotentialSwapRotatedBooster` dereferences both booster components after a true answer,
    // so it must stay false unless both tiles have one.
    static bool SwapCombinesBoosters(const TileInstance* fromTile, const TileInstance* toTile);
    static bool SwapTriggersTile(const TileInstance* fromTile, const TileInstance* toTile);
    // Works out the matches that a swap would give without making it. `Gamelogic` turns each match
    // into the ids of its tiles, in the same order.
    std::vector<Match> GetSwapMatches(Point source, Point target) const;
    std::vector<Cell*> GetBoosterMoveAffectedCells(int id, int x, int y) const;
    std::optional<EdgeCrossingArg> CheckEdgeCrossing(TileInstance* instance, Cell* from, Cell* to, bool triggerEvent);
    void ClearTileMovement();
    // Told by a tile that records a swap, the one movement that anybody reads back.
    void NoteSwapRecorded(TileInstance* tile) { m_swappedTiles.push_back(tile); }

    // Forced moves, hints and reshuffling.
    bool CanSpin() const { return m_forcedMoves.empty(); }
    bool CheckForcedMove(const Cell* from, const Cell* to) const;
    std::optional<ForcedMove> GetForcedMove() const;
    std::optional<Move> GetForcedMoveSuggestion() const;
    void PopForcedMove();
    bool HasMoves() const;
    void CountAvailableMoves(int& moves3, int& moves4, int& moves5) const;
    void GetSuggestedMoves(bool includeForcedMove, std::vector<Move>& moves,
                           const MoveSuggestionsConfig& suggestionsConfig) const;
    std::optional<Move> GetSuggestedMove(bool includeForcedMove) const;
    void Reshuffle();

    // Matching and carpet.
    void CollectMatch(const Match& match);
    void SpreadCarpet(const CarpetSpread& spread);
    void SpreadCarpet(Cell* cell, LayerType carpetType, std::optional<Point> origin);
    static Cell* FindClosestEmptyCell(std::span<Cell* const> cells, int x, int y);
    static TileInstance* FindClosestTile(std::span<TileInstance* const> tiles, int x, int y);

    // Damage. `DamageTile` answers whether the tile could be hit.
    bool DamageTile(TileInstance* tile, bool giveScore, int damageSourceId);
    bool DamageTile(TileInstance* tile, bool giveScore, MatchGroup damageGroup, int damageSourceId);
    // Reports nest, and every node must be closed before `RunActions`. A call with
    // `leaveActionOpen` therefore leaves an `EndAction` to its caller, who can first add further
    // reports under the tile's node.
    bool DamageTile(TileInstance* tile, bool giveScore, bool ignoreCanBeDamaged, bool leaveActionOpen, int damage,
                    MatchGroup damageGroup, int damageSourceId);
    void DamageTiles(std::span<TileInstance* const> tiles, bool giveScore, MatchGroup damageGroup, int damageSourceId);
    void DamageLayer(LayerInstance* layer, bool giveScore, int damageSourceId);
    void DamageLayer(LayerInstance* layer, bool giveScore, MatchGroup damageGroup, int damageSourceId);
    void DamageWallsAroundCell(Cell* cell, const BoosterInstanceMetaData* damageSource, MatchDirection direction);
    void DamageWall(LayerInstance* wall, Cell* damageOrigin, int damageSourceId);
    bool FindWallsNextToCell(const Cell* cell, std::vector<LayerInstance*>& walls) const;
    void FindBreakableNeighbors(Cell* cell, std::vector<TileInstance*>& tiles, std::vector<LayerInstance*>& layers,
                                MatchGroup matchedGroup) const;
    void FindBreakableNeighbors(Cell* cell, std::vector<TileInstance*>& tiles, MatchGroup matchedGroup,
                                bool allowNonBlockers, std::vector<TileInstance*>* hitTiles) const;
    LayerInstance* FindBreakableLayerInTile(TileInstance* tile, const std::vector<LayerInstance*>* damagedLayers,
                                            DamageType damageType) const;
    LayerInstance* FindBreakableLayerInCell(Cell* cell, const std::vector<LayerInstance*>* damagedLayers,
                                            DamageType damageType) const;
    static bool CanDamageLayerThroughTile(const TileInstance* tile);
    // Works as a pair with `ClearTemporarilyIndestructible`: the protection has no time limit in
    // its arguments, so it is the clearing call that ends it.
    void MakeTemporarilyIndestructible(GridObjectInstance* object);
    void ClearTemporarilyIndestructible();
    void ContributeHit(GridObjectInstance* instance);

    // Destruction and disposal. A destroyed object waits in the disposed lists for the next `DisposeObjects`.
    void DestroyTile(TileInstance* tile, bool giveScore, bool destroyDelayedCollect = false);
    void DestroyLayer(LayerInstance* layer, bool giveScore, bool destroyDelayed = false);
    void NotifyLayerCollected(LayerInstance* layer, bool giveScore);
    void ReplaceTile(Cell* cell);
    void ReplaceTile(TileInstance* tile);
    void ReplaceLayers(Cell* cell, bool replaceIgnored);
    void ReplaceLayer(LayerInstance* layer);
    bool IsTileDisposed(const TileInstance* tile) const;
    bool IsLayerDisposed(const LayerInstance* layer) const;
    void AddToDisposedTiles(TileInstance* tile);
    void AddToDisposedLayers(LayerInstance* layer);
    void DisposeObjects();

    // Booster queues.
    void QueueBooster(BoosterComponent* booster);
    void QueuePostCascadeBooster(BoosterComponent* booster);
    // The queues hold plain pointers. A booster that is freed while still queued would leave a
    // dangling entry for the next trigger, so it has to be taken out first.
    void RemoveBoosterFromQueues(BoosterComponent* booster);
    void TriggerQueuedBoosters();
    void TriggerPostCascadeBoosters();
    void TriggerMatchedBoosters();
    // The span does not own its elements. Were it a view of a queue that grows while boosters
    // trigger, the vector could move its storage and leave the span dangling, so the list passed
    // in must stay unchanged during the call.
    void TriggerBoosters(std::span<BoosterComponent* const> boostersToTrigger, bool isPostCascade);

    // Placing boosters that the player brings or wins. The pickers return fewer cells when the board has no more.
    void SpawnPreGameBoosters();
    bool HasSpawnedPreGameBoosters() const { return m_preGameBoostersSpawned; }
    void SpawnRewardBoosters(std::span<const TileType> boosters);
    // Const promises only that the controller is unchanged: every draw advances `random`, so an
    // extra call, even with its result thrown away, shifts all later draws from that generator. By
    // default no cells are reserved.
    std::vector<Cell*> GetRandomCellsWithMatchable(int count, GameRandom& random,
                                                   std::span<Cell* const> reservedCells = {}) const;
    Cell* GetRandomCellWithMatchable(GameRandom& random) const;
    std::vector<Cell*> GetRandomCellsWithNoObjective(int count, GameRandom& random,
                                                     std::span<Cell* const> reservedCells = {}) const;
    std::vector<Cell*> GetRandomEmptyOrMatchableCells(int count, GameRandom& random) const;
    // `cells` is changed by the call: what is picked leaves the list, so a second call on the same
    // list cannot pick the same entry again.
    static std::vector<Cell*> ExtractRandomCellsFrom(std::vector<Cell*>& cells, int count, GameRandom& random);

    // The level's end.
    void LevelCompleted();

    // Sub-grids and hidden areas.
    bool IsLoadingGrid() const { return m_isLoadingGrid; }
    int MultiGridLoopCount() const { return m_multiGridLoopCount; }
    bool ShouldLoadNextGrid() const;
    bool LoadNextGrid();
    void ClearGrid(bool clearStaticObjects);
    // Gives out the vector itself, so adding or removing an area invalidates references and
    // iterators that a caller still holds to its elements.
    std::vector<ExpansionAreaState>& ExpansionAreaStates() { return m_expansionAreaStates; }
    const std::vector<ExpansionAreaState>& ExpansionAreaStates() const { return m_expansionAreaStates; }
    bool IsHiddenByExpansionArea(const Cell* cell) const;
    // Expects an index into the layout, not a grid position; `ToLayoutIndex` turns a position into
    // one.
    bool IsCellHiddenByExpansionArea(int layoutIndex) const;

    // Sliding rows. The rows in play are the whole board unless it slides.
    bool IsSlidingGrid() const { return m_visibleHeight > 0; }
    int SlideOffset() const { return m_slideOffset; }
    int VisibleGridMinY() const { return m_yMin; }
    int VisibleGridMaxY() const { return m_yMax; }
    bool IsOffScreen(Point position) const { return IsOffScreen(position.x, position.y); }
    // Both limits are in play: with `m_yMin` 4 and `m_yMax` 12, rows 4 and 12 are on screen while
    // 3 and 13 are not. This is no bounds check, for on a board that does not slide even y = -1
    // gives false, and x is never looked at.
    bool IsOffScreen(int /*x*/, int y) const { return IsSlidingGrid() && (y < m_yMin || y > m_yMax); }

private:
    using PlaceTile = std::function<void(Cell*, const GroupedTileType&)>;

    // The choice about scoring is made when the destruction is asked for but needed only when it
    // is carried out, so it travels with the object. One template serves tiles and layers.
    template <class T>
    struct DelayedDestroy {
        T* gridObject;
        bool giveScore;
    };

    struct DisposedObjects {
        std::vector<TileInstance*> tiles;
        std::vector<LayerInstance*> layers;
    };

    // Only declared here, which is enough for a function declaration to return it or take it by
    // reference. The full definition has to come before the first body that uses it. `MatchCarpet`
    // below is handled in the same way.
    struct CellsToFill;

    // Returns a reference that is not const although the method is, so even const members can send
    // reports.
    IGridActionHandler& Report() const { return m_report; }
    GameEventManager& Events() const { return m_events; }

    // Stepping.
    void StepCascading();
    void StepMatching();
    void CollectStepMatches(std::span<TileInstance* const> rescuedItems);
    void StepUpdating();
    void Update();
    void EndMove();

    // Loading.
    void CheckLevel() const;
    void CreateCompanions(const LuckConfiguration& luckConfig);
    void CreateFeatureControls();
    void LoadSingleGrid();
    int ResolveButterflyMultiplier() const;
    void InitDynamicTuner();
    void RevertDynamicTuner();
    void RigSpin();
    void RigCascade();
    int ToLayoutIndex(Point position) const;
    const GridLayout& CurrentLayout() const;
    // The palette is an argument because there are two, `m_tileTypes` and `m_resolvedTileTypes`,
    // and one lookup serves both.
    const GroupedTileType* GetLayoutTile(const GridLayout& layout, Point position,
                                         std::span<const GroupedTileType> palette) const;
    const LayerStack* GetLayoutLayers(const GridLayout& layout, Point position) const;
    void LoadGridLayout(const GridLayout& layout);
    Cell* InitCell(const GridLayout& layout, Point position);
    void InitGridTopSpawners(const GridLayout& layout);
    void NotifyCreatedCells();
    void NotifyCreatedCell(Cell* cell);
    void NotifyConveyorBeltsCreated();
    void CreateGenerators();
    bool IsGeneratorSpawnerGroup(const TileSpawnerGroup& group) const;
    void InitTilePaths();

    // Filling.
    CellsToFill GetMissingTileCells(const ExpansionArea* expansionArea);
    void FillCellFromLayout(Cell* cell, const LayerStack* layers, bool revealed, CellsToFill& missing);
    void FillTile(Cell* cell, const GroupedTileType& groupedTile, bool revealed);
    // Not const because taking uses up the supply in `m_preDefinedLayers`: asking merely to look
    // would cost a later cell its layers.
    const LayerStack* TakePreDefinedLayers();
    void FillLayer(Cell* cell, const LayerStack& stack, bool revealed);
    void FillRandomCells(const CellsToFill& missing);
    bool CanTakePreGameBooster(Cell* cell) const;
    void DiscardRandomTiles(std::span<Cell* const> cells);
    void PlaceMinimumTiles(std::vector<Cell*>& cells, const PlaceTile& place);
    // Can take cells out of `missing`, whereas `FillRandomCells` sees it as const. The limited
    // tiles thus need their turn before the random fill, while there are still open cells to
    // choose from.
    void FillOnScreenLimitedChildTiles(CellsToFill& missing);
    void SpawnCountedTile(Cell* cell, const GroupedTileType& groupedTile);
    const Override* GetComponentOverrides(const Cell* cell) const;
    std::vector<Cell*> GetFurtherFootprintCells(const GridObjectInstance* owner) const;

    // Queries.
    static MatchGroup ColourOf(const GroupedTileType& groupedTile);
    bool IsPursued(const Objective& objective, bool includeOnlyIncomplete) const;

    // Swaps.
    void StartMove(const Cell* from, const Cell* to);
    void PerformSwap(Cell* fromCell, Cell* toCell, bool triggerBoosters);
    void CombineBoosters(TileInstance* fromTile, TileInstance* toTile, Cell* fromCell, Cell* toCell,
                         LayerType carpetType);
    void TriggerBySwap(TileInstance* tile, TileInstance* other, LayerType carpetType);
    std::vector<Match> FindMatchesOfSwap(Cell* fromCell, Cell* toCell) const;

    // Matching.
    struct MatchCarpet;
    MatchCarpet GetMatchCarpet(const Match& match);
    void DamageMatchSurroundings(const Match& match, int damageSourceId);
    // A large tile can border a match with several of its cells and so be gathered more than once:
    // one that touches two matched cells may appear twice. The list is edited in place so that
    // such a tile takes a single hit.
    void HitLargeTilesOnce(std::vector<TileInstance*>& tiles) const;
    void RemoveMatchedTile(TileInstance* tile, int damageSourceId);
    void SpawnMatchTile(const Match& match);
    static Cell* FindLastMovedTile(const Match& match);
    std::vector<TileInstance*> GetItemsRescued();

    // Damage and disposal.
    std::int64_t ScoreFor(const GridObjectInstance& instance, const GridObject& definition, bool giveScore);
    // Reports carry a score together with the running total. `ScoreFor` is not const, so call it
    // in a statement of its own before this one: C++ does not fix the order in which the arguments
    // of one call are evaluated.
    std::int64_t TotalScore() const;
    void DisposeReferenceTiles(const TileInstance* owner);
    void DisposeReferenceLayers(const LayerInstance* owner);
    void DestroyDelayedObjects();
    bool HasQueuedBooster(const TileInstance* tile) const;

    // Placing boosters.
    void UpdateValidPregameBoosterCells();
    void PlacePreGameBoosters();
    std::vector<Cell*> PickPreGameBoosterCells(int count, std::span<Cell* const> claimedCells);
    void SpawnRewardTiles(TileType type, int count);
    void ReplaceWithNewTile(Cell* cell, TileType type);

    // The level's end.
    void LevelCompletedBoosters();
    void ConvertMovesToBoosters();
    bool PlaceLevelCompleteBooster(TileType type);
    void SettleCompletedLevel();
    void TriggerLevelCompletedBoosters();
    void TriggerLevelCompletedBoostersAndCascade();
    void DestroyTiles(TileType tileType, bool giveScore);
    bool HasBoostersInPlay() const;

    // Sub-grids and hidden areas.
    bool PreviewGrids();
    void ShowGrid(const SubGrid& subGrid, int number, bool isPreview);
    void LoadGrid(const SubGrid& subGrid);
    void ClearLayers(Cell* cell);
    bool HiddenAreasHoldObjectives() const;
    void LoadExpansionAreas(const SubGrid& subGrid);
    void RevealExpansionAreas();
    void RevealExpansionArea(const ExpansionArea& expansionArea);
    void InitRevealedCellSpawnerGroup(Cell* cell);

    // Sliding rows.
    void SetSlideOffset(int offset);
    void UpdateVerticalRange();
    void UpdateSlide();
    void Slide();
    void Slide(int amount);
    bool DestroyCascadeBlockers();

    rules::Gamelogic& m_gamelogic;
    IGridActionHandler& m_report;
    GameEventManager& m_events;
    // Null until a level is loaded, and not owned. The configuration must stay alive while the
    // controller uses it, so a temporary is no fit argument for `LoadLevel`.
    const LevelConfiguration* m_level = nullptr;
    std::vector<GroupedTileType> m_tileTypes;          // the level's palette
    std::vector<GroupedTileType> m_resolvedTileTypes;  // the same with its random colour groups decided

    // Members are destroyed in reverse order of declaration. The grid comes first among the
    // companions and so goes last, which lets the others still reach it from their destructors;
    // keep it above anything that refers to it.
    std::unique_ptr<rules::Grid> m_grid;
    std::unique_ptr<rules::GridObjectFactory> m_tileFactory;
    std::unique_ptr<rules::MatchFinder> m_matchFinder;
    std::unique_ptr<rules::MoveFinder> m_moveFinder;
    // Has no accessor, and needs no `rules::` since nothing in the class hides its type's name.
    // The same goes for `Cascader` and `MetaCollectibleControl`.
    std::unique_ptr<MoveSuggestionFinder> m_moveSuggester;
    std::unique_ptr<rules::BoosterChainResolver> m_boosterChainResolver;
    std::unique_ptr<rules::DynamicTuner> m_dynamicTuner;
    std::unique_ptr<rules::LuckControl> m_luckControl;
    std::unique_ptr<Cascader> m_cascader;
    std::unique_ptr<rules::RevealControl> m_revealControl;
    std::unique_ptr<rules::ConveyorBeltControl> m_conveyorBeltControl;
    std::unique_ptr<rules::ConsumerControl> m_consumerControl;
    std::unique_ptr<rules::ShrinkingControl> m_shrinkingControl;
    std::unique_ptr<rules::WaterControl> m_waterControl;
    std::unique_ptr<MetaCollectibleControl> m_metaCollectibleControl;
    std::unique_ptr<rules::ElevatorControl> m_elevatorControl;
    std::unique_ptr<rules::LineBlockerControl> m_lineBlockerControl;
    std::unique_ptr<rules::FlipboardControl> m_flipboardControl;
    std::unique_ptr<rules::TargetFinder> m_targetFinder;
    std::unique_ptr<rules::PlaneControl> m_planeControl;

    rules::SpawnLimits m_spawnLimits;
    std::span<const LayerStack> m_preDefinedLayers;  // what the layout lists beyond its cells: dealt as layers go
    // A view, so moves can be dropped from the front without touching the configuration, whose
    // storage must outlive it. `CanSpin` is true exactly when this is empty, and thus also for a
    // level without forced moves.
    std::span<const ForcedMoveGroup> m_forcedMoves;  // still to be made
    std::vector<TileInstance*> m_generatorTiles;
    // Filled by `TilePathCreated` in order of creation, without a check for duplicates. A
    // component must still be alive when its path is laid.
    std::vector<ITilePathComponent*> m_tilePathsToInitialize;
    // Points into the present grid, so the list has to be worked out anew once those cells are
    // replaced.
    std::vector<Cell*> m_validPreGameBoosterCells;
    std::vector<ExpansionAreaState> m_expansionAreaStates;
    // A finished group is kept instead of destroyed, since the bus would otherwise call into an
    // object that is gone.
    std::vector<EndConditionGroup> m_retiredRevealConditions;  // some still listen to the bus
    // The indexes depend on the grid's dimensions, so the flags must be rebuilt along with a grid
    // of another size.
    std::vector<bool> m_hiddenByExpansionArea;                 // by grid index

    std::vector<BoosterComponent*> m_boosterTriggerQueue;
    std::vector<BoosterComponent*> m_postCascadeBoosterTriggerQueue;
    std::vector<TileInstance*> m_tileTriggerQueue;
    std::vector<TileInstance*> m_spawnedMatchTiles;
    std::vector<GridObjectInstance*> m_temporarilyInvulnerable;
    std::vector<Match> m_matchCache;
    // A contiguous list like this can go to `MatchCollected` as a span; it then has to stay
    // unchanged only until that call returns.
    std::vector<int> m_matchIds;

    DisposedObjects m_disposedObjects;
    std::vector<DelayedDestroy<TileInstance>> m_tilesToDestroyBeforeDispose;
    std::vector<DelayedDestroy<LayerInstance>> m_layersToDestroyBeforeDispose;

    // As members, this flag and those after it keep their value between calls. A raised one stands
    // until something lowers it, so a new flag needs a place for both.
    bool m_conveyorBeltsWereUpdated = false;
    bool m_tilesShrunk = false;
    bool m_waterSpread = false;
    bool m_expansionAreasWereRevealed = false;
    bool m_tileWasCollected = false;
    bool m_tileWasDetected = false;
    bool m_tileReleasedDuringUpdate = false;
    bool m_planesUpdated = false;
    // `NoteSwapRecorded` appends without looking, so a tile that records two swaps is listed
    // twice, and clearing must cope with meeting it again.
    std::vector<TileInstance*> m_swappedTiles;  // Since the last ClearTileMovement.

    MoveStats m_moveStats;
    int m_multiGridLoopCount = 0;
    // Starts at the neutral factor, so that multiplying by it changes nothing until another value
    // is set.
    int m_butterflyMultiplier = 1;
    bool m_isLoadingGrid = false;
    bool m_preGameBoostersSpawned = false;

    // Doubles as the switch for sliding: any value above 0 makes `IsSlidingGrid` true and gives
    // `IsOffScreen` its meaning.
    int m_visibleHeight = 0;  // 0 when the board does not slide
    int m_slideOffset = 0;
    int m_currentSlideStep = 0;
    // Both limits are inclusive, so the initial 0 and 0 describe the single row 0 and not an empty
    // range. They have to be set for a board that does not slide as well, because queries such as
    // `GetMetaCollectibleCells` loop over them without asking whether it does.
    int m_yMin = 0;
    int m_yMax = 0;
};

}  // namespace quillby::rules
