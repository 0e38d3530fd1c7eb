#pragma once

#include <optional>
#include <vector>

#include "engine/particles/particle_system.h"
#include "game/prelude.h"

namespace quillby::game {

// How far something may travel, in its parent's space. It is kept as two corners, since a centre and a size cannot hold
// a near edge exactly when the opposite one is as good as infinitely far.
struct MoveBounds {
    Vec2 min;
    Vec2 max;
};

// Halts the `Move` on its object at the edge of its bounds, once for each time it is enabled.
class MoveStopper : public Behaviour {
public:
    static void Describe(Fields<MoveStopper>& fields);

    void SetBounds(const MoveBounds& bounds) { m_bounds = bounds; }

    void OnLateUpdate() override;

protected:
    void OnStart() override { RegisterLateUpdate(); }
    void OnEnabled() override;

private:
    void Stop();

    Ref<SceneObject> m_fxOnStop;
    std::vector<Ref<SceneObject>> m_hideOnStop;
    bool m_stopEmission = false;

    std::optional<MoveBounds> m_bounds;
    bool m_isActive = true;
    std::vector<Ref<ParticleSystem>> m_particleSystems;
    std::vector<EmissionSettings> m_particleSystemSettings;
};

}  // namespace quillby::game
