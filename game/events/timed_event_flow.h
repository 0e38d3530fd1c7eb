#pragma once

#include <string>

#include "game/flow_api/event_flow.h"

namespace quillby::meta {
class MetaGame;
}

namespace quillby::game {

// What the flows of the league, the win streak and double tokens share: the meta-game that they ask for their event on
// every call, so that one the server replaces or withdraws is simply found again or not at all, and the warning that
// stops a give-up once.
class TimedEventFlow : public IEventFlow {
public:
    TimedEventFlow(Ref<meta::MetaGame> metaGame, std::string eventId)
        : m_metaGame(metaGame), m_eventId(std::move(eventId)) {}

    const std::string& EventId() const { return m_eventId; }

    Routine TryStartFlow(Ref<SceneElement>) final { return {}; }
    Routine ResumeFlow(Ref<SceneElement>) final { return {}; }
    void LeaveLevelCanceled() override { m_shouldShowGivingUpWarning = true; }
    // The league pays through its reward icon, the win streak and double tokens as they go: none of them here.
    Ref<Popup> ShowEventResultsPopup(const meta::MetaGameEvent&, const ItemBundle&) override { return nullptr; }

    // The moves that the player has made in the level under way, power-ups included; 0 outside a level.
    static int GamePlayMovesMade();

protected:
    // Interrupts a give-up once, while `isAtStake`, after the first move; the popup then shows what is at stake.
    bool TryInterruptGivingUp(Ref<Popup> popup, bool isAtStake);

    Ref<meta::MetaGame> m_metaGame;
    std::string m_eventId;
    bool m_shouldShowGivingUpWarning = true;
};

}  // namespace quillby::game
