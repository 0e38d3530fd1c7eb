#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Double tokens' button on the map: by how much tokens are multiplied and the time left. It shows once the login has
// finished and the player has joined a running event, or when the event flow shows it; until the player has been
// shown what double tokens are, showing it pops it in and opens the event's popup. It shrinks away when the event is
// over.
//
// Tags: "tokenMultiplier" (int64_t) and "eventTimer" (TimeSpan).
class DoubleTokenEventButton : public UIView {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<DoubleTokenEventButton>& fields);

    // None without double tokens.
    Routine Show();
    void Hide();
    void Clicked();

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    void Init();
    void SetEvent();
    Steps CoShow();
    Steps CoHide();

    Routine m_animCo;
};

}  // namespace quillby::game
