#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The win streak's own popup: how many wins in a row the player has, and how long the streak runs. The win-streak
// event flow opens it as the event's introduction, which joins the player; it closes by itself when the event ends.
//
// Tags: "streakLevel" (int64_t) and "eventTimer" (TimeSpan). Its content may hold the callback "OnConfirm".
//
// TODO: it lists none of the streak's wins with their reward levels and boosters, nor scrolls to the player's place.
class WinStreakEventPopup : public Popup {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<WinStreakEventPopup>& fields);

    void SetContent(ContentTable content) override;
    void OnUpdate() override;
    void OnConfirm();

private:
    Ref<SceneObject> m_timerNode;
};

}  // namespace quillby::game
