/*
 * Plays the end of a Secrets week and leads on to the next week, the next report or the story's
 * new case. The watch waits for the event to run out and for the screen to be free, then runs the
 * same sequence that RunEventEnd starts directly. That sequence shows the results and claims the
 * reward, completes the flow and the report, replaces the cached event and then branches on the
 * game state. m_isEventEnding stays set meanwhile, and the key quest's handler leaves closing the
 * report to this code while an event is ending.
 */
#include "game/backend/case_collections.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/events/secrets/leaderboard_popup.h"
#include "game/events/secrets/secrets_event_results_popup.h"
#include "game/events/secrets/secrets_new_case_available_popup.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/advertising.h"
#include "game/story/case/case_popup.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/base_case_popup.h"
#include "game/widgets/reward_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::game {
namespace {

// Each refresh is followed by a wait of five seconds at the longest, so the waits add at most 3 x
// 5 = 15 seconds to the time that the requests take.
constexpr int MAX_RESULT_REFRESHES = 3;
constexpr float LONGEST_WAIT_BETWEEN_REFRESHES = 5;

LocalData& WeekEndLocal() {
    return Player::Instance()->Data().localData;
}

// Without a scene manager no scene counts as changing, so the waits on this do not hang.
bool IsChangingScene() {
    const Ref<SceneManager> scenes = SceneManager::Instance();
    return scenes && scenes->IsChangingScene();
}

}  // namespace

// The watch

void SecretsGameFlow::StartEventEndWatch() {
    // One watch waits at a time: a second call replaces the running one, so the same end is not
    // played by two of them.
    if (m_eventEndWatch && m_eventEndWatch.IsRunning()) StopRoutine(this, m_eventEndWatch);
    m_eventEndWatch = RunRoutine(this, CoCheckEventEnd());
}

Steps SecretsGameFlow::CoCheckEventEnd() {
    std::shared_ptr<meta::SecretsEvent> event = GetSecretsEvent();
    if (!event) {
        Log::Info("Secrets event ended between splash and world scenes?");
        // One mandatory send is tried. If there is still no event afterwards, the end is played
        // with a null one: the results are skipped, and the later steps fetch a new week.
        co_yield Co::WaitOrContinue(RefreshServerStatus({}, true));
        event = GetSecretsEvent();
    }
    if (event) {
        // The predicate holds its own pointer, so the wait stays with this week whatever event the
        // meta-game names later.
        co_yield Co::WaitUntil([event] { return event->IsEnded(); });
        m_onEventOutOfTime(event);
    }
    co_yield Co::WaitUntil([] { return !IsChangingScene(); });
    co_yield Co::WaitUntil([this] { return CanRunEventEndFlow(); });
    // From here on it plays the end, which starts the next week's watch; that must not stop it.
    m_eventEndWatch = {};
    co_yield CoClosePopups();
    co_yield CoEventEnded(event);
}

// Lists what the end must not cut into: a scene change, the shop, a case or reward popup, an ad or
// a tutorial. The level start popup is not among them, because CoClosePopups closes it.
bool SecretsGameFlow::CanRunEventEndFlow() const {
    if (IsChangingScene()) return false;
    if (Inventory::IsShopOpen() || PopupHost::Get<BaseCasePopup>() || PopupHost::Get<RewardPopup>()) return false;
    if (Advertising::IsShowingAd()) return false;
    if (FTUE::IsRunning()) return false;
    return WorldMap::HasArrived();
}

Steps SecretsGameFlow::CoClosePopups() {
    if (const Ref<LevelStartPopup> levelStart = PopupHost::Get<LevelStartPopup>()) {
        // This popup is closed and waited for by itself before the others are closed together.
        levelStart->ForceClose();
        co_yield Co::Wait(levelStart);
    }
    PopupHost::CloseAll();
}

Routine SecretsGameFlow::RunEventEnd(std::shared_ptr<meta::SecretsEvent> secretsEvent) {
    return RunRoutine(this, CoEventEnded(std::move(secretsEvent)));
}

// The end of the week

