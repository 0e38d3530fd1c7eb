#pragma once

#include <cstdint>

#include "engine/animation/ease.h"
#include "engine/animation/time_source.h"
#include "engine/math.h"
#include "engine/scene/callback.h"
#include "engine/scene/scene_element.h"

namespace quillby::engine {

// Names one started tween, and sets it up before its first step. Every call is harmless on an empty handle and
// after the tween has ended.
class TweenHandle {
public:
    static constexpr int FOREVER = 0;

    TweenHandle() = default;

    // Linear unless set. With Ease::Punch the tween's target value is the size of the kick away from the start.
    TweenHandle Ease(engine::Ease ease) const;
    // Unless set, the application's default clock (Tween::SetDefaultClock).
    TweenHandle Clock(const ITimeSource* clock) const;
    TweenHandle Delay(float seconds) const;
    // Unless set, a tween starts from what it finds when its delay is over.
    TweenHandle From(float value) const;
    TweenHandle From(Vec3 value) const;
    TweenHandle From(Color value) const;
    // Plays that many times in all, each time from the start.
    TweenHandle Loop(int passes = FOREVER) const;
    // Turns round at each end; there and back is two legs. The duration is that of one leg.
    TweenHandle PingPong(int legs = FOREVER) const;

    // When the delay is over.
    TweenHandle OnStart(Callback<> callback) const;
    // After every step, with the value of a Tween::Value and the eased progress of any other.
    TweenHandle OnUpdate(Callback<float> callback) const;
    // After the last step, which delivers the end value. Not after a cancel.
    TweenHandle OnComplete(Callback<> callback) const;

    bool IsRunning() const;
    // Leaves the target as it is now.
    void Cancel() const;

    // A tween was started, whether or not it still runs.
    explicit operator bool() const { return m_id != 0; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenList;
    explicit TweenHandle(uint64_t id) : m_id(id) {}

    uint64_t m_id = 0;
};

// Moves a value to a target over time. Tweens step once a frame in the order they were started, whether their object
// is active or not, and end silently when it is destroyed. A target is a scene object or any of its components.
//
//     co_yield Co::Wait(Tween::Scale(piece, 0, 0.3f).Ease(Ease::InBack).Clock(gridClock));
class Tween {
public:
    using Target = Ref<SceneElement>;

    // The owner, which may be null, is the object that the tween ends and is cancelled with.
    static TweenHandle Value(Target owner, float from, float to, float seconds, Callback<float> onUpdate = {});

    static TweenHandle Move(Target target, Vec3 to, float seconds);
    static TweenHandle MoveX(Target target, float to, float seconds);
    static TweenHandle MoveY(Target target, float to, float seconds);
    static TweenHandle MoveLocal(Target target, Vec3 to, float seconds);
    static TweenHandle MoveLocalX(Target target, float to, float seconds);
    static TweenHandle MoveLocalY(Target target, float to, float seconds);
    // The anchored position of an interface rectangle.
    static TweenHandle MoveAnchored(Target target, Vec2 to, float seconds);
    static TweenHandle MoveAnchoredX(Target target, float to, float seconds);
    static TweenHandle MoveAnchoredY(Target target, float to, float seconds);

    static TweenHandle Scale(Target target, Vec3 to, float seconds);
    static TweenHandle Scale(Target target, float to, float seconds) { return Scale(target, Vec3::ONE * to, seconds); }
    static TweenHandle ScaleX(Target target, float to, float seconds);
    static TweenHandle ScaleY(Target target, float to, float seconds);

    // Local angles, taken as they are: from 0 to 720 is two turns.
    static TweenHandle Rotate(Target target, Vec3 degrees, float seconds);
    static TweenHandle RotateZ(Target target, float degrees, float seconds);

    // The colour of the object's renderer.
    static TweenHandle Tint(Target target, Color to, float seconds);
    // The renderer or canvas group given; for anything else the object's canvas group, or else its renderer, or else
    // all the renderers below it.
    static TweenHandle Alpha(Target target, float to, float seconds);

    // These concern every tween of the target's scene object.
    static bool IsTweening(Target target);
    static void Cancel(Target target);
    static void CancelAll();

    // The clock of the tweens that name none, so that pausing or scaling it reaches them. Without one they run on
    // the frame's own length. The clock must outlive the setting: set null before it goes.
    static void SetDefaultClock(const ITimeSource* clock);
    static const ITimeSource* DefaultClock();
};

}  // namespace quillby::engine
