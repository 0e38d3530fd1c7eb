/*
 * Runs the weekly leaderboard as a level flow: its home screen, the level start popup opened from
 * there, and a poll that leaves the flow when the week ends. The flow stores the event's id and
 * looks the event up on each use, so each user must expect null. TryStartFlow, ResumeFlow and
 * OnInitWorldScene are the ways in; they set m_gameFlow and start the poll before their routines
 * run. Those routines carry a shared pointer to the flow to keep it alive, while the poll and the
 * level pool's callback hold weak ones.
 */
#include "game/backend/player.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/session_screens.h"
#include "game/content/content_database.h"
#include "game/content/file_cache.h"
#include "game/events/secrets/secrets_event_results_popup.h"
#include "game/events/secrets/secrets_event_view.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow/secrets/secrets_key_quest_completed_flow_handler.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level_ui/level_number_badge.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/tutorial/cutscene_handler.h"
#include "shared/config/economy/consumable.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float POLL_SECONDS = 0.1f;
constexpr float UNLOCK_DELAY_SECONDS = 0.5f;

std::unique_ptr<meta::IMetaGameLevelFlowHandler> LeaderboardHandler(
    Ref<Player> player, const Quest& quest, std::shared_ptr<meta::SecretsEvent> secretsEvent,
    std::shared_ptr<const LevelFTUEDifficultyPool> pool) {
    if (!pool) pool = FileCache::Instance()->GetSecretsLevelPool();
    // An empty pool is used when the cache has none, so the handler can still be built. Being
    // static, it outlives the handlers made here.
    static const LevelFTUEDifficultyPool NO_POOL;
    return std::make_unique<meta::SecretsMetaGameLevelFlowHandler>(*player->MetaGame(), &quest, std::move(secretsEvent),
                                                                   pool ? *pool : NO_POOL);
}

void SendQueue() {
    // The outcome is ignored and the request is optional, so play goes on whether or not the send
    // succeeds.
    ClientOperationManager::Instance()->Flush(Callback<ServerRequestStatus>([](ServerRequestStatus) {}),
                                              ClientOperationManager::RequestType::Optional);
}

bool InWorldScene() {
    return SessionScreens::IsOnMap();
}

}  // namespace

// The event is passed to the base by copy and not moved, because m_secretsEventId is initialised
// from the same parameter afterwards; moving it would leave the id empty.
SecretsLeaderboardLevelFlow::SecretsLeaderboardLevelFlow(Ref<Player> player, const quillby::Quest& quest,
                                                         std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                                         std::shared_ptr<IEventFlow> eventFlow,
                                                         std::shared_ptr<const LevelFTUEDifficultyPool> levelPool)
    : SecretsLevelFlow(player, quest, secretsEvent, std::move(eventFlow),
                       std::make_shared<SecretsKeyQuestCompletedFlowHandler>(),
                       LeaderboardHandler(player, quest, secretsEvent, std::move(levelPool))),
      m_secretsEventId(secretsEvent ? secretsEvent->Id() : std::string()) {
    // If this week's leaderboard was already unlocked, the flow is active from the start, and
    // ShouldStart does not let it begin again. Otherwise only a completed quest makes it active.
    if (player->IsEndOfContent() && player->Data().localData.secrets.unlockedLeaderboardEvent == m_secretsEventId) {
        m_isActive = true;
    } else {
        m_isActive = m_questState && m_questState->isCompleted;
    }
}

SecretsLeaderboardLevelFlow::~SecretsLeaderboardLevelFlow() {
    m_updateRoutine.Stop();
}

// Needs the flow to be owned by a shared pointer, so it cannot be called from the constructor.
std::shared_ptr<SecretsLeaderboardLevelFlow> SecretsLeaderboardLevelFlow::Self() {
    return std::static_pointer_cast<SecretsLeaderboardLevelFlow>(shared_from_this());
}

std::shared_ptr<meta::SecretsEvent> SecretsLeaderboardLevelFlow::Event() const {
    // A flow built without an event has an empty id and finds none, without searching.
    if (m_secretsEventId.empty()) return nullptr;
    return m_player->MetaGame()->GetEvent<meta::SecretsEvent>(
        [this](const meta::SecretsEvent& event) { return event.Id() == m_secretsEventId; });
}

Ref<SecretsGameFlow> SecretsLeaderboardLevelFlow::SecretsFlow() const {
    // Null before a way in has set the game flow, or when that flow is not the Secrets one, so
    // callers test the result.
    return m_gameFlow ? Ref<SecretsGameFlow>(dynamic_cast<SecretsGameFlow*>(m_gameFlow.Get())) : nullptr;
}

