/*
 * Runs the arrival on the map as one chain of coroutines, with CoEntryFlow waiting for each step
 * before it takes the next: gifts, location, payout, game flow, popups. The chain shares the named
 * input locks and the m_isEntryFlow and m_isChapterCompleting flags, which tell the rest of the
 * scene what is still under way. A solved case branches off into CoChapterCompleted, which either
 * reloads the scene for the next chapter or hands control back to the arrival. FinishEntryFlow
 * ends the full path by unlocking the map, and after a won level it may schedule the next level
 * start, which a popup, an ad or a tooltip cancels.
 */
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/flow/quest_level_flow.h"
#include "game/flow/quillby_game_flow.h"
#include "game/flow/saga_level_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/map/map_view.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/shop/ads.h"
#include "game/shop/inventory_system.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"

// The arrival on the map, and the close of a case.
namespace quillby::game {
namespace {

// Taken off the zoom's wait so that the next step overlaps its end: a zoom of 2 s is waited on for
// 1.7 s.
constexpr float LOCATION_PAUSE_SECONDS = 0.3f;

Ref<meta::MetaGame> EntryMetaGame() {
    return Player::Instance()->MetaGame();
}

// An empty or unknown location id counts as visible, so the caller then plays the normal pan.
bool IsHiddenFromMap(const std::string& locationId) {
    if (locationId.empty()) return false;
    const quillby::Location* location = EntryMetaGame()->Progression().FindLocation(locationId);
    return location && location->hideFromMap;
}

Yield WaitNoPopup() {
    return Co::WaitUntil([] { return PopupHost::Empty(); });
}

}  // namespace

// With an order of 5 chapters, number 4 gives true and number 5 gives false.
bool WorldScene::HasChapterAfter(int chapterNumber, int chapterOrderLength) {
    // Chapter numbers count from 1, so the last one stands at the order's length.
    return chapterNumber + 1 <= chapterOrderLength;
}

Steps WorldScene::CoEntryFlow() {
    m_isEntryFlow = true;
    const Ref<meta::MetaGame> metaGame = EntryMetaGame();
    // These values are stored before the first wait, since the payout and the flows below can move
    // the player on. Later steps compare against where the arrival began.
    m_sceneStartChapterProgress = metaGame->ChapterProgress();
    m_sceneStartSecretReportProgress = metaGame->SecretReportProgress();
    m_sceneStartChapterId = Player::Instance()->CurrentChapterId();
    const SecretReport* report = metaGame->CurrentSecretReport();
    // Without a current secret report the id falls back to 1.
    m_sceneStartSecretReportId = report ? report->id : 1;
    co_yield {};

    if (FTUE::IsRunning()) {
        co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
        co_yield Co::Wait(0.5f);
    }
    co_yield CoTryShowWelcomeBackGiftPopup(false);
    co_yield CoEnterLocation();

    // The arrival's lock is lifted while a popup is open and taken again under the same name once
    // none is left, so the steps below run with input off.
    if (!PopupHost::Empty()) {
        SetInputEnabled(true, ENTRY_FLOW_INPUT_LOCK);
        co_yield WaitNoPopup();
        SetInputEnabled(false, ENTRY_FLOW_INPUT_LOCK);
    }
    // Leaving here skips FinishEntryFlow, so the map stays locked and marked as arriving while the
    // scene is replaced.
    if (SceneManager::Instance()->IsChangingScene()) co_return;

    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    // Uses the chapter id stored at the start, because the current chapter may already be a later
    // one. A plain arrival without a played level also passes through here; just a failed level
    // skips it.
    if (m_data.levelEndReason != LevelEndReason::Failed) co_yield CoEntryFlowCompletion(m_sceneStartChapterId);
    gameFlow->HudController()->UpdateHUDButtons();
    // CoChapterCompleted clears this flag when there is no next chapter. On its other endings the
    // flag stays set, which holds the arrival here while the map is being left.
    co_yield Co::WaitUntil([this] { return !m_isChapterCompleting; });
    co_yield Co::WaitUntil([] { return PopupHost::Empty() && !CutsceneHandler::Instance()->IsFadingBackground(); });
    co_yield CoClaimRewardBox();

    co_yield Co::WaitOrContinue(gameFlow->StartFlow());
    co_yield Co::WaitOrContinue(gameFlow->CompleteFlow());
    co_yield Co::WaitOrContinue(gameFlow->RefreshFlowIfRequested());

    // The call has already lifted the input lock when it returns true. This branch skips
    // FinishEntryFlow, so no arrival events are fired and no level start is scheduled.
    if (TryShowStarSystemTutorial()) {
        // The tutorial holds the player now: the arrival is over, and the map answers popups and purchases again.
        m_isEntryFlow = false;
        HandlePendingGameStateChange();
        co_return;
    }
    co_yield CoEndedExperiments();
    co_yield CoDailyLogin();
    if (m_isReloadingScene) co_return;

    // Asked before the event flow starts. When it does not block, the events run alongside the
    // purchases, ads and message popups below.
    const bool blocksEvents = gameFlow->ShouldBlockEventUIFlow();
    const Routine events = gameFlow->StartEventUIFlow();
    if (blocksEvents) co_yield Co::WaitOrContinue(events);

    if (InventorySystem::Instance()->HasPendingPurchases()) {
        co_yield Co::WaitOrContinue(InventorySystem::Instance()->CompletePendingPurchases());
    }
    co_yield Co::WaitOrContinue(Ads::Instance()->ShowInterstitials());
    co_yield CoShowMessagePopups(true);
    FinishEntryFlow();
}

// The lock and the flag are cleared first, so the level flows and event listeners called below
// find the arrival already over.
void WorldScene::FinishEntryFlow() {
    SetInputEnabled(true, ENTRY_FLOW_INPUT_LOCK);
    m_isEntryFlow = false;
    HandlePendingGameStateChange();
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const auto flows = gameFlow->CurrentLevelFlows();
    for (const std::shared_ptr<ILevelFlow>& flow : *flows) {
        if (flow->IsActive()) flow->WorldSceneEntryFlowFinished(*gameFlow);
    }
    // A pending restart ends the arrival here, before events are fired or a level start is
    // scheduled for a session that is going away.
    if (m_shouldRestartSession) return RestartSession();
    if (m_data.levelEndReason == LevelEndReason::Completed) {
        // The current level number has already moved past the level just won: at 13, the event
        // reports 12. A failed level fires neither event.
        EventManager::Fire<GameEvents::WorldSceneLevelCompleteFinished>(EntryMetaGame()->CurrentLevelNumber() - 1);
    } else if (m_data.levelEndReason == LevelEndReason::None) {
        EventManager::Fire<GameEvents::WorldSceneEntryFlowFinished>();
    }
    TryAutoOpenLevelStart();
}

// Either moves to a requested location or zooms into the last visited one. Both branches clear the
// request, so it serves for one arrival at most; the zoom drops it unused.
Steps WorldScene::CoEnterLocation() {
    const Ref<ILocationController> location = IGameFlow::Current()->LocationController();
    if (!location->ZoomInLocation() || location->StayOnMap()) {
        if (const auto transition = location->TransitionToLocationIdOnSceneStart()) {
            co_yield Co::WaitOrContinue(location->MoveToLocation(transition->locationId, {}, true, {}, false));
        }
        location->SetTransitionToLocationIdOnSceneStart(std::nullopt);
    } else {
        location->SetTransitionToLocationIdOnSceneStart(std::nullopt);
        co_yield CoZoomInLocation();
    }
}

Routine WorldScene::FinishZoomInLocation() {
    return RunRoutine(this, CoZoomInLocation());
}

Steps WorldScene::CoZoomInLocation() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<ILocationController> location = gameFlow->LocationController();
    // Both flags are cleared before the first wait, so this request to zoom is used up even while
    // the zoom is still playing.
    location->SetZoomInLocation(false);
    location->SetStayOnMap(false);
    const std::string locationId = Player::Instance()->Data().localData.lastVisitedLocation;
    const float duration = location->ZoomInDuration();
    if (location->CanShowMapTransitions()) {
        if (IsHiddenFromMap(location->LocationId())) {
            // A hidden location has no pan to watch, so a quarter of the time is enough: with a 2
            // s zoom, 0.425 s.
            co_yield Co::Wait((duration - LOCATION_PAUSE_SECONDS) * 0.25f);
        } else {
            location->Map()->PanDown(duration, locationId);
            co_yield Co::Wait(duration - LOCATION_PAUSE_SECONDS);
        }
    }

