/*
 * Sets up and queries tweens through their ids. Each setter finds its RunningTween, changes it and
 * returns the handle, so that calls can be chained; for an id that no longer runs, Find gives null
 * and nothing happens.
 */
#include "engine/animation/tween_list.h"
#include "engine/application.h"

namespace quillby::engine {
namespace {

// The list itself may be null here, and then no id is found.
RunningTween* Find(uint64_t id) {
    const TweenList* list = FindService<TweenList>();
    return list ? list->Find(id) : nullptr;
}

void SetFrom(uint64_t id, Vec4 from) {
    if (RunningTween* tween = Find(id)) {
        tween->from = from;
        tween->hasFrom = true;
    }
}

}  // namespace

TweenHandle TweenHandle::Ease(engine::Ease ease) const {
    if (RunningTween* tween = Find(m_id)) tween->ease = ease;
    return *this;
}

TweenHandle TweenHandle::Clock(const ITimeSource* clock) const {
    if (RunningTween* tween = Find(m_id)) tween->clock = clock;
    return *this;
}

// A delay is negative time: Delay(0.5) sets -0.5, and the tween starts once its steps reach 0. It
// overwrites the time already played, so it belongs before the first step.
TweenHandle TweenHandle::Delay(float seconds) const {
    if (RunningTween* tween = Find(m_id)) tween->time = -std::max(seconds, 0.0f);
    return *this;
}

// Fills all four numbers, so From(0) on a Scale begins at zero on each axis.
TweenHandle TweenHandle::From(float value) const {
    SetFrom(m_id, {value, value, value, value});
    return *this;
}

TweenHandle TweenHandle::From(Vec3 value) const {
    SetFrom(m_id, {value.x, value.y, value.z});
    return *this;
}

TweenHandle TweenHandle::From(Color value) const {
    SetFrom(m_id, {value.r, value.g, value.b, value.a});
    return *this;
}

TweenHandle TweenHandle::Loop(int passes) const {
    if (RunningTween* tween = Find(m_id)) tween->passes = passes;
    return *this;
}

// The passes count legs here: PingPong(2) with a duration of 1 takes 2 seconds and ends where it
// began.
TweenHandle TweenHandle::PingPong(int legs) const {
    if (RunningTween* tween = Find(m_id)) tween->pingPong = true;
    return Loop(legs);
}

TweenHandle TweenHandle::OnStart(Callback<> callback) const {
    if (RunningTween* tween = Find(m_id)) tween->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(Callback<float> callback) const {
    if (RunningTween* tween = Find(m_id)) tween->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(Callback<> callback) const {
    if (RunningTween* tween = Find(m_id)) tween->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsRunning() const {
    return Find(m_id) != nullptr;
}

void TweenHandle::Cancel() const {
    if (RunningTween* tween = Find(m_id)) tween->hasEnded = true;
}

}  // namespace quillby::engine