Steps SecretsGameFlow::CoEventEnded(std::shared_ptr<meta::SecretsEvent> event) {
    Log::Info("EVENT ENDED: {}", event ? event->Id() : std::string());
    m_isEventEnding = true;
    m_onEventEnded(event);
    // Taken before the results and the key can move the game to another report. The later steps
    // close this one, and compare it with the current one to see whether a new report has opened.
    const SecretReport* report = CurrentMetaGame().CurrentSecretReport();

    co_yield CoShowResults(event);
    m_onEventFinalized(event);
    co_yield Co::WaitOrContinue(CompleteFlow());
    // Completing the flow can leave a case page up, and CloseAll would shut it under the player,
    // so it is waited out first.
    co_yield Co::WaitUntil([] { return !PopupHost::Get<BaseCasePopup>(); });
    PopupHost::CloseAll();
    if (report) co_yield Co::WaitOrContinue(TryCompleteSecretReport(*report));

    // The ended week is dropped before asking for an event, as CoEnsureSecretsEvent returns at
    // once when the meta-game already has one.
    CurrentMetaGame().CacheSecretEvent(nullptr);
    co_yield CoEnsureSecretsEvent();
    if (report && event && !event->IsJoined()) co_yield CoCompleteKeyNoLongerAwaited(report);
    if (CurrentMetaGame().GameState() == meta::GameState::Secrets) {
        const std::shared_ptr<meta::SecretsEvent> next = GetSecretsEvent();
        // The next week is played on this map only if it is still open, the player has reached its
        // threshold and Secrets content is left. With a threshold of 50, progress of 49 takes the
        // plain refresh below and 50 can stay.
        const bool staysOnTheMap = next && !next->IsEnded() &&
                                   Player::Instance()->SagaProgress() >= next->LevelThreshold() &&
                                   !CurrentMetaGame().IsSecretsEndOfContent();
        const SecretReport* current = CurrentMetaGame().CurrentSecretReport();
        if (staysOnTheMap && report && current && current->id != report->id) {
            // The week's key opened the next report, whose content this map has not loaded: the map opens anew at
            // its location, as it does after a key that closes a report during the week.
            m_isEventEnding = false;
            // The flag was cleared just above because this branch returns early and never reaches
            // the reset at the end of the method.
            HudController()->FadeOutHUD();
            Restart(CurrentMetaGame().CurrentSecretsLocationId());
            co_return;
        }
        if (staysOnTheMap) {
            co_yield CoTransitionToNextEvent();
        } else {
            co_yield Co::WaitOrContinue(RefreshFlow(false));
        }
    } else {
        co_yield CoTransitionToNewCase();
    }
    m_isEventEnding = false;
}

Steps SecretsGameFlow::CoShowResults(std::shared_ptr<meta::SecretsEvent> event) {
    if (!event) {
        Log::Error("Failed to show results, secrets event not found!");
        co_return;
    }
    // Starts only when no popup is left, so the results do not open on top of another one.
    co_yield Co::WaitUntil([] { return PopupHost::Empty(); });
    // Asked once, before the waits, so that both results popups tell the same thing even if a week
    // starts or ends in between.
    const bool newCase = HasNewCase();
    if (!CurrentMetaGame().IsSecretsBlockedByKeyQuest()) {
        const Ref<SecretsEventResultsPopup> popup = PopupHost::Show<SecretsEventResultsPopup>(
            ContentTable{{"allKeys", false}, {"needKey", true}, {"newCase", newCase}});
        // The popup is given the ended event explicitly, so it does not depend on which event is
        // the current one.
        if (popup) popup->SetOverrideEvent(event);
        co_yield Co::Wait(popup);
    }

    const Ref<SpinnerPopup> spinner = PopupHost::Show<SpinnerPopup>("Waiting for results...");
    // Keeps the spinner up for at least a second, even when the event is already finished and the
    // next wait returns at once.
    co_yield Co::Wait(1.0f);
    co_yield CoWaitForEventFinished(event);
    if (spinner) spinner->Close();

    // Without the leaderboard there is no rank to show: a pending reward is claimed with no
    // screen, and the results end here.
    if (!CurrentMetaGame().IsSecretsLeaderboardUnlocked()) {
        ClaimRewardsSilently(*event);
        co_return;
    }
    // The wait above also returns when the event has vanished, was never joined or has used up its
    // tries, so the outcome is tested here and not assumed.
    if (!event->IsAlive() || !event->IsFinished()) {
        Log::Warning("Secrets event status is invalid, won't display results!");
        co_return;
    }
    // Score, rank and key are read before the leaderboard opens and the reward is claimed, so the
    // last popup shows them as they stood when the results came in.
    const int score = event->Score();
    const int rank = event->Rank();
    const bool gotKey = CurrentMetaGame().IsSecretsBlockedByKeyQuest();
    co_yield Co::Wait(ShowLeaderboard(event, false));

    std::optional<ItemBundle> reward;
    if (event->HasPendingReward()) {
        // Copied before the claim, so the popup can still list the reward once it is no longer
        // pending. An exception from the claim is logged and does not stop the week's end.
        reward = event->GetPendingReward();
        try {
            event->TryClaimReward(reward->id);
        } catch (const std::exception& error) {
            Log::Error("Error while claiming Secrets reward bundle! {}", error.what());
        }
    }
    ContentTable content{{"source", RewardPopup::Source::GameEvent},
                         {"score", int64_t{score}},
                         {"rank", int64_t{rank}},
                         {"gotKey", gotKey},
                         {"needKey", false},
                         {"newCase", newCase},
                         {"allKeys", false}};
    // The popup tells a week without a reward from content that names none.
    if (reward) {
        content["rewards"] = *reward;
    } else {
        content["rewards"] = nullptr;
    }
    co_yield Co::Wait(PopupHost::Show<SecretsEventResultsPopup>(content));
}

