#pragma once

#include <span>
#include <string_view>

#include "shared/config/board/level_configuration.h"

namespace quillby {

// What a level file is opened for: to be played, or to be edited, when it may still lack its goals.
enum class LevelUse { Play, Edit };

// Reads a level file and checks it as the rules need (`LevelConfiguration::Validate`, or for editing
// `ValidateForEditing`). For one that cannot be read, laid out or played it throws a std::runtime_error that names
// `source` and the first fault. Every tool that opens a level file reads it so, and so refuses the same files with the
// same words.
LevelConfiguration ReadLevelFile(std::string_view text, std::string_view source,
                                 std::span<const TileObjectConfig> tileDefinitions, LevelUse use = LevelUse::Play);

}  // namespace quillby
