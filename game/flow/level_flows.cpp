/*
 * Merges the flows of the live events into a single one for callers, and switches an overlay's
 * content tags to match a give-up cost.
 */
#include "game/flow/level_flows.h"

#include "game/events/double_token/double_token_event_flow.h"
#include "game/events/event_flow_host.h"
#include "game/events/win_streak/win_streak_event_flow.h"
#include "game/events/zudez_izad/zudez_izad_event_flow.h"

namespace quillby::game {

void GiveUpCost::ShowTags(UIView& overlay, std::vector<std::string>& shown) const {
    // The list is the caller's memory between calls: old tags go off first, so none lingers from
    // an earlier cost. With shown {a} and tags {b: true, c: false}, a and c end up off, b is on,
    // and shown becomes {b}.
    for (const std::string& tag : shown) overlay.SetTagContent(tag, false);
    shown.clear();
    for (const auto& [tag, value] : tags) {
        overlay.SetTagContent(tag, value);
        if (value) shown.push_back(tag);
    }
}

std::vector<std::shared_ptr<IEventFlow>> IEventFlow::ExistingFlows() {
    std::vector<std::shared_ptr<IEventFlow>> flows;
    ZudezIzadEventFlow::GetEventFlow(flows);
    WinStreakEventFlow::GetEventFlow(flows);
    DoubleTokenEventFlow::GetEventFlow(flows);
    return flows;
}

namespace LevelFlows {

std::shared_ptr<IEventFlow> GetEventFlow() {
    std::vector<std::shared_ptr<IEventFlow>> flows = IEventFlow::ExistingFlows();
    // A single flow is returned bare. None or several are wrapped in a host, which is why an empty
    // list still gives a non-null result.
    if (flows.size() == 1) return flows.front();
    return std::make_shared<EventFlowHost>(std::move(flows));
}

}  // namespace LevelFlows
}  // namespace quillby::game
