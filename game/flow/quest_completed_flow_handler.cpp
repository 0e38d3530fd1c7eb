/*
 * Plays the end of a quest as one chain of awaited steps: item reveal, claim, rewards, outro,
 * arrests, and last the case board. QuestCompleted starts the chain on the game flow's host.
 * Rewards pass through the game flow's pending queue, which QuestClaimed fills and locks and the
 * chain later gives out. Research on a board can complete a further quest, whose rewards and outro
 * are then played within the same chain. Quests travel as raw pointers, so they must outlive the
 * routine.
 */
#include "game/flow/quest_completed_flow_handler.h"

#include "framework/runtime/time_manager.h"
#include "game/backend/case_collections.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/story/location_data.h"
#include "game/flow/quest_level_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/services/game_events.h"
#include "game/shop/inventory_system.h"
#include "game/story/case/arrest_popup.h"
#include "game/story/case/case_item_info_popup.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/base_case_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Map units within which the completed location counts as the place the map is at already.
constexpr float SAME_PLACE_DISTANCE = 0.1f;

// Also true for a negative amount, where IsZeroGrind is not: -1 is empty but not zero, 0 is both,
// 3 is neither. The outro and the finishing of a board use this test, the level's rewards the
// narrower one.
bool IsEmptyGrind(const Quest& quest) {
    return quest.type == QuestType::Grind && quest.grindAmount < 1;
}

bool IsZeroGrind(const Quest& quest) {
    return quest.type == QuestType::Grind && quest.grindAmount == 0;
}

// Only the consumables of a bundle are logged, not its items.
void LogGained(const ItemBundle& bundle, const std::string& detail) {
    InventorySystem::Instance()->LogGained(bundle.consumables, ConsumableGainType::Free,
                                           Analytics::CurrencyGainAction::Reward, Analytics::CurrencyGainSource::Quest,
                                           detail);
}

}  // namespace

QuestCompletedFlowHandler::QuestCompletedFlowHandler(bool playQuestOutro, bool showItemBeforeClaim)
    : m_playQuestOutro(playQuestOutro), m_showItemBeforeClaim(showItemBeforeClaim) {}

Routine QuestCompletedFlowHandler::QuestCompleted(const Quest& quest, std::shared_ptr<QuestLevelFlow> levelFlow,
                                                  Ref<IGameFlow> gameFlow) {
    gameFlow->SetCompletedQuest(&quest);
    // The quest goes in by address and is used up to the routine's last line. shared_from_this
    // needs this handler to be owned by a shared_ptr already, and throws otherwise.
    return RunRoutine(gameFlow->Host(), CoQuestCompleted(shared_from_this(), &quest, std::move(levelFlow), gameFlow));
}

Steps QuestCompletedFlowHandler::CoQuestCompleted(std::shared_ptr<QuestCompletedFlowHandler>, const Quest* quest,
                                                  std::shared_ptr<QuestLevelFlow> levelFlow, Ref<IGameFlow> gameFlow) {
    if (m_showItemBeforeClaim && !quest->RewardItems().empty()) co_yield CoRevealItem(quest);

    // A click or a choice is claimed by its tap, and a quest paid with stars only marked completed by the payment.
    if (!CurrentMetaGame().HasCompletedQuest(quest->id)) {
        // Fired while the quest is still unclaimed, so listeners see the state from before the
        // claim.
        if (CurrentMetaGame().IsStarSystem()) EventManager::Fire<GameEvents::PreStarSystemQuestClaim>(*quest);
        // A claim that returns no value becomes an empty list, so the quest flow is told of the
        // claim all the same.
        const std::vector<ItemBundle> rewards =
            CurrentMetaGame().ClaimCompletedQuest(quest->id).value_or(std::vector<ItemBundle>());
        levelFlow->QuestClaimed(*gameFlow, rewards);
    }

    // Outside the check above, so a quest that was claimed earlier also has its pending rewards
    // given out here.
    co_yield Co::WaitOrContinue(PreGiveRewards(*quest, *levelFlow, *gameFlow));
    // The rewards fly to the HUD, so it has to be visible before they are given.
    gameFlow->HudController()->SetHUDVisible(true);
    co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));

    if (!IsEmptyGrind(*quest)) co_yield CoPlayOutro(gameFlow, levelFlow, quest);
    // A click quest shows its own arrest.
    if (quest->type != QuestType::Click) co_yield CoShowArrests(quest, levelFlow->PlayerCharacterId());
    co_yield CoCollectionFlow(quest, gameFlow, levelFlow);
    EventManager::Fire<GameEvents::QuestCompletedFlowFinished>(*quest);
}

