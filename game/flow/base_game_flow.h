#pragma once

#include <functional>
#include <map>
#include <set>

#include "game/flow/level_flows.h"
#include "game/flow_api/game_flow.h"

namespace quillby::game {

class HUDController;
class Player;
class ProgressionRewardBoxButton;
class QuestListView;

// What both modes of the map share: the list of level flows and the walks over it, the rewards collected on the map
// and paid out with the HUD's fly-in, a tapped quest turned into its popup, and the restart of the map.
//
// The walks are routines on the flow's object, and may overlap: the busy set and the refresh request are all that
// coordinates them. A rebuild replaces the list rather than editing it, and each walk holds the list it walks.
class BaseGameFlow : public Behaviour, public IGameFlow {
public:
    // The scene's parts that the flow drives, set on its template.
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<quillby::game::HUDController> hudController;
        Ref<quillby::game::QuestListView> questList;
        Ref<CanvasGroup> endOfContentGroup;
        Ref<quillby::game::ProgressionRewardBoxButton> progressionRewardBoxButton;
        std::vector<Ref<SceneObject>> elementsToHideDuringIntro;
        std::vector<Ref<Raycaster>> inputRaycasters;
    };

    using FlowFactory =
        std::function<std::shared_ptr<ILevelFlow>(Ref<Player>, const Quest&, std::shared_ptr<IEventFlow>)>;

    // Makes the flow of a quest by its type.
    class QuestLevelFlowBuilder : public LevelFlows::IQuestFlowBuilder {
    public:
        explicit QuestLevelFlowBuilder(std::map<QuestType, FlowFactory> map) : m_map(std::move(map)) {}
        std::shared_ptr<ILevelFlow> Build(const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) override;

    private:
        std::map<QuestType, FlowFactory> m_map;
    };

    static constexpr const char* REFRESH_LEVEL_FLOWS_OPERATION = "Refresh";
    static constexpr const char* START_LEVEL_FLOWS_OPERATION = "Start";
    static constexpr const char* COMPLETE_LEVEL_FLOWS_OPERATION = "Complete";

    static void Describe(Fields<BaseGameFlow>& fields);

    // Fired after every rebuild of the list.
    Signal<> OnFlowsUpdated;

    Ref<SceneElement> Host() override { return this; }
    Ref<ILocationController> LocationController() override;
    Ref<IQuestListView> QuestListView() const override;
    Ref<IHUDController> HudController() const override;
    bool IsEntryFlow() const override;
    bool IsBusy() const override { return !m_busyFlowOperations.empty(); }
    void SetInputEnabled(bool enabled, const std::string& lockId) override;
    Ref<CanvasGroup> EndOfContentGroup() const override { return m_objectLinks.endOfContentGroup; }
    Ref<IProgressionRewardBox> ProgressionRewardBoxButton() const override;
    bool UseNewMapTransitions() const override { return m_useNewMapTransitions; }
    bool CanShowHUD() const override;
    meta::GameState GameState() const override;

    void QuestSelected(const Quest& quest) override;
    const Quest* CompletedQuest() const override { return m_completedQuest; }
    void SetCompletedQuest(const Quest* quest) override { m_completedQuest = quest; }
    Routine WaitQuestFlow(int questId, Callback<> callback) override;
    void AddPendingReward(const ItemBundle& reward) override;
    void AddPendingQuestReward(const Quest& quest) override;
    void LockPendingRewards() override;
    Routine GivePendingRewards(bool showOnTopOfPopups) override;
    Routine CompletedCollection(int collectionId, Ref<BaseCaseCollectionView> collectionView) override;

    std::shared_ptr<const std::vector<std::shared_ptr<ILevelFlow>>> CurrentLevelFlows() const override;
    std::vector<Routine> Init(WorldSceneData& data, bool isStartOfContent) override;
    Routine StartFlow() override;
    Routine StartEventUIFlow() override;
    bool ShouldBlockEventUIFlow() override;
    Routine RefreshFlow(bool cheat) override;
    void RequestFlowRefresh() override;
    Routine RefreshFlowIfRequested() override;
    Routine CompleteFlow() override;
    void Restart(const std::string& locationId) override;

