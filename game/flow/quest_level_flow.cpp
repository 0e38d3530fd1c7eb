/*
 * Drives one story quest on the map: starting, resuming, completing and hiding it, and restoring
 * the right view when the world scene opens. GetFlows builds a flow for active quests of the
 * current chapter or secret report. OnInitWorldScene then chooses between the level popup, the
 * completion sequence and plain set-up, and the Try and Resume methods start coroutines on the
 * game flow's host. The quest's state is cached in m_questState and must be refreshed before
 * decisions that follow progress. Subclasses change single steps, such as CoAddNewQuest or
 * ShouldAutoClickEntryPoint, and inherit the rest.
 */
#include "game/flow/quest_level_flow.h"

#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/quest_data.h"
#include "game/flow/level_flows.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/game_events.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

Ref<IGameFlow> FlowRefOf(IGameFlow& gameFlow) {
    return &gameFlow;
}

}  // namespace

// Keeps a pointer to the quest, not a copy, so the configuration that owns it must outlive the
// flow. The player is handed to the base by copy because later initialisers and the body still use
// it. Without a quest state the flow is inactive, whatever the saved list says; with a state, a
// count of 1 is enough to make it active.
QuestLevelFlow::QuestLevelFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                               const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                               std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler)
    : BaseLevelFlow(player, std::move(metaFlowHandler), std::move(eventFlow)),
      m_quest(&quest),
      m_questState(player->MetaGame()->GetQuestState(quest.id)),
      m_questCompletedFlowHandler(std::move(questCompletedFlowHandler)) {
    // A quest that was started but never put on the list, has no progress and is in no group has yet to start.
    m_isActive = m_questState && (m_questState->isCompleted || m_questState->count > 0 || quest.parentGroup >= 1 ||
                                  player->Data().localData.questListQuests.contains(std::to_string(quest.id)));
}

// Appends to flows without clearing it. Quests of another chapter, quests missing from the
// configuration and quests for which the builder returns null are passed over.
void QuestLevelFlow::GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows, std::shared_ptr<IEventFlow> eventFlow,
                              LevelFlows::IQuestFlowBuilder& questFlowBuilder, meta::GameState gameState) {
    const Ref<Player> player = Player::Instance();
    const Ref<meta::MetaGame> metaGame = player->MetaGame();
    const bool isSecrets = gameState == meta::GameState::Secrets;
    const SecretReport* report = isSecrets ? metaGame->CurrentSecretReport() : nullptr;
    // In the secrets state the report's id takes the place of the chapter id. Without a report it
    // is 0, so only a quest whose id maps to chapter 0 could pass the filter below.
    const int currentId = isSecrets ? (report ? report->id : 0) : player->CurrentChapterId();
    const std::vector<QuestState>& states =
        isSecrets ? metaGame->State().secrets.activeQuests : metaGame->State().activeQuests;
    const ProgressionConfiguration& progression = player->MasterConfiguration()->progressionConfig;
    // A copy, as building a flow may reach into the meta-game.
    for (const QuestState state : std::vector<QuestState>(states)) {
        if (StoryId::ChapterFromId(state.id) != currentId) continue;
        const quillby::Quest* quest = progression.TryFindQuest(state.id);
        if (!quest) continue;
        if (std::shared_ptr<ILevelFlow> flow = questFlowBuilder.Build(*quest, eventFlow)) flows.push_back(flow);
    }
}

// The second test matters for a completed quest that has no state any more: the constructor leaves
// such a flow inactive, and it would otherwise start again.
bool QuestLevelFlow::ShouldStart() const {
    return !m_isActive && !m_player->MetaGame()->HasCompletedQuest(m_quest->id);
}

bool QuestLevelFlow::CanShowHUD() const {
    return !m_player->IsStartOfContent();
}

std::string QuestLevelFlow::PlayerCharacterId() const {
    return CutsceneHandler::GetPlayerCharacterId(*m_quest);
}

