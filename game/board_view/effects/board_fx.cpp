/*
 * Plays effects at world positions, either as bursts from a shared cache, which leave nothing to
 * hold, or as pooled copies that the caller may move and must give back unless they have a
 * lifetime.
 */
#include "game/board_view/effects/board_fx.h"

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "game/board_view/board_time.h"
#include "game/widgets/shared_particle_system_cache.h"

namespace quillby::game {

void EmitFx(Ref<SceneObject> effect, Vec3 worldPosition) {
    if (effect) SharedParticleSystemCache::Instance()->Emit(effect, worldPosition, GridClock());
}

void EmitFx(std::span<const Ref<SceneObject>> effects, Vec3 worldPosition) {
    for (const Ref<SceneObject>& effect : effects) EmitFx(effect, worldPosition);
}

// Answers null for a null template, so callers that use the copy have to allow for that.
Ref<SceneObject> SpawnFx(Ref<SceneObject> effect, Ref<SceneElement> parent, Vec3 worldPosition, float lifetime) {
    if (!effect) return nullptr;
    const Ref<SceneObject> copy = SceneObjectPool::New(effect);
    // A pooled copy may still carry tweens from its last use, which would move it.
    Tween::Cancel(copy);
    Transform& transform = *copy->GetTransform();
    transform.SetParent(parent, Keep::Local);
    transform.ResetLocalPose();
    transform.SetLocalScale(effect->GetTransform()->LocalScale());
    transform.SetPosition(worldPosition);
    // Cleared only after the move, or the trail would draw a streak from the copy's former place.
    for (const Ref<TrailRenderer>& trail : copy->GetComponentsInChildren<TrailRenderer>()) trail->Clear();
    if (lifetime > 0) SceneObjectPool::Dispose(copy, lifetime, GridClock());
    return copy;
}

void StopFx(Ref<SceneObject> effect) {
    if (!effect) return;
    for (const Ref<ParticleSystem>& particles : effect->GetComponentsInChildren<ParticleSystem>()) particles->Stop();
}

}  // namespace quillby::game
