/*
 * Runs story quests that are played level by level, their grind variant, and the payment with
 * stars that takes the place of the level start in the star system. A tap opens the level-start
 * popup or pays at once. After a payment, input is locked while the top bar shows the unlock, then
 * StarUnlockFinished marks the flow active and requests a refresh, which leads into the normal
 * completion. Grind quests build on the same flow but pay out in steps, and skip the start and
 * resume of a completed grind with amount zero.
 */
#include "game/flow/saga_level_flow.h"

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/story/quest_data.h"
#include "game/flow/quest_completed_flow_handler.h"
#include "game/flow/quillby_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level_ui/level_number_badge.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_list_view.h"
#include "game/story/star_system_views.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

// The meta handler is given the quest's address, so the quest must outlive the flow. The level
// number is worked out once, after the base is built, because LevelId() belongs to the base.
SagaLevelFlow::SagaLevelFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                             std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler)
    : QuestLevelFlow(player, std::make_unique<meta::SagaMetaGameLevelFlowHandler>(*player->MetaGame(), &quest), quest,
                     std::move(eventFlow), std::move(questCompletedFlowHandler)),
      m_levelNumber(LevelId::GetLevelNumber(LevelId())) {}

bool SagaLevelFlow::IsStarSystem() const {
    return m_player->MetaGame()->IsStarSystem();
}

void SagaLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    badge->SetText(std::to_string(m_levelNumber));
}

void SagaLevelFlow::InitLevelStartPopup(Ref<LevelStartPopup> popup) {
    // The base goes first so that the name and number set below have the last word.
    QuestLevelFlow::InitLevelStartPopup(popup);
    const Ref<UIView> view = popup.As<UIView>();
    if (!view) return;
    // A saga quest in a group shows its own name, not the group's.
    view->SetTagContent("questName", IsStarSystem() ? std::string("LEVELSTARTFLOW/levelNumber")
                                                    : QuestData::GetLocalizationName(m_quest->id));
    view->SetTagContent("number", std::to_string(m_levelNumber));
}

// In the legacy gameplay a booster is free on the level that unlocks it.
bool SagaLevelFlow::IsFreePreGameBooster(const PreGameBooster& booster) const {
    // A yes from the base is final; the rest can only add the legacy case.
    if (QuestLevelFlow::IsFreePreGameBooster(booster)) return true;
    const MasterConfiguration& config = *m_player->MasterConfiguration();
    const auto& boosters = config.staticConfig.preGameBoosters;
    if (std::ranges::find(boosters, booster.id, &PreGameBoosterConfig::id) == boosters.end()) return false;
    if (!config.clientConfig.legacyGameplay) return false;
    // An exact match, not a minimum: a booster unlocked at level 12 is free by this rule on 12,
    // but not on 11 or 13.
    return config.clientConfig.GetFeatureUnlockLevel(booster.id) == m_levelNumber;
}

Steps SagaLevelFlow::CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    // Waited for, so the tutorial is tried only after the quest has been added.
    co_yield QuestLevelFlow::CoAddNewQuest(self, gameFlow);
    if (IsStarSystem()) WorldMap::TryShowStarSystemTutorial();
}

Routine SagaLevelFlow::QuestCompleted(IGameFlow& gameFlow, bool /*delayAppear*/) {
    // The flow turns inactive and asks for the refresh before the base routine is even created, so
    // it no longer counts as active while its completion plays.
    if (IsStarSystem()) {
        m_isActive = false;
        gameFlow.RequestFlowRefresh();
    }
    return QuestLevelFlow::QuestCompleted(gameFlow, false);
}