// Only the consumables are filled in, looked up by the level's difficulty label.
std::optional<MetaGameRewards> QuestLevelFlow::DefaultLevelCompletionRewards() const {
    const std::shared_ptr<const EconomyConfiguration> economy = GameData::Get()->GetEconomyConfiguration();
    return MetaGameRewards{.consumables = economy->GetLevelRewards(LevelDifficultyLabel())};
}

std::string QuestLevelFlow::IngameUILevelNumber() const {
    return std::to_string(LevelId::GetLevelNumber(LevelId()));
}

std::string QuestLevelFlow::ToString() const {
    return fmt::format("{} Q:{}", BaseLevelFlow::ToString(), m_quest->id);
}

// Compares by quest id, not by object or exact class, so two flows built at different times for
// one quest are equal. Any flow that is not a quest flow fails the cast and is unequal.
bool QuestLevelFlow::Equals(const ILevelFlow& other) const {
    const auto* quest = dynamic_cast<const QuestLevelFlow*>(&other);
    return quest && quest->m_quest->id == m_quest->id;
}

void QuestLevelFlow::InitLevelStartPopup(Ref<LevelStartPopup> popup) {
    BaseLevelFlow::InitLevelStartPopup(popup);
    // A sub-task shows its group's name: quest 43 with parent group 40 is titled as 40, while with
    // parent group 0 it is titled as 43.
    const int nameId = m_quest->parentGroup >= 1 ? m_quest->parentGroup : m_quest->id;
    if (const Ref<UIView> view = popup.As<UIView>())
        view->SetTagContent("questName", QuestData::GetLocalizationName(nameId));
    // Recorded even when the popup is not a UIView and no title was set.
    m_player->Data().localData.oldQuests.insert(std::to_string(m_quest->id));
}

Routine QuestLevelFlow::LevelStartPopupAppear(Ref<LevelStartPopup> popup, bool fadeBackground, bool& hasFTUE) {
    if (fadeBackground) CutsceneHandler::Instance()->ShowBlurredBackground(popup.Get());
    hasFTUE = false;
    return {};
}

Ref<Popup> QuestLevelFlow::EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                             bool isAutomated) {
    OnEntryPointClicked();
    return BaseLevelFlow::EntryPointClicked(gameFlow, origin, isAutomated);
}

// Kept apart from EntryPointClicked so that overrides which claim the quest instead of opening a
// popup can still report the tap. Without an automation hook it does nothing.
void QuestLevelFlow::OnEntryPointClicked() {
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation) automation->SetActiveQuest(Quest());
}

// The same condition that hides the HUD in CanShowHUD: at the start of the content the quest opens
// by itself.
bool QuestLevelFlow::ShouldAutoClickEntryPoint() const {
    return m_player->IsStartOfContent();
}

void QuestLevelFlow::WorldSceneEntryFlowFinished(IGameFlow& gameFlow) {
    if (gameFlow.QuestListView()) gameFlow.QuestListView()->StartIndicateQuests();
}

Routine QuestLevelFlow::HideFlow(IGameFlow& gameFlow) {
    // The constructor reads this saved entry. Once it is gone, a quest without progress,
    // completion or parent group is built as inactive, and so as one yet to start.
    m_player->Data().localData.questListQuests.erase(std::to_string(m_quest->id));
    if (gameFlow.QuestListView()) gameFlow.QuestListView()->HideQuestTargets(false);
    return {};
}

Routine QuestLevelFlow::QuestCompleted(IGameFlow& gameFlow, bool /*delayAppear*/) {
    // The handler receives a shared pointer to this flow, so it can hold on to the flow while its
    // routine runs.
    return m_questCompletedFlowHandler->QuestCompleted(*m_quest, Self(), FlowRefOf(gameFlow));
}

void QuestLevelFlow::QuestClaimed(IGameFlow& gameFlow, const std::vector<ItemBundle>& rewards) {
    m_questCompletedFlowHandler->QuestClaimed(*m_quest, *this, gameFlow, rewards);
}

