/*
 * Moves a window of visible rows down a level that is taller than the screen. The offset is the
 * window's lowest row and falls towards 0 as the level advances. UpdateSlide decides when to move,
 * Slide picks the next offset, and UpdateVerticalRange passes the new rows to the finders and
 * controls, which would otherwise work on rows out of view.
 */
#include <algorithm>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/grid.h"
#include "shared/board/luck/luck_control.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"
#include "shared/rules/finders/move_suggestion_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void GridControl::SetSlideOffset(int offset) {
    m_slideOffset = offset;
    UpdateVerticalRange();
}

void GridControl::UpdateVerticalRange() {
    m_yMin = m_slideOffset;
    m_yMax = m_slideOffset + (IsSlidingGrid() ? m_visibleHeight : m_level->height) - 1;
    m_moveFinder->SetVerticalRange(m_yMin, m_yMax);
    m_moveSuggester->SetVerticalRange(m_yMin, m_yMax);
    m_matchFinder->SetVerticalRange(m_yMin, m_yMax);
    m_boosterChainResolver->SetVerticalRange(m_yMin, m_yMax);
    m_luckControl->SetVerticalRange(m_yMin, m_yMax);
}

// The window moves on when nothing is left to do in it. Items to rescue hold it only while they are in its upper half.
void GridControl::UpdateSlide() {
    if (!IsSlidingGrid()) return;
    const bool rescues = HasRescueObjective();
    if (rescues) {
        std::vector<Cell*> cells;
        m_grid->FindCellsWithObjectives(m_gamelogic.Objectives(), {}, m_gamelogic, m_yMin, m_yMax, cells);
        // For rows 10 to 19 this gives 29 / 2 - 1 = 13, so an item in row 13 or higher keeps the
        // window where it is.
        const int lowestHoldingRow = (m_yMax + m_yMin) / 2 - 1;
        if (std::ranges::any_of(cells, [=](const Cell* cell) { return cell->Y() >= lowestHoldingRow; })) return;
    }
    if (m_gamelogic.CountObjectives(true, rescues ? TileType::RescueItem : TileType::None) == 0) Slide();
}

void GridControl::Slide() {
    const int slideSteps = m_level->slideSteps;
    if (m_currentSlideStep >= slideSteps) return;
    const int range = m_level->height - m_visibleHeight;
    const int nextStep = m_currentSlideStep + 1;
    // With height 20, 10 visible rows and 3 steps, the range is 10: step 1 gives 10 - 10 / 2 = 5
    // and step 2 gives 0. The test on the last step also avoids a division by zero when there is
    // just one step.
    const int nextOffset = nextStep >= slideSteps ? 0 : range - nextStep * range / (slideSteps - 1);
    if (nextOffset >= m_slideOffset) return;

    // A worn blocker puts the slide off. The step counter stays as it was, so the same step is
    // tried again once the board has settled.
    if (!DestroyCascadeBlockers()) {
        m_currentSlideStep = nextStep;
        Slide(m_slideOffset - nextOffset);
    }
    m_gamelogic.ChangeState(GameState::Cascading);
}

void GridControl::Slide(int amount) {
    const int offset = m_slideOffset - amount;
    m_slideOffset = offset < 0 ? offset + m_level->height : offset;
    Report().GridSlide(amount, m_slideOffset == m_level->height - m_visibleHeight, m_slideOffset == 0);
    Report().EndAction();
    UpdateVerticalRange();
}

// Clears the way for tiles to fall through the rows that leave the view. True when a blocker was worn down by it.
bool GridControl::DestroyCascadeBlockers() {
    bool anyLostHitPoints = false;
    Report().SequenceActions();
    for (int y = m_yMax; y >= m_yMin; --y) {
        Report().GroupActions();
        for (const Cell* cell : m_grid->Rows(y, y)) {
            TileInstance* tile = ResolveTile(cell->Tile());
            if (!tile || !tile->Tile()->BlocksCascade() || !(tile->IsBreakable() || tile->Tile()->CanBeMatched()))
                continue;
            const int hitPoints = tile->HitPoints();
            DamageTile(tile, false, false, false, hitPoints, MatchGroup::None, 0);
            // A tile that keeps its hit points is not counted, or it would put the slide off at
            // each attempt.
            anyLostHitPoints = anyLostHitPoints || tile->HitPoints() < hitPoints;
        }
        Report().EndAction();
    }
    Report().EndAction();
    return anyLostHitPoints;
}

}  // namespace quillby::rules