    const Ref<IHUDController> hud = gameFlow->HudController();
    if (KeepsHUDHiddenForIntro(*gameFlow)) {
        hud->SetHUDVisible(false);
        // Full alpha on a hidden HUD means that making it visible later is enough to show it, with
        // no fade needed.
        hud->SetHUDAlpha(1);
    } else {
        hud->SetHUDVisible(gameFlow->CanShowHUD());
        hud->FadeInHUD();
    }
    if (location->CanShowMapTransitions()) co_yield Co::Wait(location->FadeMapToLocationBackground(locationId));
}

// True just at a chapter's start, when its first quest has an intro and that quest's flow exists
// but is not active yet. A chapter that is missing or has no quests gives false, and the HUD
// follows the normal rule.
bool WorldScene::KeepsHUDHiddenForIntro(IGameFlow& gameFlow) const {
    if (!Player::Instance()->IsChapterStart()) return false;
    const Chapter* chapter = EntryMetaGame()->CurrentChapter();
    if (!chapter || !chapter->quests || chapter->quests->empty()) return false;
    const int startingQuest = chapter->quests->front().id;
    if (!FTUE::HasQuestIntro(startingQuest)) return false;
    return static_cast<bool>(gameFlow.GetLevelFlow<QuestLevelFlow>(
        [startingQuest](const QuestLevelFlow& flow) { return flow.Quest().id == startingQuest && !flow.IsActive(); }));
}

