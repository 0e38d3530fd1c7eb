/*
 * Turns Secrets rewards waiting in the inventory into a results flow for the map's list, and plays
 * that flow by handing the week to the Secrets map's own end. GetFlows finds the week by the
 * reward bundle's source id, and the constructor passes the same id to the base. From then on
 * ShouldStart and CoEndEvent look the week up afresh by that id, so they follow the meta-game's
 * current state.
 */
#include "game/flow/secrets/secrets_event_results_flow.h"

#include "game/backend/player.h"
#include "game/content/file_cache.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

std::unique_ptr<meta::IMetaGameLevelFlowHandler> HandlerFor(Ref<Player> player,
                                                            std::shared_ptr<meta::SecretsEvent> secretsEvent) {
    // Stands in when the file cache has no level pool, so that the handler still gets a valid,
    // empty pool.
    static const LevelFTUEDifficultyPool NO_POOL;
    const std::shared_ptr<LevelFTUEDifficultyPool> pool = FileCache::Instance()->GetSecretsLevelPool();
    return std::make_unique<meta::SecretsMetaGameLevelFlowHandler>(*player->MetaGame(), nullptr,
                                                                   std::move(secretsEvent), pool ? *pool : NO_POOL);
}

}  // namespace

// The week is copied into HandlerFor, not moved: its id is read in the same argument list, whose
// order of evaluation is not fixed.
SecretsEventResultsFlow::SecretsEventResultsFlow(Ref<Player> player, std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                                 std::shared_ptr<IEventFlow> eventFlow)
    : EventResultsFlow(player, HandlerFor(player, secretsEvent), std::move(eventFlow),
                       secretsEvent ? secretsEvent->Id() : std::string()) {}

void SecretsEventResultsFlow::GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows,
                                       std::shared_ptr<IEventFlow> eventFlow) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame->HasPendingSecretsEventReward()) return;
    // With bundles of an unknown week, an ended week and another ended week, the first is claimed,
    // the second gets the flow, and the third stays untouched for a later build.
    for (const ItemBundle& bundle : metaGame->GetSecretsEventRewards()) {
        const std::shared_ptr<meta::SecretsEvent> event = metaGame->GetEvent<meta::SecretsEvent>(
            [&](const meta::SecretsEvent& candidate) { return candidate.Id() == bundle.sourceId; });
        // One results screen a build; the next week's comes after the map has opened again.
        if (event && !event->IsRunning()) {
            flows.push_back(std::make_shared<SecretsEventResultsFlow>(Player::Instance(), event, eventFlow));
            return;
        }
        Log::Warning("Automatically claiming reward for unknown event with id {}", bundle.sourceId);
        metaGame->ClaimBundle(bundle.id);
    }
}

std::shared_ptr<meta::SecretsEvent> SecretsEventResultsFlow::Event() const {
    return m_player->MetaGame()->GetEvent<meta::SecretsEvent>(
        [this](const meta::SecretsEvent& event) { return event.Id() == GameEventId(); });
}

// False once the week has left the meta-game or its reward is no longer pending, even if the flow
// is still on the list.
bool SecretsEventResultsFlow::ShouldStart() const {
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    return event && event->HasPendingReward();
}

Steps SecretsEventResultsFlow::CoEndEvent(std::shared_ptr<ILevelFlow>, Ref<IGameFlow> gameFlow,
                                          Routine eventFlowStart) {
    co_yield Co::WaitOrContinue(eventFlowStart);
    // On a map other than the Secrets one there is nobody to play the end, so the routine stops
    // here.
    auto* secrets = dynamic_cast<SecretsGameFlow*>(gameFlow.Get());
    if (!secrets) co_return;
    co_yield Co::WaitOrContinue(secrets->RunEventEnd(Event()));
}

}  // namespace quillby::game
