/*
 * Rolls a text upward with one tween at a time and lets a touch interrupt it. OnStart lays the
 * text out, measures it and starts the first roll, and StartScroll chains the next round from the
 * tween's completion. OnUpdate cancels the tween on a new touch and starts another after a pause.
 * That pause is measured from m_lastScrollTime, which both OnUpdate and Scrolled refresh.
 */
#include "game/popups/credits_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/event_system.h"
#include "game/common/screen_utils.h"

namespace quillby::game {

namespace {

// How long the list must have rested after the player let go before it rolls again.
constexpr double RESUME_DELAY = 0.5;

}  // namespace

COMPONENT(CreditsPopup);

void CreditsPopup::Describe(Fields<CreditsPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_creditsFile);
    FIELD(m_speed);
    FIELD(m_fadeDuration);
    FIELD(m_startY);
    FIELD(m_scrollRect);
}

void CreditsPopup::OnStart() {
    Popup::OnStart();
    SetTagContent("credits", m_creditsFile ? m_creditsFile->Text() : std::string());
    SetTagContent("fade", 0.0f);
    // The layout has to be rebuilt between setting the text and reading the height, or StartScroll
    // would work out its end point from a stale size.
    ForceRefreshLayout(this);
    const Ref<RectTransform> content = m_scrollRect->Content();
    m_textHeight = content->Size().y;
    Tween::Value(this, 0, 1, m_fadeDuration, {this, [this](float fade) { SetTagContent("fade", fade); }})
        .Ease(Ease::OutSine);
    m_scrollRect->ValueChanged.Add(this, &CreditsPopup::Scrolled);
    content->SetAnchoredPosition({content->AnchoredPosition().x, m_startY});
    StartScroll(false);
    RegisterUpdate();
}

// Without reset the roll goes on from the current position, so the first one starts at m_startY,
// while a round that follows a finished one starts at 0. Dividing the distance by m_speed keeps
// the pace even: 2000 units at speed 100 take 20 seconds, and the last 500 after a drag take 5.
void CreditsPopup::StartScroll(bool reset) {
    const Ref<RectTransform> content = m_scrollRect->Content();
    if (reset) content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    const float from = content->AnchoredPosition().y;
    const float target = m_textHeight - ScreenUtils::REFERENCE_HEIGHT;
    // A text shorter than the screen has nowhere to roll to, and stays where it is.
    if (target <= from || m_speed <= 0) return;
    m_scrollingTween =
        Tween::MoveAnchoredY(content, target, (target - from) / m_speed).OnComplete({this, [this] {
                                                                                         StartScroll(true);
                                                                                     }});
}

// Changes are measured against the last position that counted, so jitter up to 0.001 does not
// delay the roll, yet a slow drift still adds up and counts.
void CreditsPopup::Scrolled(Vec2 position) {
    if (std::abs(position.y - m_lastScrollY) <= 0.001f) return;
    m_lastScrollY = position.y;
    m_lastScrollTime = FrameTime::Now();
}

bool CreditsPopup::IsPointerHeld() const {
    return std::ranges::any_of(EventSystem::Touches(), [](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    });
}

void CreditsPopup::OnUpdate() {
    const bool wentDown = std::ranges::any_of(EventSystem::Touches(),
                                              [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
    const bool held = IsPointerHeld();
    if (wentDown) {
        // Dropping the handle as well leaves IsRunning false, which is what lets the check below
        // start a new roll later.
        m_scrollingTween.Cancel();
        m_scrollingTween = {};
        m_lastScrollTime = FrameTime::Now();
        return;
    }
    // The delay runs from the last press or counted movement: if the list last moved at 10.2, it
    // rolls again just after 10.7, provided no touch is still down.
    if (m_scrollingTween.IsRunning() || held || FrameTime::Now() - m_lastScrollTime <= RESUME_DELAY) return;
    // Momentum left from a drag would move the content against the new tween.
    m_scrollRect->StopMovement();
    StartScroll(false);
    // Without this a list that cannot roll would try again every frame.
    m_lastScrollTime = FrameTime::Now();
}

}  // namespace quillby::game
