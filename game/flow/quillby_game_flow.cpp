/*
 * Turns the current quests into the story map's list of level flows and stages what happens around
 * that list. A table from quest type to factory makes the quest flows, and the play button later
 * picks from those whose quest has a hotspot. Init adds the look of a case transition to the base
 * setup but leaves the cutscene itself to an event. When the game state turns to Secrets, no level
 * flow may start any more, and the scene is reloaded at the secrets location once the map is idle.
 */
#include "game/flow/quillby_game_flow.h"

#include "game/backend/player.h"
#include "game/flow/fallback_level_flow.h"
#include "game/flow/game_event_results_flow.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow/quest_group_flows.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// The object that the developer's cheats panel stands on while it is open.
constexpr std::string_view CHEATS_PANEL_NAME = "CheatsPopup";

// Takes a function rather than a finished handler, so each flow gets a handler of its own and
// whatever the function reads is read when the flow is made.
template <class Flow>
BaseGameFlow::FlowFactory MadeWith(std::function<std::shared_ptr<IQuestCompletedFlowHandler>()> handler) {
    return [handler](Ref<Player> player, const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) {
        return std::make_shared<Flow>(player, quest, std::move(eventFlow), handler());
    };
}

template <class Flow>
BaseGameFlow::FlowFactory MadeByItself() {
    return [](Ref<Player> player, const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) {
        return std::make_shared<Flow>(player, quest, std::move(eventFlow));
    };
}

// The first argument plays the quest's outro. The second, which shows the found item before the
// claim, stays off for grind and group quests even in the star system.
std::shared_ptr<IQuestCompletedFlowHandler> WithOutro() {
    return std::make_shared<QuestCompletedFlowHandler>(true, false);
}

}  // namespace

COMPONENT(QuillbyGameFlow);

void QuillbyGameFlow::ChapterTransitionSettingsOverride::Describe(Fields<ChapterTransitionSettingsOverride>& fields) {
    FIELD(chapterId);
    FIELD(settings);
}

void QuillbyGameFlow::Describe(Fields<QuillbyGameFlow>& fields) {
    fields.Base<BaseGameFlow>();
    FIELD(m_chapterTransitionSettingsOverrides);
    METHOD(PlayButtonClicked);
}

void QuillbyGameFlow::OnAwake() {
    BaseGameFlow::OnAwake();
    // The intro shows again the next time the Secrets mode opens.
    Player::Instance()->Data().localData.secrets.hasConfirmedIntro = false;
}

meta::GameState QuillbyGameFlow::GameState() const {
    return meta::GameState::Normal;
}

// The meta-game is asked directly because this class's own GameState() returns Normal even after
// the switch. Without the second test a story level could start while CoTransitionToSecrets is
// still waiting to reload the scene.
bool QuillbyGameFlow::CanStartLevelFlows() const {
    return BaseGameFlow::CanStartLevelFlows() && CurrentMetaGame().GameState() != meta::GameState::Secrets;
}

LevelFlows::IQuestFlowBuilder& QuillbyGameFlow::QuestFlowBuilder() {
    // Built on the first call and reused. The star system is therefore queried inside the Level
    // lambda: a plain value would freeze the first answer for all later flows.
    if (!m_questLevelFlowBuilder) {
        m_questLevelFlowBuilder = std::make_unique<QuestLevelFlowBuilder>(std::map<QuestType, FlowFactory>{
            // In the star system the item found is shown before the quest is claimed.
            {QuestType::Level, MadeWith<SagaLevelFlow>([] {
                 return std::make_shared<QuestCompletedFlowHandler>(true, CurrentMetaGame().IsStarSystem());
             })},
            {QuestType::Grind, MadeWith<GrindQuestFlow>(WithOutro)},
            {QuestType::Group, MadeWith<QuestGroupFlow>(WithOutro)},
            {QuestType::ChoiceGroup, MadeByItself<ChoiceQuestGroupFlow>()},
            {QuestType::Choice, MadeByItself<ChoiceQuestFlow>()},
            {QuestType::Click, MadeByItself<ClickQuestFlow>()},
        });
    }
    return *m_questLevelFlowBuilder;
}

void QuillbyGameFlow::GetFlows(FlowList& flows, std::shared_ptr<IEventFlow> eventFlow) {
    QuestLevelFlow::GetFlows(flows, eventFlow, QuestFlowBuilder(), meta::GameState::Normal);
    GameEventResultsFlow::GetFlows(flows, eventFlow);
    // Being in the list is not enough: three quests that are neither active nor due to start still
    // get the fallback. The test has to come after both GetFlows calls, or it would miss their
    // flows.
    const bool anyGoing =
        std::ranges::any_of(flows, [](const auto& flow) { return flow->IsActive() || flow->ShouldStart(); });
    if (!anyGoing) flows.push_back(std::make_shared<FallbackLevelFlow>(Player::Instance(), nullptr, eventFlow));
}

