#pragma once

#include <vector>

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

class LevelEditorConfigWrapper;

// In the level editor, colours a flipboard by its group, marks the group's origin and its mirror, and draws around the
// mirror where the group's other boards land when they are mirrored. In the game its parts stay hidden.
class FlipboardEditorVisuals : public Visuals {
public:
    struct EditorOnlyVisuals {
        static void Describe(Fields<EditorOnlyVisuals>& fields);

        Ref<SceneObject> editorVisualsRoot;
        Ref<SpriteRenderer> mirrorIcon;
        Ref<SpriteRenderer> groupIdentifier;
        Ref<SpriteRenderer> rootIdentifier;
        // One marker, with a sprite renderer in it.
        Ref<SceneObject> mirrorExtentTemplate;
        std::vector<Color> groupColors;
    };

    static void Describe(Fields<FlipboardEditorVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;

    void SetEditorVisualState(Ref<LevelEditorConfigWrapper> config);
    // A mirror redraws its markers; any other board has its group's mirror redraw.
    void UpdateMirrorState();
    void UpdateMirrorExtents(bool flipX, bool flipY);

    // Groups take the colours by rank among the board's groups from 1 up; those past the last share it, and the rest
    // are white.
    Color GetGroupColor(int group, std::span<const Color> colors) const;
    // Where the group's other boards lie from its origin, mirrored as asked; empty below group 1 or without an origin.
    std::vector<Point> GetGroupPositionsOffsets(int group, bool flipX, bool flipY) const;

    int GroupId() const { return m_groupId; }
    bool IsOrigin() const { return m_isOrigin; }
    bool IsMirror() const { return m_isMirror; }
    std::span<const Ref<SceneObject>> MirrorExtents() const { return m_mirrorExtents; }

private:
    std::vector<Ref<FlipboardEditorVisuals>> AllOnBoard() const;
    Point BoardPosition() const;
    std::vector<Ref<SpriteRenderer>> SortedRenderers() const;

    EditorOnlyVisuals m_editorVisuals;
    Ref<SpriteRenderer> m_renderer;
    Ref<LevelEditorConfigWrapper> m_config;
    std::vector<Ref<SceneObject>> m_mirrorExtents;
    // The sorting orders of the tinted sprite and the three icons as the template has them.
    std::vector<int> m_authoredOrders;
    int m_groupId = 0;
    bool m_isOrigin = false;
    bool m_isMirror = false;
};

}  // namespace quillby::game
