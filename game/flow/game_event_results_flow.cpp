/*
 * Turns an ended event with a waiting reward into a flow that claims the reward and shows the
 * results. GetFlows walks the pending bundles and adds at most one flow to the list. The flow
 * keeps only the event's id, so ShouldStart and CoEndEvent each look the event up afresh. The
 * branches of CoEndEvent, including a vanished event and a failed claim, all lead to the same
 * restart of the map.
 */
#include "game/flow/game_event_results_flow.h"

#include "game/backend/player.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/game_flow.h"
#include "shared/meta/events/meta_game_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float LOCATION_SETTLE_SECONDS = 0.5f;

}  // namespace

GameEventResultsFlow::GameEventResultsFlow(Ref<Player> player, std::string gameEventId,
                                           std::shared_ptr<IEventFlow> eventFlow)
    : EventResultsFlow(player, nullptr, std::move(eventFlow), std::move(gameEventId)) {}

void GameEventResultsFlow::GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows,
                                    std::shared_ptr<IEventFlow> eventFlow) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame->HasPendingGameEventReward()) return;
    // The walk stops at the first bundle of an ended event. With bundles for an unknown event,
    // then ended events 7 and 8, the first is claimed here, 7 gets the flow, and 8 stays pending.
    for (const ItemBundle& bundle : metaGame->GetGameEventRewards()) {
        const std::shared_ptr<meta::MetaGameEvent> event = metaGame->GetEvent<meta::MetaGameEvent>(
            [&](const meta::MetaGameEvent& candidate) { return candidate.Id() == bundle.sourceId; });
        // One results screen a build; the next event's comes after the map has opened again.
        if (event && !event->IsRunning()) {
            flows.push_back(std::make_shared<GameEventResultsFlow>(Player::Instance(), event->Id(), eventFlow));
            return;
        }
        // Reached both when no event matches and when the matching one is still running; either
        // way the bundle is claimed without a results screen.
        Log::Warning("Automatically claiming reward for unknown event with id {}", bundle.sourceId);
        metaGame->ClaimBundle(bundle.id);
    }
}

std::shared_ptr<meta::MetaGameEvent> GameEventResultsFlow::GetGameEvent() const {
    return m_player->MetaGame()->GetEvent<meta::MetaGameEvent>(
        [this](const meta::MetaGameEvent& event) { return event.Id() == GameEventId(); });
}

bool GameEventResultsFlow::ShouldStart() const {
    // The reward may have been claimed since the flow was built, so the event is asked again.
    const std::shared_ptr<meta::MetaGameEvent> event = GetGameEvent();
    return event && event->HasPendingReward();
}

// An event with a place on the map shows its results there, and the map opens there again.
Steps GameEventResultsFlow::CoEndEvent(std::shared_ptr<ILevelFlow>, Ref<IGameFlow> gameFlow, Routine eventFlowStart) {
    co_yield Co::WaitOrContinue(eventFlowStart);
    // Set only after the event flow's start has run and cleared just before the restart, so
    // IsActive covers the move, the claim and the popup.
    m_isActive = true;
    const std::shared_ptr<meta::MetaGameEvent> event = GetGameEvent();
    const std::optional<ItemBundle> reward = event ? event->GetPendingReward() : std::nullopt;
    // Stays empty unless the event has a place on the map, and is what Restart receives at the
    // end.
    std::string location;
    if (!event) {
        Log::Warning("Game event has disappeared, leaving event reward flow!");
    } else if (!reward) {
        Log::Error("Reward item bundle is null!");
    } else {
        if (const auto* located = dynamic_cast<const meta::ILocatedGameEvent*>(event.get()); located && gameFlow) {
            location = located->LocationId();
            co_yield Co::WaitOrContinue(gameFlow->LocationController()->MoveToLocation(location, "", true, {}, false));
            co_yield Co::Wait(LOCATION_SETTLE_SECONDS);
        }
        // A claim that throws is logged and skips the popup, so no results are shown for it, but
        // the restart below still happens.
        bool claimed = true;
        try {
            event->TryClaimReward(reward->id);
        } catch (const std::exception& error) {
            Log::Error("Error while claiming event reward bundle! {}", error.what());
            claimed = false;
        }
        if (claimed && EventFlow()) co_yield Co::Wait(EventFlow()->ShowEventResultsPopup(*event, *reward));
    }
    m_isActive = false;
    if (gameFlow) gameFlow->Restart(location);
}

}  // namespace quillby::game
