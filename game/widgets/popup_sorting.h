#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Moves the popup to the layer "overrideSortingLayer" and the order "sortingOrder" of its content, if that names a
// layer. A layer that does not exist leaves the popup with no sorting of its own.
void ApplySortingOverride(Popup& popup);

}  // namespace quillby::game
