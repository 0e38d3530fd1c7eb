#pragma once

namespace quillby::rules {

// What the board is doing. `Idle` means that it is at rest and waits for input.
enum class GameState { Idle = 0, Cascading = 1, Matching = 2, Updating = 3, Reshuffling = 4 };

}  // namespace quillby::rules
