#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/game_random.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/board/point.h"
#include "shared/rules/commands.h"
#include "shared/rules/configuration_snapshot.h"
#include "shared/rules/end_conditions/objective_status.h"
#include "shared/rules/finders/suggestion.h"
#include "shared/rules/forward.h"
#include "shared/rules/game_event_manager.h"
#include "shared/rules/game_state.h"
#include "shared/rules/grid_action_handler.h"

namespace quillby::rules {

// What a level is plugged into. Whatever is given must outlive the level; whatever is not is replaced by a stand-in
// that does nothing.
struct LevelHost {
    IGridActionHandler* gridActionHandler = nullptr;
    IConsumableActionHandler* consumableActionHandler = nullptr;
    IMetaGameInventory* inventory = nullptr;
    const IHardIAPFinder* hardIapFinder = nullptr;
    const RuntimeAnalysisConfiguration* runtimeAnalysisConfig = nullptr;  // read during construction only
    bool collectStatistics = false;
    int analysisThreads = 2;
};

// One level being played, and the entry of the rules. The owner queues a command for each action of the player and
// calls `Step` until it returns true; everything that happens is reported to the action handler on the way.
//
// A level is a function of its configurations, its commands and its forced cascade seeds: given the same ones at the
// same turns and steps, two levels report the same events and have the same hashes. One thread uses it at a time.
class Gamelogic final : public IEventListener {
public:
    using GameState = rules::GameState;

    // Builds and fills the board; the reports of that are the first batch. Throws when the level cannot be played.
    explicit Gamelogic(ConfigurationSnapshot configuration, const LevelHost& host = {});
    Gamelogic(const Gamelogic&) = delete;
    Gamelogic& operator=(const Gamelogic&) = delete;
    ~Gamelogic();

    // Ends the analysis and disconnects the level's parts. The destructor does it for an owner that has not.
    void Dispose();

    // Playing.
    void RunCommand(std::shared_ptr<CommandInput> input);
    template <std::derived_from<CommandInput> Command>
    void RunCommand(Command command) {
        RunCommand(std::make_shared<Command>(std::move(command)));
    }
    // Runs the queued commands and one step of the board. True when the board was idle.
    bool Step();
    void StepUntilIdle() {
        while (!Step()) {
        }
    }
    void ChangeState(GameState state);
    GameState State() const { return m_gameState; }

    // What the commands do. Anyone else who calls these bypasses the input log.
    void Move(int fromX, int fromY, int toX, int toY);
    void TriggerTile(int x, int y);
    void ActivatePowerUp(PowerUpType type, int x, int y);
    void ActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY);
    void ActivatePreGameBoosters();

    // Progress.
    bool IsLevelCompleted() const;
    bool IsLevelFailed() const;
    bool IsRunningLevelComplete() const { return m_hasHandledLevelComplete; }
    bool HasInitializedEndConditions() const { return m_endConditions != nullptr; }
    int MovesLeft() const;
    int MovesMade() const { return m_movesMade; }
    int GamePlayMovesMade() const { return m_gamePlayMovesMade; }  // power-ups included
    int MovesDuringCurrentGrid() const { return m_movesDuringCurrentGrid; }
    int OutOfMovesCounter() const;
    int Turn() const { return m_turnCounter; }
    int StepCount() const { return m_stepCounter; }
    int CommandsProcessed() const { return m_commandsProcessed; }
    int CurrentGrid() const { return m_currentGrid; }
    bool IsMultiGrid() const { return m_isMultiGrid; }
    int MultiGridLoopCount() const;
    bool IsSlidingGrid() const;
    // The progress of all objectives added up. The points are the score control's.
    std::int64_t GetScore() const;

    // Objectives. A status belongs to its condition and keeps counting; copy it to keep a moment.
    std::span<const Objective> Objectives() const { return m_objectives; }
    std::vector<ObjectiveStatus> GetObjectiveStatus() const;
    const ObjectiveStatus* GetObjectiveStatus(ObjectiveType objectiveType,
                                              bool includeExpansionAreaObjectives = false) const;
    const ObjectiveStatus* GetExpansionAreaObjectiveStatus(ObjectiveType objectiveType) const;
    // How many units the objectives still lack.
    int CountObjectiveStatus() const;
    // How many objects on the board count towards the objectives.
    int CountObjectives(bool checkOnlyVisibleGrid = false, TileType tileTypeToIgnore = TileType::None) const;
    int CountGridObjectsOfObjective(ObjectiveType objectiveType, TileType tileTypeToIgnore,
                                    bool checkOnlyVisibleGrid) const;

