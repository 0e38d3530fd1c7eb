/*
 * Runs one level from construction to its end. `RunCommand` logs and queues an input; `Step` runs
 * what is queued, advances a busy board by one step and checks for a win or loss when it comes to
 * rest. Commands call back into methods such as `Move`, which asks the economy before it touches
 * the board. What the board does returns as bus events, which `OnEvent` counts towards the
 * objectives. The turn and step counters tie inputs and cascade seeds to a moment, so that a
 * replay can repeat them there.
 */
#include "shared/rules/gamelogic.h"

#include <array>
#include <utility>

#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/board/lists.h"
#include "shared/config/core_configuration.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/analysis/runtime_analyzer.h"
#include "shared/rules/dummy_grid_action_handler.h"
#include "shared/rules/economy/consumable_action_handler.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/economy/substitute_inventories.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/power_ups/power_up_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {
namespace {

// `Step` tests the counter before it raises it: the 1001st busy step after a command still sees
// 1000 and passes, the next call sees 1001 and fails. Coming to rest does not reset the counter,
// only a command does.
constexpr int MAX_STEPS_WITHOUT_INPUT = 1000;

// Registering and unregistering share this list, so the two cannot drift apart.
constexpr std::array OBSERVED_EVENTS = {EventType::ScoreUpdate,   EventType::TileDamaged,
                                        EventType::TileCollected, EventType::LayerCollected,
                                        EventType::LayerCreated,  EventType::ObjectiveUpdated};

// The stand-ins have no state, so all levels on all threads share one of each.
template <class StandIn, class Interface>
Interface* GivenOr(Interface* given) {
    static StandIn standIn;
    return given ? given : &standIn;
}

// Runs inside the first member initialiser, because the objectives and the random seed are read
// through these pointers right after it. Only the core configuration may be absent; it gets a
// default one.
ConfigurationSnapshot WithDefaults(ConfigurationSnapshot configuration) {
    DebugUtil::AssertTrue(configuration.staticConfiguration && configuration.economyConfiguration &&
                              configuration.luckConfiguration && configuration.sessionConfiguration &&
                              configuration.levelConfiguration,
                          "A configuration of the level is missing");
    if (!configuration.coreConfiguration) configuration.coreConfiguration = std::make_shared<CoreConfiguration>();
    return configuration;
}

}  // namespace

// The order of construction decides the order of bus listeners, object ids and random draws.
Gamelogic::Gamelogic(ConfigurationSnapshot configuration, const LevelHost& host)
    : m_configuration(WithDefaults(std::move(configuration))),
      m_objectives(LevelConfiguration().objectives),
      m_random(SessionConfiguration().randomSeed),
      m_gridActionHandler(GivenOr<DummyGridActionHandler>(host.gridActionHandler)),
      m_consumableActionHandler(GivenOr<DummyConsumableActionHandler>(host.consumableActionHandler)),
      m_collectsStatistics(host.collectStatistics) {
    // The type needs its namespace here, since inside the class the plain name means the accessor.
    const quillby::LevelConfiguration& level = LevelConfiguration();
    // Made even when statistics are off, because `GameStats()` dereferences it. The parts built
    // from here on receive a level that is still incomplete, so their constructors cannot use
    // parts that are made later.
    m_gameStats = std::make_unique<rules::GameStats>(m_collectsStatistics ? this : nullptr);
    if (host.runtimeAnalysisConfig && host.runtimeAnalysisConfig->enabled) {
        m_runtimeAnalyzer = std::make_unique<RuntimeAnalyzer>(*this, *host.runtimeAnalysisConfig, host.analysisThreads);
    }
    m_economy = std::make_unique<rules::Economy>(*this, *GivenOr<DummyMetaGameInventory>(host.inventory),
                                                 *m_configuration.economyConfiguration, host.hardIapFinder);
    m_scoreControl = std::make_unique<rules::ScoreControl>(*this);
    m_powerUpControl = std::make_unique<PowerUpControl>(*this);
    m_economy->Init();
    m_economy->RefillMoves();

    // Only the last number counts: two sub-grids that are both numbered 1 are not a multi-grid, 1
    // and 2 are. The size test also keeps `back()` off an empty list.
    m_isMultiGrid = level.subGrids.size() > 1 && level.subGrids.back().number > 1;
    m_gridControl = std::make_unique<rules::GridControl>(*this);
    m_gridControl->LoadLevel(level, *m_configuration.luckConfiguration);

    InitEndConditions();
    UpdateExpansionAreaEnabledObjectives();
    // Comes after the board is loaded and the end conditions exist: `OnEvent` dereferences both,
    // and the events of the initial fill must not count as progress.
    m_eventManager.RegisterEventCallbacks(OBSERVED_EVENTS, this);
    InitFreePowerUps();
    m_gridActionHandler->RunActions();
}

