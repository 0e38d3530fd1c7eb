/*
 * Builds a flow only while the feature is enabled and the meta-game has an event, then answers the
 * event flow host from that event's current state. Event reads it from the meta-game on each call,
 * so a flow left without an event turns inactive and stops blocking.
 */
#include "game/events/double_token/double_token_event_flow.h"

#include "game/backend/player.h"
#include "game/events/double_token/double_token_event_button.h"
#include "game/flow_api/game_flow.h"
#include "shared/meta/events/double_token_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

void DoubleTokenEventFlow::GetEventFlow(std::vector<std::shared_ptr<IEventFlow>>& flows) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame || !metaGame->MasterConfig().clientConfig.isDoubleTokenEnabled) return;
    if (const auto event = metaGame->GetDoubleTokenEvent())
        flows.push_back(std::make_shared<DoubleTokenEventFlow>(metaGame, event->Id()));
}

std::shared_ptr<meta::DoubleTokenEvent> DoubleTokenEventFlow::Event() const {
    return m_metaGame ? m_metaGame->GetDoubleTokenEvent() : nullptr;
}

bool DoubleTokenEventFlow::IsActive() const {
    const auto event = Event();
    return event && event->IsRunning();
}

// Holds in the same case in which the button's CoShow opens the popup, so the host waits for that
// introduction even with streamlinedEventsUIFlow on. With "a" stored as shown and an unjoined
// event "b" it blocks; once "b" is stored it doesn't.
bool DoubleTokenEventFlow::ShouldBlockUIFlow() const {
    const auto event = Event();
    if (!event || event->IsJoined()) return false;
    return Player::Instance()->Data().localData.shownDoubleTokenTutorialEvent != event->Id();
}

Routine DoubleTokenEventFlow::TryStartUIFlow(Ref<SceneElement> host) {
    return RunRoutine(host, CoShowButton());
}

Steps DoubleTokenEventFlow::CoShowButton() {
    const Ref<IGameFlow> flow = IGameFlow::Current();
    const Ref<DoubleTokenEventButton> button = flow ? flow->EventButton<DoubleTokenEventButton>() : nullptr;
    // Without a current flow or a button there is nothing to wait for, and the routine simply
    // ends.
    if (button) co_yield Co::WaitOrContinue(button->Show());
}

void DoubleTokenEventFlow::OnLevelStarted(ILevelFlow&) {
    if (const auto event = Event()) event->OnLevelStarted();
}

}  // namespace quillby::game
