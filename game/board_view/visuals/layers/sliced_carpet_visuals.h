#pragma once

#include <vector>

#include "game/board_view/visuals/layers/corner_slots.h"
#include "game/board_view/visuals/layers/tiled_layer_visuals.h"

namespace quillby::game {

// A cell of carpet, trimmed quarter by quarter. A new one unrolls first, and its neighbours join it when its trim
// shows.
class SlicedCarpetVisuals : public TiledLayerVisuals {
public:
    static void Describe(Fields<SlicedCarpetVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    Steps Spread(Point from, Point to, float timeOffset, int distance, float speed) override;

protected:
    bool IsBlocker(const LayerView& view, bool wouldContinue) const override;
    void UpdateBorders() override;

private:
    void SetDisplaySlots(bool display) const;
    void UpdateAdjacents() const;

    std::vector<SlotRef> m_slots;
    Ref<SceneObject> m_appearQuad;
    float m_displaySlotsAtSeconds = 0.5f;
    bool m_hasSpread = true;
    bool m_hasAnimated = true;
};

}  // namespace quillby::game