Steps WorldScene::CoClaimRewardBox() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<IProgressionRewardBox> box = gameFlow->ProgressionRewardBoxButton();
    if (!box || !box->CanClaim()) co_return;
    const Ref<IHUDController> hud = gameFlow->HudController();
    // The zoom may have left the HUD hidden for an intro, so it is restored for the claim and
    // then, unless the game flow allows it to show, faded out again.
    co_yield Co::WaitOrContinue(hud->RestoreHUD());
    co_yield Co::WaitOrContinue(box->Claim());
    if (gameFlow->CanShowHUD()) co_return;
    co_yield Co::Wait(hud->FadeOutHUD());
    hud->SetHUDVisible(false);
    // Alpha goes back to 1 after hiding, as the fade would otherwise leave the HUD transparent the
    // next time it is made visible.
    hud->SetHUDAlpha(1);
}

Steps WorldScene::CoEntryFlowCompletion(int chapterId) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    co_yield Co::WaitOrContinue(gameFlow->CompleteFlow());
    co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
    // Checked after the rewards are given, so that progress made by the payout counts. Outside the
    // normal game state no case is closed here.
    if (gameFlow->GameState() != meta::GameState::Normal || !EntryMetaGame()->IsChapterCompleted(chapterId)) co_return;
    if (const Chapter* chapter = EntryMetaGame()->Progression().FindChapter(chapterId)) {
        co_yield Co::WaitOrContinue(ChapterCompleted(*chapter));
    }
}

Routine WorldScene::ChapterCompleted(const Chapter& chapter) {
    // Passes the id and not the reference: the coroutine outlives this call and looks the chapter
    // up itself.
    return RunRoutine(this, CoChapterCompleted(chapter.id));
}

Steps WorldScene::CoChapterCompleted(int chapterId) {
    m_isChapterCompleting = true;
    SetInputEnabled(false, CHAPTER_COMPLETED_FLOW_INPUT_LOCK);
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    gameFlow->QuestListView()->HideQuestTargets(false);

    // Claimed before the case end plays. CoClaimRewardBox checks CanClaim again later in the
    // arrival, so a box emptied here is passed over there.
    const Ref<IProgressionRewardBox> box = gameFlow->ProgressionRewardBoxButton();
    if (box && box->CanClaim()) {
        co_yield WaitNoPopup();
        co_yield Co::WaitOrContinue(box->Claim());
    }

    const ProgressionConfiguration& progression = EntryMetaGame()->Progression();
    const Chapter* chapter = progression.FindChapter(chapterId);
    if (const std::optional<std::string> introLocation = FTUE::GetCaseEndIntroLocation(chapterId)) {
        // The last quest's host receives the player for the ending; a chapter without quests gives
        // an empty host.
        const std::string host =
            chapter && chapter->quests && !chapter->quests->empty() ? chapter->quests->back().hostCharacter : "";
        co_yield Co::WaitOrContinue(
            gameFlow->LocationController()->MoveToLocation(*introLocation, host, true, {}, false));
    }
    if (chapter) co_yield Co::WaitOrContinue(CutsceneHandler::Instance()->PlayCaseEnd(*chapter));
    gameFlow->HudController()->SetHUDVisible(false);
    co_yield Co::Wait(0.5f);

    const int number = progression.GetChapterNumber(chapterId);
    const int orderLength = static_cast<int>(progression.chapterOrder.size());
    // Kept as a lambda because the lookup runs twice, before and after the download. For chapter 7
    // of 10 it looks up number 8; for 10 of 10 it gives null without a lookup.
    const auto nextChapter = [&]() -> const Chapter* {
        return HasChapterAfter(number, orderLength) ? progression.FindChapter(progression.GetChapterId(number + 1))
                                                    : nullptr;
    };
    const Chapter* next = nextChapter();
    // A download that fails is tried again by the download itself; a chapter that the server does not have, or that
    // cannot be found once fetched, would only be asked for over and over, and closes the case as the last one does.
    if (!next && HasChapterAfter(number, orderLength)) {
        // Empty means no answer yet, which differs from an answer of false. The callback writes
        // through a reference, which holds because the coroutine's frame keeps this variable while
        // it waits.
        std::optional<bool> exists;
        ContentDatabase::EnsureChapterExists(number + 1, {this, [&exists](bool found) { exists = found; }}, true);
        co_yield Co::WaitUntil([&exists] { return exists.has_value(); });
        if (*exists) next = nextChapter();
    }

    if (EntryMetaGame()->GameState() == meta::GameState::Secrets) {
        co_yield Co::WaitOrContinue(Ads::Instance()->ShowInterstitials());
        // The story's game flow answers the switch by leaving the map, so the lock stays.
        HandlePendingGameStateChange();
        co_return;
    }
    // The ending for the last case: it gives back the HUD, the lock and the flag, and CoEntryFlow
    // then continues past its wait on m_isChapterCompleting.
    if (!next) {
        m_isChapterCompleting = false;
        gameFlow->HudController()->SetHUDVisible(true);
        SetInputEnabled(true, CHAPTER_COMPLETED_FLOW_INPUT_LOCK);
        co_return;
    }
    co_yield Co::WaitOrContinue(Ads::Instance()->ShowInterstitials());
    const Quest* startingQuest = next->quests && !next->quests->empty() ? &next->quests->front() : nullptr;
    const Ref<QuillbyGameFlow> story = gameFlow.As<QuillbyGameFlow>();
    // The new chapter opens at its first quest's location, or with an empty id when it has no
    // quests. Transition settings are passed just when the current flow is a QuillbyGameFlow.
    co_yield CoReloadScene(startingQuest ? startingQuest->locationId : std::string(),
                           story ? story->GetChapterTransitionSettings(next->id) : std::nullopt);
}

