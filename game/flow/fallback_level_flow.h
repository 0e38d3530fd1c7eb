#pragma once

#include "game/flow/base_level_flow.h"

namespace quillby::game {

// Stands in when no quest is active or new: the map shows where the player was last, sends what is queued to the
// server, and either moves on to the Secrets mode or fades in the end-of-content panel.
class FallbackLevelFlow : public BaseLevelFlow {
public:
    FallbackLevelFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                      std::shared_ptr<IEventFlow> eventFlow);

    // Where the map opens when no flow has a place of its own: the last visited location, else the first active
    // quest's.
    static void SceneInitLocation(IGameFlow& gameFlow, LevelEndReason levelEndReason);

    bool IsActive() const override { return true; }
    bool ShouldStart() const override { return true; }
    int Priority() const override { return LevelFlows::Priorities::Fallback; }
    int BlockingPriority() const override { return 0; }
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    Routine HideFlow(IGameFlow& gameFlow) override;
    // Not even itself: nothing of it carries over from a level.
    bool Equals(const ILevelFlow&) const override { return false; }

protected:
    Routine OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) override;

private:
    static Steps CoEndOfContent(Ref<IGameFlow> gameFlow, Routine eventFlowStart);
};

}  // namespace quillby::game
