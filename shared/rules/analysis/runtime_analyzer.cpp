/*
 * Looks ahead in the running level on background tasks and picks a seed for a coming cascade.
 * `Step` drives it: preparation plays one copy to the end to decide between help, hinder and
 * neither, while other copies catch up with the level. After the configured number of turns, each
 * of those copies tries a different seed. `EndAnalysisAsync` then waits for the results and
 * reports one, and until it is called no new analysis starts. The tasks work on copies and log
 * snapshots, not on the running level itself.
 */
#include "shared/rules/analysis/runtime_analyzer.h"

#include <algorithm>
#include <optional>

#include "shared/config/board/debug_util.h"
#include "shared/config/board/lists.h"
#include "shared/rules/analysis/input_log_snapshot.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {
namespace {

TobbinConfiguration GetTobbinConfiguration() {
    return {.moveScorePerExtraTile = 20,
            .moveScorePerGoalTile = 10,
            .goalBlockDamageScore = 10,
            .blockDamageScore = 5,
            .goalLayerDamageScore = 20,
            .layerDamageScore = 5,
            .boosterScorePerAffectedTile = 1,
            .lightningBoosterComboScore = 500,
            .objectiveDistanceScore = 1,
            .nearRescueScore = 50,
            .farRescueScore = 10,
            .framedBoosterScore = 10,
            .canSwapTriggerBoosters = true};
}

void RunUntilIdle(Gamelogic& copy) {
    while (copy.State() != GameState::Idle) copy.Step();
}

// The moves are refilled a level's worth at a time, and what that gives beyond `extraMoves` is left unplayed.
void RunTobbinToEnd(Gamelogic& copy, int extraMoves) {
    Tobbin bot(GetTobbinConfiguration(), Tobbin::BehaviourConfig::NoPurchasesBehaviour(), 0);
    bot.Init(copy);
    // With 5 extra moves and a refill of 20, `extraMoves` becomes -15 at the refill, and the loop
    // ends when 15 moves are left, so 5 were played. With no extra moves it ends when the moves
    // run out.
    while (!copy.IsLevelCompleted() && (extraMoves > 0 || extraMoves + copy.MovesLeft() > 0)) {
        if (copy.IsLevelFailed()) {
            copy.Economy().RefillMoves();
            // Must follow the refill, because it subtracts the moves just given.
            extraMoves -= copy.MovesLeft();
        }
        bot.Step(true);
    }
}

EndOfRunScore RunToEnd(const ConfigurationSnapshot& configuration, const InputLogSnapshot& log, int extraMoves) {
    const std::unique_ptr<Gamelogic> copy = LoadLevelCopy(configuration);
    // A copy that strayed from the log would be judged as a different level.
    DebugUtil::AssertTrue(log.FastForward(*copy), "The projection did not reproduce the level");
    RunUntilIdle(*copy);
    RunTobbinToEnd(*copy, extraMoves);
    return EndOfRunScore::From(*copy);
}

int GetShiftedSeed(GameRandom random, int shift) {
    // `random` is a copy, so the level's own generator does not advance. Shift 0 gives the present
    // seed and shift 3 the seed after three draws, so candidates are repeatable for the same log.
    for (int count = 0; count < shift; ++count) random.Next();
    return random.GetSeed();
}

std::optional<EndOfCascadeScore> RunCandidateCascade(Gamelogic& copy, const InputLogSnapshot& log, int shift) {
    // A copy that misses the recorded state yields nothing, and `CollectReport` leaves it out
    // instead of failing the whole analysis.
    if (!log.FastForward(copy)) return std::nullopt;
    // Taken after the catch-up and before the rigged cascade, so that the difference covers just
    // what follows the recorded moment.
    const CascadeScoreSnapshot before = CascadeScoreSnapshot::From(copy);
    const int seed = GetShiftedSeed(copy.Random(), shift);
    copy.RigNextCascade(seed);
    RunUntilIdle(copy);
    return EndOfCascadeScore::From(before, CascadeScoreSnapshot::From(copy), seed);
}

}  // namespace