Gamelogic::~Gamelogic() {
    Dispose();
}

void Gamelogic::Dispose() {
    // The destructor calls this again after an owner's own call, so the second run has to do
    // nothing.
    if (std::exchange(m_disposed, true)) return;
    m_eventManager.UnregisterEventCallbacks(OBSERVED_EVENTS, this);
    // Goes first, while the parts of the level that it was given still exist. The other parts are
    // only disposed of here and stay readable until the destructor ends.
    m_runtimeAnalyzer.reset();
    m_gameStats->Dispose();
    m_economy->Dispose();
    m_gridControl->Dispose();
    m_scoreControl->Dispose();
}

void Gamelogic::InitEndConditions() {
    auto conditions = std::make_unique<EndConditionGroup>();
    conditions->AddObjectives(m_objectives, *this);
    const int turns = LevelConfiguration().turns;
    DebugUtil::AssertTrue(turns >= 1, "Invalid turn count: {}", turns);
    conditions->Add(std::make_unique<LevelFailCondition>(*m_economy));
    // Stored last, so that `HasInitializedEndConditions` does not turn true for a half-built group
    // or after a refused turn count.
    m_endConditions = std::move(conditions);
}

// A power-up that a tutorial teaches stays free for the whole level.
void Gamelogic::InitFreePowerUps() {
    // Goes through all sub-grids at the start, so a power-up taught on a later one is free from
    // the first move. The set absorbs repeats.
    for (const SubGrid& subGrid : LevelConfiguration().subGrids) {
        for (const ForcedMoveGroup& group : subGrid.forcedMoves) {
            for (const ForcedMove& move : group.moves) {
                if (move.powerUp != PowerUpType::None) m_freePowerUps.insert(move.powerUp);
            }
        }
    }
}

void Gamelogic::RunCommand(std::shared_ptr<CommandInput> input) {
    DebugUtil::AssertTrue(input != nullptr, "Missing command");
    // The log takes the turn and step at the time of queueing, before `Step` raises the counter.
    // An input queued at rest in turn 3 is logged as turn 3, step 0, and a replay has to queue it
    // at that same moment. Log and queue share one command object.
    m_inputLog.push_back({.turn = m_turnCounter, .step = m_stepCounter, .input = input});
    m_pendingCommands.push_back(std::move(input));
}

bool Gamelogic::Step() {
    // Read before the queue is emptied below; afterwards there would be nothing left to ask.
    const bool isInputStep = !m_pendingCommands.empty() && m_pendingCommands.back()->IsGameplayMove();
    ++m_stepCounter;
    RunPendingCommands();
    DebugUtil::AssertTrue(m_stepsWithoutInput <= MAX_STEPS_WITHOUT_INPUT, "Infinite stepping");

    // Taken after the commands, so a move that sets the board in motion gets its first board step
    // in this same call. The call that brings the board to rest still returns false; the next one
    // returns true.
    const bool wasIdle = m_gameState == GameState::Idle;
    // A board that stays idle counts to 1 and is reset, so waiting makes no turns. After a move
    // that takes three busy steps, the fourth call finds the board idle with the counter at 4, and
    // a new turn begins.
    const bool isNewTurn = wasIdle && m_stepCounter > 1;
    if (wasIdle) {
        if (isNewTurn) ++m_turnCounter;
        m_stepCounter = 0;
    } else {
        ++m_stepsWithoutInput;
        m_gridControl->Step(m_gameState);
        // Judged only at rest, so a cascade still running can complete the objectives after the
        // last move is spent.
        if (m_gameState == GameState::Idle) CheckLevelEnd();
        m_gridActionHandler->RunActions();
    }
    if (m_runtimeAnalyzer) m_runtimeAnalyzer->Step(isNewTurn, isInputStep);
    return wasIdle;
}

