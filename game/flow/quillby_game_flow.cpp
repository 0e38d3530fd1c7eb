#include "game/flow/quillby_game_flow.h"

#include "game/backend/level_utils.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/location_data.h"
#include "game/events/game_event_results_flow.h"
#include "game/flow/fallback_level_flow.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow/quest_group_flows.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/case/case_popup_variants.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// The object that the developer's cheats panel stands on while it is open.
constexpr std::string_view CHEATS_PANEL_NAME = "CheatsPopup";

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

bool QuillbyGameFlow::CanStartLevelFlows() const {
    return BaseGameFlow::CanStartLevelFlows() && CurrentMetaGame().GameState() != meta::GameState::Secrets;
}

LevelFlows::IQuestFlowBuilder& QuillbyGameFlow::QuestFlowBuilder() {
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
    LocationController()->SetZoomInLocation(settings && settings->doMapZoomIn);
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

std::optional<ChapterTransitionSettings> QuillbyGameFlow::GetChapterTransitionSettings(int chapterId) const {
    const auto found = std::ranges::find(m_chapterTransitionSettingsOverrides, chapterId,
                                         &ChapterTransitionSettingsOverride::chapterId);
    if (found == m_chapterTransitionSettingsOverrides.end()) return std::nullopt;
    return found->settings;
}

// Popups

Ref<Popup> QuillbyGameFlow::ShowQuestPopup(const Quest& quest) {
    return ResolveQuestFlow(quest)->EntryPointClicked(*this, Analytics::LevelStartPopupOrigin::Quest, false);
}

Ref<Popup> QuillbyGameFlow::ShowCollectionPopup(bool isAutomated, ContentTable content) {
    content["isAutomated"] = isAutomated;
    if (CurrentMetaGame().IsStarSystem()) return PopupHost::Show<CasePopupFTUEv4>(content);
    const ClientConfiguration& client = *GameData::Get()->GetClientConfiguration();
    const std::optional<int> startProgress = WorldMap::SceneStartChapterProgress();
    const int progress = startProgress ? *startProgress : Player::Instance()->ChapterProgress();
    if (client.ftueV3.ShouldUseImprovedCasePopup(progress)) return PopupHost::Show<CasePopupFTUEv3>(content);
    return PopupHost::Show<CasePopup>(content);
}

Ref<Popup> QuillbyGameFlow::ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason,
                                                bool lostLife, bool fadeBackground,
                                                Analytics::LevelStartPopupOrigin origin, bool isAutomated) {
    const LevelDifficultyLabel difficulty = levelFlow ? levelFlow->LevelDifficultyLabel() : LevelDifficultyLabel::None;
    std::string tag = LevelUtils::GetLevelDifficultyCustomPopupTag(difficulty);
    const ClientConfiguration& client = *GameData::Get()->GetClientConfiguration();
    if (difficulty == LevelDifficultyLabel::None && CurrentMetaGame().GameState() == meta::GameState::Secrets) {
        tag = "secrets";
    } else if (CurrentMetaGame().GameState() == meta::GameState::Normal && client.autoWinFtueLevels &&
               CurrentMetaGame().CurrentLevelNumber() <= client.autoWinFtueLevelsCount) {
        tag = "mini";
    }

    if (levelFlow) {
        // Energy bought there opens the level-start popup after all.
        const auto reopen = [this, levelFlow, levelEndReason, lostLife, fadeBackground, origin, isAutomated] {
            ShowLevelStartPopup(levelFlow, levelEndReason, lostLife, fadeBackground, origin, isAutomated);
        };
        if (const Ref<Popup> outOfEnergy =
                ShowOutOfEnergyPopupIfShort(*levelFlow, reopen, {{"OnCancel", Callback<bool>([](bool) {})}}))
            return outOfEnergy;
    }

    Analytics::Instance()->LevelStartPopupOpened(isAutomated, origin);
    const Ref<Player> player = Player::Instance();
    const bool canClose =
        !player->IsStartOfContent() && (!CurrentMetaGame().IsStarSystem() || player->CurrentLevelNumber() > 2);
    return PopupHost::Show<LevelStartPopup>(tag, {{"gameFlow", Ref<IGameFlow>(this)},
                                                  {"levelFlow", levelFlow},
                                                  {"canClose", canClose},
                                                  {"fadeBackground", fadeBackground},
                                                  {"levelEndReason", levelEndReason},
                                                  {"lostLife", lostLife},
                                                  {"characterExpression", CharacterExpression::Neutral}});
}