Steps QuestCompletedFlowHandler::CoRevealItem(const Quest* quest) {
    // Only the first reward item is revealed, however many the quest has.
    const int itemId = quest->RewardItems().front();
    const Collection* collection = CurrentProgression().FindCollectionForItem(itemId);
    // An id of 0 or below is treated like a missing board. Only the reveal is skipped; the chain
    // goes on to the claim.
    if (!collection || collection->id <= 0) {
        Log::Error("Could not find a collection for item: {}", itemId);
        co_return;
    }
    co_yield Co::WaitUntil([] { return CutsceneHandler::Instance()->IsBlurringReady(); });
    const Ref<CaseItemInfoPopup> popup = PopupHost::Show<CaseItemInfoPopup>(
        {{"showParticleFx", true}, {"justRevealed", true}, {"delayTapToContinue", true}});
    popup->SetCollectionItem(ContentDatabase::FindCollection(collection->id),
                             ContentDatabase::FindCollectionItem(itemId), true);
    co_yield Co::Wait(popup);
}

Steps QuestCompletedFlowHandler::CoShowArrests(const Quest* quest, std::string playerCharacterId) {
    const std::vector<std::string> arrests = CurrentMetaGame().GetArrests(*quest);
    if (arrests.empty()) co_return;
    co_yield Co::Wait(PopupHost::Show<ArrestPopup>({{"player", playerCharacterId}, {"arrests", arrests}}));
}

Steps QuestCompletedFlowHandler::CoPlayOutro(Ref<IGameFlow> gameFlow, std::shared_ptr<QuestLevelFlow>,
                                             const Quest* quest) {
    // An empty completed location means that the quest ends where it took place, so the map does
    // not move.
    const bool moves = !quest->completedLocationId.empty() && quest->completedLocationId != quest->locationId;
    const bool hasOutro = m_playQuestOutro && FTUE::HasQuestOutro(quest->id);
    if (moves) {
        const Ref<ILocationController> locations = gameFlow->LocationController();
        const Ref<MapView> map = locations->Map();
        // Only a real distance is travelled: 0.5 map units moves the map, while 0.05, or having no
        // map at all, just cross-fades the background with the HUD hidden.
        if (map && map->GetMoveDistance(quest->completedLocationId, locations->LocationId()) > SAME_PLACE_DISTANCE) {
            co_yield QuestLevelFlow::CoMoveToQuestCompletedLocation(gameFlow, quest, !hasOutro);
        } else {
            gameFlow->HudController()->SetHUDVisible(false);
            co_yield Co::WaitOrContinue(locations->CrossFadeLocationBackground(quest->completedLocationId));
        }
    }
    if (!hasOutro) co_return;

    const bool showHud = quest->parentGroup > 0;
    const Ref<CutsceneHandler> cutscenes = CutsceneHandler::Instance();
    bool hasFTUE = false;
    co_yield Co::WaitOrContinue(
        cutscenes->PlayQuestCutscene(CutsceneHandler::CutsceneType::QuestOutro, *quest, true, showHud, hasFTUE, this));
    co_yield Co::Wait(cutscenes->Hide(this, showHud));
    // The next cutscene is staged where this quest ended.
    const std::string& endId = quest->completedLocationId.empty() ? quest->locationId : quest->completedLocationId;
    const Ref<LocationData> stage = cutscenes->Location();
    // A stage that already stands at the right place is not set a second time.
    if (!stage || stage->Id() != endId) cutscenes->SetLocation(ContentDatabase::FindLocation(endId));
}

