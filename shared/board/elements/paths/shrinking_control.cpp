/*
 * Keeps a list of shrinking paths, which it does not own, and runs rounds of shrinking until one
 * moves nothing. Paths join on creation and leave on disposal, even in the middle of a round.
 */
#include "shared/board/elements/paths/shrinking_control.h"

#include "shared/board/elements/paths/shrinking_tile_path_component.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void ShrinkingControl::ShrinkingTileCreated(ShrinkingTilePathComponent* owner) {
    m_shrinkingTiles.push_back(owner);
    m_gamelogic.GridControl().TilePathCreated(owner);
}

void ShrinkingControl::ShrinkingTileDisposed(ShrinkingTilePathComponent* owner) {
    Remove(m_shrinkingTiles, owner);
}

bool ShrinkingControl::UpdateShrinkingTiles() {
    // A path can't keep the loop going for ever: Shrink returns true only after lowering its
    // index, which stops at -1.
    bool hasShrunk = false;
    while (RunRound()) hasShrunk = true;
    return hasShrunk;
}

// Every path moves by at most one cell, all together.
bool ShrinkingControl::RunRound() {
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    handler.SequenceActions();
    handler.GroupActions();
    bool hasShrunk = false;
    // With three paths, if index 2 removes itself and one more, index 1 is past the end and is
    // skipped.
    for (int i = Count(m_shrinkingTiles) - 1; i >= 0; --i) {
        // A shrink takes finished paths out of the list.
        if (i < Count(m_shrinkingTiles)) hasShrunk |= m_shrinkingTiles[i]->Shrink(m_gamelogic);
    }
    handler.EndAction();
    // Queued boosters go off after the group of moves is closed but still inside the sequence.
    m_gamelogic.GridControl().TriggerQueuedBoosters();
    handler.EndAction();
    return hasShrunk;
}

}  // namespace quillby::rules