void Gamelogic::RunPendingCommands() {
    // All queued commands run before the board moves. The queue is looked at afresh each time, so
    // one that a running command adds is run in the same step.
    while (!m_pendingCommands.empty()) {
        // Taken off first, so that one that is refused is not run again by every later step.
        const std::shared_ptr<CommandInput> input = std::move(m_pendingCommands.front());
        m_pendingCommands.erase(m_pendingCommands.begin());
        m_stepsWithoutInput = 0;
        RunPendingCommand(*input);
    }
}

void Gamelogic::RunPendingCommand(const CommandInput& input) {
    // After a completed level no command is accepted; after a failed one only those that declare
    // it, which leaves a way to go on playing.
    const bool isOver = m_endConditions->IsCompleted() || (IsLevelFailed() && !input.CanRunAfterLevelFailed());
    DebugUtil::AssertTrue(!isOver, "Trying to run a command after level end");
    if (input.IsGameplayMove()) {
        // Fired before the count goes up and before the command runs, so listeners see the board
        // and the counters as the move finds them.
        m_eventManager.FireWithParameter(EventType::PreGameplayMove, &input);
        ++m_gamePlayMovesMade;
        m_gridActionHandler->PreGameplayMove();
        m_gridActionHandler->EndAction();
    }
    // Counted before `Run` and part of both state hashes, so a move that the board turns down
    // still changes the hash.
    ++m_commandsProcessed;
    input.Run(*this);
}

void Gamelogic::ChangeState(GameState state) {
    if (state == m_gameState) return;
    // The new state is in place before the event goes out, so a listener that asks `State()` gets
    // the same answer as `current`. Setting the same state again fires nothing.
    const OnStateChangedEvent change{.prev = std::exchange(m_gameState, state), .current = state};
    m_eventManager.FireWithParameter(EventType::StateChanged, &change);
}

// A move counts as made as soon as it can be paid for, even if the board then refuses it.
bool Gamelogic::TryCountMove() {
    // Only asks; no move is paid for here.
    if (!m_economy->CanConsume(PriceType::Move)) return false;
    ++m_movesMade;
    ++m_movesDuringCurrentGrid;
    return true;
}

void Gamelogic::Move(int fromX, int fromY, int toX, int toY) {
    if (TryCountMove()) m_gridControl->SwapTilesMove(fromX, fromY, toX, toY);
}

void Gamelogic::TriggerTile(int x, int y) {
    if (TryCountMove()) m_gridControl->TriggerTile(x, y);
}

void Gamelogic::ActivatePowerUp(PowerUpType type, int x, int y) {
    // Needs no move from the economy and leaves `m_movesMade` alone. Two paid swaps and one
    // accepted power-up on a grid give 2 moves made and 3 during the current grid.
    if (m_powerUpControl->ActivatePowerUp(type, x, y)) ++m_movesDuringCurrentGrid;
}

void Gamelogic::ActivatePowerUp(PowerUpType type, int fromX, int fromY, int toX, int toY) {
    if (m_powerUpControl->ActivatePowerUp(type, fromX, fromY, toX, toY)) ++m_movesDuringCurrentGrid;
}

void Gamelogic::ActivatePreGameBoosters() {
    m_gridControl->SpawnPreGameBoosters();
}

void Gamelogic::GridChanged(int gridNumber) {
    m_currentGrid = gridNumber;
    m_movesDuringCurrentGrid = 0;
}

bool Gamelogic::IsLevelCompleted() const {
    // The end conditions are still null while the constructor loads the board, so a question from
    // a part at that time gets false.
    return m_cheatWin || (m_endConditions && m_endConditions->IsCompleted());
}

bool Gamelogic::IsLevelFailed() const {
    return m_endConditions && m_endConditions->IsFailed();
}

