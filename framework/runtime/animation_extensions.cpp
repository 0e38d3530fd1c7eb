#include "framework/runtime/animation_extensions.h"

#include <algorithm>
#include <limits>

namespace quillby::korvel {

void AnimationExtensions::Skip(Ref<Animation> animation) {
    SkipTo(animation, std::numeric_limits<float>::max(), true);
}

void AnimationExtensions::SkipTo(Ref<Animation> animation, float time, bool callSample) {
    if (!animation->IsPlaying()) return;
    for (ClipState& state : animation->States()) state.time = std::min(time, state.Length());
    if (callSample) animation->Sample();
}

TrackEntry SkeletonExtensions::ResetAnimation(Ref<Skeleton> skeleton, std::string_view animationName, bool loop) {
    TrackEntry entry = skeleton->SetAnimation(0, animationName, loop);
    skeleton->Advance(0);
    return entry;
}

}  // namespace quillby::korvel
