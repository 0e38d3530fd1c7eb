/*
 * Shows a tile's group number on a label that stays hidden from waking until `SetTileGroup` fills
 * it.
 */
#include "game/board_view/visuals/editor/editor_tile_group.h"

#include "engine/ui/text.h"

namespace quillby::game {

COMPONENT(EditorTileGroup);

void EditorTileGroup::Describe(Fields<EditorTileGroup>& fields) {
    FIELD(m_label);
}

void EditorTileGroup::OnAwake() {
    m_label->GetSceneObject()->SetActive(false);
}

void EditorTileGroup::SetTileGroup(int group) {
    // Groups count from 0 in code, so group 0 reads "1".
    m_label->SetText(std::to_string(group + 1));
    m_label->GetSceneObject()->SetActive(true);
}

}  // namespace quillby::game
