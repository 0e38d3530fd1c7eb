/*
 * Reads typed values out of the text settings of the level editor, with a fallback for those that
 * are absent.
 */
#include "game/board_view/visuals/editor/editor_settings.h"

#include "base/text.h"

namespace quillby::game {

int EditorIntSetting(const LevelEditorConfigWrapper& config, ComponentType component, std::string_view key,
                     std::string_view fallback) {
    const std::string text = config.GetValue(component, key, std::string(fallback)).value_or(std::string(fallback));
    // "3" gives 3, while "abc" gives 0 even when `fallback` is another number.
    if (const std::optional<int> value = ParseNumber<int>(text)) return *value;
    Log::Error("The setting {} is not a whole number: \"{}\"", key, text);
    return 0;
}

bool EditorBoolSetting(const LevelEditorConfigWrapper& config, ComponentType component, std::string_view key) {
    return EqualsIgnoringCase(Trim(config.GetValue(component, key, "false").value_or("false")), "true");
}

}  // namespace quillby::game
