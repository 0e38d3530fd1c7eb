#pragma once

#include "game/flow/event_results_flow.h"

namespace quillby::meta {
class MetaGameEvent;
}

namespace quillby::game {

// Claims the reward of a live event that has ended, shows its results, and opens the map anew.
class GameEventResultsFlow : public EventResultsFlow {
public:
    GameEventResultsFlow(Ref<Player> player, std::string gameEventId, std::shared_ptr<IEventFlow> eventFlow);

    // At most one per build, for the first ended event with a reward; the rewards of unknown or running events are
    // claimed on the spot.
    static void GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows, std::shared_ptr<IEventFlow> eventFlow);

    bool ShouldStart() const override;

protected:
    // Whatever goes wrong, the map opens anew, so that the results are never asked for twice.
    Steps CoEndEvent(std::shared_ptr<ILevelFlow> self, Ref<IGameFlow> gameFlow, Routine eventFlowStart) override;
    // The event of the id, or none once it has gone.
    virtual std::shared_ptr<meta::MetaGameEvent> GetGameEvent() const;
};

}  // namespace quillby::game
