#pragma once

namespace quillby::dev {

// For the rest of the run, while cheats are shown and no field, the game's or a panel's, is being typed in:
//
//     F1           opens the cheats, or the level's cheats in a level, or closes them
//     F2           opens or closes the console
//     P            freezes the game, or lets it go on
//     Backspace    loads the level or the world scene again
//     O            stops or starts the board's clock
//     - and +      slow the level down and speed it up
//     .            runs the level a hundred times as fast, or at its own speed again
void StartDebugHotkeys();

}  // namespace quillby::dev