std::vector<Routine> QuillbyGameFlow::Init(WorldSceneData& data, bool isStartOfContent) {
    std::vector<Routine> routines = BaseGameFlow::Init(data, isStartOfContent);
    const Ref<Player> player = Player::Instance();
    const int chapterId = player->CurrentChapterId();
    if (player->LevelProgressInChapter() != 0 || !FTUE::HasCaseTransition(chapterId)) return routines;

    const std::optional<ChapterTransitionSettings> settings = GetChapterTransitionSettings(chapterId);
    // Set in both cases, so an earlier zoom-in does not linger. A chapter without an override
    // gives an empty optional, which counts as no zoom-in.
    LocationController()->SetZoomInLocation(settings && settings->doMapZoomIn);
    // TryFocusChapterStart acts on the map, so it must stay behind the zoom-in test. Background
    // and HUD are hidden only if the focus succeeded.
    if (!LocationController()->ZoomInLocation() && LocationController()->TryFocusChapterStart(chapterId)) {
        LocationController()->HideLocationBackground();
        HudController()->SetHUDAlpha(0);
    }
    EventManager::Register<GameEvents::PreSceneChangeFadeIn>(this, &QuillbyGameFlow::PlayCaseTransition);
    return routines;
}

void QuillbyGameFlow::PlayCaseTransition() {
    if (const Chapter* chapter = CurrentMetaGame().CurrentChapter())
        CutsceneHandler::Instance()->PlayCaseTransition(*chapter);
}

// The first entry for a chapter wins; a second one with the same id is never reached.
std::optional<ChapterTransitionSettings> QuillbyGameFlow::GetChapterTransitionSettings(int chapterId) const {
    const auto found = std::ranges::find(m_chapterTransitionSettingsOverrides, chapterId,
                                         &ChapterTransitionSettingsOverride::chapterId);
    if (found == m_chapterTransitionSettingsOverrides.end()) return std::nullopt;
    return found->settings;
}

// The map's play button: the first saga flow with a hotspot, unless something is still moving.
void QuillbyGameFlow::PlayButtonClicked() {
    if (!FTUE::TryAction(UIAction::PlayButton) || !QuestListView()) return;
    std::vector<std::shared_ptr<SagaLevelFlow>> flows = GetLevelFlows<SagaLevelFlow>();
    // Flows without a hotspot go first, which lets the animation test below dereference each
    // hotspot unchecked. With flows for quests 4, 5 and 6 but hotspots for 5 and 6 only, quest 5
    // is the one opened.
    std::erase_if(flows, [this](const auto& flow) { return !QuestListView()->GetQuestHotspot(flow->Quest().id); });
    if (flows.empty()) return;
    const bool animating = std::ranges::any_of(
        flows, [this](const auto& flow) { return QuestListView()->GetQuestHotspot(flow->Quest().id)->IsAnimating(); });
    Log::Info("PLAY CLICK: Busy {}, Hotspots animating: {}", IsBusy() ? "True" : "False", animating ? "True" : "False");
    // Opens the popup directly instead of through EntryPointClicked, which in the star system
    // would try to pay for the quest with stars.
    if (!IsBusy() && !animating)
        ShowLevelStartPopup(flows.front(), LevelEndReason::None, false, true,
                            Analytics::LevelStartPopupOrigin::PlayButton, false);
}

// The Secrets mode

void QuillbyGameFlow::GameStateChanged(meta::GameState from, meta::GameState to) {
    if (from != meta::GameState::Secrets && to == meta::GameState::Secrets) RunRoutine(this, CoTransitionToSecrets());
}

Steps QuillbyGameFlow::CoTransitionToSecrets() {
    co_yield {};
    // The developer's cheats may be what switched the mode: the map stays until they are put away.
    co_yield Co::WaitUntil([this] { return !IsBusy() && !SceneObject::Find(CHEATS_PANEL_NAME); });
    // Neither the targets nor the HUD fade is waited for; the reload is requested right after.
    if (CurrentMetaGame().IsStarSystem()) {
        if (QuestListView()) QuestListView()->HideQuestTargets(false);
        HudController()->FadeOutHUD();
    }
    co_yield WorldMap::CoReloadScene(CurrentMetaGame().CurrentSecretsLocationId(), std::nullopt);
}

}  // namespace quillby::game
