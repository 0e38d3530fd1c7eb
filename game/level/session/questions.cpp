/*
 * Answers questions about the running level without changing it, mostly by forwarding them to
 * m_gamelogic or to the economy and score objects reached through it. CanMakeMove is the one
 * method here that tests m_gamelogic for null, and CanStartMove and CanMove go through it first.
 * The remaining methods dereference the pointer directly, so they need a level whose rules exist.
 * m_forcedMoveSuggestion also shapes two answers, since CanMove and CanTriggerTile tell the rules
 * whether a scripted move is pending.
 */
#include "game/level/game_state_manager.h"
#include "shared/rules/economy/economy.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/score_control.h"

namespace quillby::game {

int GameStateManager::RandomSeed() const {
    return m_gamelogic->SessionConfiguration().randomSeed;
}

const LevelConfiguration& GameStateManager::LevelConfiguration() const {
    return m_gamelogic->LevelConfiguration();
}

const StaticConfiguration& GameStateManager::StaticConfiguration() const {
    return m_gamelogic->StaticConfiguration();
}

const EconomyConfiguration& GameStateManager::EconomyConfiguration() const {
    return m_gamelogic->Economy().Config();
}

bool GameStateManager::IsMultiGrid() const {
    return m_gamelogic->IsMultiGrid();
}

// A negative move count means that no move may be made yet, while 0, before the first move,
// already passes.
bool GameStateManager::CanMakeMove() const {
    return m_gamelogic && m_gamelogic->MovesMade() >= 0;
}

// Asks the economy whether a move can be paid for, not the counter that GetTurnsLeft reads.
bool GameStateManager::HasMoves() const {
    return m_gamelogic->Economy().CanConsume(rules::PriceType::Move);
}

int GameStateManager::GetTileId(Point point) const {
    return m_gamelogic->GetTileId(point.x, point.y);
}

int GameStateManager::GetLayerId(Point point) const {
    return m_gamelogic->GetLayerId(point.x, point.y);
}

std::vector<int> GameStateManager::GetWallIds(Point point, bool horizontal, bool vertical) const {
    return m_gamelogic->GetWallIds(point.x, point.y, horizontal, vertical);
}

int GameStateManager::GetTurnsLeft() const {
    return m_gamelogic->MovesLeft();
}

int GameStateManager::GamePlayMovesMade() const {
    return m_gamelogic->GamePlayMovesMade();
}

int64_t GameStateManager::TotalScore() const {
    return m_gamelogic->ScoreControl().TotalScore();
}

int64_t GameStateManager::GetConsumableAmount(const std::string& type) const {
    return m_gamelogic->Economy().GetConsumableAmount(type);
}

std::vector<rules::ObjectiveStatus> GameStateManager::GetObjectiveStatus() const {
    return m_gamelogic->GetObjectiveStatus();
}

std::vector<Point> GameStateManager::GetBoosterAffectedCells(int id, int x, int y) const {
    return m_gamelogic->GetBoosterAffectedCells(id, x, y);
}

BoosterType GameStateManager::GetBoosterType(int id) const {
    return m_gamelogic->GetBoosterType(id);
}

std::vector<std::vector<int>> GameStateManager::GetPotentialSwapMatches(Point source, Point target) const {
    return m_gamelogic->GetPotentialSwapMatches(source, target);
}

int GameStateManager::GetPotentialSwapRotatedBooster(Point source, Point target) const {
    return m_gamelogic->GetPotentialSwapRotatedBooster(source, target);
}

bool GameStateManager::CanStartMove(int x, int y) const {
    return CanMakeMove() && m_gamelogic->CanStartMove(x, y);
}

// The last argument is true while a scripted move is pending. CanNudge asks CanSwap without it, to
// find the swaps that only the lesson holds back.
bool GameStateManager::CanMove(Point from, Point to) const {
    return CanMakeMove() && m_gamelogic->CanSwap(from.x, from.y, to.x, to.y, m_forcedMoveSuggestion.has_value());
}

// Unlike CanMove, this neither goes through CanMakeMove nor mentions a pending scripted move.
bool GameStateManager::IsValidMove(Point from, Point to) const {
    return m_gamelogic->IsValidMove(from.x, from.y, to.x, to.y);
}

bool GameStateManager::CanTriggerTile(Point point) const {
    return m_gamelogic->CanTriggerObject(point.x, point.y, m_forcedMoveSuggestion.has_value());
}

const SoftIAP* GameStateManager::GetSoftIAP(const std::string& id, int counter) const {
    return m_gamelogic->Economy().GetSoftIAP(id, counter);
}

}  // namespace quillby::game