// The tasks of one analysis. Each of them holds on to what it uses, so an analysis can be dropped at any time.
struct RuntimeAnalyzer::Analysis {
    std::shared_ptr<GlPool::Drawn> drawn = std::make_shared<GlPool::Drawn>();
    // Shared, because each cascade task reads it as well as `CollectReport`.
    std::shared_future<int> sign;
    std::vector<std::shared_future<void>> simulations;
    std::vector<std::shared_future<std::optional<EndOfCascadeScore>>> cascades;
};

RuntimeAnalyzer::RuntimeAnalyzer(Gamelogic& gamelogic, const RuntimeAnalysisConfiguration& config, int threads)
    : m_gamelogic(gamelogic), m_config(config), m_tasks(threads) {}

// Defined here, where `Analysis` is a complete type, as its `unique_ptr` needs for deletion.
RuntimeAnalyzer::~RuntimeAnalyzer() = default;

void RuntimeAnalyzer::Step(bool isNewTurn, bool isInputStep) {
    const int movesMade = m_gamelogic.MovesMade();
    const int moves = m_gamelogic.LevelConfiguration().turns;
    // With 20 turns and a ratio of 0.25, nothing happens until 5 moves are made.
    if (static_cast<float>(movesMade) / static_cast<float>(moves) < m_config.activateAfterMovesRatio) return;

    if (isNewTurn && (m_state == State::None || m_state == State::Error || m_state == State::Finished)) {
        if (movesMade < moves && !m_gamelogic.IsLevelCompleted()) return PrepareAnalysisAsync();
        // `Completed` is not among the states that start an analysis, so `Step` does nothing
        // further once it is reached.
        m_state = State::Completed;
    } else if (m_state == State::Preparation) {
        // Tested before the turn is counted, so a step that is both a new turn and an input step
        // uses the old count. With an interval of 2, the run starts on the first input step after
        // two counted turns.
        if (isInputStep && m_turns >= m_config.interval) return RunAnalysisAsync();
        if (isNewTurn) ++m_turns;
    }
}

void RuntimeAnalyzer::PrepareAnalysisAsync() {
    // One snapshot serves the dry run and all the copies, so they start from the same moment.
    const auto log = std::make_shared<const InputLogSnapshot>(InputLogSnapshot::From(m_gamelogic));
    m_analysis = std::make_unique<Analysis>();
    m_analysis->sign =
        m_tasks.Run([level = m_gamelogic.Configuration(), log, config = m_config, hasHelped = HasHelped()] {
            return RunToEnd(level, *log, config.helpIfMovesExceededAbove).HelpOrHinder(config, hasHelped);
        });

    const std::shared_future<void> gathered = GatherCopies(log);
    for (int index = 0; index < m_config.simulatedCascadesCount; ++index) {
        m_analysis->simulations.push_back(m_tasks.Run([gathered, drawn = m_analysis->drawn, log, index] {
            // The list of copies must be complete before it is indexed, and `get` passes on a
            // failure in gathering. Each task then works on its own copy.
            gathered.get();
            // Catching up now leaves just the later turns for `RunCandidateCascade` to replay.
            // That call also checks the arrival, so the result is not needed here.
            log->FastForward(*drawn->copies[index]);
        }));
    }
    m_state = State::Preparation;
    m_turns = 0;
}

std::shared_future<void> RuntimeAnalyzer::GatherCopies(const std::shared_ptr<const InputLogSnapshot>& log) {
    const int count = m_config.simulatedCascadesCount;
    // Takes back the copies left unplayed by an earlier analysis, so fewer need to be drawn or
    // loaded.
    m_analysis->drawn->copies = std::exchange(m_unusedSimulations, {});
    if (!m_config.usePooledGamelogics) {
        return m_tasks.Run([drawn = m_analysis->drawn, level = m_gamelogic.Configuration(), count] {
            while (Count(drawn->copies) < count) drawn->copies.push_back(LoadLevelCopy(level));
        });
    }

    const int movesLeft = m_gamelogic.MovesLeft();
    if (!m_pool) {
        // With 20 moves left, 5 copies and an interval of 1, the pool may make 20 * 5 / 2 = 50. A
        // negative interval gives 0, which also avoids dividing by zero at -1.
        const int capacity = m_config.interval < 0 ? 0 : movesLeft * count / (m_config.interval + 1);
        m_pool = std::make_unique<GlPool>(m_gamelogic.Configuration(), count, m_config.targetedHelpOrHinderCount,
                                          capacity, m_config.simulationPoolBucketCount);
    }
    return m_pool->DrawAndUpdate(m_tasks, m_analysis->drawn, log, movesLeft);
}

