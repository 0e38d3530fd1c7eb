#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/layers/tiled_layer_visuals.h"

namespace quillby::game {

// Water. A new cell fills from the sides on which there is water already: its shader is told those through
// "_CutoutTint", and a clip raises "_AlphaCut".
class AlphaMaskSpreadingTiledLayerVisuals : public TiledLayerVisuals {
public:
    // In which the water travels into the cell.
    enum Directions { None = 0, Right = 1, Left = 2, Up = 4, Down = 8, All = 15 };

    struct SpreadAnimations {
        static void Describe(Fields<SpreadAnimations>& fields);

        std::string side;
        std::string corner;
        std::string allCorners;
        std::string expandBorders;
    };

    struct MaskedElement {
        static void Describe(Fields<MaskedElement>& fields);

        Ref<Material> normalMaterial;
        Ref<Material> spreadingMaterial;
        Ref<Renderer> renderer;
    };

    // The effect has to remove itself.
    struct SpreadFX {
        static void Describe(Fields<SpreadFX>& fields);
        void Spawn() const;

        Ref<Transform> anchor;
        Ref<SceneObject> source;  // Stored as "template".
        float delay = 0;
    };

    static void Describe(Fields<AlphaMaskSpreadingTiledLayerVisuals>& fields);
    static int GetDirection(Point from, Point to);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    Steps Spread(Point from, Point to, float timeOffset, int distance, float speed) override;

    // 0 for water that was there from the start, and -1 once it has finished spreading.
    int SpreadDistance() const { return m_spreadDistance; }

private:
    bool HasWater(Point cell, int distance) const;
    Steps CoAnimateSpread(int directions, std::string clip, float timeOffset, float speed);
    void SpawnSpreadFX(float speed);
    void ShowNormalMaterials() const;

    SpreadAnimations m_spreadAnimations;
    std::vector<MaskedElement> m_maskedElements;
    std::vector<SpreadFX> m_spreadFx;
    std::vector<Ref<SceneObject>> m_objectsToDisableForSpreading;
    int m_spreadDistance = 0;
};

}  // namespace quillby::game
