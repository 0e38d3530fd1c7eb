#pragma once

#include <string>

#include "game/level/actions/game_action.h"
#include "shared/config/board/board_enums.h"

// The start and the end of a level, and the counts that its interface shows.
namespace quillby::game {

class LevelStartedAction final : public GameAction {
    Routine Play() override { return Start(CoStart()); }
    Steps CoStart();
};

class LevelCompletedAction final : public SequentialAction {
    Routine Play() override { return Start(CoComplete()); }
    Steps CoComplete();
};

// Only lets the board come to rest. What follows is the session's to decide, at the end of the turn.
class LevelFailedAction final : public GameAction {
    Routine Play() override { return Start(CoWaitTweens()); }
    Steps CoWaitTweens();
};

class PreGameplayMoveAction final : public GameAction {
    Routine Play() override;
};

// The score on show comes from the popups of the tiles and matches.
class ScoreUpdatedAction final : public GameAction {};

class ObjectiveUpdatedAction final : public GameAction {
public:
    ObjectiveUpdatedAction(ObjectiveType type, int64_t currentValue, int64_t maxValue)
        : m_type(type), m_currentValue(currentValue), m_maxValue(maxValue) {}

private:
    Routine Play() override;

    ObjectiveType m_type;
    int64_t m_currentValue;
    int64_t m_maxValue;
};

class GridObjectiveTargetChangedAction final : public GameAction {
public:
    GridObjectiveTargetChangedAction(ObjectiveType type, int targetAdded) : m_type(type), m_targetAdded(targetAdded) {}

private:
    Routine Play() override;

    ObjectiveType m_type;
    int m_targetAdded;
};

class GridObjectiveAddLockAction final : public GameAction {
public:
    GridObjectiveAddLockAction(ObjectiveType type, int delta) : m_type(type), m_delta(delta) {}

private:
    Routine Play() override;

    ObjectiveType m_type;
    int m_delta;
};

class MovesUpdatedAction final : public GameAction {
public:
    explicit MovesUpdatedAction(int64_t moves) : m_moves(moves) {}

private:
    Routine Play() override;

    int64_t m_moves;
};

// Of coins, the one currency that a level gives.
class CurrencyBalanceUpdatedAction final : public GameAction {
public:
    explicit CurrencyBalanceUpdatedAction(int64_t amount) : m_amount(amount) {}

private:
    Routine Play() override;

    int64_t m_amount;
};

}  // namespace quillby::game
