/*
 * Keeps the running tweens and steps them in the Animation phase. Start appends an entry, handles
 * set its fields through Find, and Update calls Step, which turns the time into a pass and a
 * progress and lets Apply deliver the value. Ended entries stay in place until the stepping loop
 * is over.
 */
#include "engine/animation/tween_list.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {
namespace {

const ITimeSource* defaultClock = nullptr;

}  // namespace

void RunningTween::Step(float dt) {
    // A paused clock holds a tween back altogether, but one that takes no time needs none.
    if (dt <= 0 && duration > 0) return;
    time += dt;
    if (time < 0) return;
    if (!hasStarted) Start();
    if (!IsRunning()) return;

    const bool isEndless = passes <= TweenHandle::FOREVER;
    // Wraps by two durations to keep odd and even passes apart for ping-pong. With duration 0.5,
    // time 1.7 becomes 0.7: pass 1 at progress 0.4, or 0.6 on the way back.
    if (isEndless && duration > 0) time = Repeat(time, 2 * duration);
    const bool isOver = duration <= 0 || (!isEndless && time >= duration * static_cast<float>(passes));
    // However far the time overshot, the end counts as progress 1 of the last pass. After an even
    // number of ping-pong legs that turns into 0, the start.
    const int pass = isOver ? std::max(passes, 1) - 1 : static_cast<int>(time / duration);
    const float progress = isOver ? 1 : time / duration - static_cast<float>(pass);
    Apply(pingPong && pass % 2 == 1 ? 1 - progress : progress);

    // The update callback may have cancelled the tween. The flag is set before the last callback,
    // which therefore sees the tween as ended.
    if (isOver && IsRunning()) {
        hasEnded = true;
        onComplete();
    }
}

void RunningTween::Start() {
    hasStarted = true;
    if (!hasFrom) from = property.read(*target);
    if (ease == Ease::Punch) to = {from.x + to.x, from.y + to.y, from.z + to.z, from.w + to.w};
    onStart();
}

void RunningTween::Apply(float progress) {
    const float eased = ApplyEase(ease, progress);
    // Returns the end value itself at 1, free of rounding.
    const auto mix = [eased](float start, float end) { return eased == 1 ? end : LerpUnclamped(start, end, eased); };
    if (!property.write) return onUpdate(mix(from.x, to.x));
    property.write(*target, {mix(from.x, to.x), mix(from.y, to.y), mix(from.z, to.z), mix(from.w, to.w)});
    onUpdate(eased);
}

TweenList::TweenList() {
    OnFrame(FramePhase::Animation).Add(this, &TweenList::Update);
}

TweenHandle TweenList::Start(Ref<SceneElement> target, TweenProperty property, Vec4 to, float seconds) {
    const bool needsTarget = property.write || target.Identity() != ObjectId{};
    if (needsTarget && !target) return {};

    RunningTween& tween = *m_tweens.emplace_back(std::make_unique<RunningTween>());
    tween.id = ++m_lastId;
    tween.target = target;
    if (target) tween.sceneObject = target->GetSceneObject().Identity();
    tween.property = property;
    tween.to = to;
    tween.duration = seconds;
    return TweenHandle(tween.id);
}

// Ids only grow and erasing keeps the order, so a binary search works.
RunningTween* TweenList::Find(uint64_t id) const {
    const auto found = std::ranges::lower_bound(m_tweens, id, {}, &RunningTween::id);
    return found != m_tweens.end() && (*found)->id == id && (*found)->IsRunning() ? found->get() : nullptr;
}

void TweenList::Update() {
    // Tweens that callbacks start take their first step in the next frame.
    for (size_t i = 0, count = m_tweens.size(); i < count; ++i) {
        // Callbacks may grow the vector, but the reference holds, as each tween has its own
        // allocation.
        RunningTween& tween = *m_tweens[i];
        try {
            if (tween.IsRunning()) tween.Step(DeltaOn(tween.clock ? tween.clock : defaultClock));
        } catch (const std::exception& exception) {
            tween.hasEnded = true;
            LogException(exception);
        }
    }
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->IsRunning(); });
}

void Tween::SetDefaultClock(const ITimeSource* clock) {
    defaultClock = clock;
}

const ITimeSource* Tween::DefaultClock() {
    return defaultClock;
}

}  // namespace quillby::engine
