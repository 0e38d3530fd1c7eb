/*
 * Turns a visual's state into clip settings, starts the clip and lets a routine wait for it: the
 * result of `Resolve` goes to `Play`, and that playback to `CoWaitFor`. A skeleton that may rest
 * switches itself off when a clip completes and nothing else moves, and `Play` wakes it.
 */
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

#include "game/board_view/board_time.h"

namespace quillby::game {

COMPONENT(QuillbySkeletonAnimation);

void SkeletonVisualsAnimation::Describe(Fields<SkeletonVisualsAnimation>& fields) {
    FIELD(clip);
    FIELD(loop);
    FIELD(track);
    FIELD(minDelay);
    FIELD(maxDelay);
    FIELD(syncLoopWithMaxDelay);
}

void QuillbySkeletonAnimation::OnAwake() {
    Skeleton::OnAwake();
    Completed.Add(this, [this](const TrackEntry&) { CheckAnimationEnd(); });
}

void QuillbySkeletonAnimation::OnEnabled() {
    Skeleton::OnEnabled();
    SetClock(GridClock());
}

void QuillbySkeletonAnimation::Init(bool disableWhenNotAnimating) {
    m_disableWhenNotAnimating = disableWhenNotAnimating;
    SetTimeScale(1);
    // The last use may have ended with the skeleton at rest.
    SetEnabled(true);
}

void QuillbySkeletonAnimation::CheckAnimationEnd() {
    if (m_disableWhenNotAnimating && !IsAnimating()) SetEnabled(false);
}

std::optional<SkeletonVisualsAnimation> QuillbySkeletonAnimation::Resolve(const ClipTable& table,
                                                                          std::string_view state) const {
    const SkeletonVisualsAnimation* entry = FindValue(table, state);
    SkeletonVisualsAnimation setting = entry ? *entry : SkeletonVisualsAnimation{};
    // A clip named by an entry is returned without a look at the skeleton. An entry that names
    // none keeps its track and delays and goes on to the default clip name.
    if (!setting.clip.empty()) return setting;
    if (state.empty()) return std::nullopt;
    setting.clip = state;
    setting.clip[0] = static_cast<char>(std::tolower(setting.clip[0]));
    return HasAnimation(setting.clip) ? std::optional(setting) : std::nullopt;
}

auto QuillbySkeletonAnimation::Play(const SkeletonVisualsAnimation& setting, bool clearTracks, float delay)
    -> Playback {
    if (setting.clip.empty()) return {};
    SetEnabled(true);
    // This must come before the new clip is set, as it clears every track.
    if (clearTracks) SetSetupPose();
    const Clip* clip = Clips().Find(setting.clip);
    const bool loops = clip && setting.loop.value_or(clip->wrap == WrapMode::Loop);
    // A looping clip after a delay of 0.5 is played as a single pass with `shouldLoop` set; with a
    // delay of 0 it loops on its track and is endless.
    const bool isEndless = loops && delay <= 0;
    return {SetAnimation(setting.track, setting.clip, isEndless), isEndless, loops && !isEndless};
}

Steps QuillbySkeletonAnimation::CoWaitFor(Playback playback) {
    while (!playback.isEndless && !playback.entry.IsFinished() && IsActiveAndEnabled()) co_yield {};
}

void QuillbySkeletonAnimation::SetSetupPose() {
    ClearTracks();
    SetToSetupPose();
}

}  // namespace quillby::game
