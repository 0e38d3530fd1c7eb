#include "game/tutorial/animated_cutscene_tutorial.h"

#include "engine/animation/animation.h"
#include "game/board_view/effects/board_fx.h"

namespace quillby::game {

COMPONENT(AnimatedCutsceneTutorial);

void AnimatedCutsceneTutorial::Describe(Fields<AnimatedCutsceneTutorial>& fields) {
    fields.Base<TutorialView>();
    FIELD(m_tapToContinuePrompt);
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
    if (!std::exchange(m_isWaitingForTap, false)) return;
    SetAnimationPaused(false);
    if (m_tapToContinuePrompt) m_tapToContinuePrompt->SetActive(false);
}

void AnimatedCutsceneTutorial::AudioEvent(const std::string& eventName) {
    PostSound(eventName, this);
}

}  // namespace quillby::game
