#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

// The people who made the game, rolling up the screen without end. The player can drag the list; it holds still while
// touched and rolls on from where it is once it has rested for half a second.
//
// Tags: "credits" (the text) and "fade" (from 0 to 1 as it appears).
class CreditsPopup : public Popup {
public:
    static void Describe(Fields<CreditsPopup>& fields);

    void OnUpdate() override;
    bool IsScrolling() const { return m_scrollingTween.IsRunning(); }

protected:
    void OnStart() override;

private:
    void StartScroll(bool reset);
    void Scrolled(Vec2 position);
    bool IsPointerHeld() const;

    Ref<TextAsset> m_creditsFile;
    float m_speed = 1;
    float m_fadeDuration = 1;
    float m_startY = 0;
    Ref<ScrollView> m_scrollRect;

    TweenHandle m_scrollingTween;
    float m_textHeight = 0;
    float m_lastScrollY = 0;
    double m_lastScrollTime = 0;
};

}  // namespace quillby::game
