/*
 * Runs a particle system from its start to its end action. Each frame Tick calls Simulate, which
 * moves the living particles, then emits for the distance travelled and for the time passed; Draw
 * later turns the particles into quads. Begin resets the state that these steps share: the clock,
 * the next burst and the fractions owed. Once neither this system nor an active one below it is
 * alive, Tick calls End, which tells the listeners and then applies the end action.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>

#include "engine/animation/random.h"
#include "engine/application.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

constexpr float PREWARM_STEP = 1 / 15.0f;
// In seconds, so a prewarm takes at most 300 steps of 1/15 s in a single frame.
constexpr float LONGEST_PREWARM = 20;
// Keeps life above zero, since Progress divides by it.
constexpr float SHORTEST_LIFE = 0.001f;

struct PoolLink {
    Signal<Ref<SceneObject>> returnRequested;
};

// Whether `test` holds for a system on the object or on an active object below it. It stops at the first that does.
template <class Test>
bool AnySystem(const Transform& transform, const Test& test) {
    for (const auto& component : transform.GetSceneObject()->Components()) {
        auto* system = dynamic_cast<ParticleSystem*>(component.get());
        if (system && test(*system)) return true;
    }
    // Only children are tested for being active; the object that the walk starts from is not.
    return std::ranges::any_of(transform.ChildSpan(), [&](const Transform* child) {
        return child->IsActiveSelf() && AnySystem(*child, test);
    });
}

template <class Action>
void ForEachSystem(const Transform& transform, const Action& action) {
    // Returning false keeps the search going, so it reaches every system instead of stopping at
    // the first.
    AnySystem(transform, [&](ParticleSystem& system) {
        action(system);
        return false;
    });
}

// Takes the whole particles out of a running total.
int TakeWhole(float& owed) {
    // A total of 2.7 gives 2 and leaves 0.7 for later steps.
    const int whole = FloorToInt(owed);
    owed -= static_cast<float>(whole);
    return whole;
}

}  // namespace

COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Base<Renderer>();
    fields.Base<ParticleSettings>();
}

Signal<Ref<SceneObject>>& ParticleSystem::PoolReturnRequested() {
    return Service<PoolLink>().returnRequested;
}

void ParticleSystem::OnEnabled() {
    OnFrame(FramePhase::Particles).Add(this, &ParticleSystem::Tick);
    if (autoPlay) Begin();
}

void ParticleSystem::OnDisabled() {
    OnFrame(FramePhase::Particles).Remove(this, &ParticleSystem::Tick);
    m_particles.clear();
    // With no end due, a system disabled midway neither fires Ended nor runs its end action.
    m_isEmitting = m_isEndDue = false;
}

void ParticleSystem::Play() {
    ForEachSystem(*GetTransform(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
    ForEachSystem(*GetTransform(), [](ParticleSystem& system) { system.m_isEmitting = false; });
}

void ParticleSystem::Clear() {
    ForEachSystem(*GetTransform(), [](ParticleSystem& system) { system.m_particles.clear(); });
}

bool ParticleSystem::IsAlive() const {
    return AnySystem(*GetTransform(),
                     [](const ParticleSystem& system) { return system.m_isEmitting || !system.m_particles.empty(); });
}

// Nothing is emitted before the next step, so that whoever made the object can still place it.
void ParticleSystem::Begin() {
    if (m_isEmitting) return;
    // End clears the second flag, so each start leads to one end at most.
    m_isEmitting = m_isEndDue = true;
    m_time = -delay;
    m_nextBurst = 0;
    m_owedToTime = m_owedToDistance = 0;
    // With no last position, the first step measures no distance from where the object was before,
    // and Tick can tell that a prewarm is still due.
    m_lastPosition.reset();
}

void ParticleSystem::Tick() {
    if (!IsActiveAndEnabled()) return;
    // The first Simulate sets m_lastPosition, so this runs once per start. With no delay and a
    // longest life of 2 s it takes 30 steps, enough for the first particles to reach their full
    // age.
    if (prewarm && m_isEmitting && !m_lastPosition) {
        const int steps = CeilToInt(std::min(delay + life.max, LONGEST_PREWARM) / PREWARM_STEP);
        for (int step = 0; step < steps; ++step) Simulate(PREWARM_STEP);
    }
    Simulate(unscaledTime ? FrameTime::UnscaledDelta() : DeltaOn(m_clock));
    if (m_isEndDue && !IsAlive()) End();
}

void ParticleSystem::End() {
    // Cleared before the listeners run, so that one which starts the system again has its new end
    // kept.
    m_isEndDue = false;
    const Ref<SceneObject> object = GetSceneObject();
    Ended();
    // The reference is tested first, after the listeners have run, because endAction is a member
    // of a component on that object.
    if (!object || endAction == ParticleEndAction::None) return;
    if (endAction == ParticleEndAction::Deactivate) return object->SetActive(false);
    if (endAction == ParticleEndAction::Pool && !PoolReturnRequested().IsEmpty()) return PoolReturnRequested()(object);
    Destroy(object);
}

void ParticleSystem::Simulate(float dt) {
    // Moving comes first so that particles born in this step are not aged by it. The path comes
    // before the clock advances, so its last stretch still counts in the step that ends the
    // emission.
    MoveParticles(dt);
    if (!m_isEmitting) return;
    EmitAlongPath();
    AdvanceEmission(dt);
}

void ParticleSystem::MoveParticles(float dt) {
    // Exponential decay makes drag independent of the frame rate: at drag 1, two steps of 0.5 s
    // keep 0.61 * 0.61 = 0.37 of the speed, as one step of 1 s does.
    const float keptSpeed = std::exp(-drag * dt);
    for (Particle& particle : m_particles) {
        particle.age += dt;
        particle.velocity.y -= particle.gravity * dt;
        particle.velocity *= keptSpeed;
        particle.position += particle.velocity * dt;
        particle.rotation += particle.spin * dt;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::AdvanceEmission(float dt) {
    // Time within the delay earns nothing: a step of 0.3 s from -0.1 pays for 0.2 s.
    const float before = std::max(m_time, 0.0f);
    m_time += dt;
    if (m_time < 0) return;

    // Taking the last burst as the latest, like the loop below that stops at the first one not yet
    // due, relies on bursts being in order of time.
    const float length = std::max(duration, bursts.empty() ? 0 : bursts.back().time);
    // Without a loop, time past the end is cut off: at length 2, a step from 1.9 to 2.1 pays for
    // 0.1 s. With one, the excess belongs to the next round and is paid here.
    m_owedToTime += rateOverTime * ((loop ? m_time : std::min(m_time, length)) - before);
    Emit(TakeWhole(m_owedToTime));
    for (; m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= m_time; ++m_nextBurst) {
        Emit(CeilToInt(bursts[m_nextBurst].count));
    }

    if (m_time < length) return;
    m_isEmitting = loop;
    m_time = length > 0 ? Repeat(m_time, length) : 0;
    // At length 0 the bursts are not rearmed, or a looping system would fire them again on every
    // step.
    if (length > 0) m_nextBurst = 0;
}

void ParticleSystem::EmitAlongPath() {
    const Vec3 position = GetTransform()->Position();
    // Updated even when nothing is emitted, so that movement during the delay is not owed
    // afterwards.
    const Vec3 last = std::exchange(m_lastPosition, position).value_or(position);
    if (rateOverDistance <= 0 || m_time < 0) return;
    m_owedToDistance += rateOverDistance * GetTransform()->InverseTransformVector(position - last).Length();
    // The whole count has left the total before the cap applies, so what a long jump owes beyond
    // maxParticles is dropped, not carried over.
    const int count = std::min(TakeWhole(m_owedToDistance), maxParticles);
    // Four particles land at 1/4, 1/2, 3/4 and the end of the path; its start belonged to the
    // previous step.
    for (int i = 1; i <= count; ++i) Emit(1, Lerp(last, position, static_cast<float>(i) / static_cast<float>(count)));
}

void ParticleSystem::Emit(int count) {
    if (count > 0) Emit(count, GetTransform()->Position());
}

void ParticleSystem::Emit(int count, Vec3 worldPosition) {
    const Transform& transform = *GetTransform();
    const Vec2 origin = (worldSpace ? worldPosition : transform.InverseTransformPoint(worldPosition)).XY();
    // Size and gravity are plain numbers that cannot be transformed as vectors, so they take the
    // length of the transformed up vector.
    const float scale = transform.TransformVector(Vec3::UP).Length();
    for (int i = 0; i < count && std::ssize(m_particles) < maxParticles; ++i) {
        Particle& particle = m_particles.emplace_back(NewParticle());
        if (worldSpace) {
            // The position is still an offset from the origin here, so it is transformed as a
            // vector; the origin is added afterwards, already in the right space.
            particle.position = transform.TransformVector(particle.position).XY();
            particle.velocity = transform.TransformVector(particle.velocity).XY();
            particle.startSize *= scale;
            particle.gravity *= scale;
        }
        particle.position += origin;
    }
}

// In the object's space, around its origin.
Particle ParticleSystem::NewParticle() const {
    // Direction 90 with spread 60 gives headings from 60 to 120. Ring and circle also place the
    // particle along this heading, so a narrower spread leaves only an arc or a sector.
    const Vec2 heading = Vec2::RIGHT.Rotated(direction + spread * (Random::Value() - 0.5f));
    Particle particle;
    if (shape == EmitterShape::Ring) particle.position = heading * radius;
    // The root spreads particles evenly over the area: a quarter of it lies within half the
    // radius, and the root of 0.25 is 0.5.
    if (shape == EmitterShape::Circle) particle.position = heading * radius * std::sqrt(Random::Value());
    if (shape == EmitterShape::Box) particle.position = box * Vec2{Random::Value() - 0.5f, Random::Value() - 0.5f};
    particle.velocity = heading * speed.Draw();
    particle.life = std::max(life.Draw(), SHORTEST_LIFE);
    particle.startSize = size.Draw();
    particle.rotation = rotation.Draw();
    particle.spin = spin.Draw();
    particle.gravity = gravity;
    if (!colors.empty()) particle.startColor = Random::Pick(colors);
    particle.spriteIndex = Random::Range(0, static_cast<int>(sprites.size()));
    return particle;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.startSize * (sizeOverLife.IsEmpty() ? 1 : sizeOverLife.Evaluate(particle.Progress()));
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    Color color = GetColor() * particle.startColor * colorOverLife.Evaluate(particle.Progress());
    // Multiplies the alpha that the gradient and the other colours have already given.
    if (!alphaOverLife.IsEmpty()) color.a *= Clamp01(alphaOverLife.Evaluate(particle.Progress()));
    return color;
}

const Sprite* ParticleSystem::SpriteOf(const Particle& particle) const {
    if (sprites.empty()) return sprite.Get();
    const float frame = particle.Progress() * frameCycles * static_cast<float>(sprites.size());
    // With 4 sprites and 2 cycles, progress 0.6 gives 4.8, so frame 4, which wraps to the first
    // sprite. The remainder also keeps a stored index in range if the list gets shorter during a
    // particle's life.
    return sprites[static_cast<size_t>(frameCycles > 0 ? FloorToInt(frame) : particle.spriteIndex) % sprites.size()]
        .Get();
}

void ParticleSystem::Draw(DrawList& list) {
    if (worldSpace) list.UseWorldSpace();
    // Empty until the first particle, so that a null sprite still counts as a change and is passed
    // to Use.
    std::optional<const Sprite*> inUse;
    for (const Particle& particle : m_particles) {
        const Sprite* picture = SpriteOf(particle);
        if (std::exchange(inUse, picture) != picture) list.Use(picture);

        const float aspect = picture ? picture->Size().y / picture->Size().x : 1;
        const float angle = particle.rotation + (alignToVelocity ? particle.velocity.Angle() : 0);
        const Vec2 across = Vec2(SizeOf(particle) / 2, 0).Rotated(angle);
        const Vec2 right = across * stretch;
        // A quarter turn of the unstretched half width, so stretch leaves the height alone. A
        // sprite of 64 by 32 has aspect 0.5.
        const Vec2 up = Vec2(-across.y, across.x) * aspect;
        const Vec2 at = particle.position;
        list.Quad(Corners{at - right - up, at + right - up, at + right + up, at - right + up}, UNIT_RECT,
                  ColorOf(particle));
    }
}

}  // namespace quillby::engine
