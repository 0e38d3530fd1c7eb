/*
 * Keeps the map's list of level flows and runs the walks that open the map and start, complete and
 * refresh those flows. Init builds the list and sets up the scene, beginning with the flow of the
 * level just left. StartFlow rebuilds the list, hides flows that dropped out and starts or resumes
 * the others, while CompleteFlow repeats over the current list until a pass completes nothing.
 * RefreshFlow chains the two. In the opening and starting walks, a flow's blocking priority shuts
 * out flows that do not exceed it. A refresh requested while a walk is running is remembered in
 * m_shouldRefreshFlows.
 */
#include "game/flow/base_game_flow.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/flow/cheat_level_flow.h"
#include "game/flow/fallback_level_flow.h"
#include "game/flow/quest_group_flows.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/map/hud/progression_reward_box_button.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/services/game_events.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/ftue.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Whether the flow is of the class that plays a quest of this type, subclasses included. A type without a class of
// its own throws.
bool IsFlowOf(const ILevelFlow& flow, QuestType type) {
    switch (type) {
        case QuestType::Level: return dynamic_cast<const SagaLevelFlow*>(&flow);
        case QuestType::Group: return dynamic_cast<const QuestGroupFlow*>(&flow);
        case QuestType::Grind: return dynamic_cast<const GrindQuestFlow*>(&flow);
        case QuestType::ChoiceGroup: return dynamic_cast<const ChoiceQuestGroupFlow*>(&flow);
        case QuestType::Choice: return dynamic_cast<const ChoiceQuestFlow*>(&flow);
        case QuestType::Click: return dynamic_cast<const ClickQuestFlow*>(&flow);
        case QuestType::SecretsTrail:
        case QuestType::SecretsDig: return dynamic_cast<const SecretsLevelFlow*>(&flow);
        // Leaves the switch for the throw below, so asking about a key quest fails loudly instead
        // of answering false.
        case QuestType::SecretsKey: break;
    }
    throw std::runtime_error(fmt::format("No quest flow defined for quest type: {}", NameOf(type)));
}

// Whether the map's game flow, whichever it is by now, lists a flow of the quest.
bool HasQuestFlow(int questId) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // Having no current game flow counts as having no quest flow, which also lets CoWaitQuestFlow
    // finish.
    return gameFlow && gameFlow->GetLevelFlow<QuestLevelFlow>(
                           [questId](const QuestLevelFlow& flow) { return flow.Quest().id == questId; });
}

}  // namespace

COMPONENT(BaseGameFlow);

void BaseGameFlow::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(hudController);
    FIELD(questList);
    FIELD(endOfContentGroup);
    FIELD(progressionRewardBoxButton);
    FIELD(elementsToHideDuringIntro);
    FIELD(inputRaycasters);
}

void BaseGameFlow::Describe(Fields<BaseGameFlow>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_useNewMapTransitions);
    METHOD(ShowCheats);
}

void BaseGameFlow::OnAwake() {
    Behaviour::OnAwake();
    EventManager::Register<GameEvents::ChangeGameStateUI>(this, &BaseGameFlow::OnChangeGameState);
    EventManager::Register<GameEvents::StateUpdatedFromServer>(this,
                                                               &BaseGameFlow::RefreshFlowsIfTokenMultiplierChanged);
}

void BaseGameFlow::RefreshFlowsIfTokenMultiplierChanged() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // A walk under way makes its own flows, and keeps those whose popups it holds open.
    if (!m_levelFlows || !metaGame || IsBusy() || !MayRemakeFlowsForTokens()) return;
    const std::optional<meta::EventTokenMultiplier> multiplier = metaGame->TokenMultiplier();
    // Two empty optionals compare equal, so flows made without a multiplier stay while none is in
    // force. A single flow that differs is enough to remake them all.
    const bool stale = std::ranges::any_of(*m_levelFlows, [&multiplier](const std::shared_ptr<ILevelFlow>& flow) {
        return flow->TokenMultiplier() != multiplier;
    });
    if (stale) RequestFlowRefresh();
}

