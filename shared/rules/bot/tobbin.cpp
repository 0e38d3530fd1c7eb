/*
 * Plays a level one command at a time: Step picks an action, turns it into a command, runs it and,
 * if asked, lets the level settle. A forced move goes first; otherwise the moves on the board are
 * found and scored, and one of the best is drawn. Init has to come before any Step, as it sets the
 * level and builds the finders and the scorer. The draws come from the seeded generator, so their
 * order is part of what makes a game repeatable.
 */
#include "shared/rules/bot/tobbin.h"

#include <algorithm>

#include "shared/board/grid.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/lists.h"
#include "shared/rules/bot/move_scorer.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr int MAX_MATCHING_MOVES = 25;
constexpr int FORCED_MOVE_SCORE = 1'000'000;

}  // namespace

Tobbin::Tobbin(const TobbinConfiguration& config, BehaviourConfig behaviour, int seed)
    : m_config(config), m_behaviour(std::move(behaviour)), m_random(seed) {}

Tobbin::~Tobbin() = default;

// The level is kept by pointer and the helpers work on its grid, so it has to outlive their use.
// The move finder is built on the match finder, which therefore comes first.
void Tobbin::Init(Gamelogic& gamelogic) {
    const Grid& grid = gamelogic.GridControl().Grid();
    m_gamelogic = &gamelogic;
    m_matchFinder = std::make_unique<MatchFinder>(grid);
    m_moveFinder = std::make_unique<MoveFinder>(grid, *m_matchFinder);
    m_scorer = std::make_unique<MoveScorer>(gamelogic, m_config);
}

bool Tobbin::IsDone() const {
    return m_gamelogic->IsLevelCompleted() || m_gamelogic->IsLevelFailed();
}

void Tobbin::Step(bool runGamelogicSteps) {
    DebugUtil::AssertTrue(!IsDone(), "Trying to step Tobbin after having finished");
    ++m_stepsSinceLastObjectiveCollected;
    const int objectivesBefore = m_gamelogic->CountObjectiveStatus();

    RunCommand(CommandFor(ChooseAction()));
    // Taken before the level settles, so that it shows what the command itself did.
    const int hash = m_gamelogic->GetCurrentStateHash();
    // A caller that steps the level itself gets no reset of the counter here, as the objectives
    // have not moved on yet.
    if (runGamelogicSteps) {
        m_gamelogic->StepUntilIdle();
        if (m_gamelogic->CountObjectiveStatus() != objectivesBefore) m_stepsSinceLastObjectiveCollected = 0;
    }

    // The same state twice running means that the last command did nothing, and the next would not either.
    DebugUtil::AssertTrue(m_previousHash != hash, "Invalid move");
    m_previousHash = hash;
}

Tobbin::Action Tobbin::ChooseAction() {
    const std::optional<Action> forced = GetForcedAction();
    // A forced action is the sole entry, so neither the random draw nor the score can pass it
    // over.
    std::vector<Action> actions = forced ? std::vector{*forced} : GetMoveActions();
    DebugUtil::AssertTrue(!actions.empty(), "Tobbin could not find any available actions");

    // At 0 no number is drawn, which leaves the generator's sequence to the choice below. At 25,
    // draws from 0 to 24 play at random.
    const bool playsAtRandom =
        m_config.randomMovePercentage > 0 && m_random.Range(0, 100) < m_config.randomMovePercentage;
    if (!playsAtRandom) {
        // Ties stay in: of the scores 40, 70 and 70, both 70s remain and the draw decides between
        // them.
        const int best = std::ranges::max(actions, {}, &Action::score).score;
        std::erase_if(actions, [best](const Action& action) { return action.score < best; });
    }
    return actions[m_random.Range(0, Count(actions))];
}

std::optional<Tobbin::Action> Tobbin::GetForcedAction() const {
    if (!m_followForcedMoves || m_gamelogic->MultiGridLoopCount() != 0) return std::nullopt;
    const std::optional<Move> hint = m_gamelogic->GridControl().GetForcedMoveSuggestion();
    if (!hint || !hint->target) return std::nullopt;
    // A swipe needs both cells. Other power-ups act on the target alone, which then stands for
    // both ends, and CommandFor takes equal ends as a single cell.
    const bool isSwipe = hint->powerUp == PowerUpType::None || hint->powerUp == PowerUpType::Glove;
    if (isSwipe && !hint->source) return std::nullopt;
    return Action{FORCED_MOVE_SCORE, hint->powerUp, isSwipe ? hint->source : hint->target, hint->target};
}

std::vector<Tobbin::Action> Tobbin::GetMoveActions() {
    const GridControl& board = m_gamelogic->GridControl();
    m_matchFinder->SetVerticalRange(board.VisibleGridMinY(), board.VisibleGridMaxY());
    m_moveFinder->SetVerticalRange(board.VisibleGridMinY(), board.VisibleGridMaxY());

    std::vector<Match> leftovers;
    m_matchFinder->FindMatches(leftovers);
    DebugUtil::AssertTrue(leftovers.empty(), "Leftover matches on grid");

    const std::span<const Move> moves = m_moveFinder->AvailableMoves(MAX_MATCHING_MOVES);
    // Once for all the moves, and before the first is scored, since the scores read what it notes.
    m_scorer->RefreshGoals();

    std::vector<Action> actions;
    actions.reserve(moves.size());
    for (const Move& move : moves) {
        // A tapped booster has the same source and target, so it stays allowed when swapping
        // boosters is switched off.
        const bool isBoosterSwap = move.isBoosterMove && move.source != move.target;
        if (isBoosterSwap && !m_config.canSwapTriggerBoosters) continue;
        actions.push_back({.score = m_scorer->GetMoveScore(move), .from = move.source, .to = move.target});
    }
    return actions;
}

std::shared_ptr<CommandInput> Tobbin::CommandFor(const Action& action) const {
    const Point from = action.from->Position();
    const Point to = action.to->Position();
    // Comes before the check for moves, so a power-up can be used when none can be paid for.
    if (action.powerUp != PowerUpType::None) {
        if (from == to) return std::make_shared<ActivatePowerUpCommand>(action.powerUp, to.x, to.y);
        return std::make_shared<ActivatePowerUpCommand>(action.powerUp, from.x, from.y, to.x, to.y);
    }
    // The chosen action is dropped in favour of the purchase, and the next Step chooses anew.
    if (!m_gamelogic->Economy().CanConsume(PriceType::Move)) return std::make_shared<MovesPurchasedCommand>();
    if (from == to) return std::make_shared<TriggerTileCommand>(to.x, to.y);
    return std::make_shared<MoveCommand>(from.x, from.y, to.x, to.y);
}

void Tobbin::RunCommand(const std::shared_ptr<CommandInput>& input) {
    // Recorded before it runs, so the list keeps the order of play and already holds the command
    // when the handler is called.
    m_inputs.push_back(input);
    if (m_eventHandler) m_eventHandler->OnBeforeTobbinCommandRun(input);
    m_gamelogic->RunCommand(input);
    if (m_eventHandler) m_eventHandler->OnTobbinCommandRun(input, m_gamelogic->MovesMade(), m_gamelogic->MovesMade());
}

}  // namespace quillby::rules