// Completion is handled once. A failure is reported each time, since bought moves can run out again.
void Gamelogic::CheckLevelEnd() {
    if (m_hasHandledLevelComplete) return;
    // Completion is tested before failure: a last move that reaches the goal wins, though no moves
    // are left.
    if (IsLevelCompleted()) {
        // Set before anything is fired, because whatever the board does for the celebration can
        // bring it to rest and lead back here.
        m_hasHandledLevelComplete = true;
        m_eventManager.Fire(EventType::LevelCompleted);
        m_gridControl->LevelCompleted();
        m_eventManager.FireWithParameter(EventType::LevelEnded, true);
    } else if (IsLevelFailed()) {
        m_gridActionHandler->LevelFailed();
        m_eventManager.FireWithParameter(EventType::LevelEnded, false);
        m_gridActionHandler->EndAction();
    }
}

void Gamelogic::OnEvent(const Event& ev) {
    if (ev.Type() == EventType::ObjectiveUpdated) {
        // An objective's own update is only passed on to the action handler. It is not counted
        // again.
        const ObjectiveStatus& status = ev.Get<ObjectiveCondition>()->GetStatus();
        m_gridActionHandler->ObjectiveUpdated(status.type, status.current, status.target);
        m_gridActionHandler->EndAction();
    } else {
        CountTowardsObjectives(*m_endConditions, ev);
        // Hidden areas receive the same events as the level. Which of their conditions are active
        // is decided in `UpdateExpansionAreaEnabledObjectives`.
        for (ExpansionAreaState& area : m_gridControl->ExpansionAreaStates()) {
            CountTowardsObjectives(area.revealCondition, ev);
        }
    }
    // Without hidden areas there are no objectives to hand out among them.
    if (!m_gridControl->ExpansionAreaStates().empty()) UpdateExpansionAreaEnabledObjectives();
}

void Gamelogic::CountTowardsObjectives(EndConditionGroup& conditions, const Event& ev) {
    switch (ev.Type()) {
        // Passes the points just added, not the total, so the conditions can add them up.
        case EventType::ScoreUpdate: return conditions.ScoreAdded(ev.Get<ScoreUpdateEventArgs>()->scoreAdded);
        case EventType::TileDamaged: return conditions.TileDamaged(*ev.Get<TileInstance>());
        case EventType::TileCollected: return conditions.TileCollected(*ev.Get<TileInstance>());
        case EventType::LayerCollected: return conditions.LayerCollected(*ev.Get<LayerInstance>());
        case EventType::LayerCreated: return conditions.LayerCreated(*ev.Get<LayerInstance>());
        default: return;
    }
}

// Each kind of objective counts for the first hidden area that still needs it.
void Gamelogic::UpdateExpansionAreaEnabledObjectives() {
    if (Legacy()) return;
    std::vector<ObjectiveType> claimed;
    for (ExpansionAreaState& area : m_gridControl->ExpansionAreaStates()) {
        for (ObjectiveCondition* condition : area.revealCondition.Objectives()) {
            // A completed condition claims nothing. If the first area needs kinds A and the second
            // A and B, the second's A waits while its B counts; once the first area's A is
            // complete, the second's A becomes active.
            if (condition->IsCompleted()) continue;
            condition->SetActive(!Contains(claimed, condition->ObjectiveType()));
            claimed.push_back(condition->ObjectiveType());
        }
    }
}

FNVHash32 Gamelogic::HashBoardState() const {
    FNVHash32 hash;
    // The order of the inputs is part of the result, as FNV folds each into the value so far. The
    // seed is included so that equal boards with different draws ahead of them differ.
    hash.InputInt(m_commandsProcessed);
    hash.InputInt(m_random.GetSeed());
    m_scoreControl->Hash(hash);
    m_gridControl->Hash(hash);
    return hash;
}

int Gamelogic::GetCurrentStateHash() const {
    FNVHash32 hash = HashBoardState();
    // The economy is what sets this hash apart from the gameplay one, along with the score.
    m_economy->Hash(hash);
    m_endConditions->Hash(hash);
    hash.InputLong(GetScore());
    return hash.Value();
}

int Gamelogic::GetGameplayStateHash() const {
    FNVHash32 hash = HashBoardState();
    m_endConditions->Hash(hash);
    return hash.Value();
}

