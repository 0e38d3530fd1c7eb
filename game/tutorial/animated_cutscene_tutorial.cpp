/*
 * Plays a tutorial line as one animation that halts on WaitForTap and resumes on ScreenTapped. The
 * two share m_isWaitingForTap, and pausing is done by setting clip speeds, so the animation keeps
 * its position. For localization screenshots the same pause holds the clip still while a coroutine
 * steps through the listed frames.
 */
#include "game/tutorial/animated_cutscene_tutorial.h"

#include "engine/animation/animation.h"
#include "framework/runtime/animation_extensions.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/tutorial/typewriter.h"

namespace quillby::game {

COMPONENT(AnimatedCutsceneTutorial);

void AnimatedCutsceneTutorial::Describe(Fields<AnimatedCutsceneTutorial>& fields) {
    fields.Base<TutorialView>();
    FIELD(m_tapToContinuePrompt);
    FIELD(m_screenshotFrames);
    METHOD(WaitForTap);
    METHOD(AudioEvent);
    METHOD(ScreenTapped);
}

void AnimatedCutsceneTutorial::SetAnimationPaused(bool paused) {
    if (!Animator()) return;
    for (ClipState& state : Animator()->States()) state.speed = paused ? 0.0f : 1.0f;
}

void AnimatedCutsceneTutorial::WaitForTap() {
    m_isWaitingForTap = true;
    SetAnimationPaused(true);
    if (m_tapToContinuePrompt) m_tapToContinuePrompt->SetActive(true);
}

void AnimatedCutsceneTutorial::ScreenTapped() {
    // Reads and clears the flag in one go, so a tap that comes while nothing waits, or a second
    // tap, does nothing.
    if (!std::exchange(m_isWaitingForTap, false)) return;
    SetAnimationPaused(false);
    if (m_tapToContinuePrompt) m_tapToContinuePrompt->SetActive(false);
}

void AnimatedCutsceneTutorial::AudioEvent(const std::string& eventName) {
    PostSound(eventName, this);
}

// The animation holds still between the frames, so each picture is of the frame named and of no later one.
Steps AnimatedCutsceneTutorial::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots,
                                                                       std::string basePath,
                                                                       Callback<> onLocaleChange) {
    SetTapToContinue(false);
    if (m_screenshotFrames.empty() || !Animator()) co_return;
    Animator()->Play(AppearClip());
    for (size_t index = 0; index < m_screenshotFrames.size(); ++index) {
        // The animator may go away while the routine is suspended at a yield, so it is checked
        // again for each frame.
        if (!Animator()) co_return;
        SetAnimationPaused(true);
        // Turns a frame number into seconds: frame 90 at 60 frames a second is 1.5. The clip is
        // already at speed 0, so it stays there.
        AnimationExtensions::SkipTo(Animator(), float(m_screenshotFrames[index]) / FRAMES_PER_SECOND, true);
        co_yield nullptr;
        for (const Ref<Typewriter>& typewriter : GetComponentsInChildren<Typewriter>()) typewriter->Skip();
        co_yield Co::WaitOrContinue(
            TakeScreenshotOf(this, screenshots, fmt::format("{}_{:02}", basePath, index), onLocaleChange));
    }
}

}  // namespace quillby::game