std::string SecretsLeaderboardLevelFlow::ToString() const {
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    return fmt::format("{} T:{}", SecretsLevelFlow::ToString(), event ? event->LevelThreshold() : 0);
}

bool SecretsLeaderboardLevelFlow::IsActive() const {
    // The quest state is asked again here because the quest can be completed after the constructor
    // set m_isActive.
    return m_isActive || (m_questState && m_questState->isCompleted);
}

bool SecretsLeaderboardLevelFlow::ShouldStart() const {
    if (m_isFinished || m_isActive) return false;
    return m_player->IsEndOfContent();
}

std::string SecretsLeaderboardLevelFlow::LocationId() const {
    return m_player->MetaGame()->CurrentSecretsLocationId();
}

// Two flows are equal when they belong to the same week, whatever their quests; two flows without
// an event are equal as well.
bool SecretsLeaderboardLevelFlow::Equals(const ILevelFlow& other) const {
    const auto* leaderboard = dynamic_cast<const SecretsLeaderboardLevelFlow*>(&other);
    return leaderboard && leaderboard->m_secretsEventId == m_secretsEventId;
}

// The end of the week, asked ten times a second of real time

void SecretsLeaderboardLevelFlow::InvokeUpdate(Ref<SceneElement> host) {
    // More than one way in can call this for the same flow, so the earlier poll is stopped to
    // leave a single one running.
    StopUpdate();
    const std::weak_ptr<SecretsLeaderboardLevelFlow> weak = Self();
    m_updateRoutine = InvokeRepeatingRealtime(host, Callback<>([weak] {
                                                  if (const auto self = weak.lock()) self->PollEventEnd();
                                              }),
                                              POLL_SECONDS, POLL_SECONDS);
}

void SecretsLeaderboardLevelFlow::StopUpdate() {
    m_updateRoutine.Stop();
    m_updateRoutine = {};
}

void SecretsLeaderboardLevelFlow::PollEventEnd() {
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    // An event that can no longer be found is treated like one that has ended.
    if (event && !event->IsEnded()) return;
    // The poll stops before the exit, so the exit is not repeated a tenth of a second later.
    StopUpdate();
    ExitEvent();
}

void SecretsLeaderboardLevelFlow::ExitEvent() {
    Log::Info("Exiting end game level flow.");
    // Keeps ShouldStart false from now on, so the ended week is not started again by this object.
    m_isFinished = true;
    CloseHomeScreen();
}

bool SecretsLeaderboardLevelFlow::IsHomeScreenOpen() const {
    const Ref<SecretsGameFlow> flow = SecretsFlow();
    const Ref<SecretsEventView> view = flow ? flow->SecretsView() : nullptr;
    return view && view->IsActiveInHierarchy() && view->IsEnabled();
}

void SecretsLeaderboardLevelFlow::CloseHomeScreen() {
    // The chain needs no null tests of its own, because IsHomeScreenOpen has just checked both the
    // flow and the view.
    if (IsHomeScreenOpen()) SecretsFlow()->SecretsView()->GetSceneObject()->SetActive(false);
}

void SecretsLeaderboardLevelFlow::ShowHomeScreen(LevelEndReason reason) {
    if (!InWorldScene()) {
        Log::Error("End game flow can't display home screen; not in world scene!");
        return;
    }
    // Sent before the tests below, so a won level goes to the server even if the screen cannot
    // open.
    if (reason == LevelEndReason::Completed) SendQueue();
    const Ref<SecretsGameFlow> flow = SecretsFlow();
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    // A joined week still gets its screen after its end, and an unjoined one gets it while it is
    // open; only a week both unjoined and over is refused.
    if (!flow || !flow->SecretsView() || !event || (!event->IsJoined() && event->IsEnded())) return;
    const Ref<IHUDController> hud = flow->HudController();
    hud->SetHUDVisible(true);
    hud->SetHUDAlpha(1);
    hud->UpdateHUDButtons();
    flow->SecretsView()->GetSceneObject()->SetActive(true);
    flow->SecretsView()->Init(Self(), reason == LevelEndReason::Completed);
}

// The walks

Routine SecretsLeaderboardLevelFlow::TryStartFlow(IGameFlow& gameFlow) {
    // Set before any waiting, so ShouldStart is already false while the start is playing.
    m_isActive = true;
    m_gameFlow = &gameFlow;
    InvokeUpdate(gameFlow.Host());
    // The base start is an argument of the call, so it is launched first and CoTryStartFlow then
    // waits for its routine.
    return RunRoutine(gameFlow.Host(), CoTryStartFlow(Self(), SecretsLevelFlow::TryStartFlow(gameFlow)));
}