ShowLevelCompleted QuillbyGameFlow::OnShowLevelCompleted() {
    // Not bound to the flow: the level scene shows the win after the map has gone.
    return &QuillbyGameFlow::ShowLevelCompletedPopup;
}

void QuillbyGameFlow::ShowLevelCompletedPopup(std::shared_ptr<ILevelFlow> levelFlow,
                                              meta::MetaGameLevelManager::Results results,
                                              Callback<> startSceneChange) {
    const LevelDifficultyLabel difficulty = levelFlow ? levelFlow->LevelDifficultyLabel() : LevelDifficultyLabel::None;
    ContentTable content{{"levelFlow", levelFlow}, {"levelResults", results}, {"StartSceneChange", startSceneChange}};
    if (const Ref<GameScene> scene = GameScene::Instance()) {
        if (scene->SceneData().location) content["locationId"] = scene->SceneData().location->id;
        content["background"] = scene->SceneData().cachedBackgroundTexture;
    }
    PopupHost::Show<LevelCompletedPopup>(LevelUtils::GetLevelDifficultyCustomPopupTag(difficulty), content);
}

void QuillbyGameFlow::OnLevelAutoCompleted(const meta::MetaGameLevelManager::Results& results,
                                           Ref<Texture> cachedBackgroundTexture,
                                           std::shared_ptr<ILevelFlow> levelFlow) {
    EventManager::Fire<GameEvents::Ingame::CheatLevelCompleted>();
    const Location* location =
        Player::Instance()->MasterConfiguration()->progressionConfig.FindLocation(levelFlow->LocationId());
    const auto startSceneChange = [results, cachedBackgroundTexture, levelFlow] {
        WorldSceneData data{.levelFlow = levelFlow,
                            .levelType = LevelType::Normal,
                            .levelEndReason = LevelEndReason::Completed,
                            .lostLife = false,
                            .levelResults = results,
                            .cachedLevelBackground = cachedBackgroundTexture};
        SceneManager::SceneChangeSettings settings;
        const Ref<LocationData> locationData = levelFlow->LocationId().empty()
                                                   ? Ref<LocationData>()
                                                   : ContentDatabase::FindLocation(levelFlow->LocationId());
        if (locationData) {
            if (locationData->LevelBackground()) settings.background = locationData->LevelBackground()->GetTexture();
            settings.backgroundMaterial = locationData->LevelBackgroundMaterial();
        }
        LoadWorldScene(std::move(data), settings);
    };
    PopupHost::Show<LevelCompletedPopup>({{"levelFlow", levelFlow},
                                          {"levelResults", results},
                                          {"StartSceneChange", Callback<>(startSceneChange)},
                                          {"locationId", location ? location->id : std::string()},
                                          {"background", cachedBackgroundTexture}});
}

// The map's play button: the first saga flow with a hotspot, unless something is still moving.
void QuillbyGameFlow::PlayButtonClicked() {
    if (!FTUE::TryAction(UIAction::PlayButton) || !QuestListView()) return;
    std::vector<std::shared_ptr<SagaLevelFlow>> flows = GetLevelFlows<SagaLevelFlow>();
    std::erase_if(flows, [this](const auto& flow) { return !QuestListView()->GetQuestHotspot(flow->Quest().id); });
    if (flows.empty()) return;
    const bool animating = std::ranges::any_of(
        flows, [this](const auto& flow) { return QuestListView()->GetQuestHotspot(flow->Quest().id)->IsAnimating(); });
    Log::Info("PLAY CLICK: Busy {}, Hotspots animating: {}", IsBusy() ? "True" : "False", animating ? "True" : "False");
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
    if (CurrentMetaGame().IsStarSystem()) {
        if (QuestListView()) QuestListView()->HideQuestTargets(false);
        HudController()->FadeOutHUD();
    }
    co_yield WorldMap::CoReloadScene(CurrentMetaGame().CurrentSecretsLocationId(), std::nullopt);
}

}  // namespace quillby::game
