#pragma once

#include <functional>

#include "game/prelude.h"

// Waits that cost no frame when there is nothing to wait for. A step of the board passes through dozens of them.
namespace quillby::game {

inline Yield Delay(float seconds) {
    return seconds > 0 ? Co::Wait(seconds) : Yield::Continue();
}

inline Yield Until(std::function<bool()> isOver) {
    return isOver() ? Yield::Continue() : Co::WaitUntil(std::move(isOver));
}

}  // namespace quillby::game
