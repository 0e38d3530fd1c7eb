/*
 * Completes, lists and hides story quests that are finished by a tap or a choice, as coroutines on
 * the game flow's host. A tap reaches EntryPointClicked, which for most paths claims the quest in
 * the meta-game and asks for a refresh; TryCompleteFlow then reads the claimed state and plays the
 * scenes and rewards. The claim must therefore come before the completion routine, which does
 * little or nothing for a quest that is not completed. Routines take a shared pointer to their
 * flow, which keeps it alive while they are suspended, and several test the game flow again after
 * a wait.
 */
#include "game/flow/quest_group_flows.h"

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/services/game_events.h"
#include "game/story/case/arrest_popup.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Map distance up to which two locations count as one place. The test in CoClickCompletion is a
// strict greater-than, so a distance of exactly 0.1 still cross-fades instead of walking.
constexpr float SAME_SPOT_DISTANCE = 0.1f;

const FTUEv3& Ftue() {
    return GameData::Get()->GetClientConfiguration()->ftueV3;
}

Ref<IGameFlow> RefOf(IGameFlow& gameFlow) {
    return &gameFlow;
}

// The choice and the choice group: when the quest is done, its handler plays it out, and the rewards fly.
Steps CoChoiceCompletion(std::shared_ptr<QuestLevelFlow> flow, Ref<IGameFlow> gameFlow,
                         std::function<Routine(IGameFlow&)> questCompleted) {
    // Reads the state afresh instead of using the flow's cached copy. The flow and the callback
    // are taken by value, so both live in the coroutine frame until the last step is over.
    const std::optional<QuestState> state = Player::Instance()->MetaGame()->GetQuestState(flow->Quest().id);
    if (state && state->isCompleted) co_yield Co::WaitOrContinue(questCompleted(*gameFlow));
    // Runs whether or not the quest is completed, so rewards still pending from elsewhere are paid
    // out too. The game flow is tested again because the completion above may have taken many
    // frames.
    if (gameFlow) co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
}

}  // namespace

// Groups

QuestGroupFlow::QuestGroupFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                               std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler)
    : SagaLevelFlow(player, quest, std::move(eventFlow), std::move(questCompletedFlowHandler)) {}

Routine QuestGroupFlow::ResumeFlow(IGameFlow& gameFlow) {
    // The event goes out before the base class builds its resume routine.
    EventManager::Fire<GameEvents::QuestGroupFlowResumed>(*this);
    return SagaLevelFlow::ResumeFlow(gameFlow);
}

Routine QuestGroupFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    // m_questState is a copy taken earlier, so it has to be refreshed before the test. An
    // unfinished group gets an empty routine, and the base completion is not entered at all.
    RefreshQuestState();
    if (m_questState && m_questState->isCompleted) return SagaLevelFlow::TryCompleteFlow(gameFlow);
    return {};
}

Routine QuestGroupFlow::HideFlow(IGameFlow& gameFlow) {
    // Self() goes into the coroutine as a parameter that looks unused but owns the flow: the wait
    // in CoHideFlow captures a bare this.
    return RunRoutine(gameFlow.Host(), CoHideFlow(Self(), RefOf(gameFlow)));
}

// A group leaves the map only once every sub-task has been claimed.
Steps QuestGroupFlow::CoHideFlow(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow) {
    co_yield Co::WaitUntil([this] { return !m_player->MetaGame()->HasUnclaimedSubTasks(m_quest->id); });
    if (gameFlow) SagaLevelFlow::HideFlow(*gameFlow);
    co_yield {};
}

// Choice groups

ChoiceQuestGroupFlow::ChoiceQuestGroupFlow(Ref<Player> player, const quillby::Quest& quest,
                                           std::shared_ptr<IEventFlow> eventFlow)
    : QuestGroupFlow(player, quest, std::move(eventFlow), std::make_shared<QuestCompletedFlowHandler>(true, false)) {}

// The HUD goes down after the base set-up, and for secondary flows as well as the primary one, in
// keeping with CanShowHUD, which returns false here.
void ChoiceQuestGroupFlow::PostInitFlow(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) {
    QuestGroupFlow::PostInitFlow(gameFlow, data, isPrimaryFlow);
    gameFlow.HudController()->SetHUDVisible(false);
}

// Claims directly instead of opening a level popup, hence the null result. The claim precedes the
// refresh so that the refresh already finds the new state. The base method is not called, so
// OnEntryPointClicked has to be called here.
Ref<Popup> ChoiceQuestGroupFlow::EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin, bool) {
    OnEntryPointClicked();
    m_player->MetaGame()->ClaimCompletedQuest(m_quest->id);
    gameFlow.RefreshFlow(false);
    return nullptr;
}

