#pragma once

#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "game/prelude.h"

// The ways in which an effect's template can send a ripple across the screen from where its object stands.
namespace quillby::game {

// Plays a clip when a skeleton reports "RiseShockWave".
class ShockwaveAnimation : public Component {
public:
    static void Describe(Fields<ShockwaveAnimation>& fields);

protected:
    void OnAwake() override;

private:
    void RunAnimation(TrackEntry entry, const std::string& event);

    Ref<Animation> m_animation;
    Ref<Skeleton> m_skeletonAnim;
};

// Ripples when a clip of its object calls `DetonateOnAnimEvent`.
class ShockwaveEffectAnimation : public Behaviour {
public:
    static void Describe(Fields<ShockwaveEffectAnimation>& fields);

    void DetonateOnAnimEvent();
};

// Adds the named screen effect a while after each time it is enabled.
class ShockwaveEffectDelayed : public Component {
public:
    static void Describe(Fields<ShockwaveEffectDelayed>& fields);

protected:
    void OnEnabled() override;

private:
    Steps CoDetonate();

    std::string m_effectName;
    float m_delay = 0.25f;
};

// Ripples when a skeleton reports "RiseShockWave", or when it is told to; but only if it is enabled at that moment.
class ShockwaveEffectSkeleton : public Behaviour {
public:
    static void Describe(Fields<ShockwaveEffectSkeleton>& fields);

    void PlayDetonate();
    void PlayDetonate(float delay);

protected:
    void OnStart() override;

private:
    void OnDetonate(TrackEntry entry, const std::string& event);

    Ref<Skeleton> m_skeletonAnim;
};

}  // namespace quillby::game