    // The flow of the quest in the list, or a new one that the list does not hold.
    std::shared_ptr<ILevelFlow> ResolveQuestFlow(const Quest& quest);
    // For a control of the map in the developer build.
    void ShowCheats();

    virtual LevelFlows::IQuestFlowBuilder& QuestFlowBuilder() = 0;

protected:
    using FlowList = std::vector<std::shared_ptr<ILevelFlow>>;

    void OnAwake() override;

    virtual bool CanStartLevelFlows() const;
    // Whether a change of the token multiplier may make the flows anew now; a mode that plays a sequence of its own
    // over its flows, which makes them anew when it is done, says no meanwhile.
    virtual bool MayRemakeFlowsForTokens() const { return true; }
    // The mode's flows, in its order; sorted afterwards.
    virtual void GetFlows(FlowList& /*flows*/, std::shared_ptr<IEventFlow> /*eventFlow*/) {}
    virtual void GameStateChanged(meta::GameState /*from*/, meta::GameState /*to*/) {}
    // The out-of-energy popup, when the player has less energy than the flow's entry fee asks, given `content` and an
    // "OnPurchase" that calls `reopen` and releases the coin counter. Null when the energy is there.
    Ref<Popup> ShowOutOfEnergyPopupIfShort(const ILevelFlow& levelFlow, std::function<void()> reopen,
                                           ContentTable content);

    void UpdateFlows();

    std::unique_ptr<QuestLevelFlowBuilder> m_questLevelFlowBuilder;

private:
    // How far the map's opening has come: the flows' routines, whether a flow has taken the map, whether any would
    // start, and the priority that a flow must pass to be started.
    struct MapOpening {
        std::vector<Routine> routines;
        bool initialized = false;
        bool anyShouldStart = false;
        int blocking = 0;
    };

    // The steps of opening the map: the map readied, the flow of the level just left, the flows that wait, and with
    // none of them the last location visited.
    void PrepareMap(bool isStartOfContent);
    void InitFlowOnMap(ILevelFlow& flow, WorldSceneData& data, bool isPrimaryFlow, MapOpening& opening);
    void InitReturningFlow(WorldSceneData& data, MapOpening& opening);
    void InitWaitingFlows(WorldSceneData& data, MapOpening& opening);
    void FocusLastVisitedLocation();
    std::shared_ptr<FlowList> BuildFlows();
    void SetFlows(std::shared_ptr<FlowList> flows);
    Steps CoStartFlow();
    Steps CoCompleteFlow();
    Steps CoRefreshFlow(bool cheat);
    Steps CoGivePendingRewards(bool showOnTopOfPopups);
    Steps CoWaitQuestFlow(int questId, Callback<> callback);
    Steps CoCompletedCollection(int collectionId, Ref<BaseCaseCollectionView> collectionView);
    std::optional<Vec3> RewardPosition();
    void OnChangeGameState(meta::GameState from, meta::GameState to) { GameStateChanged(from, to); }
    // Flows keep the token multiplier of the moment they were made: when double tokens start or end while the map is
    // up, the flows are made anew so that the next level plays at the multiplier in force.
    void RefreshFlowsIfTokenMultiplierChanged();

    ObjectLinks m_objectLinks;
    bool m_useNewMapTransitions = false;
    // The tags of the walks running now. Two walks of a kind share a tag, and the first to end removes it.
    std::set<std::string> m_busyFlowOperations;
    bool m_shouldRefreshFlows = false;
    Ref<ILocationController> m_locationController;
    const Quest* m_completedQuest = nullptr;
    std::vector<ItemBundle> m_rewardsGiven;
    // Handed to the fly-in, which may still be adding to it, and emptied when it ends.
    std::shared_ptr<std::vector<const Quest*>> m_rewardGivingQuests = std::make_shared<std::vector<const Quest*>>();
    std::shared_ptr<FlowList> m_levelFlows = std::make_shared<FlowList>();
    std::shared_ptr<IEventFlow> m_eventFlow;
};

}  // namespace quillby::game
