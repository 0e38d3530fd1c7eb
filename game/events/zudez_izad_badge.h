#pragma once

#include "game/prelude.h"

namespace quillby::meta {
class ZudezIzadEvent;
}  // namespace quillby::meta

namespace quillby::game {

class BasicButton;
struct CompetitiveEventData;

// The league's badge: the time the race has left, and a tap that opens the standings, or the race's introduction to a
// player who has not scored in it yet. It also builds the standings' content for everyone who opens them.
class ZudezIzadBadge : public UIView {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<ZudezIzadBadge>& fields);

    // For a running or a just ended race, in the player's league.
    static ContentTable GetLeaderboardContent(const meta::ZudezIzadEvent& zudezIzadEvent);
    // For the standings kept on the device after the last race.
    static ContentTable GetLeaderboardContent(const CompetitiveEventData& zudezIzadEvent);

    void OnClick();
    Steps CoHide();

protected:
    void OnStart() override;

    Ref<SceneObject> m_timerNode;
    Ref<BasicButton> m_button;
};

}  // namespace quillby::game
