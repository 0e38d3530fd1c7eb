#include "game/flow/level_flows.h"

#include "game/events/event_flow_host.h"

namespace quillby::game::LevelFlows {

// TODO: each live event adds its flow here (Zudez Izad, then the win streak, then double tokens) once it has one.
std::shared_ptr<IEventFlow> GetEventFlow() {
    std::vector<std::shared_ptr<IEventFlow>> flows;
    if (flows.size() == 1) return flows.front();
    return std::make_shared<EventFlowHost>(std::move(flows));
}

}  // namespace quillby::game::LevelFlows