std::shared_ptr<ILevelFlow> BaseGameFlow::QuestLevelFlowBuilder::Build(const Quest& quest,
                                                                       std::shared_ptr<IEventFlow> eventFlow) {
    const auto factory = m_map.find(quest.type);
    if (factory == m_map.end())
        throw std::runtime_error(fmt::format("No quest flow defined for quest type: {}", NameOf(quest.type)));
    return factory->second(Player::Instance(), quest, std::move(eventFlow));
}

// Looked up among the parents on first use and cached; while none is found, the next call searches
// again.
Ref<ILocationController> BaseGameFlow::LocationController() {
    if (!m_locationController) m_locationController = GetComponentInParent<quillby::game::LocationController>();
    return m_locationController;
}

Ref<IQuestListView> BaseGameFlow::QuestListView() const {
    return m_objectLinks.questList;
}

Ref<IHUDController> BaseGameFlow::HudController() const {
    return m_objectLinks.hudController;
}

Ref<IProgressionRewardBox> BaseGameFlow::ProgressionRewardBoxButton() const {
    return m_objectLinks.progressionRewardBoxButton;
}

bool BaseGameFlow::IsEntryFlow() const {
    return WorldMap::IsEntryFlow();
}

void BaseGameFlow::SetInputEnabled(bool enabled, const std::string& /*lockId*/) {
    for (const Ref<Raycaster>& raycaster : m_objectLinks.inputRaycasters) {
        if (raycaster) raycaster->SetEnabled(enabled);
    }
}

// Callable only once the player has a meta-game.
meta::GameState BaseGameFlow::GameState() const {
    return Player::Instance()->MetaGame()->GameState();
}

// While a chapter is completing, StartFlow returns an empty routine and a refresh only completes
// flows.
bool BaseGameFlow::CanStartLevelFlows() const {
    return !WorldMap::IsChapterCompleting();
}

// Building the list

std::shared_ptr<BaseGameFlow::FlowList> BaseGameFlow::BuildFlows() {
    FlowList listed;
    // Fetched before GetFlows, which receives it, and kept for the event screens, which use the
    // event flow of the latest build.
    m_eventFlow = LevelFlows::GetEventFlow();
    GetFlows(listed, m_eventFlow);
    // Highest priority first; flows of one priority keep the order in which the mode listed them.
    auto flows = std::make_shared<FlowList>();
    for (const std::shared_ptr<ILevelFlow>& flow : listed) {
        const int priority = flow->Priority();
        // The strict comparison keeps ties in order: priorities listed as 10, 30, 10, 20 become
        // 30, 20, 10, 10, with the first 10 still ahead of the second.
        const auto lower =
            std::ranges::find_if(*flows, [&](const auto& placed) { return placed->Priority() < priority; });
        flows->insert(lower, flow);
    }
    return flows;
}

void BaseGameFlow::UpdateFlows() {
    SetFlows(BuildFlows());
}

void BaseGameFlow::SetFlows(std::shared_ptr<FlowList> flows) {
    m_levelFlows = std::move(flows);
    // Raised after the swap, so listeners that ask for the current flows get the new list.
    OnFlowsUpdated();
    if (!BuildInfo::Get()->cheats) return;
    std::string text = "Updated level flows:";
    for (const std::shared_ptr<ILevelFlow>& flow : *m_levelFlows) {
        text += fmt::format("\n{}, active: {}, should start: {}", flow->ToString(), flow->IsActive() ? "True" : "False",
                            flow->ShouldStart() ? "True" : "False");
    }
    Log::Info("{}", text);
}

std::shared_ptr<const std::vector<std::shared_ptr<ILevelFlow>>> BaseGameFlow::CurrentLevelFlows() const {
    return m_levelFlows;
}

// Opening the map

std::vector<Routine> BaseGameFlow::Init(WorldSceneData& data, bool isStartOfContent) {
    PrepareMap(isStartOfContent);
    MapOpening opening;
    InitReturningFlow(data, opening);
    InitWaitingFlows(data, opening);
    // A flow that was initialized has set up the scene, so no default location may override it.
    if (opening.initialized) return opening.routines;
    // No flow has set up the scene yet. If none is due to start, the fallback picks the location;
    // if one is, the map shows the last visited location until then.
    if (!opening.anyShouldStart) {
        FallbackLevelFlow::SceneInitLocation(*this, data.levelEndReason);
    } else {
        FocusLastVisitedLocation();
    }
    return opening.routines;
}