// The research of a board that is collected, or the board finished once combined.
Steps QuestCompletedFlowHandler::CoCollectionFlow(const Quest* quest, Ref<IGameFlow> gameFlow,
                                                  std::shared_ptr<QuestLevelFlow> levelFlow) {
    if (quest->RewardItems().empty()) co_return;
    const int itemId = quest->RewardItems().front();
    const Collection* collection = CurrentProgression().FindCollectionForItem(itemId);
    // A missing board is survivable: there is nothing to research or finish.
    if (!collection) {
        Log::Warning("No case board holds item {}: nothing to research", itemId);
        co_return;
    }
    // The board's last item decides what comes next, through the quest that finds it. An empty
    // board or an unknown quest leaves finalItemQuest null, which rules out research here and
    // finishing in ShouldFinishCollection.
    const CollectionItem* finalItem = collection->items.empty() ? nullptr : &collection->items.back();
    const Quest* finalItemQuest = finalItem ? CurrentProgression().TryFindQuest(finalItem->questId) : nullptr;

    // Research needs a completed board whose last quest is a grind that is either done or has a
    // state in the meta-game; a quest that is merely configured does not count.
    const bool shouldStartResearch = CaseCollections::IsCollectionCompleted(collection->id) && finalItemQuest &&
                                     finalItemQuest->type == QuestType::Grind &&
                                     (CurrentMetaGame().HasCompletedQuest(finalItemQuest->id) ||
                                      CurrentMetaGame().GetQuestState(finalItemQuest->id));
    const bool shouldFinish = ShouldFinishCollection(*collection, finalItemQuest);
    const bool phaseDone = BaseCasePopup::IsCollectionPhaseCompleted(collection->id);
    // With both flags set and the phase not completed, neither branch below opens a popup, so the
    // HUD is left alone. With exactly one flag set it is restored whatever the phase.
    if ((shouldStartResearch || shouldFinish) && (shouldStartResearch != shouldFinish || phaseDone))
        co_yield Co::WaitOrContinue(gameFlow->HudController()->RestoreHUD());

    const ContentTable content{{"chapterId", int64_t{StoryId::ChapterFromId(collection->id)}}};
    if (shouldStartResearch && !shouldFinish) {
        // The clock is put back to normal speed first, so that a changed time scale does not carry
        // over into the research.
        TimeManager::DefaultClock()->SetTimeScale(1);
        const Ref<BaseCasePopup> popup = gameFlow->ShowCollectionPopup(true, content).As<BaseCasePopup>();
        if (popup) {
            popup->FocusCollection(collection->id, false);
            popup->StartResearch(collection->id);
            co_yield Co::Wait(popup);
        }
        // The grind may have been completed during the popup or before it. Only then are its
        // rewards and outro due, and the outro played is that of the board's last quest, not of
        // the quest that began the chain. finalItemQuest cannot be null here, since
        // shouldStartResearch requires it.
        if (!CurrentMetaGame().HasCompletedQuest(finalItemQuest->id)) co_return;
        co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
        co_yield CoPlayOutro(gameFlow, levelFlow, finalItemQuest);
        co_return;
    }
    // The phase is asked for again rather than taken from phaseDone, as the wait for the HUD lies
    // in between. A board with both flags set also arrives here, having skipped the research
    // branch.
    if (!shouldFinish || !BaseCasePopup::IsCollectionPhaseCompleted(collection->id)) co_return;

    const Ref<BaseCasePopup> popup = gameFlow->ShowCollectionPopup(true, content).As<BaseCasePopup>();
    if (!popup) co_return;
    // FinishCollection runs only when the quest is no grind and the whole chapter is complete. A
    // grind, or a chapter with more to do, focuses the board and runs PostFinishCollection
    // instead.
    if (quest->type != QuestType::Grind &&
        CurrentMetaGame().IsChapterCompleted(StoryId::ChapterFromId(collection->id))) {
        co_yield Co::WaitOrContinue(popup->FinishCollection(collection->id));
        co_return;
    }
    popup->FocusCollection(collection->id, false);
    co_yield Co::WaitOrContinue(popup->PostFinishCollection());
    // The popup may have closed during the wait above, so it is tested again. In the star system
    // the chain also waits on the popup itself, which holds back the QuestCompletedFlowFinished
    // event.
    if (CurrentMetaGame().IsStarSystem() && popup) co_yield Co::Wait(popup);
}

bool QuestCompletedFlowHandler::ShouldFinishCollection(const Collection& collection,
                                                       const Quest* finalItemQuest) const {
    // Being combined is not enough: a last quest that is a grind of amount 0 keeps the board from
    // finishing, while one of amount 3 lets it.
    return CaseCollections::IsCollectionCombined(collection.id) && finalItemQuest && !IsEmptyGrind(*finalItemQuest);
}

void QuestCompletedFlowHandler::QuestClaimed(const Quest& quest, QuestLevelFlow& levelFlow, IGameFlow& gameFlow,
                                             const std::vector<ItemBundle>& rewards) {
    const std::string detail = std::to_string(quest.id);
    for (const ItemBundle& bundle : rewards) {
        gameFlow.AddPendingReward(bundle);
        LogGained(bundle, detail);
    }
    // The won level's rewards fly with the quest's. In the star system the level's own screen has flown them already,
    // and a grind that needs no level was won by none.
    if (!CurrentMetaGame().IsStarSystem() && !IsZeroGrind(quest)) {
        // Without a value nothing is added; otherwise the level's rewards form a bundle of their
        // own, logged under the same quest id.
        if (const std::optional<MetaGameRewards> won = levelFlow.LevelCompletionRewards()) {
            const ItemBundle bundle{.items = won->items, .consumables = won->consumables};
            gameFlow.AddPendingReward(bundle);
            LogGained(bundle, detail);
        }
    }
    levelFlow.SetInactive();
    // Locked only after the last bundle is in, so that the quest's and the level's rewards are
    // held together until they are given out.
    gameFlow.LockPendingRewards();
    gameFlow.HudController()->UpdateHUDButtons();
}

}  // namespace quillby::game
