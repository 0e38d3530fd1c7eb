#pragma once

#include <string_view>

#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// Every skeleton can be given a clock, with `SetClock`.
using SkeletonAnimationWithClock = Skeleton;

// Both leave an animation that is not playing alone.
namespace AnimationExtensions {
void Skip(Ref<Animation> animation);
void SkipTo(Ref<Animation> animation, float time, bool callSample);
}  // namespace AnimationExtensions

namespace SkeletonExtensions {
// Plays the animation on track 0 and shows its first pose in this very frame.
TrackEntry ResetAnimation(Ref<Skeleton> skeleton, std::string_view animationName, bool loop);
}  // namespace SkeletonExtensions

}  // namespace quillby::korvel