// Applies just at level number 2 in the star system. A false result changes nothing, so the
// arrival goes on with its lock still held.
bool WorldScene::TryShowStarSystemTutorial() {
    const Ref<meta::MetaGame> metaGame = EntryMetaGame();
    if (!metaGame->IsStarSystem() || metaGame->CurrentLevelNumber() != 2) return false;
    const bool hasFirstChapterQuest = static_cast<bool>(IGameFlow::Current()->GetLevelFlow<SagaLevelFlow>(
        [](const SagaLevelFlow& flow) { return flow.Quest().id / 1000 == 1; }));
    const FTUE::ManualCondition condition =
        hasFirstChapterQuest ? FTUE::ManualCondition::StarSystemQuest : FTUE::ManualCondition::StarSystemPlay;
    if (!FTUE::HasManual(condition)) return false;
    SetInputEnabled(true, ENTRY_FLOW_INPUT_LOCK);
    FTUE::ShowFTUEManual(condition);
    return true;
}

// Automatic level start

void WorldScene::TryAutoOpenLevelStart() {
    if (m_data.levelEndReason != LevelEndReason::Completed) return;
    const FTUEv3& settings = Player::Instance()->MasterConfiguration()->clientConfig.ftueV3;
    if (!settings.ShouldAutoOpenLevelStart(EntryMetaGame()->ChapterProgress())) return;
    // Anything that takes the player's attention during the delay cancels the automatic start, so
    // it does not open on top of something else.
    EventManager::Register<KorvelEvents::PopupOpened>(this, [this](Ref<Popup>) { CancelAutoOpenLevelStart(); });
    EventManager::Register<GameEvents::AdShown>(this, &WorldScene::CancelAutoOpenLevelStart);
    EventManager::Register<GameEvents::TooltipShown>(this, &WorldScene::CancelAutoOpenLevelStart);
    m_autoOpenLevelStartInvoke =
        Invoke(this, {this, &WorldScene::AutoOpenLevelStart}, std::max(settings.autoOpenLevelStartDelay, 0.0f));
}

void WorldScene::AutoOpenLevelStart() {
    // Cleared before the click below: if that opens a popup, the cancel handler then finds no
    // routine to stop and does not stop this one while it runs.
    m_autoOpenLevelStartInvoke = {};
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<IQuestListView> questList = gameFlow->QuestListView();
    for (const std::shared_ptr<SagaLevelFlow>& flow : gameFlow->GetLevelFlows<SagaLevelFlow>()) {
        // Passes over quests without levels or without a hotspot in the quest list; the first one
        // left is opened and ends the search.
        if (flow->Quest().LevelCount() < 1 || !questList->GetQuestHotspot(flow->Quest().id)) continue;
        flow->EntryPointClicked(*gameFlow, Analytics::LevelStartPopupOrigin::Quest, true);
        return;
    }
}

// May run when nothing is pending, as the handle is tested first. Dropping all three listeners
// makes the first event end the automatic start for this arrival.
void WorldScene::CancelAutoOpenLevelStart() {
    if (m_autoOpenLevelStartInvoke) m_autoOpenLevelStartInvoke.Stop();
    m_autoOpenLevelStartInvoke = {};
    EventManager::Unregister<KorvelEvents::PopupOpened>(this);
    EventManager::Unregister<GameEvents::AdShown>(this);
    EventManager::Unregister<GameEvents::TooltipShown>(this);
}

}  // namespace quillby::game
