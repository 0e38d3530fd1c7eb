/*
 * Turns animation events, delays and direct calls into screen effects at the object's position.
 * Three of the components end in `PostProcessingStack::AddEffectAt`, which finds the stack through
 * the main camera; `ShockwaveAnimation` only plays a clip. The two that listen to a skeleton react
 * to the same event name and ignore other events.
 */
#include "game/board_view/visuals/effects/screen/shockwave_effects.h"

#include "game/board_view/visuals/effects/screen/post_processing_stack.h"

namespace quillby::game {
namespace {

constexpr std::string_view SHOCKWAVE_EVENT = "RiseShockWave";
constexpr std::string_view RIPPLE = "Ripple";

}  // namespace

COMPONENT(ShockwaveAnimation);
COMPONENT(ShockwaveEffectAnimation);
COMPONENT(ShockwaveEffectDelayed);
COMPONENT(ShockwaveEffectSkeleton);

void ShockwaveAnimation::Describe(Fields<ShockwaveAnimation>& fields) {
    fields.Base<Component>();
    FIELD(m_animation);
    FIELD(m_skeletonAnim);
}

void ShockwaveAnimation::OnAwake() {
    // The skeleton is required here, whereas `ShockwaveEffectSkeleton` can do without one.
    m_skeletonAnim->EventFired.Add(this, &ShockwaveAnimation::RunAnimation);
}

void ShockwaveAnimation::RunAnimation(TrackEntry, const std::string& event) {
    if (event == SHOCKWAVE_EVENT) m_animation->Play();
}

void ShockwaveEffectAnimation::Describe(Fields<ShockwaveEffectAnimation>& fields) {
    fields.Base<Behaviour>();
    // Registered by name so that a clip can call it; a new name has to be changed in the clips
    // too.
    METHOD(DetonateOnAnimEvent);
}

void ShockwaveEffectAnimation::DetonateOnAnimEvent() {
    PostProcessingStack::AddEffectAt(RIPPLE, GetTransform()->Position());
}

void ShockwaveEffectDelayed::Describe(Fields<ShockwaveEffectDelayed>& fields) {
    fields.Base<Component>();
    FIELD(m_effectName);
    FIELD(m_delay);
}

void ShockwaveEffectDelayed::OnEnabled() {
    RunEngineRoutine(this, CoDetonate());
}

Steps ShockwaveEffectDelayed::CoDetonate() {
    co_yield Co::Wait(m_delay);
    // The position is read after the wait, so the effect appears where the object is by then. The
    // name needs a template in the stack, or this throws.
    PostProcessingStack::AddEffectAt(m_effectName, GetTransform()->Position());
}

void ShockwaveEffectSkeleton::Describe(Fields<ShockwaveEffectSkeleton>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_skeletonAnim);
}

void ShockwaveEffectSkeleton::OnStart() {
    if (m_skeletonAnim) m_skeletonAnim->EventFired.Add(this, &ShockwaveEffectSkeleton::OnDetonate);
}

void ShockwaveEffectSkeleton::PlayDetonate() {
    if (IsActiveAndEnabled()) PostProcessingStack::AddEffectAt(RIPPLE, GetTransform()->Position());
}

void ShockwaveEffectSkeleton::PlayDetonate(float delay) {
    // Whether the component is enabled is checked when the delay is over, not now.
    Invoke(this, [this] { PlayDetonate(); }, delay);
}

void ShockwaveEffectSkeleton::OnDetonate(TrackEntry, const std::string& event) {
    if (event == SHOCKWAVE_EVENT) PlayDetonate();
}

}  // namespace quillby::game