// Replaces the base routine: the intro is played whenever the quest has one, without asking
// PlaysIntroOnStart or looking at the parent group, and the walk to the location hides the HUD.
Steps ChoiceQuestGroupFlow::CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    co_yield CoMoveToLocation(self, gameFlow, true);
    if (HasQuestIntro()) {
        bool hasFTUE = false;
        const Ref<CutsceneHandler> cutscenes = CutsceneHandler::Instance();
        co_yield Co::WaitOrContinue(cutscenes->PlayQuestCutscene(CutsceneHandler::CutsceneType::QuestIntro, *m_quest,
                                                                 true, false, hasFTUE, this));
        co_yield Co::Wait(cutscenes->Hide(this, true));
    }
    if (!gameFlow) co_return;
    // In the automatic case one choice is claimed and a refresh requested, and the quest list is
    // left alone, as there is nothing for the player to tap.
    if (Ftue().ShouldAutoCompleteChoiceQuests(m_player->ChapterProgress())) {
        AutoCompleteNextChoice();
        gameFlow->RequestFlowRefresh();
        co_return;
    }
    if (gameFlow->QuestListView()) co_yield Co::WaitOrContinue(gameFlow->QuestListView()->AddNewQuest(*m_quest, false));
}

// The choice of the lowest quest id is made for the player.
void ChoiceQuestGroupFlow::AutoCompleteNextChoice() {
    const Ref<meta::MetaGame> metaGame = m_player->MetaGame();
    std::vector<int> choices;
    // Ids are gathered first and claimed after the loop, so the claim cannot disturb the list
    // being walked. With sub-tasks 12, 15 and 19, of which 19 and 15 are active, choices holds 19
    // and 15, and 15 is claimed. One call claims one choice; with none active it does nothing.
    for (const QuestState& state : metaGame->State().activeQuests) {
        if (std::ranges::find(m_quest->subTasks, state.id) != m_quest->subTasks.end()) choices.push_back(state.id);
    }
    if (choices.empty()) return;
    metaGame->ClaimCompletedQuest(std::ranges::min(choices));
}

// Goes round QuestGroupFlow's own check: CoChoiceCompletion tests for completion itself, and hands
// out pending rewards even when the group is still open.
Routine ChoiceQuestGroupFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    RefreshQuestState();
    const auto self = Self();
    return RunRoutine(gameFlow.Host(), CoChoiceCompletion(self, RefOf(gameFlow), [self](IGameFlow& flow) {
                          return self->QuestCompleted(flow, false);
                      }));
}

// Choices

ChoiceQuestFlow::ChoiceQuestFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow)
    : SagaLevelFlow(player, quest, std::move(eventFlow), std::make_shared<QuestCompletedFlowHandler>(true, false)) {}

Ref<Popup> ChoiceQuestFlow::EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin, bool) {
    OnEntryPointClicked();
    m_player->MetaGame()->ClaimCompletedQuest(m_quest->id);
    gameFlow.RefreshFlow(false);
    return nullptr;
}

// An alternative neither walks nor plays an intro when it starts, unlike the base routine; it is
// just added to the list, if there is one.
Steps ChoiceQuestFlow::CoAddNewQuest(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow) {
    if (gameFlow && gameFlow->QuestListView())
        co_yield Co::WaitOrContinue(gameFlow->QuestListView()->AddNewQuest(*m_quest, false));
}

Routine ChoiceQuestFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    RefreshQuestState();
    const auto self = Self();
    return RunRoutine(gameFlow.Host(), CoChoiceCompletion(self, RefOf(gameFlow), [self](IGameFlow& flow) {
                          return self->QuestCompleted(flow, false);
                      }));
}

// Clicks

ClickQuestFlow::ClickQuestFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow)
    : SagaLevelFlow(player, quest, std::move(eventFlow), std::make_shared<QuestCompletedFlowHandler>(false, false)) {}

// Computed from the chapter progress at each call, not stored. It decides together whether the HUD
// may show, whether the intro plays on start, and whether the tap or TryCompleteFlow makes the
// claim.
bool ClickQuestFlow::ShouldAutoClickEntryPoint() const {
    return Ftue().ShouldAutoCompleteClickQuests(m_player->ChapterProgress());
}

bool ClickQuestFlow::CanShowHUD() const {
    return !ShouldAutoClickEntryPoint() && SagaLevelFlow::CanShowHUD();
}

Ref<Popup> ClickQuestFlow::EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin, bool) {
    OnEntryPointClicked();
    m_isActive = true;
    // An automatic click only marks the flow active, which makes ShouldStart false. The claim is
    // left to TryCompleteFlow.
    if (ShouldAutoClickEntryPoint()) return nullptr;
    m_player->MetaGame()->ClaimCompletedQuest(m_quest->id);
    gameFlow.RefreshFlow(false);
    return nullptr;
}

Routine ClickQuestFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    // The claim is made before the routine is built, because CoClickCompletion ends at once for a
    // quest that is not completed. The second test prevents a repeated claim when this runs again.
    if (ShouldAutoClickEntryPoint() && !m_player->MetaGame()->HasCompletedQuest(m_quest->id))
        m_player->MetaGame()->ClaimCompletedQuest(m_quest->id);
    return RunRoutine(gameFlow.Host(), CoClickCompletion(Self(), RefOf(gameFlow)));
}

