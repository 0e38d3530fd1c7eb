#pragma once

#include <vector>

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

    // For a running or a just ended race, in the player's league, or in `raceLeague` when one is given: an ended race's
    // result may have moved the player on from the league that it was run in.
    static ContentTable GetLeaderboardContent(const meta::ZudezIzadEvent& zudezIzadEvent, int raceLeague = 0);
    // For the standings kept on the device after the last race.
    static ContentTable GetLeaderboardContent(const CompetitiveEventData& zudezIzadEvent);

    void OnClick();
    Steps CoHide();

    // The crest of the league the player races in; one who has not raced yet starts in the first.
    static int ShownLeague();
    static Ref<Sprite> LeagueIcon(const std::vector<Ref<Sprite>>& icons);
    // The text key of that league's name, the one its crest wears in the list of leagues.
    static std::string LeagueNameKey();

protected:
    void OnStart() override;
    // Shows the crest of the player's league: after a move between leagues the new one's.
    void UpdateLeagueIcon();

    Ref<SceneObject> m_timerNode;
    Ref<BasicButton> m_button;
    std::vector<Ref<Sprite>> m_leagueIcons;  // The first league's first.
};

}  // namespace quillby::game
