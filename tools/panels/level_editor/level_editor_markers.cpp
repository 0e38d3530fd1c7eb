/*
 * Declares the marker components, whose members are all defined in the header.
 */
#include "tools/panels/level_editor/level_editor_markers.h"

namespace quillby::panels {

COMPONENT(LevelEditorTile);
COMPONENT(LevelEditorLayer);
COMPONENT(LevelEditorConveyor);
COMPONENT(Modifier);

}  // namespace quillby::panels
