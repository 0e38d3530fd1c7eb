#pragma once

#include <vector>

#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby {
struct Collection;
struct Quest;
}  // namespace quillby

namespace quillby::game {

class IGameFlow;
class QuestLevelFlow;

// What the map shows once a quest flow's quest is done: the item it found, its claim with the rewards flying to the
// HUD, its outro where the quest ends, the arrests it brings, and the case file when a collection is ready for
// research or complete. Every quest flow owns one.
class IQuestCompletedFlowHandler {
public:
    virtual ~IQuestCompletedFlowHandler() = default;

    // The map opened after the level that completed the quest.
    virtual void Init(const Quest& quest, std::shared_ptr<QuestLevelFlow> levelFlow, Ref<IGameFlow> gameFlow) = 0;
    virtual Routine QuestCompleted(const Quest& quest, std::shared_ptr<QuestLevelFlow> levelFlow,
                                   Ref<IGameFlow> gameFlow) = 0;
    // The quest, or one step of a grind quest, was claimed: its rewards are queued for the fly-in.
    virtual void QuestClaimed(const Quest& quest, QuestLevelFlow& levelFlow, IGameFlow& gameFlow,
                              const std::vector<ItemBundle>& rewards) = 0;
};

//     QuestCompletedFlowHandler(/*playQuestOutro*/ true, /*showItemBeforeClaim*/ metaGame.IsStarSystem())
class QuestCompletedFlowHandler : public IQuestCompletedFlowHandler,
                                  public std::enable_shared_from_this<QuestCompletedFlowHandler> {
public:
    QuestCompletedFlowHandler(bool playQuestOutro, bool showItemBeforeClaim);

    void Init(const Quest&, std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow>) override {}
    Routine QuestCompleted(const Quest& quest, std::shared_ptr<QuestLevelFlow> levelFlow,
                           Ref<IGameFlow> gameFlow) override;
    void QuestClaimed(const Quest& quest, QuestLevelFlow& levelFlow, IGameFlow& gameFlow,
                      const std::vector<ItemBundle>& rewards) override;

    bool PlaysQuestOutro() const { return m_playQuestOutro; }
    bool ShowsItemBeforeClaim() const { return m_showItemBeforeClaim; }

protected:
    // The handler and the flow are held by the routine, which may outlive the list that made them.
    virtual Steps CoQuestCompleted(std::shared_ptr<QuestCompletedFlowHandler> self, const Quest* quest,
                                   std::shared_ptr<QuestLevelFlow> levelFlow, Ref<IGameFlow> gameFlow);
    // What a derived handler shows before the rewards fly.
    virtual Routine PreGiveRewards(const Quest&, QuestLevelFlow&, IGameFlow&) { return {}; }
    virtual bool ShouldFinishCollection(const Collection& collection, const Quest* finalItemQuest) const;

private:
    Steps CoRevealItem(const Quest* quest);
    Steps CoPlayOutro(Ref<IGameFlow> gameFlow, std::shared_ptr<QuestLevelFlow> levelFlow, const Quest* quest);
    Steps CoShowArrests(const Quest* quest, std::string playerCharacterId);
    Steps CoCollectionFlow(const Quest* quest, Ref<IGameFlow> gameFlow, std::shared_ptr<QuestLevelFlow> levelFlow);

    bool m_playQuestOutro;
    bool m_showItemBeforeClaim;
};

}  // namespace quillby::game
