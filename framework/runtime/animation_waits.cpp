#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/tween.h"
#include "framework/runtime/routine_extensions.h"
#include "framework/runtime/routine_runner.h"

namespace quillby::korvel::Co {
namespace {

Steps CoHideLoadingFreeze(Ref<Animation> animation, std::string clip, float speedMultiplier) {
    if (!animation->Play(clip)) co_return;
    animation->Sample();
    animation->State(clip)->speed = 0;
    co_yield {};
    co_yield {};
    if (animation) animation->State(clip)->speed = speedMultiplier;
}

}  // namespace

Yield Wait(TweenHandle tween) {
    if (!tween.IsRunning()) return Yield::Continue();
    return WaitUntil([tween] { return !tween.IsRunning(); });
}

Yield Wait(std::vector<TweenHandle> tweens) {
    if (std::ranges::none_of(tweens, &TweenHandle::IsRunning)) return Yield::Continue();
    return WaitUntil([tweens = std::move(tweens)] { return std::ranges::none_of(tweens, &TweenHandle::IsRunning); });
}

Yield Wait(Ref<Animation> animation) {
    return WaitUntil([animation] { return !animation || !animation->IsPlaying(); });
}

Yield Wait(TrackEntry entry) {
    return WaitUntil([entry] { return entry.IsFinished(); });
}

Routine HideLoadingFreeze(Ref<Animation> animation, std::string clip, float speedMultiplier) {
    return RunRoutine(RoutineRunner::Instance(), CoHideLoadingFreeze(animation, std::move(clip), speedMultiplier));
}

}  // namespace quillby::korvel::Co