// Replaces the cached copy, which becomes empty if the meta-game no longer has a state for the
// quest.
void QuestLevelFlow::RefreshQuestState() {
    m_questState = m_player->MetaGame()->GetQuestState(m_quest->id);
}

bool QuestLevelFlow::HasQuestIntro() const {
    return FTUE::HasQuestIntro(m_quest->id);
}

// Opening the map

Routine QuestLevelFlow::OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) {
    // The order matters: location first, then the event, then one of three endings. A primary flow
    // after a failed or abandoned level takes the popup route, a completed quest the completion
    // route, and all else PostInitFlow, which the first two skip.
    if (isPrimaryFlow) PreInitFlow(gameFlow);
    if (isPrimaryFlow && data.levelEndReason == LevelEndReason::Completed)
        EventManager::Fire<GameEvents::WorldSceneInitAfterQuestLevelComplete>(*m_quest);
    if (isPrimaryFlow && ShouldInitSceneStartQuestPopup(data))
        return RunRoutine(gameFlow.Host(), CoInitSceneStartQuestPopupFor(Self(), FlowRefOf(gameFlow), data));
    if (!ShouldInitSceneStartQuestCompletion(data, isPrimaryFlow)) {
        PostInitFlow(gameFlow, data, isPrimaryFlow);
        return {};
    }
    m_justCompletedLevel = true;
    return RunRoutine(gameFlow.Host(), CoInitSceneStartQuestCompletion(Self(), FlowRefOf(gameFlow)));
}

void QuestLevelFlow::PreInitFlow(IGameFlow& gameFlow) {
    const Ref<LocationData> location = ContentDatabase::FindLocation(LocationId());
    if (!location) Log::Error("Missing location for quest {}: {}", m_quest->id, LocationId());
    gameFlow.LocationController()->SetLocationBackground(location, false);
    gameFlow.LocationController()->FocusLocation(LocationId());
}

bool QuestLevelFlow::ShouldInitSceneStartQuestPopup(const WorldSceneData& data) const {
    return data.levelEndReason == LevelEndReason::Failed || data.levelEndReason == LevelEndReason::Exited;
}

// The primary flow needs only a completed quest, however the scene was entered; another flow also
// needs a level that has just been completed. The cached state is used, as it was when last read.
bool QuestLevelFlow::ShouldInitSceneStartQuestCompletion(const WorldSceneData& data, bool isPrimaryFlow) const {
    if (data.levelEndReason != LevelEndReason::Completed && !isPrimaryFlow) return false;
    return m_questState && m_questState->isCompleted;
}

void QuestLevelFlow::PostInitFlow(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) {
    if (isPrimaryFlow) PostInitPrimaryFlow(gameFlow, data);
    // Applies to secondary flows too, so that their quests also reach the list; the zoom above is
    // for the primary flow alone.
    if (m_shouldInitQuest && gameFlow.QuestListView()) gameFlow.QuestListView()->InitQuest(*m_quest, true);
}

void QuestLevelFlow::PostInitPrimaryFlow(IGameFlow& gameFlow, const WorldSceneData& data) {
    gameFlow.LocationController()->SetZoomInLocation(ZoomsInOnArrival(data.levelEndReason));
}

// The scene data is taken by value, because the coroutine may resume after the caller's reference
// has ended.
Steps QuestLevelFlow::CoInitSceneStartQuestPopupFor(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow,
                                                    WorldSceneData data) {
    // The quest may have left the meta-game's states by now; then neither the popup nor the list
    // entry appears.
    if (!m_player->MetaGame()->GetQuestState(m_quest->id)) co_return;
    co_yield CoInitSceneStartQuestPopup(gameFlow, data);
    if (m_shouldInitQuest && gameFlow->QuestListView()) gameFlow->QuestListView()->InitQuest(*m_quest, true);
}

