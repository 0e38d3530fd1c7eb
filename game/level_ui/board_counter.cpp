/*
 * Polls the running level in each update and shows the number of the current board out of the
 * level's total. Panel and label are touched only when that number changes.
 */
#include "game/level_ui/board_counter.h"

#include "game/content/localization/localized_text.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "shared/config/board/level_configuration.h"

namespace quillby::game {

COMPONENT(BoardCounter);

void BoardCounter::Describe(Fields<BoardCounter>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_panel);
    FIELD(m_label);
}

void BoardCounter::OnAwake() {
    RegisterUpdate();
}

// The playback's board, which may lag behind the rules' by the length of a board's last moves.
void BoardCounter::OnUpdate() {
    const Ref<GameStateManager> session = RunningSession();
    const int board = session && session->IsMultiGrid() ? session->ShownGridNumber() : 0;
    // The field starts at -1, so even a first value of 0 counts as a change and hides the panel.
    if (board == m_shownBoard) return;
    m_shownBoard = board;
    if (m_panel) m_panel->SetActive(board > 0);
    if (board <= 0 || !m_label) return;
    m_label->SetArgument("number", board);
    // A board above 0 implies a session, so it needs no test here.
    m_label->SetArgument("count", static_cast<int>(session->LevelConfiguration().subGrids.size()));
}

}  // namespace quillby::game
