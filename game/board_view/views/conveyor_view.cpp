/*
 * Scrolls a belt by moving the texture offset of a material taken from a shared cache, which
 * `Init` must fetch before `Animate` can run.
 */
#include "game/board_view/views/conveyor_view.h"

#include "engine/render/renderer.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "game/board_view/effects/board_fx.h"

namespace quillby::game {

COMPONENT(ConveyorView);

void ConveyorView::Describe(Fields<ConveyorView>& fields) {
    fields.Base<ElementView>();
    FIELD(m_beltRenderer);
    FIELD(m_beltSpeed);
    FIELD(m_sharedMaterial);
}

void ConveyorView::Init(Ref<game::GridView> gridView) {
    ElementView::Init(gridView);
    // Kept from the first use on, so that a later `Init` looks up the cache by the original
    // material and not by the copy set below.
    if (!m_sharedMaterial) m_sharedMaterial = m_beltRenderer->SharedMaterial();
    m_material = SharedMaterialCache::Instance()->Get(m_sharedMaterial);
    m_material->SetTextureOffset(Vec2::ZERO);
    m_beltRenderer->SetMaterial(m_material);
}

Routine ConveyorView::Animate(float duration, Ease ease) {
    PostSound("sfx/gameplay/conveyorbelt_move");
    return RunGameGridRoutine(this, CoAnimate(duration, ease));
}

Steps ConveyorView::CoAnimate(float duration, Ease ease) {
    const auto scroll = [material = m_material](float offset) { material->SetTextureOffset({offset, 0}); };
    // Each move starts again from 0, so a repeating picture joins up without a jump when
    // `m_beltSpeed` is a whole number.
    co_yield Co::Wait(Tween::Value(this, 0, m_beltSpeed, duration, scroll).Ease(ease).Clock(GridClock()));
}

}  // namespace quillby::game