Steps QuestLevelFlow::CoInitSceneStartQuestCompletion(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    // The flag is shared between the coroutine and the callback, so it remains valid whichever
    // ends first. It exists before the callback is registered and is polled afterwards, so a
    // callback that runs at once works as well as a late one.
    const auto isCached = std::make_shared<bool>(false);
    gameFlow->LocationController()->WaitLocationBackgroundTextureCaching(
        m_quest->locationId, [isCached, self, gameFlow] {
            if (!gameFlow) return;
            const quillby::Quest& quest = *self->m_quest;
            if (self->m_shouldInitQuest && gameFlow->QuestListView()) gameFlow->QuestListView()->InitQuest(quest, true);
            // A quest without a location skips the focus and background, but the flag is still
            // set, so the wait below ends.
            if (!quest.locationId.empty()) {
                gameFlow->LocationController()->FocusLocation(quest.locationId);
                gameFlow->LocationController()->SetLocationBackground(ContentDatabase::FindLocation(quest.locationId),
                                                                      false);
            }
            *isCached = true;
        });
    co_yield Co::WaitUntil([isCached] { return *isCached; });
    // Left until last, so that the handler starts with the list entry and the background in place.
    m_questCompletedFlowHandler->Init(*m_quest, self, gameFlow);
}

// The walks

Routine QuestLevelFlow::TryStartFlow(IGameFlow& gameFlow) {
    TryPreloadNextChapter(PreloadTrigger::QuestStart);
    return RunRoutine(gameFlow.Host(), CoTryStartFlow(Self(), FlowRefOf(gameFlow)));
}

Steps QuestLevelFlow::CoTryStartFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    co_yield Co::WaitOrContinue(BaseLevelFlow::TryStartFlow(*gameFlow));
    // A virtual step: the choice flows put their own version here and keep the shared start above.
    co_yield CoAddNewQuest(self, gameFlow);
}

Steps QuestLevelFlow::CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    // The first quest of a chapter whose places the map has not loaded yet begins in the scene that loads them.
    if (!ContentDatabase::FindLocation(m_quest->locationId)) {
        LoadWorldScene(std::nullopt, {});
        co_return;
    }
    // Worked out once because it is needed twice: the walk hides the HUD when an intro follows. A
    // sub-task, with a parent group of 1 or more, does not play its intro here.
    const bool playsIntro = PlaysIntroOnStart() && HasQuestIntro() && m_quest->parentGroup < 1;
    co_yield CoMoveToLocation(self, gameFlow, playsIntro);
    if (playsIntro) {
        bool hasFTUE = false;
        const Ref<CutsceneHandler> cutscenes = CutsceneHandler::Instance();
        co_yield Co::WaitOrContinue(cutscenes->PlayQuestCutscene(CutsceneHandler::CutsceneType::QuestIntro, *m_quest,
                                                                 true, CanShowHUD(), hasFTUE, this));
        co_yield Co::Wait(cutscenes->Hide(this, CanShowHUD()));
    }
    if (ShouldAutoClickEntryPoint()) {
        // Takes the place of adding the quest to the list. The returned popup is not needed, since
        // the click itself does the work.
        EntryPointClicked(*gameFlow, Analytics::LevelStartPopupOrigin::Quest, true);
        co_return;
    }
    if (gameFlow->QuestListView())
        co_yield Co::WaitOrContinue(gameFlow->QuestListView()->AddNewQuest(*m_quest, CanShowHUD()));
}

// The background changes only after the walk has ended. With hideHud the HUD is put away for the
// move, as when a cutscene comes next.
Steps QuestLevelFlow::CoMoveToLocation(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow, bool hideHud) {
    const Ref<ILocationController> locations = gameFlow->LocationController();
    co_yield Co::WaitOrContinue(
        locations->MoveToLocation(m_quest->locationId, m_quest->hostCharacter, hideHud, {}, false));
    co_yield Co::WaitOrContinue(gameFlow->LocationController()->CrossFadeLocationBackground(self->m_quest->locationId));
}

