#pragma once

#include <string>

#include "game/tutorial/tutorial_view.h"

namespace quillby::game {

// A line that is one long drawn animation, its appear clip, which stops where its events say and goes on at a tap.
class AnimatedCutsceneTutorial : public TutorialView {
public:
    static void Describe(Fields<AnimatedCutsceneTutorial>& fields);

    // Called from the clip.
    void WaitForTap();
    void AudioEvent(const std::string& eventName);
    // Called by the view's full-screen control.
    void ScreenTapped();
    void SetAnimationPaused(bool paused);
    bool IsWaitingForTap() const { return m_isWaitingForTap; }

private:
    Ref<SceneObject> m_tapToContinuePrompt;
    bool m_isWaitingForTap = false;
};

}  // namespace quillby::game
