/*
 * Draws a cell from quarter slots and animates its arrival. Spread hides the slots, plays the clip
 * and shows the slots partway through; until then m_hasSpread keeps neighbours that have finished
 * their own clip from joining this cell. Neighbours are then marked as stale and redraw in their
 * next late update. After Init alone, a cell counts as fully spread.
 */
#include "game/board_view/visuals/layers/sliced_carpet_visuals.h"

#include "engine/animation/animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(SlicedCarpetVisuals);

void SlicedCarpetVisuals::Describe(Fields<SlicedCarpetVisuals>& fields) {
    fields.Base<TiledLayerVisuals>();
    FIELD(m_slots);
    FIELD(m_appearQuad);
    FIELD(m_displaySlotsAtSeconds);
}

void SlicedCarpetVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    TiledLayerVisuals::Init(view, visualsRoot, isOverlay);
    m_hasSpread = m_hasAnimated = true;
}

bool SlicedCarpetVisuals::IsBlocker(const LayerView& view, bool wouldContinue) const {
    if (TiledLayerVisuals::IsBlocker(view, wouldContinue)) return true;
    const Ref<SlicedCarpetVisuals> carpet = view.GetVisual<SlicedCarpetVisuals>();
    // A cell still playing its own clip does not treat an unspread neighbour as a blocker, so two
    // that unroll together are already trimmed as joined.
    return m_hasAnimated && carpet && !carpet->m_hasSpread;
}

void SlicedCarpetVisuals::UpdateBorders() {
    TiledLayerVisuals::UpdateBorders();
    const game::OpenSides open = OpenSides();
    for (const SlotRef& slot : m_slots) slot.Show(open);
}

Steps SlicedCarpetVisuals::Spread(Point /*from*/, Point /*to*/, float /*timeOffset*/, int /*distance*/,
                                  float /*speed*/) {
    // Taken before the waits and tested after each, so that a run whose use has ended leaves the
    // flags alone.
    const Use use = CurrentUse();
    m_hasSpread = m_hasAnimated = false;
    SetDisplaySlots(false);
    SetShown(m_appearQuad, true);
    m_animator->Rewind();
    PlayClip(m_animator, m_animator->DefaultClip());
    co_yield Co::Wait(m_displaySlotsAtSeconds);
    if (!use) co_return;

    SetDisplaySlots(true);
    // Has to be true by the time the neighbours redraw, because their IsBlocker reads it.
    m_hasSpread = true;
    UpdateAdjacents();
    co_yield Co::Wait(m_animator);
    if (use) m_hasAnimated = true;
}

void SlicedCarpetVisuals::SetDisplaySlots(bool display) const {
    for (const SlotRef& slot : m_slots) slot.spriteRenderer->SetEnabled(display);
}

void SlicedCarpetVisuals::UpdateAdjacents() const {
    for (const Point cell : Point::GetAdjacents(m_view->Position())) {
        for (const Ref<LayerView>& view : Board()->GetGridObjectViews<LayerView>(cell)) {
            const Ref<SlicedCarpetVisuals> carpet = view->GetVisual<SlicedCarpetVisuals>();
            // Neighbours that have not shown their own slots yet are passed over.
            if (carpet && carpet->m_hasSpread) carpet->m_shouldUpdateBorders = true;
        }
    }
}

}  // namespace quillby::game