void BaseGameFlow::PrepareMap(bool isStartOfContent) {
    if (isStartOfContent) {
        for (const Ref<SceneObject>& element : m_objectLinks.elementsToHideDuringIntro) {
            if (element) element->SetActive(false);
        }
    }
    LocationController()->Init(this);
    if (EndOfContentGroup()) EndOfContentGroup()->SetActive(false);
    // The steps after this one read m_levelFlows, and the returning flow is matched against it, so
    // the list has to be built by now.
    UpdateFlows();
}

void BaseGameFlow::InitFlowOnMap(ILevelFlow& flow, WorldSceneData& data, bool isPrimaryFlow, MapOpening& opening) {
    Log::Info("Initializing flow: {}", flow.ToString());
    // An empty routine is dropped, so Init returns only those that there is something to wait for.
    if (Routine routine = flow.InitWorldScene(*this, data, isPrimaryFlow)) opening.routines.push_back(routine);
}

void BaseGameFlow::InitReturningFlow(WorldSceneData& data, MapOpening& opening) {
    // Cleared in the data itself, so that InitWaitingFlows does not treat the cheat flow as the
    // returning one either.
    if (std::dynamic_pointer_cast<CheatLevelFlow>(data.levelFlow)) data.levelFlow = nullptr;
    if (!data.levelFlow) return;
    // The level's own flow goes first, as the list's copy of it when the list has one.
    FlowList& flows = *m_levelFlows;
    std::shared_ptr<ILevelFlow> used = data.levelFlow;
    const auto equal = std::ranges::find_if(flows, [&](const auto& flow) { return flow->Equals(*data.levelFlow); });
    if (equal != flows.end()) {
        used = *equal;
        // Taken out and put back at the front, so the flow is listed once and leads the list
        // whatever its priority.
        flows.erase(equal);
        if (data.levelEndReason == LevelEndReason::Completed) used->SetLevelCompletedFlow(*data.levelFlow);
    }
    flows.insert(flows.begin(), used);
    InitFlowOnMap(*used, data, true, opening);
    // Clamped at zero, so a negative blocking priority cannot lower the threshold that waiting
    // flows have to pass.
    opening.blocking = std::max(0, data.levelFlow->BlockingPriority());
    opening.initialized = true;
}

void BaseGameFlow::InitWaitingFlows(WorldSceneData& data, MapOpening& opening) {
    // The list stays as it is from here on: the flows' own start may not rebuild it before the scene has opened.
    const std::shared_ptr<FlowList> walked = m_levelFlows;
    for (const std::shared_ptr<ILevelFlow>& flow : *walked) {
        // An equal priority does not pass: once an active flow blocks at 40, a flow of priority 40
        // ends the walk and those after it are not asked.
        if (flow->Priority() <= opening.blocking) break;
        const bool shouldStart = flow->ShouldStart();
        opening.anyShouldStart |= shouldStart;
        if (!flow->IsActive() && !shouldStart) continue;
        // InitReturningFlow has already initialized this one.
        if (data.levelFlow && flow->Equals(*data.levelFlow)) continue;
        // A flow that should start but is not active yet gets no scene setup here, though it still
        // raises the threshold below. StartFlow is what starts it.
        if (flow->IsActive()) {
            // Only the first flow to be initialized is primary, and none here is if a returning
            // flow came before.
            InitFlowOnMap(*flow, data, !opening.initialized, opening);
            opening.initialized = true;
        }
        opening.blocking = std::max(opening.blocking, flow->BlockingPriority());
    }
}

void BaseGameFlow::FocusLastVisitedLocation() {
    const std::string& lastVisited = Player::Instance()->Data().localData.lastVisitedLocation;
    if (lastVisited.empty()) return;
    LocationController()->FocusLocation(lastVisited);
    LocationController()->SetZoomInLocation(true);
    // Only the background needs the location's data, so a location missing from the content is
    // still focused by its id.
    if (const Ref<LocationData> location = ContentDatabase::FindLocation(lastVisited)) {
        LocationController()->SetLocationBackground(location, false);
    } else {
        Log::Error("Missing location: {}", lastVisited);
    }
}

// The walks

Routine BaseGameFlow::StartFlow() {
    if (!CanStartLevelFlows()) return {};
    return RunRoutine(this, CoStartFlow());
}