    // Questions about the board. None changes the level, draws a number or reports.
    bool CanSpin() const;
    bool CanSwap(int p1x, int p1y, int p2x, int p2y, bool checkForcedMove = false) const;
    bool CanStartMove(int x, int y) const;
    bool IsValidMove(int p1x, int p1y, int p2x, int p2y) const;
    bool CanTriggerObject(int x, int y, bool checkForcedMove) const;
    bool CanActivatePowerUp(PowerUpType type, int x, int y) const;
    bool CanActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY) const;
    int GetTileId(int x, int y) const;
    int GetLayerId(int x, int y) const;
    std::vector<int> GetWallIds(int x, int y, bool hz, bool vt) const;
    std::optional<ForcedMove> GetForcedMove() const;
    std::optional<Suggestion> GetForcedMoveSuggestion() const;
    std::unique_ptr<Grid> GetGridCopy() const;
    // The tile ids of each match that the swap would make.
    std::vector<std::vector<int>> GetPotentialSwapMatches(Point source, Point target) const;
    // The id of the booster that would turn if the two were combined, or -1.
    int GetPotentialSwapRotatedBooster(Point source, Point target);
    std::vector<Point> GetBoosterAffectedCells(int id, int x, int y) const;
    BoosterType GetBoosterType(int id) const;
    std::vector<Point> GetMetaCollectibleCells(const std::string& type) const;

    // Replaying. The gameplay hash leaves out the moves left, so that copies without purchases can be compared.
    int GetCurrentStateHash() const;
    int GetGameplayStateHash() const;
    const ConfigurationSnapshot& Configuration() const { return m_configuration; }
    const std::vector<InputLogItem>& InputLog() const { return m_inputLog; }
    const std::vector<CascadeSeedLogItem>& CascadeSeedLog() const { return m_cascadeSeedLog; }
    const std::optional<CascadeSeedLogItem>& RiggedCascade() const { return m_riggedCascade; }
    void SetRiggedCascade(std::optional<CascadeSeedLogItem> item) { m_riggedCascade = item; }
    void RigNextCascade(int seed) { m_riggedCascade = CascadeSeedLogItem{.cascadeSeed = seed}; }
    bool ShouldUseRiggedCascadeNow() const;
    void SetupRiggedCascade();
    void LogCascadeSeed(int seed);
    std::set<PowerUpType>& FreePowerUps() { return m_freePowerUps; }
    const std::set<PowerUpType>& FreePowerUps() const { return m_freePowerUps; }

    // Analysis. An analyzer's copy of a level skips the celebration at its end.
    bool IsLevelAnalyzer() const { return m_isLevelAnalyzer; }
    void SetIsLevelAnalyzer(bool isLevelAnalyzer) { m_isLevelAnalyzer = isLevelAnalyzer; }
    bool ShouldConvertExtraMovesToBoosters() const { return !m_isLevelAnalyzer; }
    bool ShouldTriggerBoostersOnLevelComplete() const { return !m_isLevelAnalyzer; }
    std::string RuntimeAnalysisLog() const;
    const std::vector<AggregateReport>* RuntimeAnalyzerReportLog() const;
    std::optional<rules::RuntimeAnalyzerStatus> RuntimeAnalyzerStatus() const;

    // The caller's clock, in seconds, from which the statistics learn how long the player thought.
    void UpdateCommandTimestamp(float timestamp) { m_lastCommandTimestamp = timestamp; }
    void UpdateStepTimestamp(float timestamp);
    float LastCommandTimestamp() const { return m_lastCommandTimestamp; }
    float LastStepTimestamp() const { return m_lastStepTimestamp; }
    float FirstIdleTimestamp() const { return m_firstIdleTimestamp; }

    // Cheats.
    void CheatDamage(Point position);
    void CheatWin();
    void CheatLose();
    void CheatInventory() { m_hasCheated = true; }
    void CheatSeed() { m_hasCheated = true; }
    bool IsCheatWin() const { return m_cheatWin; }
    bool HasCheated() const { return m_hasCheated; }

    // For the level's own parts.
    int NewId() { return m_idCounter++; }
    void GridChanged(int gridNumber);
    void OnEvent(const Event& ev) override;
    bool Legacy() const { return m_configuration.legacy; }
    bool CollectsStatistics() const { return m_collectsStatistics; }
    GameRandom& Random() { return m_random; }
    const GameRandom& Random() const { return m_random; }
    GameEventManager& EventManager() { return m_eventManager; }
    IGridActionHandler& GridActionHandler() const { return *m_gridActionHandler; }
    IConsumableActionHandler& ConsumableActionHandler() const { return *m_consumableActionHandler; }
    rules::GridControl& GridControl() const { return *m_gridControl; }
    rules::ScoreControl& ScoreControl() const { return *m_scoreControl; }
    rules::Economy& Economy() const { return *m_economy; }
    rules::GameStats& GameStats() const { return *m_gameStats; }
    const quillby::StaticConfiguration& StaticConfiguration() const { return *m_configuration.staticConfiguration; }
    const quillby::CoreConfiguration& CoreConfiguration() const { return *m_configuration.coreConfiguration; }
    const quillby::SessionConfiguration& SessionConfiguration() const { return *m_configuration.sessionConfiguration; }
    const quillby::LevelConfiguration& LevelConfiguration() const { return *m_configuration.levelConfiguration; }