// Intro, arrest and rewards when the click closes the case; then the outro where the quest ends, and the case file.
Steps ClickQuestFlow::CoClickCompletion(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow) {
    const Ref<meta::MetaGame> metaGame = m_player->MetaGame();
    if (!metaGame->HasCompletedQuest(m_quest->id)) co_return;
    const int chapterId = StoryId::ChapterFromId(m_quest->id);
    const bool isChapterEnd = metaGame->IsChapterCompleted(chapterId);
    const Ref<CutsceneHandler> cutscenes = CutsceneHandler::Instance();

    co_yield CoPlayCutscene(gameFlow, false, isChapterEnd);
    // The arrest comes before the intro's background is hidden, so the popup appears while that
    // background is still up.
    if (isChapterEnd) co_yield CoArrest();
    if (m_isCutsceneBackgroundVisible) {
        m_isCutsceneBackgroundVisible = false;
        // The fade is started first and awaited last, so the HUD is taken down while it runs. At a
        // chapter end the HUD is left as it is.
        const TweenHandle hide = cutscenes->Hide(this, true);
        if (!isChapterEnd) gameFlow->HudController()->SetHUDVisible(false);
        co_yield Co::Wait(hide);
    }
    if (isChapterEnd) {
        co_yield Co::WaitOrContinue(QuestCompleted(*gameFlow, false));
        co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
    }

    const std::string& completedId = m_quest->completedLocationId;
    const Ref<ILocationController> locations = gameFlow->LocationController();
    // Nothing moves when the quest names no end location or the map is already there. Otherwise a
    // distance of 3.0 is walked, while 0.05, or a missing map, only changes the background.
    if (!completedId.empty() && completedId != locations->LocationId()) {
        const Ref<MapView> map = locations->Map();
        if (map && map->GetMoveDistance(completedId, locations->LocationId()) > SAME_SPOT_DISTANCE) {
            co_yield CoMoveToQuestCompletedLocation(gameFlow, m_quest, false);
        } else {
            // The walk hides the HUD itself; this branch has to do it by hand.
            gameFlow->HudController()->SetHUDVisible(false);
            co_yield Co::WaitOrContinue(locations->CrossFadeLocationBackground(completedId));
        }
    }
    co_yield CoPlayCutscene(gameFlow, true, isChapterEnd);

    if (isChapterEnd) {
        // The case file is awaited before the chapter's completion is played, so the two do not
        // overlap.
        co_yield Co::Wait(gameFlow->ShowCollectionPopup(
            true, {{"isAutomated", true}, {"chapterId", int64_t{chapterId}}, {"caseEnd", true}}));
        const Chapter* chapter = m_player->MasterConfiguration()->progressionConfig.FindChapter(chapterId, false);
        if (chapter) co_yield Co::WaitOrContinue(WorldMap::ChapterCompleted(*chapter));
    } else if (m_isCutsceneBackgroundVisible) {
        cutscenes->Hide(this, true);
    }
    if (ShouldAutoClickEntryPoint() && gameFlow) {
        // Undoes the mark set by the automatic click, then has the flows looked at again.
        m_isActive = false;
        gameFlow->RequestFlowRefresh();
    }
}

// Returns before touching the background flag when the quest has no such scene. After an intro the
// background stays up, for the caller to hide once any arrest is over; after an outro it is hidden
// here, without waiting for the fade.
Steps ClickQuestFlow::CoPlayCutscene(Ref<IGameFlow> gameFlow, bool isOutro, bool isChapterEnd) {
    const bool has = isOutro ? FTUE::HasQuestOutro(m_quest->id) : FTUE::HasQuestIntro(m_quest->id);
    if (!has) co_return;
    const auto type = isOutro ? CutsceneHandler::CutsceneType::QuestOutro : CutsceneHandler::CutsceneType::QuestIntro;
    const Ref<CutsceneHandler> cutscenes = CutsceneHandler::Instance();
    bool hasFTUE = false;
    co_yield Co::WaitOrContinue(
        cutscenes->PlayQuestCutscene(type, *m_quest, true, isChapterEnd && !isOutro, hasFTUE, this));
    m_isCutsceneBackgroundVisible = true;
    if (isOutro) {
        cutscenes->Hide(this, true);
        if (gameFlow) gameFlow->HudController()->SetHUDVisible(false);
    }
}

Steps ClickQuestFlow::CoArrest() {
    const std::vector<std::string> arrests = m_player->MetaGame()->GetArrests(*m_quest);
    if (arrests.empty()) co_return;
    co_yield Co::Wait(PopupHost::Show<ArrestPopup>({{"player", PlayerCharacterId()}, {"arrests", arrests}}));
}

}  // namespace quillby::game
