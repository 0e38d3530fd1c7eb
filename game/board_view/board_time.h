#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// The board's animations run on the first; what flies to the HUD runs on the second.
inline Clock* GridClock() {
    return GameTimeManager::GameGridClock();
}
inline Clock* UIClock() {
    return GameTimeManager::GameUIClock();
}

// Until they have all ended. Those that are empty or over already cost no frame.
Steps CoWaitAll(std::vector<Routine> routines);

}  // namespace quillby::game
