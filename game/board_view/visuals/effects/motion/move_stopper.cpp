/*
 * Watches an object's local position after the frame's updates and, when it reaches an edge, puts
 * it back on that edge and stops it. Stopping can also leave an effect, hide objects and cut off
 * particle emission. `OnEnabled` takes back the hiding and the emission change and arms the check
 * again, so the object can be used for another run.
 */
#include "game/board_view/visuals/effects/motion/move_stopper.h"

#include "framework/util/particle_utils.h"
#include "game/board_view/visuals/effects/motion/move.h"

namespace quillby::game {
namespace {

constexpr float STOP_FX_SECONDS = 3;

// The position put back on the first edge that it has reached; nothing while it is inside.
std::optional<Vec3> ReachedEdge(Vec3 position, const MoveBounds& bounds) {
    // Touching an edge counts as reaching it. With `max.x` at 5, both 5 and 5.3 give 5.
    if (position.x <= bounds.min.x) return position.WithX(bounds.min.x);
    if (position.x >= bounds.max.x) return position.WithX(bounds.max.x);
    if (position.y <= bounds.min.y) return position.WithY(bounds.min.y);
    if (position.y >= bounds.max.y) return position.WithY(bounds.max.y);
    return std::nullopt;
}

}  // namespace

COMPONENT(MoveStopper);

void MoveStopper::Describe(Fields<MoveStopper>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_fxOnStop);
    FIELD(m_hideOnStop);
    FIELD(m_stopEmission);
}

void MoveStopper::OnEnabled() {
    if (const Ref<Move> move = GetComponent<Move>()) move->SetEnabled(true);
    for (const Ref<SceneObject>& hidden : m_hideOnStop) hidden->SetActive(true);
    // The two lists belong together and are emptied as they are handed over, so a stop's saved
    // settings are restored only once. On the first enabling both are empty.
    ParticleUtils::RestoreEmission(std::exchange(m_particleSystems, {}), std::exchange(m_particleSystemSettings, {}));
    m_isActive = true;
}

void MoveStopper::OnLateUpdate() {
    // Nothing happens until `SetBounds` has been called. The late update is registered once, in
    // `OnStart`, so the enabled state has to be checked here.
    if (!m_isActive || !m_bounds || !IsActiveAndEnabled()) return;
    if (const std::optional<Vec3> edge = ReachedEdge(GetTransform()->LocalPosition(), *m_bounds)) {
        // Must come before `Stop`, which places the effect at the object's current position.
        GetTransform()->SetLocalPosition(*edge);
        Stop();
    }
}

void MoveStopper::Stop() {
    m_isActive = false;
    if (const Ref<Move> move = GetComponent<Move>()) move->Stop();
    if (m_fxOnStop) {
        // The effect goes under the parent, so the same local position puts it on the same spot
        // and it does not depend on this object staying active.
        const Ref<SceneObject> fx = Instantiate(m_fxOnStop, GetTransform()->Parent());
        fx->GetTransform()->SetLocalPosition(GetTransform()->LocalPosition());
        Destroy(fx, STOP_FX_SECONDS);
    }
    for (const Ref<SceneObject>& hidden : m_hideOnStop) hidden->SetActive(false);
    if (m_stopEmission) {
        m_particleSystems = GetComponentsInChildren<ParticleSystem>();
        m_particleSystemSettings = ParticleUtils::StopEmission(m_particleSystems);
    }
}

}  // namespace quillby::game
