/*
 * Runs one event-ending routine, CoEndEvent, from two entries: the setup of the world scene and
 * the start of the flow. Only the start passes on the base class's start routine to wait for; the
 * setup passes an empty one.
 */
#include "game/flow/event_results_flow.h"

#include <typeinfo>

#include "game/flow_api/game_flow.h"

namespace quillby::game {

EventResultsFlow::EventResultsFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                                   std::shared_ptr<IEventFlow> eventFlow, std::string gameEventId)
    : BaseLevelFlow(player, std::move(metaFlowHandler), std::move(eventFlow)), m_gameEventId(std::move(gameEventId)) {}

bool EventResultsFlow::Equals(const ILevelFlow& other) const {
    const auto* results = dynamic_cast<const EventResultsFlow*>(&other);
    // The typeid test keeps two derived kinds apart even when they carry the same event id, which
    // the cast alone would let through.
    return results && typeid(*results) == typeid(*this) && results->m_gameEventId == m_gameEventId;
}

Routine EventResultsFlow::OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData&, bool) {
    return RunRoutine(gameFlow.Host(), CoEndEvent(shared_from_this(), &gameFlow, {}));
}

Routine EventResultsFlow::TryStartFlow(IGameFlow& gameFlow) {
    return RunRoutine(gameFlow.Host(),
                      CoEndEvent(shared_from_this(), &gameFlow, BaseLevelFlow::TryStartFlow(gameFlow)));
}

}  // namespace quillby::game