Routine QuestLevelFlow::ResumeFlow(IGameFlow& gameFlow) {
    TryPreloadNextChapter(PreloadTrigger::QuestStart);
    return RunRoutine(gameFlow.Host(), CoResumeFlow(Self(), FlowRefOf(gameFlow)));
}

Steps QuestLevelFlow::CoResumeFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    co_yield Co::WaitOrContinue(BaseLevelFlow::ResumeFlow(*gameFlow));
    // No walk or fade when the map already shows this quest's location, so resuming in place
    // causes no movement.
    if (gameFlow->LocationController()->LocationId() != LocationId()) co_yield CoMoveToLocation(self, gameFlow, false);
    if (m_shouldInitQuest && gameFlow->QuestListView()) gameFlow->QuestListView()->InitQuest(*m_quest, false);
}

Routine QuestLevelFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    return RunRoutine(gameFlow.Host(), CoTryCompleteFlow(Self(), FlowRefOf(gameFlow)));
}

Steps QuestLevelFlow::CoTryCompleteFlow(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow) {
    // Progress may have been made since the flow was built, so the cached state is renewed before
    // it decides anything. An unfinished quest goes straight to the pending rewards below, which
    // are given either way.
    RefreshQuestState();
    if (m_questState && m_questState->isCompleted) {
        TryPreloadNextChapter(PreloadTrigger::QuestComplete);
        co_yield Co::WaitOrContinue(QuestCompleted(*gameFlow, false));
    }
    co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
}

// The quest comes as a raw pointer and is read after several waits, so it must outlive the
// routine. showHUD is inverted for MoveToLocation, which takes a flag for hiding.
Steps QuestLevelFlow::CoMoveToQuestCompletedLocation(Ref<IGameFlow> gameFlow, const quillby::Quest* quest,
                                                     bool showHUD) {
    gameFlow->HudController()->SetHUDVisible(false);
    // The map cannot be moved reliably during a scene change, so the walk waits for it to end. The
    // HUD is already down by then.
    co_yield Co::WaitUntil([] { return !SceneManager::Instance()->IsChangingScene(); });
    co_yield Co::WaitOrContinue(gameFlow->LocationController()->MoveToLocation(
        quest->completedLocationId, quest->hostCharacter, !showHUD, {}, true));
    co_yield Co::WaitOrContinue(
        gameFlow->LocationController()->CrossFadeLocationBackground(quest->completedLocationId));
    co_yield Co::Wait(0.5f);
}

// The next chapter

const quillby::Quest* QuestLevelFlow::NextChapterPreloadTriggeringQuest() const {
    // Picks the last quest of this quest's chapter, or null if the chapter is unknown or has no
    // quests. TryPreloadNextChapter tests for the null.
    const Chapter* chapter =
        m_player->MasterConfiguration()->progressionConfig.FindChapter(StoryId::ChapterFromId(m_quest->id), false);
    if (!chapter || chapter->Quests().empty()) return nullptr;
    return &chapter->Quests().back();
}

// Steps by chapter number, not by id, since ids need not be consecutive: if chapter id 310 has
// number 7, the result is the id of chapter number 8.
int QuestLevelFlow::NextChapterId() const {
    const ProgressionConfiguration& progression = m_player->MasterConfiguration()->progressionConfig;
    return progression.GetChapterId(progression.GetChapterNumber(StoryId::ChapterFromId(m_quest->id)) + 1);
}

// Called from start, resume and completion, but passes only for the trigger that
// PreloadTriggerPoint names. In a chapter with quests 301, 302 and 303, only the flow of 303 asks
// for the next chapter. As starting and resuming share one trigger, the request can be made more
// than once.
void QuestLevelFlow::TryPreloadNextChapter(PreloadTrigger trigger) {
    if (trigger != PreloadTriggerPoint()) return;
    const quillby::Quest* last = NextChapterPreloadTriggeringQuest();
    if (last && last->id == m_quest->id) m_player->PreloadChapter(NextChapterId());
}

}  // namespace quillby::game
