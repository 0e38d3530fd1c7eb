/*
 * Places pooled effect copies on a target, hands them back to the pool, and converts positions
 * between cameras. Callers keep what SpawnHitEffect returns and later pass it to
 * DisposeHitEffects.
 */
#include "game/widgets/hit_effects.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace quillby::game {

Ref<SceneObject> SpawnHitEffect(Ref<SceneObject> effect, Ref<SceneElement> target,
                                std::optional<SortingLayerId> sortingLayer) {
    if (!effect || !target) return nullptr;
    const Ref<SceneObject> copy = SceneObjectPool::New(effect);
    copy->GetTransform()->SetParent(target, Keep::Local);
    // Pooled copies are reused, so position and scale are set anew rather than left from the last
    // use.
    copy->GetTransform()->SetLocalPosition(Vec3::ZERO);
    copy->GetTransform()->SetLocalScale(effect->GetTransform()->LocalScale());
    if (sortingLayer) {
        // Inactive renderers are included, so that parts switched on later are drawn on the same
        // layer.
        for (const Ref<Renderer>& renderer : copy->GetComponentsInChildren<Renderer>(Inactive::Include)) {
            renderer->SetSortingLayer(*sortingLayer);
        }
    }
    return copy;
}

void DisposeHitEffects(std::vector<Ref<SceneObject>>& effects, bool immediate) {
    for (const Ref<SceneObject>& effect : effects) {
        if (effect) SceneObjectPool::Dispose(effect, immediate);
    }
    // Emptying the list keeps a second call from disposing of the same copies again.
    effects.clear();
}

Vec3 WorldPositionOf(const SceneElement& element) {
    const Vec3 position = element.GetTransform()->Position();
    const Ref<Canvas> canvas = element.GetComponentInParent<Canvas>(Inactive::Include);
    const Ref<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
    if (!camera || camera == Camera::Main()) return position;
    // The viewport is the common ground of the two cameras: a point at the middle of the canvas
    // camera's view, (0.5, 0.5), comes out at the middle of the main camera's view.
    return Camera::Main()->ViewportToWorldPoint(camera->WorldToViewportPoint(position));
}

}  // namespace quillby::game
