#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Marks a cell of a flipboard, or of its mirror image. The cells of both share a group id; one cell on each side is
// the origin that the others are placed by.
class FlipboardComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::Flipboard; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnCreated(Gamelogic* gamelogic) override;

    // Joins the group of a neighbouring flipboard or starts one; a mirror takes a group that has none.
    void EditorInit(Grid& grid) override;
    bool EditorUpdate(Grid& grid, std::vector<Override>& instanceOverrides) override;
    // A click turns a mirror to its next orientation.
    bool EditorInput(Grid& grid, EditorInputType inputType) override;

    bool IsMirror() const;
    bool IsOrigin() const { return m_isOrigin; }
    bool FlipX() const { return IsMirror() && m_flipHz; }
    bool FlipY() const { return IsMirror() && m_flipVt; }
    int FlipboardGroupID() const { return m_originId; }

private:
    void LinkMirror(Grid& grid);
    void LinkFlipboard(Grid& grid);

    bool m_flipHz = false;
    bool m_flipVt = false;
    int m_originId = 0;
    bool m_isOrigin = false;

    // Level editor only.
    FlipboardComponent* m_origin = nullptr;
    FlipboardComponent* m_mirror = nullptr;
    bool m_editorClickInvoked = false;
};

}  // namespace quillby::rules
