#pragma once

#include "game/level/actions/game_action.h"
#include "shared/config/board/level_configuration.h"

// What changes the board itself: its cells, its hidden areas, and which part of the level it shows.
namespace quillby::game {

class CellCreatedAction final : public GameAction {
public:
    struct Cell {
        Point position;
        bool exists = false;
        bool isRescueExit = false;
        int spawnerGroup = -1;
        bool isUnderExpansionArea = false;
    };

    explicit CellCreatedAction(Cell cell) : m_cell(cell) {}

private:
    Routine Play() override;

    Cell m_cell;
};

class ExpansionAreaAction : public GameAction {
public:
    explicit ExpansionAreaAction(ExpansionArea expansionArea) : m_expansionArea(std::move(expansionArea)) {}

protected:
    ExpansionArea m_expansionArea;
};

class ExpansionAreaCreatedAction final : public ExpansionAreaAction {
    using ExpansionAreaAction::ExpansionAreaAction;

    Routine Play() override;
};

class ExpansionAreaDisposedAction final : public ExpansionAreaAction {
    using ExpansionAreaAction::ExpansionAreaAction;

    Routine Play() override;
};

// The cells and tiles of the area are made under its cover while that is being lifted.
class ExpansionAreaRevealedAction final : public ExpansionAreaAction {
    using ExpansionAreaAction::ExpansionAreaAction;

    Routine Play() override { return Start(CoReveal()); }
    Steps CoReveal();
};

// One board of several is done.
class GridClearedAction final : public GameAction {
    Routine Play() override { return Start(CoShowPraise()); }
    Steps CoShowPraise();
};

// Another board of the level slides in; its children build it. Before the level starts, all of them pass by backwards.
class GridChangedAction final : public GameAction {
public:
    GridChangedAction(int gridNumber, bool isPreview) : m_gridNumber(gridNumber), m_isPreview(isPreview) {}

private:
    Routine Play() override { return Start(CoSlideGrid()); }
    Steps CoSlideGrid();
    Steps CoShowFirstGrid();

    int m_gridNumber;
    bool m_isPreview;
};

// The window moves along a board that is taller than the screen.
class GridSlideAction final : public GameAction {
public:
    GridSlideAction(int amount, bool isLevelTop, bool isLevelBottom)
        : m_amount(amount), m_isLevelTop(isLevelTop), m_isLevelBottom(isLevelBottom) {}

private:
    Routine Play() override { return Start(CoSlide()); }
    Steps CoSlide();

    int m_amount;
    bool m_isLevelTop;
    bool m_isLevelBottom;
};

}  // namespace quillby::game
