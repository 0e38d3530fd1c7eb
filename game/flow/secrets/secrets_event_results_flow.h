#pragma once

#include "game/flow/event_results_flow.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

// Stands, in the map's list, for the end of a Secrets week whose reward waits in the inventory: it plays no level, and
// wins the start walk only to run the Secrets flow's end of that week before any quest. It serves the week that ended
// while the game was closed; while a week is pinned the Secrets flow's own watch does it.
class SecretsEventResultsFlow : public EventResultsFlow {
public:
    SecretsEventResultsFlow(Ref<Player> player, std::shared_ptr<meta::SecretsEvent> secretsEvent,
                            std::shared_ptr<IEventFlow> eventFlow);

    // At most one a build, for the first ended week with a reward; the rewards of unknown or running weeks are claimed
    // on the spot.
    static void GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows, std::shared_ptr<IEventFlow> eventFlow);

    bool ShouldStart() const override;

protected:
    // Runs the Secrets flow's end of the week.
    Steps CoEndEvent(std::shared_ptr<ILevelFlow> self, Ref<IGameFlow> gameFlow, Routine eventFlowStart) override;

private:
    std::shared_ptr<meta::SecretsEvent> Event() const;
};

}  // namespace quillby::game
