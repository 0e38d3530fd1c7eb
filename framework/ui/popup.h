#pragma once

#include <string>
#include <vector>

#include "framework/runtime/steps.h"
#include "framework/ui/popup_host.h"
#include "framework/ui/ui_view.h"

namespace quillby::korvel {

// The base of every dialog, panel and tooltip that `PopupHost` shows. It gets its parameters and callbacks as its
// content, and takes no clicks while it appears or disappears. Templates can call `Close` by name.
//
// One that opens by itself, not in answer to a click, takes none for a moment after that either: a tap meant for what
// lay there before must not buy or start something on it. Where the player has been tapping at no button shortly
// before, as through a story, it holds its buttons back, greyed, until they have gone a reading time without such a
// tap.
//
// An override of `CoAppear` ends by calling `OnAppeared`, one of `CoDisappear` by calling `OnDisappeared`. `CoAppear`
// runs on the host, so it goes on when the popup is closed or destroyed under it.
class Popup : public UIView {
public:
    static void Describe(Fields<Popup>& fields);

    bool Blocking() const { return m_blocking; }
    bool IsTooltip() const { return m_isTooltip; }
    const std::string& CustomTag() const { return m_customTag; }
    bool IsAppearing() const { return m_state == State::Appearing; }
    bool IsDisappearing() const { return m_state == State::Disappearing; }
    // It has closed, and its object goes at the end of the frame.
    bool HasDisappeared() const { return m_hasDisappeared; }

    // At any time; a second call does nothing.
    virtual void Close();
    // Ends when the popup has been destroyed.
    Routine WaitUntilClosed();

    // Shows a T when this popup has closed.
    template <class T>
    void Queue(ContentTable content = {}) {
        onClose.push_back([content] { PopupHost::Show<T>(content); });
    }

    // How long one that opens by itself holds its buttons back after it has appeared.
    static constexpr float OPENING_GUARD_SECONDS = 0.4f;
    // How long a player who has been tapping at no button goes without such a tap before its buttons answer.
    static constexpr float READING_SECONDS = 2.0f;
    // The player has tapped at no button within a reading time, as one reading on does.
    static bool IsReadingOn();
    // Ends once the player has gone a reading time without such a tap.
    static Yield WaitUntilReadingPaused();

    // For the host to call.
    // Before `Init`: the popup opens by itself.
    void GuardOpening();
    virtual void Init(Ref<PopupHost> host, ContentTable content);
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}

    // Run in order once it has disappeared; not when it is destroyed by other means.
    std::vector<Callback<>> onClose;
    // None for a tooltip that has no canvas of its own.
    Ref<Canvas> canvas;

protected:
    enum class State { Appearing, Idle, Disappearing };

    virtual Steps CoAppear();
    virtual void OnAppeared();
    virtual void OnDisappearing();
    // Plays the clip "disappear" of an animation on the popup's object, if there is one.
    virtual Steps CoDisappear();
    virtual void OnDisappeared();

    bool m_blocking = true;
    bool m_isTooltip = false;
    std::string m_customTag;  // Tells several templates of one class apart.
    Ref<PopupHost> m_host;
    State m_state = State::Appearing;

private:
    void SetButtonsEnabled(bool enabled);
    void SetButtonsHeld(bool held);
    Steps CoLiftOpeningGuard(bool wasTapping);

    bool m_hasDisappeared = false;
    bool m_isGuarded = false;
};

// A popup that needs no code.
class InfoPopup : public Popup {};

}  // namespace quillby::korvel
