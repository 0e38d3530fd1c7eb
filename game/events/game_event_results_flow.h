#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby::meta {
class MetaGameEvent;
}

namespace quillby::game {

// Claims the reward of a live event that has ended, shows its results, and opens the map anew.
class GameEventResultsFlow : public BaseLevelFlow {
public:
    GameEventResultsFlow(Ref<Player> player, std::string gameEventId, std::shared_ptr<IEventFlow> eventFlow);

    // At most one per build, for the first ended event with a reward; the rewards of unknown or running events are
    // claimed on the spot.
    static void GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows, std::shared_ptr<IEventFlow> eventFlow);

    const std::string& GameEventId() const { return m_gameEventId; }

    bool IsActive() const override { return m_isActive; }
    bool ShouldStart() const override;
    int Priority() const override { return LevelFlows::Priorities::EventResults; }
    int BlockingPriority() const override { return Priority() - 1; }
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    // Those of the same event.
    bool Equals(const ILevelFlow& other) const override;

protected:
    Routine OnInitWorldScene(IGameFlow& gameFlow, const WorldScene::Data& data, bool isPrimaryFlow) override;
    // The event of the id, or none once it has gone.
    virtual std::shared_ptr<meta::MetaGameEvent> GetGameEvent() const;

private:
    Steps CoShowGameEventResultsPopup(std::shared_ptr<GameEventResultsFlow> self, Ref<IGameFlow> gameFlow,
                                      Routine eventFlowStart);

    bool m_isActive = false;
    std::string m_gameEventId;
};

}  // namespace quillby::game
