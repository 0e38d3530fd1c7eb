#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby::meta {
class SecretsEvent;
}

namespace quillby::game {

// Stands, in the map's list, for the end of a Secrets week whose reward waits in the inventory: it plays no level, and
// wins the start walk only to run the Secrets flow's end of that week before any quest. It serves the week that ended
// while the game was closed; while a week is pinned the Secrets flow's own watch does it.
class SecretsEventResultsFlow : public BaseLevelFlow {
public:
    SecretsEventResultsFlow(Ref<Player> player, std::shared_ptr<meta::SecretsEvent> secretsEvent,
                            std::shared_ptr<IEventFlow> eventFlow);

    // At most one a build, for the first ended week with a reward; the rewards of unknown or running weeks are claimed
    // on the spot.
    static void GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows, std::shared_ptr<IEventFlow> eventFlow);

    const std::string& GameEventId() const { return m_gameEventId; }

    bool IsActive() const override { return m_isActive; }
    bool ShouldStart() const override;
    int Priority() const override { return LevelFlows::Priorities::EventResults; }
    int BlockingPriority() const override { return Priority() - 1; }
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    bool Equals(const ILevelFlow& other) const override;

protected:
    Routine OnInitWorldScene(IGameFlow& gameFlow, const WorldScene::Data& data, bool isPrimaryFlow) override;

private:
    std::shared_ptr<meta::SecretsEvent> Event() const;
    Steps CoRunEventEnd(std::shared_ptr<ILevelFlow> self, Ref<IGameFlow> gameFlow, Routine eventFlowStart);

    bool m_isActive = false;
    std::string m_gameEventId;
};

}  // namespace quillby::game