private:
    void InitEndConditions();
    void InitFreePowerUps();
    void RunPendingCommands();
    void RunPendingCommand(const CommandInput& input);
    bool TryCountMove();
    void CheckLevelEnd();
    static void CountTowardsObjectives(EndConditionGroup& conditions, const Event& ev);
    void UpdateExpansionAreaEnabledObjectives();
    FNVHash32 HashBoardState() const;
    std::span<ObjectiveCondition* const> ObjectiveConditions() const;

    ConfigurationSnapshot m_configuration;
    std::vector<Objective> m_objectives;  // with their counted targets, once the board is filled
    GameRandom m_random;
    GameEventManager m_eventManager;
    IGridActionHandler* m_gridActionHandler;
    IConsumableActionHandler* m_consumableActionHandler;
    bool m_collectsStatistics;

    std::unique_ptr<rules::GameStats> m_gameStats;
    std::unique_ptr<RuntimeAnalyzer> m_runtimeAnalyzer;
    std::unique_ptr<rules::Economy> m_economy;
    std::unique_ptr<rules::ScoreControl> m_scoreControl;
    std::unique_ptr<PowerUpControl> m_powerUpControl;
    std::unique_ptr<rules::GridControl> m_gridControl;
    std::unique_ptr<EndConditionGroup> m_endConditions;

    GameState m_gameState = GameState::Idle;
    int m_idCounter = 1;
    int m_commandsProcessed = 0;
    int m_turnCounter = 0;
    int m_stepCounter = 0;  // steps since the board was last idle
    int m_stepsWithoutInput = 0;
    int m_currentGrid = 1;
    int m_movesMade = 0;
    int m_gamePlayMovesMade = 0;
    int m_movesDuringCurrentGrid = 0;

    bool m_isMultiGrid = false;
    bool m_hasHandledLevelComplete = false;
    bool m_cheatWin = false;
    bool m_hasCheated = false;
    bool m_isLevelAnalyzer = false;
    bool m_disposed = false;

    float m_lastCommandTimestamp = -1;
    float m_lastStepTimestamp = 0;
    float m_firstIdleTimestamp = -1;

    std::vector<std::shared_ptr<CommandInput>> m_pendingCommands;
    std::set<PowerUpType> m_freePowerUps;
    std::vector<InputLogItem> m_inputLog;
    std::vector<CascadeSeedLogItem> m_cascadeSeedLog;
    std::optional<CascadeSeedLogItem> m_riggedCascade;
};

}  // namespace quillby::rules