void RuntimeAnalyzer::RunAnalysisAsync() {
    // A second snapshot, because the level has moved on since preparation and the candidates must
    // start from its present state.
    const auto log = std::make_shared<const InputLogSnapshot>(InputLogSnapshot::From(m_gamelogic));
    for (int shift = 0; shift < Count(m_analysis->simulations); ++shift) {
        m_analysis->cascades.push_back(m_tasks.Run([simulation = m_analysis->simulations[shift],
                                                    sign = m_analysis->sign, drawn = m_analysis->drawn, log, shift] {
            simulation.get();
            // For sign 0 the copies are not played past the log, which is what lets
            // `CollectReport` keep them.
            return sign.get() == 0 ? std::nullopt : RunCandidateCascade(*drawn->copies[shift], *log, shift);
        }));
    }
    m_state = State::Analysis;
}

RuntimeAnalysisResult RuntimeAnalyzer::EndAnalysisAsync() {
    using enum RuntimeAnalysisResult::ResultState;
    try {
        // Taken out of the member first, so that the analysis is released whether collecting
        // succeeds or throws.
        const std::unique_ptr<Analysis> analysis = std::move(m_analysis);
        DebugUtil::AssertTrue(analysis != nullptr, "No analysis is running");
        // `CollectReport` runs before the log grows, so a failure adds no report and is counted in
        // `m_failures` alone.
        const AggregateReport& report = m_reportLog.emplace_back(CollectReport(*analysis));
        m_state = State::Finished;
        return {.result = report.helped ? Help : report.hindered ? Hinder : None, .seed = report.Seed()};
    } catch (const std::exception& error) {
        m_state = State::Error;
        ++m_failures;
        return {.result = Error, .exception = error.what()};
    }
}

// Waits for the tasks, and throws what any of them threw.
AggregateReport RuntimeAnalyzer::CollectReport(Analysis& analysis) {
    // Blocks until the dry run has finished, as the loop below does for each cascade.
    const int sign = analysis.sign.get();
    std::vector<EndOfCascadeScore> scores;
    for (const auto& cascade : analysis.cascades) {
        if (cascade.get()) scores.push_back(*cascade.get());
    }
    // Missing scores are expected for sign 0, where no candidate is played.
    DebugUtil::AssertTrue(sign == 0 || !scores.empty(), "No copy reproduced the move");

    AggregateReport report = AggregateReport::From(sign, scores);
    // With no cascade tasks, nothing here has waited for the copies to be gathered, so `drawn` may
    // still be being written and must not be read.
    if (analysis.cascades.empty()) return report;
    report.poolSize = analysis.drawn->poolSize;
    report.poolUpdateCostMilliseconds = analysis.drawn->updateCostMilliseconds;
    // With any other sign the copies have played a candidate cascade and no longer match the
    // level's log.
    if (sign == 0) m_unusedSimulations = std::move(analysis.drawn->copies);
    return report;
}

bool RuntimeAnalyzer::HasHelped() const {
    return std::ranges::any_of(m_reportLog, &AggregateReport::helped);
}

RuntimeAnalyzerStatus RuntimeAnalyzer::GetStatus() const {
    return {.config = m_config,
            .completed = Count(m_reportLog),
            .helped = static_cast<int>(std::ranges::count_if(m_reportLog, &AggregateReport::helped)),
            .hindered = static_cast<int>(std::ranges::count_if(m_reportLog, &AggregateReport::hindered))};
}

std::string RuntimeAnalyzer::GetDebugString() const {
    // Failures alone do not end the pending text, as it stays until the first report is in.
    return m_reportLog.empty() ? "Runtime Analysis pending" : ConstructDebugString(m_reportLog, m_failures);
}

}  // namespace quillby::rules
