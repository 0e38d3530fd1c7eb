/*
 * Animates water flowing into a cell, with a mask that depends on the sides it comes from.
 * `Spread` records the cell's distance, gathers the directions from the source and from neighbours
 * that have water, and picks a clip. `CoAnimateSpread` then puts shared materials on the renderers
 * for as long as the clip plays, and afterwards restores the normal ones. The recorded distance is
 * what neighbouring cells read through `HasWater`, so it links the cells of one spread.
 */
#include "game/board_view/visuals/layers/alpha_mask_spreading_tiled_layer_visuals.h"

#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "framework/runtime/animation_extensions.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {
namespace {

// Cells that spread alike share a copy of the material.
std::string GetMaterialID(const Material& source, int directions, std::string_view clip) {
    // The key has to hold whatever sets one shared material apart: the directions fix its tint and
    // the clip moves its cut. A source named "Water" that fills to the right and up (1 + 4) with a
    // clip "corner" gives "AlphaMaskSpreading_Water_5_corner".
    return fmt::format("AlphaMaskSpreading_{}_{}_{}", source.Name(), directions, clip);
}

}  // namespace

COMPONENT(AlphaMaskSpreadingTiledLayerVisuals);

void AlphaMaskSpreadingTiledLayerVisuals::SpreadAnimations::Describe(Fields<SpreadAnimations>& fields) {
    FIELD(side);
    FIELD(corner);
    FIELD(allCorners);
    FIELD(expandBorders);
}

void AlphaMaskSpreadingTiledLayerVisuals::MaskedElement::Describe(Fields<MaskedElement>& fields) {
    FIELD(normalMaterial);
    FIELD(spreadingMaterial);
    FIELD(renderer);
}

void AlphaMaskSpreadingTiledLayerVisuals::SpreadFX::Describe(Fields<SpreadFX>& fields) {
    FIELD(anchor);
    // `template` is a reserved word in C++, so the member has another name than the stored field.
    fields.Add("template", &SpreadFX::source);
    FIELD(delay);
}

void AlphaMaskSpreadingTiledLayerVisuals::Describe(Fields<AlphaMaskSpreadingTiledLayerVisuals>& fields) {
    fields.Base<TiledLayerVisuals>();
    FIELD(m_spreadAnimations);
    FIELD(m_maskedElements);
    FIELD(m_spreadFx);
    FIELD(m_objectsToDisableForSpreading);
}

void AlphaMaskSpreadingTiledLayerVisuals::SpreadFX::Spawn() const {
    SpawnFx(source, anchor, anchor->Position());
}

// Undoes what an earlier spread may have left behind: its distance, its materials and the hidden
// objects.
void AlphaMaskSpreadingTiledLayerVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    TiledLayerVisuals::Init(view, visualsRoot, isOverlay);
    m_spreadDistance = 0;
    ShowNormalMaterials();
    for (const Ref<SceneObject>& object : m_objectsToDisableForSpreading) SetShown(object, true);
}

void AlphaMaskSpreadingTiledLayerVisuals::ShowNormalMaterials() const {
    for (const MaskedElement& element : m_maskedElements) {
        element.renderer->SetMaterial(element.normalMaterial);
        element.renderer->Properties() = {};
    }
}

int AlphaMaskSpreadingTiledLayerVisuals::GetDirection(Point from, Point to) {
    // From (2, 3) to (3, 4) gives Right | Up, which is 5. Equal points give None.
    return (from.x < to.x ? Right : None) | (to.x < from.x ? Left : None) | (from.y < to.y ? Up : None) |
           (to.y < from.y ? Down : None);
}

bool AlphaMaskSpreadingTiledLayerVisuals::HasWater(Point cell, int distance) const {
    const Ref<LayerView> view = Board()->GetGridObjectView<LayerView>(cell);
    if (!view || !IsValidLayerType(view->LayerType())) return false;
    const auto water = view->GetVisual<AlphaMaskSpreadingTiledLayerVisuals>();
    // With a distance of 2, a neighbour at 1 counts, and so does one at 0 or -1, whose water is
    // already there. One at 2 fills at the same stage and does not count.
    return water && water->m_spreadDistance < distance;
}