Ref<Popup> SagaLevelFlow::EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                            bool isAutomated) {
    // An automated opening takes the popup path even in the star system, so stars are spent only
    // on a player's own tap.
    if (!IsStarSystem() || isAutomated) {
        OnEntryPointClicked();
        // Names BaseLevelFlow to pass over QuestLevelFlow's version, and drops the result: the
        // popup returned is the one opened on the next line.
        BaseLevelFlow::EntryPointClicked(gameFlow, origin, isAutomated);
        return gameFlow.ShowLevelStartPopup(shared_from_this(), LevelEndReason::None, false, true, origin, isAutomated);
    }

    const std::string detail = std::to_string(m_quest->id);
    // Checks and pays in one call. An empty result means nothing was paid, and the popup offers to
    // play a level instead.
    const std::optional<ConsumableConsumptionSummary> payment =
        m_player->MetaGame()->TryClaimStarSystemQuest(m_quest->id);
    if (!payment) {
        const Ref<IGameFlow> flow = &gameFlow;
        return PopupHost::Show<OutOfStarsPopup>({{"OnPlay", Callback<>([flow] {
                                                      if (const Ref<QuillbyGameFlow> story = flow.As<QuillbyGameFlow>())
                                                          story->PlayButtonClicked();
                                                  })},
                                                 {"detail", detail}});
    }

    const Ref<IQuestListView> list = gameFlow.QuestListView();
    const Ref<QuestHotspot> hotspot = list ? list->GetQuestHotspot(m_quest->id) : nullptr;
    // Locked only once the payment has gone through, and released under the same key at the end of
    // StarUnlockFinished. Each path from here on has to reach that method, or the map stays
    // without input.
    WorldMap::SetInputEnabled(false, STAR_UNLOCK_FLOW);
    EventManager::Fire<GameEvents::StarSystemQuestClaimFlowStarted>(*m_quest);
    const Ref<IGameFlow> flow = &gameFlow;
    // The strong reference keeps this flow alive until the bar calls back, even if a rebuilt list
    // has dropped it. The payment is copied because the local is gone by then.
    const Callback<> finished = [self = std::static_pointer_cast<SagaLevelFlow>(shared_from_this()), flow,
                                 paid = *payment] { self->StarUnlockFinished(flow, paid); };
    // Without a top bar there is nothing to wait for, so the unlock finishes at once. The hotspot
    // passed on can be null when there is no quest list.
    if (const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance()) {
        bar->UnlockWithStars(m_quest->LevelCount(), hotspot, finished);
    } else {
        finished();
    }
    return nullptr;
}

// The payment has marked the quest completed: the refresh completes it, and its handler claims it.
void SagaLevelFlow::StarUnlockFinished(Ref<IGameFlow> gameFlow, ConsumableConsumptionSummary payment) {
    OnEntryPointClicked();
    Analytics::Instance()->CurrencyUsed(ConsumableType::Stars, payment.free, payment.paid,
                                        Analytics::CurrencyUseAction::Claim, Analytics::CurrencyUseTarget::SagaQuest, 1,
                                        std::to_string(m_quest->id));
    // Set ahead of the refresh, which has to find the flow active to complete it. The game flow
    // may have gone during the unlock; input is released either way.
    m_isActive = true;
    if (gameFlow) gameFlow->RequestFlowRefresh();
    WorldMap::SetInputEnabled(true, STAR_UNLOCK_FLOW);
}

// Grind quests

GrindQuestFlow::GrindQuestFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                               std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler)
    : SagaLevelFlow(player, quest, std::move(eventFlow), std::move(questCompletedFlowHandler)) {
    m_shouldInitQuest = !IsEmptyGrind();
}

// Also true for a quest of another type and for a negative amount, while IsEmptyCompletedGrind
// wants a Grind with exactly 0 and a known, completed state.
bool GrindQuestFlow::IsEmptyGrind() const {
    return m_quest->type != QuestType::Grind || m_quest->grindAmount <= 0;
}

bool GrindQuestFlow::IsEmptyCompletedGrind() const {
    return m_quest->type == QuestType::Grind && m_quest->grindAmount == 0 && m_questState && m_questState->isCompleted;
}

int GrindQuestFlow::ProgressIncreaseStep() const {
    // With a grindAmount of 5 the step is 5 in the star system, which settles the whole grind at
    // once, and 1 elsewhere.
    return IsStarSystem() ? m_quest->grindAmount : 1;
}

bool GrindQuestFlow::ShouldInitSceneStartQuestCompletion(const WorldSceneData& data, bool isPrimaryFlow) const {
    // A won level is a step of the grind even if the quest is not complete yet, so the primary
    // flow does not wait for the base's rule.
    if (isPrimaryFlow && data.levelEndReason == LevelEndReason::Completed) return true;
    return QuestLevelFlow::ShouldInitSceneStartQuestCompletion(data, isPrimaryFlow);
}

