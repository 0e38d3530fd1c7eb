#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby::game {

// Stands, in the map's list, for a live event that has ended with its reward waiting: it plays no level, and wins the
// start walk only to end that event, after the event flow has started and before any quest. A build makes at most one
// for each kind of event.
class EventResultsFlow : public BaseLevelFlow {
public:
    const std::string& GameEventId() const { return m_gameEventId; }

    bool IsActive() const override { return m_isActive; }
    int Priority() const override { return LevelFlows::Priorities::EventResults; }
    int BlockingPriority() const override { return Priority() - 1; }
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    // Those of the same kind, for the same event.
    bool Equals(const ILevelFlow& other) const override;

protected:
    EventResultsFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                     std::shared_ptr<IEventFlow> eventFlow, std::string gameEventId);

    Routine OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) override;
    // Ends the event once the event flow's start has run. `self` keeps the flow alive meanwhile.
    virtual Steps CoEndEvent(std::shared_ptr<ILevelFlow> self, Ref<IGameFlow> gameFlow, Routine eventFlowStart) = 0;

    bool m_isActive = false;

private:
    std::string m_gameEventId;
};

}  // namespace quillby::game
