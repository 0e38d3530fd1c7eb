#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/math.h"
#include "engine/render/gradient.h"
#include "engine/scene/object.h"

namespace quillby::engine {

class Sprite;

// A number that each particle draws for itself. In records: one number, or [min, max].
struct FloatRange {
    float min = 0;
    float max = min;

    float Draw() const;
};

// In records a list of them is a line of keys, "0=12; .2=6", or just the count of one at the start.
struct Burst {
    float time = 0;
    float count = 0;  // Rounded up.

    bool operator==(const Burst&) const = default;
};

// When particles are born.
struct EmissionSettings {
    float rateOverTime = 0;
    float rateOverDistance = 0;
    std::vector<Burst> bursts;

    bool operator==(const EmissionSettings&) const = default;
};

// A ring is the edge of a circle.
ENUMERATION(EmitterShape, Point, Circle, Ring, Box);

// What becomes of a system's object once it and the systems below it have played out.
ENUMERATION(ParticleEndAction, None, Deactivate, Pool, Destroy);

// Everything that is authored about a particle system. Lengths are in the units of its object: cells on the board,
// pixels in the interface. Curves run over a particle's life, from 0 to 1.
struct ParticleSettings : EmissionSettings {
    static void Describe(Fields<ParticleSettings>& fields);

    float duration = 0;  // Of the emission. It lasts at least until its last burst.
    float delay = 0;
    bool loop = false;
    bool prewarm = false;  // Starts as if it had been playing for a while.
    bool autoPlay = true;
    bool worldSpace = false;  // Particles stay behind when the object moves.
    bool unscaledTime = false;
    int maxParticles = 1000;
    ParticleEndAction endAction = ParticleEndAction::None;

    EmitterShape shape = EmitterShape::Point;
    float radius = 0;
    Vec2 box;
    // Particles fly within `spread` degrees around `direction`; from a circle or a ring, straight outwards.
    float direction = 90;
    float spread = 360;

    FloatRange life{1};
    FloatRange speed;
    FloatRange size{1};  // The width; the height follows from the sprite.
    FloatRange rotation;
    FloatRange spin;
    std::vector<Color> colors;  // Each particle picks one; the renderer's colour tints them all.
    float gravity = 0;
    float drag = 0;  // How quickly speed is lost; at 1 it falls to about a third each second.
    Curve sizeOverLife;
    Curve alphaOverLife;
    Gradient colorOverLife;

    Ref<Sprite> sprite;
    std::vector<Ref<Sprite>> sprites;  // In place of `sprite`: each particle picks one.
    float frameCycles = 0;             // Above 0, it runs through `sprites` that often in its life instead.
    bool alignToVelocity = false;      // Its x axis points where it flies.
    float stretch = 1;                 // Of the width alone.
};

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::FloatRange> {
    static void Read(engine::FloatRange& range, const Json& json, const ReadOptions&);
    static Json Write(const engine::FloatRange& range, const WriteOptions&);
};

template <>
struct quillby::Codec<std::vector<quillby::engine::Burst>> {
    static void Read(std::vector<engine::Burst>& bursts, const Json& json, const ReadOptions&);
    static Json Write(const std::vector<engine::Burst>& bursts, const WriteOptions&);
};