Steps BaseGameFlow::CoStartFlow() {
    m_busyFlowOperations.insert(START_LEVEL_FLOWS_OPERATION);
    // Kept from before the rebuild, to find active flows that have no equal in the new list.
    const std::shared_ptr<const FlowList> oldFlows = m_levelFlows;
    UpdateFlows();
    const std::shared_ptr<const FlowList> flows = m_levelFlows;

    // The highest blocking priority is gathered before anything starts, so a low flow can hold
    // back higher ones. With priorities 30, 20 and 10, where the last is active and blocks at 20,
    // only the first is started or resumed.
    int blocking = 0;
    for (const std::shared_ptr<ILevelFlow>& flow : *flows) {
        if (flow->IsActive() || flow->ShouldStart()) blocking = std::max(blocking, flow->BlockingPriority());
    }

    for (const std::shared_ptr<ILevelFlow>& old : *oldFlows) {
        const bool remains = std::ranges::any_of(*flows, [&](const auto& flow) { return flow->Equals(*old); });
        // An active flow that dropped out of the list would no longer be reached by the walks, so
        // it is hidden now if it asks for that.
        if (remains || !old->IsActive() || !old->ShouldHideOnDispose()) continue;
        Log::Info("Hiding active flow that no longer exists: {}", old->ToString());
        old->HideFlow(*this);
    }

    for (const std::shared_ptr<ILevelFlow>& flow : *flows) {
        if (flow->Priority() <= blocking) break;
        // Asked again at the flow's turn, since the flows run before it may have changed the
        // answer. A flow that is active and should start is started, not resumed.
        if (flow->ShouldStart()) {
            Log::Info("Trying to start flow: {}", flow->ToString());
            co_yield Co::WaitOrContinue(flow->TryStartFlow(*this));
        } else if (flow->IsActive()) {
            Log::Info("Trying to resume flow: {}", flow->ToString());
            co_yield Co::WaitOrContinue(flow->ResumeFlow(*this));
        }
    }
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation) {
        automation->TakeScreenshot(TobbinScreenshotType::WorldScene, 0.5f, 0);
    }
    m_busyFlowOperations.erase(START_LEVEL_FLOWS_OPERATION);
}

Routine BaseGameFlow::CompleteFlow() {
    return RunRoutine(this, CoCompleteFlow());
}

Steps BaseGameFlow::CoCompleteFlow() {
    m_busyFlowOperations.insert(COMPLETE_LEVEL_FLOWS_OPERATION);
    bool completedSomething = false;
    // Holds the list through the waits. The next pass reads m_levelFlows again and so picks up a
    // rebuild made meanwhile.
    const std::shared_ptr<const FlowList> flows = m_levelFlows;
    for (const std::shared_ptr<ILevelFlow>& flow : *flows) {
        if (!flow->IsActive()) continue;
        Log::Info("Trying to complete flow: {}", flow->ToString());
        co_yield Co::WaitOrContinue(flow->TryCompleteFlow(*this));
        // Completion is judged by the flow no longer being active after the attempt; one that
        // stays active does not cause another pass.
        if (!flow->IsActive()) {
            Log::Info("Completed flow: {}", flow->ToString());
            completedSomething = true;
        }
    }
    m_busyFlowOperations.erase(COMPLETE_LEVEL_FLOWS_OPERATION);
    // Completing one flow may let another complete, so the walk repeats until a pass completes
    // none. The tag is removed first because the next pass inserts and removes it itself; during a
    // refresh, the refresh's own tag keeps IsBusy true in between.
    if (completedSomething) co_yield CoCompleteFlow();
}

Routine BaseGameFlow::RefreshFlow(bool cheat) {
    // Cleared before the walk, so that a flag found set at its end means a request made during it.
    m_shouldRefreshFlows = false;
    return RunRoutine(this, CoRefreshFlow(cheat));
}