Steps SecretsLeaderboardLevelFlow::CoTryStartFlow(std::shared_ptr<SecretsLeaderboardLevelFlow> self,
                                                  Routine baseStart) {
    co_yield Co::WaitOrContinue(baseStart);
    if (!m_player->IsEndOfContent() || !m_player->MetaGame()->CurrentSecretReportHasLeaderboard()) co_return;
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    const bool joined = event && event->IsJoined();
    // The announcement is skipped only if the week is both joined and recorded as unlocked. A
    // recorded week that is not joined, or a joined one that is not recorded, still gets it.
    if (joined && m_player->Data().localData.secrets.unlockedLeaderboardEvent == m_secretsEventId) co_return;
    co_yield CoUnlockLeaderboard(self);
}

Steps SecretsLeaderboardLevelFlow::CoUnlockLeaderboard(std::shared_ptr<SecretsLeaderboardLevelFlow> self) {
    co_yield Co::Wait(UNLOCK_DELAY_SECONDS);
    // The player may have left the map, or the event may be gone, after the delay.
    if (!InWorldScene() || !Event()) co_return;
    co_yield Co::Wait(PopupHost::Show<SecretsEventResultsPopup>(
        ContentTable{{"newCase", false}, {"needKey", false}, {"allKeys", true}}));
    // Written once the popup has closed, so an announcement cut short is not recorded and can be
    // shown again.
    m_player->Data().localData.secrets.unlockedLeaderboardEvent = m_secretsEventId;
    if (const Ref<SecretsGameFlow> flow = SecretsFlow()) flow->SetLastShownRank(-1);
    // Looked up again because the popup may have stayed open until after the week's end, when the
    // home screen should not open.
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    if (!event || !event->IsAlive() || event->IsEnded() || !m_gameFlow) co_return;
    const Ref<IGameFlow> gameFlow = m_gameFlow;
    // The delayed call captures the game flow and not this object, so it does not matter if the
    // level flow is gone half a second later.
    Invoke(gameFlow->Host(), Callback<>([gameFlow] {
               if (gameFlow) gameFlow->HudController()->UpdateHUDButtons();
           }),
           UNLOCK_DELAY_SECONDS);
    co_yield CoInitHomeScreen(self, LevelEndReason::None);
}

Routine SecretsLeaderboardLevelFlow::ResumeFlow(IGameFlow& gameFlow) {
    m_gameFlow = &gameFlow;
    InvokeUpdate(gameFlow.Host());
    return RunRoutine(gameFlow.Host(), CoResumeFlow(Self(), SecretsLevelFlow::ResumeFlow(gameFlow)));
}

Steps SecretsLeaderboardLevelFlow::CoResumeFlow(std::shared_ptr<SecretsLeaderboardLevelFlow> self, Routine baseResume) {
    co_yield Co::WaitOrContinue(baseResume);
    // The base resume may already have brought the screen up; opening it again would run the
    // view's Init a second time.
    if (!IsHomeScreenOpen()) co_yield CoInitHomeScreen(self, LevelEndReason::None);
}

Routine SecretsLeaderboardLevelFlow::OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data,
                                                      bool /*isPrimaryFlow*/) {
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    if (!event) {
        Log::Warning("Secrets event disappeared, leaving level flow!");
        return {};
    }
    m_gameFlow = &gameFlow;
    // Started before the test for a running event, so a week that has ended is still noticed by
    // the poll, which marks the flow finished.
    InvokeUpdate(gameFlow.Host());
    if (!event->IsRunning()) {
        Log::Info("Secrets event ended, time to give rewards!");
        return {};
    }
    const LevelEndReason reason = data.levelEndReason;
    // After a failed or abandoned level the start popup comes back for another try; any other
    // reason, a win included, leads to the home screen.
    if (reason == LevelEndReason::Failed || reason == LevelEndReason::Exited)
        return RunRoutine(gameFlow.Host(), CoInitLevelStartPopup(Self(), reason, data.lostLife));
    return RunRoutine(gameFlow.Host(), CoInitHomeScreen(Self(), reason));
}

// The unnamed parameter is not read: it keeps the flow alive until the routine has ended.
Steps SecretsLeaderboardLevelFlow::CoInitHomeScreen(std::shared_ptr<SecretsLeaderboardLevelFlow>,
                                                    LevelEndReason reason) {
    if (m_gameFlow)
        m_gameFlow->LocationController()->SetLocationBackground(ContentDatabase::FindLocation(LocationId()), false);
    ShowHomeScreen(reason);
    co_yield Co::WaitUntil([] { return CutsceneHandler::Instance()->IsBlurringReady(); });
}

