/*
 * Small helpers for visuals: playing a clip, showing a piece, sorting a tree of renderers and
 * shrinking an obstacle away.
 */
#include "game/board_view/visuals/common/small_moves.h"

#include "engine/animation/animation.h"
#include "engine/render/renderer.h"
#include "framework/ui/layout/sorting.h"
#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

bool PlayClip(Ref<Animation> animator, std::string_view clip) {
    if (!animator || !animator->HasClip(clip)) return false;
    animator->SetClock(GridClock());
    return animator->Play(clip);
}

void SetShown(Ref<SceneElement> piece, bool shown) {
    if (piece) piece->SetActive(shown);
}

void SortTree(Ref<SceneElement> root, SortingLayerId layer, int order) {
    for (const Ref<Renderer>& renderer : root->GetComponentsInChildren<Renderer>(Inactive::Include)) {
        const Ref<SortingOrderOffset> offset = renderer->GetComponent<SortingOrderOffset>();
        renderer->SetSortingLayer(layer);
        // With an order of 10, a renderer whose offset is 2 lands on 12, and one without an offset
        // on 10.
        renderer->SetSortingOrder(order + (offset ? offset->offset : 0));
    }
}

Steps CoShrinkAndHide(Ref<Visuals> visuals, Ref<Transform> visualsRoot) {
    // Taken before the wait: if the visual is reused while it shrinks, the check below keeps it
    // from hiding its new user.
    const Reusable::Use use = visuals->CurrentUse();
    co_yield Co::Wait(Tween::Scale(visualsRoot, 0.0f, 0.1f).Ease(Ease::InSine).Clock(GridClock()));
    if (use) visuals->SetVisible(false);
}

}  // namespace quillby::game