Steps BaseGameFlow::CoRefreshFlow(bool cheat) {
    Log::Info("Refresh level flows started");
    m_busyFlowOperations.insert(REFRESH_LEVEL_FLOWS_OPERATION);
    // Completing first lets the rebuild in CoStartFlow see the state that the completed flows
    // leave behind. A cheat refresh takes the opposite order.
    if (!cheat) co_yield CoCompleteFlow();
    if (CanStartLevelFlows()) co_yield CoStartFlow();
    if (cheat) co_yield CoCompleteFlow();
    m_busyFlowOperations.erase(REFRESH_LEVEL_FLOWS_OPERATION);
    Log::Info("Refresh level flows ended");
    // Requests made during the walk, however many, merge into one further refresh, which is never
    // a cheat one.
    if (m_shouldRefreshFlows) co_yield Co::WaitOrContinue(RefreshFlow(false));
}

// A request made during a lone start or complete walk stays pending, since those do not read the
// flag. It is served by RefreshFlowIfRequested or by the next refresh.
void BaseGameFlow::RequestFlowRefresh() {
    if (IsBusy()) {
        m_shouldRefreshFlows = true;
    } else {
        RefreshFlow(false);
    }
}

Routine BaseGameFlow::RefreshFlowIfRequested() {
    return m_shouldRefreshFlows ? RefreshFlow(false) : Routine();
}

bool BaseGameFlow::CanShowHUD() const {
    int blocking = 0;
    for (const std::shared_ptr<ILevelFlow>& flow : *m_levelFlows) {
        // Flows at or below the threshold have no say: with an active flow that blocks at 40 and
        // allows the HUD, a flow of priority 30 cannot hide it.
        if (flow->Priority() <= blocking) return true;
        if (!flow->IsActive()) continue;
        if (!flow->CanShowHUD()) return false;
        blocking = std::max(blocking, flow->BlockingPriority());
    }
    return true;
}

std::shared_ptr<ILevelFlow> BaseGameFlow::ResolveQuestFlow(const Quest& quest) {
    for (const std::shared_ptr<ILevelFlow>& flow : *m_levelFlows) {
        if (!IsFlowOf(*flow, quest.type)) continue;
        // The cast relies on the class check above, so the two must stay in this order.
        if (static_cast<const QuestLevelFlow&>(*flow).Quest().id == quest.id) return flow;
    }
    return QuestFlowBuilder().Build(quest, LevelFlows::GetEventFlow());
}

// Selection and rewards

void BaseGameFlow::QuestSelected(const Quest& quest) {
    if (quest.locationId.empty()) {
        ShowQuestPopup(quest);
        return;
    }
    // The callback keeps the quest's address and not a copy, so the quest has to outlive the move
    // to its location.
    LocationController()->MoveToLocation(quest.locationId, quest.hostCharacter, true,
                                         {this, [this, quest = &quest](Ref<LocationView>) { ShowQuestPopup(*quest); }},
                                         false);
}

// With no such flow listed, the callback runs before this returns, so callers must be ready for it
// at once.
Routine BaseGameFlow::WaitQuestFlow(int questId, Callback<> callback) {
    if (!HasQuestFlow(questId)) {
        callback();
        return {};
    }
    return RunRoutine(this, CoWaitQuestFlow(questId, std::move(callback)));
}

Steps BaseGameFlow::CoWaitQuestFlow(int questId, Callback<> callback) {
    // Checks the current list each time, so a rebuild that drops the quest's flow ends the wait.
    co_yield Co::WaitUntil([questId] { return !HasQuestFlow(questId); });
    callback();
}

// Event screens and restart

Routine BaseGameFlow::StartEventUIFlow() {
    return m_eventFlow ? m_eventFlow->TryStartUIFlow(this) : Routine();
}

bool BaseGameFlow::ShouldBlockEventUIFlow() {
    // With the streamlined setting off, the event screens are blocked whatever the event flow
    // says; with it on, they are still blocked when there is no event flow.
    if (!GameData::Get()->GetClientConfiguration()->streamlinedEventsUIFlow) return true;
    return !m_eventFlow || m_eventFlow->ShouldBlockUIFlow();
}

void BaseGameFlow::Restart(const std::string& locationId) {
    WorldMap::RestartScene(locationId);
}

void BaseGameFlow::ShowCheats() {
    // Does nothing if the tutorial refuses the action or no cheat hook is set.
    if (!FTUE::TryAction(UIAction::None)) return;
    if (const auto& open = DeveloperHooks::Get().openCheats) open();
}

}  // namespace quillby::game