Steps SecretsLeaderboardLevelFlow::CoInitLevelStartPopup(std::shared_ptr<SecretsLeaderboardLevelFlow> self,
                                                         LevelEndReason reason, bool lostLife) {
    // A won level is sent by ShowHomeScreen and these two outcomes are sent here. StartLevel
    // passes None, as there is nothing new to report.
    if (reason == LevelEndReason::Failed || reason == LevelEndReason::Exited) SendQueue();
    if (m_gameFlow)
        m_gameFlow->ShowLevelStartPopup(self, reason, lostLife, true, Analytics::LevelStartPopupOrigin::Quest, true);
    co_yield Co::WaitUntil([] { return CutsceneHandler::Instance()->IsBlurringReady(); });
}

Routine SecretsLeaderboardLevelFlow::HideFlow(IGameFlow& gameFlow) {
    CloseHomeScreen();
    return SecretsLevelFlow::HideFlow(gameFlow);
}

Routine SecretsLeaderboardLevelFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    m_gameFlow = &gameFlow;
    return SecretsLevelFlow::TryCompleteFlow(gameFlow);
}

// The key is the quest's reward on screen.
Routine SecretsLeaderboardLevelFlow::QuestCompleted(IGameFlow& gameFlow, bool /*delayAppear*/) {
    // Set before the base call, so the reward is in place when the base sequence runs.
    SetActualLevelCompletionRewards(MetaGameRewards{.consumables = {{ConsumableType::DummySecretsKey, 1}}});
    // The caller's delay is ignored and false is passed on.
    return SecretsLevelFlow::QuestCompleted(gameFlow, false);
}

// The event view's buttons

void SecretsLeaderboardLevelFlow::StartLevel() {
    CloseHomeScreen();
    const std::weak_ptr<SecretsLeaderboardLevelFlow> weak = Self();
    // The pool may arrive later, so the callback holds the flow weakly: if the flow is gone by
    // then, nothing happens. If the pool is unavailable, the flow is left as at the week's end.
    ContentDatabase::EnsureSecretsLevelPool(Callback<bool>([weak](bool available) {
        const auto self = weak.lock();
        if (!self) return;
        if (!available) {
            Log::Warning("Secrets level pool not available, quit!");
            self->ExitEvent();
            return;
        }
        // The scene, the event and the game flow are checked now and not before the request, since
        // each can change while the pool is loading.
        if (!InWorldScene() || !self->Event() || !self->m_gameFlow) {
            Log::Error("Something weird happened while starting end game level!");
            self->ExitEvent();
            return;
        }
        RunRoutine(self->m_gameFlow->Host(), self->CoInitLevelStartPopup(self, LevelEndReason::None, false));
    }));
}

void SecretsLeaderboardLevelFlow::ShowLeaderboard() {
    if (const Ref<SecretsGameFlow> flow = SecretsFlow()) flow->ShowLeaderboard(Event(), false);
}

void SecretsLeaderboardLevelFlow::ShowProfile() {
    if (const Ref<SecretsGameFlow> flow = SecretsFlow()) flow->ShowProfile();
}

std::optional<ContentTable> SecretsLeaderboardLevelFlow::LeaderboardContent() const {
    const Ref<SecretsGameFlow> flow = SecretsFlow();
    if (!flow) return std::nullopt;
    return flow->GetLeaderboardContent(Event());
}

// Before and in the level

void SecretsLeaderboardLevelFlow::InitLevelStartPopup(Ref<LevelStartPopup> popup) {
    SecretsLevelFlow::InitLevelStartPopup(popup);
    // Set after the base has filled the popup, so this title is the one that stays.
    popup->SetTagContent("questName", std::string("SECRETS/leaderboardLevelStartTitle"));
}

Routine SecretsLeaderboardLevelFlow::LevelStartPopupAppear(Ref<LevelStartPopup> popup, bool fadeBackground,
                                                           bool& hasFTUE) {
    // Written on each call, so the caller's variable never keeps an older value.
    hasFTUE = false;
    if (fadeBackground) CutsceneHandler::Instance()->ShowBlurredBackground(popup.Get());
    return {};
}

Routine SecretsLeaderboardLevelFlow::LevelStartPopupDisappear(Ref<LevelStartPopup>) {
    // StartLevel closed the home screen, so it comes back when the popup goes. The reason None
    // keeps it from being treated as a won level.
    ShowHomeScreen(LevelEndReason::None);
    return {};
}

void SecretsLeaderboardLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    const std::shared_ptr<meta::SecretsEvent> event = Event();
    if (!event) {
        badge->GetSceneObject()->SetActive(false);
        return;
    }
    // Progress counts from zero and the badge from one: progress 0 shows 1, and progress 4 shows
    // 5.
    badge->SetText(std::to_string(event->LevelProgress() + 1));
}

}  // namespace quillby::game