Steps GrindQuestFlow::CoInitSceneStartQuestCompletion(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    co_yield QuestLevelFlow::CoInitSceneStartQuestCompletion(self, gameFlow);
    // Announces the step; the matching GrindQuestProgressIncreased follows from QuestClaimed.
    if (!IsStarSystem()) EventManager::Fire<GameEvents::GrindQuestProgressWillIncrease>(ProgressIncreaseStep());
}

// Also called with no rewards for a single step, from CoTryCompleteFlow. The reward is only queued
// here and handed out by GivePendingRewards at the end of that routine.
void GrindQuestFlow::QuestClaimed(IGameFlow& gameFlow, const std::vector<ItemBundle>& rewards) {
    if (m_quest->grindAmount > 0) {
        gameFlow.AddPendingQuestReward(*m_quest);
        EventManager::Fire<GameEvents::GrindQuestProgressIncreased>(ProgressIncreaseStep());
    }
    SagaLevelFlow::QuestClaimed(gameFlow, rewards);
}

Routine GrindQuestFlow::ResumeFlow(IGameFlow& gameFlow) {
    return IsEmptyCompletedGrind() ? Routine() : SagaLevelFlow::ResumeFlow(gameFlow);
}

// Unlike a saga quest's, a grind quest in a group still plays its intro, and the level-start popup never opens by
// itself.
Steps GrindQuestFlow::CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    if (IsEmptyCompletedGrind()) co_return;
    const bool hasIntro = HasQuestIntro();
    // The HUD is hidden for the move only when an intro follows.
    co_yield CoMoveToLocation(self, gameFlow, hasIntro);
    if (hasIntro) {
        bool hasFTUE = false;
        const Ref<CutsceneHandler> cutscenes = CutsceneHandler::Instance();
        co_yield Co::WaitOrContinue(cutscenes->PlayQuestCutscene(CutsceneHandler::CutsceneType::QuestIntro, *m_quest,
                                                                 true, true, hasFTUE, this));
        // Waited for, so the quest is not added to the list while the cutscene is still on screen.
        co_yield Co::Wait(cutscenes->Hide(this, true));
    }
    if (gameFlow->QuestListView()) co_yield Co::WaitOrContinue(gameFlow->QuestListView()->AddNewQuest(*m_quest, true));
}

Routine GrindQuestFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    return RunRoutine(gameFlow.Host(), CoTryCompleteFlow(Self(), &gameFlow));
}

// The unnamed parameter is kept in the coroutine's frame, so the flow lives until the routine
// ends.
Steps GrindQuestFlow::CoTryCompleteFlow(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow) {
    // The stored state may date from before the level, and both branches depend on it.
    RefreshQuestState();
    if (m_questState && m_questState->isCompleted) {
        co_yield Co::WaitOrContinue(QuestCompleted(*gameFlow, false));
        // The game flow is tested again because it may have gone during the wait above.
        if (m_quest->grindAmount == 0 && gameFlow) gameFlow->RequestFlowRefresh();
    } else if (m_justCompletedLevel && !IsStarSystem()) {
        // One step of the grind is paid: the level's rewards fly, and the quest itself stays unclaimed.
        QuestClaimed(*gameFlow, {});
    }
    if (gameFlow) co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
}

// Makes a flow for the first quest of the first chapter, with no event flow. Returns null if there
// is no meta-game, chapter or quest; with questCompleted false the flow gets no completion
// handler.
std::shared_ptr<ILevelFlow> LevelFlows::ScreenshotStoryLevelFlow(bool questCompleted) {
    const Ref<Player> player = Player::Instance();
    const Ref<meta::MetaGame> metaGame = player->MetaGame();
    if (!metaGame || metaGame->Progression().chapters.empty()) return nullptr;
    const Chapter* chapter = metaGame->Progression().FindChapter(metaGame->Progression().chapters.front().id);
    if (!chapter || chapter->Quests().empty()) return nullptr;
    std::shared_ptr<IQuestCompletedFlowHandler> completed =
        questCompleted ? std::make_shared<QuestCompletedFlowHandler>(/*playQuestOutro*/ true, metaGame->IsStarSystem())
                       : nullptr;
    return std::make_shared<SagaLevelFlow>(player, chapter->Quests().front(), nullptr, std::move(completed));
}

}  // namespace quillby::game
