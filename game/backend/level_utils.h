#pragma once

#include <string>

namespace quillby {
enum class LevelDifficultyLabel;
}

// A level's difficulty as the interface shows it: every level looks ordinary while level tagging is switched off.
namespace quillby::game::LevelUtils {

LevelDifficultyLabel GetLevelDifficultyForUI(LevelDifficultyLabel levelDifficulty);
// The custom tag of a popup's template; empty for an ordinary level.
std::string GetLevelDifficultyCustomPopupTag(LevelDifficultyLabel levelDifficulty);

}  // namespace quillby::game::LevelUtils