// Refreshes from the server until the event is finished, or gives up. It reports no outcome, so
// the caller must test the event itself.
Steps SecretsGameFlow::CoWaitForEventFinished(std::shared_ptr<meta::SecretsEvent> event) {
    if (!event) {
        Log::Error("Null secrets event provided for event finisher routine!");
        co_return;
    }
    // A week that was not joined has no result to wait for, so one refresh is enough.
    if (!event->IsJoined()) {
        Log::Info("Hadn't joined secrets event");
        co_yield Co::WaitOrContinue(RefreshServerStatus({}, true));
        co_return;
    }
    for (int attempt = 1;; ++attempt) {
        if (!event->IsAlive()) {
            Log::Error("Secrets event has disappeared while waiting for finishing it!");
            co_return;
        }
        if (event->IsFinished()) co_return;
        // Shared with the callback, so the flag still exists if the answer comes after this
        // routine has moved on or been stopped.
        const auto succeeded = std::make_shared<bool>(false);
        co_yield Co::WaitOrContinue(
            RefreshServerStatus(Callback<ServerRequestStatus>([succeeded](ServerRequestStatus status) {
                                    *succeeded = status == ServerRequestStatus::Success;
                                }),
                                true));
        if (*succeeded && event->IsAlive()) {
            // The wait is measured from the last refresh: an end 3 seconds after it waits 3, an
            // end 40 seconds after it waits 5, and an end already past waits 1.
            const double untilEnd = (event->EndTime() - event->LastRefreshTime()).TotalSeconds();
            const float wait =
                untilEnd <= 0 ? 1.0f : static_cast<float>(std::min<double>(LONGEST_WAIT_BETWEEN_REFRESHES, untilEnd));
            co_yield Co::Wait(wait);
        }
        // Failed sends count as attempts too, which bounds the loop without a connection. What the
        // third refresh brought is not looked at here but by the caller.
        if (attempt >= MAX_RESULT_REFRESHES) {
            Log::Error("Failed to resolve secrets results! \nEvent config: {}", ToJson(event->Config()));
            co_return;
        }
    }
}

void SecretsGameFlow::ClaimRewardsSilently(meta::SecretsEvent& event) {
    if (!event.HasPendingReward()) return;
    // An exception must not leave this method, or it would break off the sequence that ends the
    // week.
    try {
        event.TryClaimReward(event.GetPendingReward()->id);
    } catch (const std::exception& error) {
        Log::Error("Error while claiming End Game reward bundle! {}", error.what());
    }
}

// The end of a report

Routine SecretsGameFlow::TryCompleteSecretReport(const SecretReport& secretReport) {
    // The routine keeps the address of the report, so pass one that lives as long as the routine
    // runs, not a temporary.
    return RunRoutine(this, CoTryCompleteSecretReport(&secretReport));
}

Steps SecretsGameFlow::CoTryCompleteSecretReport(const SecretReport* report) {
    // With the loop on, a report whose ending was the last one shown is not played again. Only one
    // id is remembered, so an older report is not recognised here.
    if (GameData::Get()->GetClientConfiguration()->useSecretsEocLoop &&
        WeekEndLocal().lastShownSecretsOutro == report->id)
        co_return;
    const auto collections = report->Collections();
    // Only the last collection is asked about. The test for an empty list has to come first, as
    // back() needs an element.
    if (collections.empty() || !CaseCollections::IsCollectionCompleted(collections.back().id)) co_return;
    // The last collection counts as collected without the item that the key reveals, so a report whose key is still to
    // come, as after a week with every clue found that the player never joined, stays open. The key quest of the weeks
    // after the last report belongs to no report, and holds none open.
    const Quest* key = meta::GetBlockingKeyQuest(CurrentMetaGame().MasterConfig(), CurrentMetaGame().State());
    if (key && StoryId::ChapterFromId(key->id) == report->id) co_return;

    // The ending's intro location is preferred and the outro location is the fallback; with
    // neither, the map stays where it is.
    std::optional<std::string> location = FTUE::GetSecretReportEndIntroLocation(report->id);
    if (!location) location = FTUE::GetSecretReportEndOutroLocation(report->id);
    if (location) {
        co_yield Co::WaitOrContinue(
            LocationController()->MoveToLocation(*location, {}, true, Callback<Ref<LocationView>>(), false));
    }
    co_yield Co::WaitOrContinue(CutsceneHandler::Instance()->PlaySecretReportEnd(*report));
    co_yield Co::Wait(PopupHost::Show<CasePopup>(ContentTable{{"mode", CasePopup::Mode::SecretReport},
                                                              {"isAutomated", true},
                                                              {"viewCase", false},
                                                              {"caseEnd", true},
                                                              {"newCaseUnlock", false},
                                                              {"secretReportId", int64_t{report->id}}}));
    // Recorded only after the case page has closed, so an ending broken off earlier is not marked
    // as shown.
    WeekEndLocal().lastShownSecretsOutro = report->id;
}