// Not a coroutine itself: the distance is recorded and the objects are hidden during the call,
// before the returned steps are run.
Steps AlphaMaskSpreadingTiledLayerVisuals::Spread(Point from, Point to, float timeOffset, int distance, float speed) {
    for (const Ref<SceneObject>& object : m_objectsToDisableForSpreading) SetShown(object, false);
    m_spreadDistance = distance;

    const bool isDiagonal = from.x != to.x && from.y != to.y;
    const Point cell = m_view->Position();
    int directions = GetDirection(from, to);
    for (const Point side : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
        // For a diagonal step the limit is one higher, so neighbours at the same distance count as
        // well. The direction is the way the water travels: a neighbour on the left adds Right.
        if (HasWater(cell + side, isDiagonal ? distance + 1 : distance)) directions |= GetDirection(cell + side, cell);
    }

    std::string clip = m_spreadAnimations.side;
    // Only a diagonal step looks at the directions to choose its clip; a straight one uses the
    // side clip, and its directions affect the mask alone.
    if (isDiagonal) clip = directions == All ? m_spreadAnimations.allCorners : m_spreadAnimations.corner;
    if (!m_animator || !m_animator->HasClip(clip)) return {};
    m_shouldHideCellCenter = false;
    return CoAnimateSpread(directions, clip, timeOffset, speed);
}

// The clip's name is taken by value because it is needed again after the wait, when the caller's
// string may be gone.
Steps AlphaMaskSpreadingTiledLayerVisuals::CoAnimateSpread(int directions, std::string clip, float timeOffset,
                                                           float speed) {
    const Use use = CurrentUse();
    const auto channel = [directions](Directions direction) { return (directions & direction) ? 1.0f : 0.0f; };
    ShowCellCenter();
    for (const MaskedElement& element : m_maskedElements) {
        const Ref<Material> source = element.spreadingMaterial;
        const Ref<Material> material =
            SharedMaterialCache::Instance()->Get(source, GetMaterialID(*source, directions, clip));
        // The material may come from the cache with the cut of an earlier spread, so it starts
        // again from 0.
        material->SetFloat("_AlphaCut", 0);
        // Red is up, green right, blue left and alpha down, which is not the order of the bits.
        // Right | Up gives (1, 1, 0, 0).
        material->SetColor("_CutoutTint", {channel(Up), channel(Right), channel(Left), channel(Down)});
        element.renderer->SetMaterial(material);
    }
    SpawnSpreadFX(speed);
    PlayClip(m_animator, clip);
    // A cell that starts late takes up the clip that far in. This and the speed follow `PlayClip`,
    // as they apply to the clip it starts.
    AnimationExtensions::SkipTo(m_animator, timeOffset, false);
    m_animator->SetSpeed(speed);
    co_yield Co::Wait(m_animator);

    for (const MaskedElement& element : m_maskedElements) {
        const Ref<Material> source = element.spreadingMaterial;
        // Released with the same key as it was taken, and before the check below, so that each
        // `Get` is matched even if the view has been put to another use meanwhile.
        SharedMaterialCache::Instance()->Release(source, GetMaterialID(*source, directions, clip));
    }
    // The renderers and the distance may belong to a new use by now, and must be left alone.
    if (!use) co_return;
    ShowNormalMaterials();
    HideCellCenter();
    // Below any distance of a spread, so `HasWater` counts this cell from now on.
    m_spreadDistance = -1;
    PlayClip(m_animator, m_spreadAnimations.expandBorders);
}

void AlphaMaskSpreadingTiledLayerVisuals::SpawnSpreadFX(float speed) {
    for (const SpreadFX& effect : m_spreadFx) {
        if (effect.delay > 0) {
            // The delay is measured at normal speed: 0.5 at a speed of 2 becomes 0.25. The effect
            // is captured by value, so the call does not depend on the list.
            Invoke(this, [effect] { effect.Spawn(); }, effect.delay / speed, GridClock());
        } else {
            effect.Spawn();
        }
    }
}

}  // namespace quillby::game
