#pragma once

#include <unordered_map>
#include <vector>

#include "game/board_view/views/cell_view_looks.h"
#include "game/board_view/views/element_view.h"

namespace quillby::game {

// One cell of the board, or a hole in it: its floor, its share of the frame around the playing area, the flash of a hit
// and the marker of a selection.
class CellView : public ElementView {
public:
    NESTED_ENUMERATION(GlowSprite, Default, Fever);
    using SelectionSprite = CellViewLooks::SelectionSprite;
    using FrameState = CellViewLooks::FrameState;

    // Which of the cells around it count as part of the board.
    struct Neighbours {
        bool topLeft = false;
        bool top = false;
        bool topRight = false;
        bool left = false;
        bool right = false;
        bool bottomLeft = false;
        bool bottom = false;
        bool bottomRight = false;
    };

    static void Describe(Fields<CellView>& fields);

    void SetCell(Point position, bool exists, int spawnerGroup, bool underExpansionArea);
    bool Exists() const { return m_exists; }
    // Whether the frame runs around it, as it does around a hidden area.
    bool Visible() const;
    // Below 0 when it spawns nothing.
    int SpawnerGroup() const { return m_spawnerGroup; }
    bool IsRescueExit() const { return m_isRescueExit; }
    void SetRescueExit(bool isExit);
    bool IsCenterVisible() const;
    void SetCenterVisible(bool visible);

    void SetBorder(const Neighbours& present);
    bool IsLeftEdge() const { return m_isLeftEdge; }
    bool IsRightEdge() const { return m_isRightEdge; }
    void SetFrameState(FrameState state);
    // Null goes back to the template's.
    void SetFrameMaterial(Ref<Material> material);

    // A flash that fades; faint without a colour.
    void Glow(GlowSprite type = GlowSprite::Default);
    void Glow(Color color, GlowSprite type = GlowSprite::Default);

    void SetSelected(bool selected, SelectionSprite spriteType, Ref<Material> material = nullptr);
    void SetSelectionSortingLayer(SortingLayerId layer);
    void ResetSelectionSortingLayer() { SetSelectionSortingLayer(m_selectionSortingLayer); }

protected:
    void OnAwake() override;

private:
    struct GlowConfig {
        struct Item {
            static void Describe(Fields<Item>& fields);

            GlowSprite type = GlowSprite::Default;
            float duration = 0;
            Ref<Sprite> sprite;
        };

        static void Describe(Fields<GlowConfig>& fields);

        Ref<SpriteRenderer> target;
        std::vector<Item> items;
    };

    struct SelectionConfig {
        struct Item {
            static void Describe(Fields<Item>& fields);

            SelectionSprite type = SelectionSprite::Target;
            Ref<Sprite> sprite;
            Color color;
            int sortingOffset = 0;
        };

        static void Describe(Fields<SelectionConfig>& fields);

        Ref<SpriteRenderer> target;
        std::vector<Item> items;
    };

    struct InnerFrame {
        static void Describe(Fields<InnerFrame>& fields);

        bool enabled = false;
        Ref<SceneObject> cornerTopLeft;
        Ref<SceneObject> cornerTopRight;
        Ref<SceneObject> cornerBottomLeft;
        Ref<SceneObject> cornerBottomRight;
    };

    struct OuterFrame : InnerFrame {
        static void Describe(Fields<OuterFrame>& fields);

        Ref<SceneObject> edgeLeft;
        Ref<SceneObject> edgeRight;
        Ref<SceneObject> edgeTop;
        Ref<SceneObject> edgeBottom;
    };

    struct FrameSprites {
        static void Describe(Fields<FrameSprites>& fields);

        FrameState type = FrameState::Normal;
        Ref<Sprite> edge;
        Ref<Sprite> innerCorner;
        Ref<Sprite> outerCorner;
    };

    // The renderers of the frame's pieces.
    struct FrameSpriteMapping {
        std::vector<Ref<SpriteRenderer>> edges;
        std::vector<Ref<SpriteRenderer>> innerCorners;
        std::vector<Ref<SpriteRenderer>> outerCorners;
    };

    struct EdgePose {
        Vec3 position;
        Vec3 scale;
    };

    void SetOuterFrame(const Neighbours& present);
    // The ends are named as they are met going clockwise.
    void SetEdge(Ref<SceneObject> edge, bool isShown, bool startsAtCorner, bool endsAtCorner);
    std::vector<Ref<SpriteRenderer>> FrameRenderers() const;

    Ref<SpriteRenderer> m_cellRenderer;
    Ref<Sprite> m_alternateSprite;  // For every other cell, as on a chess board.
    GlowConfig m_glow;
    OuterFrame m_outerFrame;
    InnerFrame m_innerFrame;
    SelectionConfig m_selectionConfig;
    Ref<SpriteRenderer> m_rescueExit;
    std::vector<FrameSprites> m_frameSprites;
    float m_addScale = 0;   // How much longer an edge without corners is, as a share of its length.
    float m_addOffset = 0;  // How far an edge with one corner moves away from it.

    bool m_exists = false;
    bool m_underExpansionArea = false;
    bool m_isRescueExit = false;
    bool m_isLeftEdge = false;
    bool m_isRightEdge = false;
    int m_spawnerGroup = -1;
    TweenHandle m_glowTween;
    FrameSpriteMapping m_frameSpriteMapping;
    Ref<Sprite> m_defaultSprite;
    Ref<Material> m_defaultMaterial;
    Ref<Material> m_defaultSelectionMaterial;
    SortingLayerId m_selectionSortingLayer = SortingLayerId::Default;
    int m_selectionSortingOrder = 0;
    std::unordered_map<Ref<SceneObject>, EdgePose> m_defaultEdgePoses;
};

}  // namespace quillby::game
