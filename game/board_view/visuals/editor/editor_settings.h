#pragma once

#include <string_view>

#include "game/board_view/visuals/editor/level_editor_config_wrapper.h"

namespace quillby::game {

// A whole number of the view's settings; text that is not one is logged and read as 0.
int EditorIntSetting(const LevelEditorConfigWrapper& config, ComponentType component, std::string_view key,
                     std::string_view fallback);
// "true" in any case counts as true, and anything else as false.
bool EditorBoolSetting(const LevelEditorConfigWrapper& config, ComponentType component, std::string_view key);

}  // namespace quillby::game