// A week never joined has no results, and so brings no key; the week that follows may no longer wait for it, which is
// what the next launch would find. The key, and with it the report, is then closed as the results would have closed it.
Steps SecretsGameFlow::CoCompleteKeyNoLongerAwaited(const SecretReport* report) {
    const Quest* key = meta::GetBlockingKeyQuest(CurrentMetaGame().MasterConfig(), CurrentMetaGame().State());
    // Reads the quest state afresh on each call, which is how the second call below sees a change
    // made by the clean-up. It dereferences the key, so it may run only after the null test.
    const auto isCompleted = [&key] {
        const std::optional<QuestState> state = CurrentMetaGame().GetQuestState(key->id);
        return state && state->isCompleted;
    };
    if (!key || isCompleted()) co_return;
    CurrentMetaGame().CleanUpForSession();
    if (!isCompleted()) co_return;
    // The same order as in CoEventEnded: complete the flow, let the case page finish, clear the
    // popups, then close the report. The earlier attempt there returned at once if this key was
    // still blocking the report.
    co_yield Co::WaitOrContinue(CompleteFlow());
    co_yield Co::WaitUntil([] { return !PopupHost::Get<BaseCasePopup>(); });
    PopupHost::CloseAll();
    co_yield Co::WaitOrContinue(TryCompleteSecretReport(*report));
}

// After the week

Steps SecretsGameFlow::CoTransitionToNextEvent() {
    co_yield Co::WaitOrContinue(RefreshFlow(false));
    const std::shared_ptr<meta::SecretsEvent> event = GetSecretsEvent();
    // The new week is introduced only from the second week on, only if its id is not the one
    // stored locally, and only on a map that has arrived. The event is read after the refresh, so
    // it is the one now in force.
    if (event && event->Week() > 1 && WeekEndLocal().lastSecretsEventId != event->Id() && WorldMap::HasArrived())
        co_yield CoNewWeekFlow();
    // Started whether or not the introduction played, since this week needs its end watched too.
    // CoCheckEventEnd has already let go of its own handle, so this does not stop the routine it
    // is called from.
    StartEventEndWatch();
}

Steps SecretsGameFlow::CoTransitionToNewCase() {
    if (QuestListView()) QuestListView()->HideQuestTargets(false);
    co_yield Co::Wait(PopupHost::Show<SecretsNewCaseAvailablePopup>());
    co_yield Co::Wait(PopupHost::Show<CasePopup>(ContentTable{{"isAutomated", true},
                                                              {"mode", CasePopup::Mode::Chapter},
                                                              {"viewCase", false},
                                                              {"caseEnd", true},
                                                              {"newCaseUnlock", true}}));
    HudController()->FadeOutHUD();
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    // The chapter's first quest gives the location, and the first active quest overrides it if it
    // is known and names one. With neither, the string stays empty.
    std::string location;
    if (const Chapter* chapter = CurrentMetaGame().CurrentChapter(); chapter && !chapter->Quests().empty())
        location = chapter->Quests().front().locationId;
    if (const std::optional<QuestState> active = CurrentMetaGame().FirstActiveQuest()) {
        const Quest* quest = progression.TryFindQuest(active->id);
        if (quest && !quest->locationId.empty()) location = quest->locationId;
    }
    // Without a map there is nothing to reload, and the transition ends after the popups.
    if (WorldMap::IsUp()) co_yield WorldMap::CoReloadScene(location, std::nullopt);
}

// While a week is running, a new case means that the story still has levels to play before the
// threshold: with a threshold of 120, progress of 100 gives true and 120 gives false. With no
// running week, it means that the story has content left.
bool SecretsGameFlow::HasNewCase() const {
    const std::shared_ptr<meta::SecretsEvent> running = CurrentMetaGame().GetEvent<meta::SecretsEvent>(
        [](const meta::SecretsEvent& event) { return event.IsRunning(); });
    if (running) return Player::Instance()->SagaProgress() < running->LevelThreshold();
    return !CurrentMetaGame().IsEndOfContent();
}

}  // namespace quillby::game
