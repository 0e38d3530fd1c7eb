#pragma once

#include "game/flow/quest_completed_flow_handler.h"

namespace quillby::game {

class SecretsGameFlow;

// The end of a secret report's key quest. The leaderboard loop's home screen closes first; a report without the weekly
// leaderboard shows the key as the week's offline result during the claim; and afterwards the report's evidence is put
// away, and a report whose collections are complete is closed and the map opens at the next report's location. Each
// leaderboard flow makes its own.
class SecretsKeyQuestCompletedFlowHandler : public QuestCompletedFlowHandler {
public:
    SecretsKeyQuestCompletedFlowHandler() : QuestCompletedFlowHandler(true, true) {}

protected:
    Steps CoQuestCompleted(std::shared_ptr<QuestCompletedFlowHandler> self, const Quest* quest,
                           std::shared_ptr<QuestLevelFlow> levelFlow, Ref<IGameFlow> gameFlow) override;
    Routine PreGiveRewards(const Quest& quest, QuestLevelFlow& levelFlow, IGameFlow& gameFlow) override;
    // The key reveals the report's last item, and the report's own case page puts it away once the claim is done:
    // the story's board, which knows no report, is never opened for it.
    bool ShouldFinishCollection(const Collection&, const quillby::Quest*) const override { return false; }

private:
    Steps CoFinishPhase(const Quest* quest, Ref<IGameFlow> gameFlow);
    Steps CoShowOfflineResults();
    static bool IsEventEnding(IGameFlow& gameFlow);

    // Whether the report is the one with the weekly leaderboard, as it was when the sequence began.
    bool m_hasLeaderboard = false;
};

}  // namespace quillby::game
