#pragma once

#include <string>

#include "engine/animation/tween.h"
#include "game/prelude.h"

namespace quillby::game {

// Types the label beside it out, thirty characters a second at speed 1, once, when it first starts. A skip shows the
// whole text at once; either way `OnFinished` is raised.
//
//     typewriter->OnFinished.Add({this, &SpeechBubble::ShowAnswers});
class Typewriter : public Behaviour {
public:
    static constexpr float CHARACTERS_PER_SECOND = 30;

    static void Describe(Fields<Typewriter>& fields);

    bool IsAnimating() const { return m_isAnimating; }
    void Skip();

    using FinishedDelegate = Signal<>;
    FinishedDelegate OnFinished;

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    Steps CoReveal();
    void ShowAll();

    float m_speed = 1;
    std::string m_characterAppearAudioEvent;
    float m_preDelay = 0;

    Ref<Text> m_label;
    bool m_isAnimating = true;
    Routine m_animCo;
    TweenHandle m_tween;
};

}  // namespace quillby::game
