#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/tutorial/tutorial_view.h"

namespace quillby::game {

// A line that is one long drawn animation, its appear clip, which stops where its events say and goes on at a tap.
// Translators see it at the frames that its template names, at 60 frames a second.
class AnimatedCutsceneTutorial : public TutorialView, public IAnimatedCutsceneScreenshotContentProvider {
public:
    static void Describe(Fields<AnimatedCutsceneTutorial>& fields);

    // Called from the clip.
    void WaitForTap();
    void AudioEvent(const std::string& eventName);
    // Called by the view's full-screen control.
    void ScreenTapped();
    void SetAnimationPaused(bool paused);
    bool IsWaitingForTap() const { return m_isWaitingForTap; }
    std::span<const int> ScreenshotFrames() const { return m_screenshotFrames; }

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots, std::string basePath,
                                                 Callback<> onLocaleChange) override;

private:
    static constexpr float FRAMES_PER_SECOND = 60;

    Ref<SceneObject> m_tapToContinuePrompt;
    std::vector<int> m_screenshotFrames;
    bool m_isWaitingForTap = false;
};

}  // namespace quillby::game
