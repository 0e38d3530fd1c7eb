/*
 * Waits for the routines in turn, which together takes as long as the longest.
 */
#include "game/board_view/board_time.h"

namespace quillby::game {

Steps CoWaitAll(std::vector<Routine> routines) {
    for (const Routine& routine : routines) {
        if (routine.IsRunning()) co_yield routine;
    }
}

}  // namespace quillby::game
