#pragma once

#include "engine/platform/screen.h"

// How the screen's shape differs from the one that the game is laid out for.
namespace quillby::game::ScreenUtils {

inline constexpr int REFERENCE_WIDTH = static_cast<int>(engine::Screen::REFERENCE_SIZE.x);
inline constexpr int REFERENCE_HEIGHT = static_cast<int>(engine::Screen::REFERENCE_SIZE.y);
inline constexpr float REFERENCE_ASPECT_RATIO = engine::Screen::REFERENCE_SIZE.x / engine::Screen::REFERENCE_SIZE.y;

// Below 1 on a narrower screen, above 1 on a wider one.
inline float AspectRatioCorrectionX() {
    return engine::Screen::Aspect() / REFERENCE_ASPECT_RATIO;
}

inline float ExpandAspectRatioCorrectionX() {
    return std::max(AspectRatioCorrectionX(), 1.0f);
}

// The height of the interface once it has been fitted to the screen.
inline int CorrectedHeight() {
    return AspectRatioCorrectionX() < 1 ? engine::CeilToInt(REFERENCE_WIDTH / engine::Screen::Aspect())
                                        : REFERENCE_HEIGHT;
}

}  // namespace quillby::game::ScreenUtils
