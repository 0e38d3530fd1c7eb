#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/animation/time_source.h"
#include "engine/particles/particle_settings.h"
#include "engine/render/renderer.h"

namespace quillby::engine {

// In the space that its system simulates in.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float life = 1;
    float startSize = 1;
    float rotation = 0;
    float spin = 0;
    float gravity = 0;
    Color startColor;
    int spriteIndex = 0;

    float Progress() const { return age / life; }
};

// Emits, moves and draws particles, on the board or in the interface. Play, Stop, Clear and IsAlive take in the
// systems below this one, so that an effect of several layers acts as one.
class ParticleSystem : public Renderer, public ParticleSettings {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    // May be changed at any time.
    ParticleSettings& Settings() { return *this; }
    EmissionSettings& Emission() { return *this; }

    // Starts the emission from its beginning, unless it is under way.
    void Play();
    // The particles that are out live on.
    void Stop();
    void Clear();
    bool IsEmitting() const { return m_isEmitting; }
    // Emitting, or with particles left.
    bool IsAlive() const;

    // Emits now, from the shape around the object or around a point of the world, playing or not.
    void Emit(int count);
    void Emit(int count, Vec3 worldPosition);
    // What the frame loop does while the component is enabled; this system alone.
    void Simulate(float dt);
    void SetClock(const ITimeSource* clock) { m_clock = clock; }

    std::span<const Particle> Particles() const { return m_particles; }
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    const Sprite* SpriteOf(const Particle& particle) const;

    void Draw(DrawList& list) override;

    // It played out, just before its end action.
    Signal<> Ended;
    // Fired for ParticleEndAction::Pool. With no pool listening the object is destroyed.
    static Signal<Ref<SceneObject>>& PoolReturnRequested();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Tick();
    void Begin();
    void MoveParticles(float dt);
    void AdvanceEmission(float dt);
    void EmitAlongPath();
    Particle NewParticle() const;
    void End();

    std::vector<Particle> m_particles;
    const ITimeSource* m_clock = nullptr;
    float m_time = 0;  // Below zero during the delay.
    size_t m_nextBurst = 0;
    float m_owedToTime = 0;  // Fractions of a particle, carried from frame to frame.
    float m_owedToDistance = 0;
    std::optional<Vec3> m_lastPosition;
    bool m_isEmitting = false;
    bool m_isEndDue = false;
};

}  // namespace quillby::engine