bool Gamelogic::ShouldUseRiggedCascadeNow() const {
    if (!m_riggedCascade) return false;
    // Both numbers must be negative to mean any moment. Otherwise turn and step must both match,
    // and an item that does not match stays set.
    const bool isForAnyMoment = m_riggedCascade->turn < 0 && m_riggedCascade->step < 0;
    return isForAnyMoment || (m_riggedCascade->turn == m_turnCounter && m_riggedCascade->step == m_stepCounter);
}

void Gamelogic::SetupRiggedCascade() {
    using enum RuntimeAnalysisResult::ResultState;
    std::optional<int> seed;
    if (ShouldUseRiggedCascadeNow()) {
        // Taken out as it is used, so one item rigs one cascade. While it applies, the analyzer is
        // not asked.
        seed = std::exchange(m_riggedCascade, std::nullopt)->cascadeSeed;
    } else if (m_runtimeAnalyzer && m_runtimeAnalyzer->Ready()) {
        const RuntimeAnalysisResult analysis = m_runtimeAnalyzer->EndAnalysisAsync();
        // Other results leave the random numbers to run on as they were.
        if (analysis.result == Help || analysis.result == Hinder) seed = analysis.seed;
    }
    // Tested as an optional, not against 0, because 0 is a seed like any other.
    if (!seed) return;
    m_random.SetSeed(*seed);
    // Logged with the same counters that `ShouldUseRiggedCascadeNow` compares, so a logged item
    // can be set on another level and takes effect at the same moment.
    LogCascadeSeed(*seed);
}

void Gamelogic::LogCascadeSeed(int seed) {
    m_cascadeSeedLog.push_back({.turn = m_turnCounter, .step = m_stepCounter, .cascadeSeed = seed});
}

std::string Gamelogic::RuntimeAnalysisLog() const {
    return m_runtimeAnalyzer ? m_runtimeAnalyzer->GetDebugString() : std::string();
}

const std::vector<AggregateReport>* Gamelogic::RuntimeAnalyzerReportLog() const {
    // Points into the analyzer, so it is valid only until `Dispose`; null without an analyzer.
    return m_runtimeAnalyzer ? &m_runtimeAnalyzer->ReportLog() : nullptr;
}

std::optional<RuntimeAnalyzerStatus> Gamelogic::RuntimeAnalyzerStatus() const {
    if (!m_runtimeAnalyzer) return std::nullopt;
    return m_runtimeAnalyzer->GetStatus();
}

void Gamelogic::UpdateStepTimestamp(float timestamp) {
    m_lastStepTimestamp = timestamp;
    const bool waitsForFirstMove =
        m_lastCommandTimestamp > 0 && m_gameState == GameState::Idle && m_gameStats->moves == 0;
    // Kept once it is above 0. With a command at 1.5 and idle steps at 4.0 and 4.1, it stays 4.0.
    // The test also does the work alone when statistics are off, as `moves` is then always 0.
    if (waitsForFirstMove && m_firstIdleTimestamp <= 0) m_firstIdleTimestamp = timestamp;
}

// The board takes no damage from it; the level is only marked as cheated.
void Gamelogic::CheatDamage(Point /*position*/) {
    m_hasCheated = true;
    m_gridActionHandler->RunActions();
}

void Gamelogic::CheatWin() {
    m_cheatWin = true;
    // Called directly, since `Step` checks only when a busy board comes to rest. A second call
    // finds the completion handled and reports nothing more.
    CheckLevelEnd();
    m_gridActionHandler->RunActions();
}

// A loss is a played level's: a cheat's counts a move when none was made.
void Gamelogic::CheatLose() {
    m_hasCheated = true;
    m_gamePlayMovesMade = std::max(m_gamePlayMovesMade, 1);
    // The number of moves is read once and counted down, so the loop ends even if the economy
    // refuses a payment. Five moves left give five payments, and then the usual check reports the
    // loss.
    for (int moves = MovesLeft(); moves > 0; --moves) m_economy->TryConsume(PriceType::Move);
    CheckLevelEnd();
    m_gridActionHandler->RunActions();
}

}  // namespace quillby::rules
