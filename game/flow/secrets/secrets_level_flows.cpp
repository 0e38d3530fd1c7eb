/*
 * Plays the quests of a secret report as levels numbered and graded by the week's Secrets event.
 * StartNextLevel gives the meta handler the level's difficulty and pins the event,
 * OnLevelCompleted hands over the tokens collected, and the result popup then shows the reward
 * with its token count recomputed. The handler and m_secretsEvent are the state these steps share,
 * so each override does its own part before passing a start or an end of a level to
 * QuestLevelFlow. Group quests reuse all this but stay listed until their sub-tasks are claimed.
 * The last function builds the same flow on an invented week.
 */
#include "game/flow/secrets/secrets_level_flows.h"

#include "engine/scene/frame_time.h"
#include "framework/data/build_info.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "game/events/secrets/secrets_leaderboard_button.h"
#include "game/events/timed_event_flow.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow/secrets/secrets_trail_level_start_quest_visuals.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level_ui/level_number_badge.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/level_ui/popups/level_start_quest_visuals.h"
#include "game/services/game_events.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// The week of the Secrets mode that the screenshots show, known to no server.
constexpr const char* SCREENSHOT_SECRETS_EVENT = "screenshots-secrets";

// Five hours of that week from now, with four rivals ahead of the player on its leaderboard.
meta::SecretsEvent::Data ScreenshotSecretsWeek(DateTime now) {
    meta::SecretsEvent::Data week;
    // The cast assigns the schedule part alone; the fields of the week itself are filled in below.
    // Start and end are in milliseconds, so the five hours span 18,000,000.
    static_cast<meta::ScheduledEvent::Schedule&>(week) = {{SCREENSHOT_SECRETS_EVENT, meta::SecretsEvent::TYPE_STR},
                                                          now.UnixMilliseconds(),
                                                          (now + TimeSpan::FromHours(5)).UnixMilliseconds(),
                                                          1664};
    week.levelCount = 150;
    week.levelDifficultyPattern = {1, 1, 2, 3, 4, 3, 4, 5, 4, 3, 2, 5, 3, 4, 5};
    week.rewards.assign(3, {{ConsumableType::Coins, 12}});
    week.maxSecret = week.week = week.maxWeek = 1;
    // The id "player" of the last entry is the one ScreenshotSecretsLevelFlow gives the event as
    // its player; change both together.
    week.leaderboard = meta::Leaderboards{{{"001", "Odile", 6, 1},
                                           {"002", "Barnaby", 5, 2},
                                           {"003", "Tamsin", 4, 3},
                                           {"004", "Ferris", 3, 4},
                                           {"player", "Me", 0, 5}}};
    return week;
}

// Reads the first Secret token entry. Missing rewards and rewards without such an entry both give
// 0, so callers need no check of their own.
int64_t SecretTokensIn(const std::optional<MetaGameRewards>& rewards) {
    if (!rewards) return 0;
    const auto tokens = std::ranges::find(rewards->consumables, ConsumableType::SecretToken, &ConsumableBalance::type);
    return tokens == rewards->consumables.end() ? 0 : tokens->amount;
}

// The event is taken by value because the flow's constructor still needs its own pointer: it moves
// that into m_secretsEvent only after the base class has been built with this handler. The quest
// goes in by address, so it must outlive the handler.
std::unique_ptr<meta::IMetaGameLevelFlowHandler> HandlerFor(Ref<Player> player, const Quest& quest,
                                                            std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                                            std::shared_ptr<const LevelFTUEDifficultyPool> pool) {
    if (!pool) pool = FileCache::Instance()->GetSecretsLevelPool();
    // Stands in when the file cache has no pool either, so that the dereference below has an
    // object to refer to. Being static, it is made once and outlives the handlers given it.
    static const LevelFTUEDifficultyPool NO_POOL;
    return std::make_unique<meta::SecretsMetaGameLevelFlowHandler>(*player->MetaGame(), &quest, std::move(secretsEvent),
                                                                   pool ? *pool : NO_POOL);
}

// A played level always scores.
bool IsUnplayed(const meta::LevelOutcome& outcome) {
    // All three must hold: an outcome with score 0 but one collectible or one booster still counts
    // as played.
    return outcome.score == 0 && outcome.metaCollectiblesCollected.empty() && outcome.levelCompleteBoosters.empty();
}

}  // namespace

// The Secrets level

SecretsLevelFlow::SecretsLevelFlow(Ref<Player> player, const quillby::Quest& quest,
                                   std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                   std::shared_ptr<IEventFlow> eventFlow,
                                   std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler,
                                   std::unique_ptr<meta::IMetaGameLevelFlowHandler> levelFlowHandler)
    : QuestLevelFlow(player,
                     levelFlowHandler ? std::move(levelFlowHandler) : HandlerFor(player, quest, secretsEvent, {}),
                     quest, std::move(eventFlow), std::move(questCompletedFlowHandler)),
      m_secretsEvent(std::move(secretsEvent)) {}

// Null covers both a flow without an event and one whose week has ended, so callers must test it.
// Where a result has to be booked after the week's end, m_secretsEvent is used directly instead.
std::shared_ptr<meta::SecretsEvent> SecretsLevelFlow::AliveEvent() const {
    return m_secretsEvent && m_secretsEvent->IsAlive() ? m_secretsEvent : nullptr;
}

// Null when the flow was constructed with another kind of handler; callers then skip the
// Secrets-specific settings.
meta::SecretsMetaGameLevelFlowHandler* SecretsLevelFlow::SecretsHandler() const {
    return dynamic_cast<meta::SecretsMetaGameLevelFlowHandler*>(m_metaFlowHandler.get());
}

// Key quests are ruled out before the meta game is asked. TryCompleteFlow uses the answer to
// choose between the popup and the ordinary completion.
bool SecretsLevelFlow::CanClaimProgress() const {
    return m_quest->type != QuestType::SecretsKey && m_player->MetaGame()->CanClaimSecretsQuestProgress(m_quest->id);
}

meta::GameState SecretsLevelFlow::GameState() const {
    return meta::GameState::Secrets;
}

int SecretsLevelFlow::SagaLevelNumber() const {
    // With 6 levels of the week won this gives 7. Without a living event it falls back to 1, so
    // after the week's end the badge, popup and analytics show level 1.
    const std::shared_ptr<meta::SecretsEvent> event = AliveEvent();
    return event ? event->LevelProgress() + 1 : 1;
}

quillby::LevelDifficultyLabel SecretsLevelFlow::LevelDifficultyLabel() const {
    return SecretsGameFlow::GetNextLevelDifficultyLabel(AliveEvent());
}

std::optional<MetaGameRewards> SecretsLevelFlow::DefaultLevelCompletionRewards() const {
    const std::shared_ptr<const EconomyConfiguration> economy = GameData::Get()->GetEconomyConfiguration();
    MetaGameRewards rewards;
    // Without a Secrets section in the economy the result is an empty set of rewards, not nullopt;
    // nullopt is how the group flow says that it pays none.
    if (economy->secrets) rewards.consumables = economy->secrets->GetLevelRewards(LevelDifficultyLabel());
    return rewards;
}

void SecretsLevelFlow::InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) {
    badge->SetText(std::to_string(SagaLevelNumber()));
}

Ref<Popup> SecretsLevelFlow::EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                               bool isAutomated) {
    OnEntryPointClicked();
    // Opened from the map and not after a level, so there is no end reason and no lost life to
    // report. shared_from_this requires that the flow is already owned by a shared_ptr.
    return gameFlow.ShowLevelStartPopup(shared_from_this(), LevelEndReason::None, false, true, origin, isAutomated);
}

void SecretsLevelFlow::StartNextLevel(LevelLaunch launch) {
    // The label comes from the event's current progress, so it is stored in the handler before the
    // level starts and the progress can move on.
    if (meta::SecretsMetaGameLevelFlowHandler* handler = SecretsHandler())
        handler->SetLevelDifficultyLabel(LevelDifficultyLabel());
    // The level's result is booked against this week even when the week ends meanwhile.
    m_player->MetaGame()->CacheSecretEvent(m_secretsEvent);
    // Comes last: label and event have to be in place when the level starts, and launch is moved
    // from here.
    QuestLevelFlow::StartNextLevel(std::move(launch));
}

void SecretsLevelFlow::InitLevelStartPopup(Ref<LevelStartPopup> popup) {
    QuestLevelFlow::InitLevelStartPopup(popup);
    // Set after the base's own set-up, so that these values win should the base fill the same
    // tags.
    popup->SetTagContent("number", std::to_string(SagaLevelNumber()));
    popup->SetTagContent("questName", std::string("SECRETS/levelStartTitle"));
    // Each new popup arms the warning again, for the attempt that may follow it.
    m_shouldShowGivingUpWarning = true;

    const std::optional<MetaGameRewards>& won = ActualLevelCompletionRewards();
    // The results of a won level are shown at the multiplier it was played at; its tag tells of the next level's.
    const std::optional<meta::EventTokenMultiplier>& multiplier =
        won ? LevelResultTokenMultiplier() : TokenMultiplier();
    if (multiplier) popup->SetTokenMultiplier(*multiplier);
    // Without rewards no level was won, so there is no gain to log and no result to show on the
    // trail or the button.
    if (!won) return;
    Inventory::LogGained(won->consumables, ConsumableGainType::Free, Analytics::CurrencyGainAction::Reward,
                         Analytics::CurrencyGainSource::Quest, std::to_string(m_quest->id));
    SetLevelResultTokens(popup, static_cast<int>(SecretTokensIn(won)));
}

// Passes the count to the two places on the popup that can show it. Inactive children are searched
// too, since either may still be hidden while the popup is being set up.
void SecretsLevelFlow::SetLevelResultTokens(Ref<LevelStartPopup> popup, int tokens) const {
    for (const Ref<LevelStartQuestVisuals>& visuals :
         popup->GetComponentsInChildren<LevelStartQuestVisuals>(Inactive::Include)) {
        // Other kinds of quest visuals do not implement this interface and are passed over; the
        // first one that does takes the count and ends the search.
        if (auto* trail = dynamic_cast<ISecretsLevelStartQuestVisuals*>(visuals.Get())) {
            trail->SetLevelResultTokens(tokens);
            break;
        }
    }
    if (const Ref<SecretsLeaderboardButton> button =
            popup->GetComponentInChildren<SecretsLeaderboardButton>(Inactive::Include))
        button->SetLevelResultTokens(tokens);
}

// The week's own warning is given with the events' in the same overlay, not at a press of its own.
bool SecretsLevelFlow::InterruptLeavingLevel(Ref<Popup> popup) {
    // Asked first and in every case, so the events' warnings are handled even when the week has
    // nothing to add. Its answer is returned unless the token warning below applies.
    const bool isWarnedByEvents = QuestLevelFlow::InterruptLeavingLevel(popup);
    if (!AliveEvent() || !m_shouldShowGivingUpWarning) return isWarnedByEvents;
    // Both are needed: a made move and at least one token. Leaving with 5 moves made and 0 tokens,
    // or before the first move, brings no token warning.
    if (TimedEventFlow::GamePlayMovesMade() < 1 || !HasGainedSecretTokensInLevel()) return isWarnedByEvents;
    // Spent before the overlay shows, so the next press to leave is decided by the base alone,
    // unless LeaveLevelCanceled arms it again.
    m_shouldShowGivingUpWarning = false;
    if (popup) popup->SetTagContent("eventsOverlayVisible", true);
    return true;
}

bool SecretsLevelFlow::HasGainedSecretTokensInLevel() const {
    return GetCurrentMetaCollectibleAmount(ConsumableType::SecretToken) > 0;
}

// The event flow keeps its own warning: a league warning used in this level is not offered again.
void SecretsLevelFlow::LeaveLevelCanceled() {
    // The player chose to stay and may collect more, so a later attempt to leave warns afresh.
    m_shouldShowGivingUpWarning = true;
}

void SecretsLevelFlow::OnLevelCompleted(const meta::LevelOutcome& outcome) {
    // Cleared first, so that a level won without tokens does not keep the count of the level
    // before.
    m_collectedSecretTokens = 0;
    const auto collected =
        std::ranges::find(outcome.metaCollectiblesCollected, ConsumableType::SecretToken, &ConsumableBalance::type);
    if (collected != outcome.metaCollectiblesCollected.end())
        m_collectedSecretTokens = static_cast<int>(collected->amount);

    meta::SecretsMetaGameLevelFlowHandler* handler = SecretsHandler();
    // A level won by the developer's shortcut, unplayed, is given the least that a level spawns.
    if (IsUnplayed(outcome) && BuildInfo::Get()->cheats) {
        // Repeats what StartNextLevel does for a played level, event and label, so this path does
        // not depend on that call having been made.
        m_player->MetaGame()->CacheSecretEvent(m_secretsEvent);
        const auto& spawns = GameData::Get()->GetEconomyConfiguration()->metaCollectibleSpawnConfigs;
        const auto spawn = std::ranges::find(spawns, ConsumableType::SecretToken, &MetaCollectibleSpawnConfig::type);
        if (spawn != spawns.end()) {
            // An unplayed outcome has no collectibles, so the count is 0 here and becomes exactly
            // the minimum: a minimum of 3 gives 3.
            m_collectedSecretTokens += spawn->min;
            if (handler) handler->SetLevelDifficultyLabel(LevelDifficultyLabel());
        }
    }
    // The count goes in unmultiplied with the multiplier beside it, and before the base call, so
    // the handler has both when the base handles the win.
    if (handler) handler->SetCollectedSecretTokens(m_collectedSecretTokens, TokenMultiplier());
    m_player->Data().localData.secrets.hasFinishedFTUE = true;
    QuestLevelFlow::OnLevelCompleted(outcome);
}

void SecretsLevelFlow::OnLevelFailed(const meta::LevelOutcome& outcome) {
    // Set on a loss as on a win: finishing one level either way is enough.
    m_player->Data().localData.secrets.hasFinishedFTUE = true;
    QuestLevelFlow::OnLevelFailed(outcome);
}

// The screens count the tokens as the leaderboard does, the level's own multiplied too: 3 of the level's and 4
// collected at double show 14, though the balance grows by 11.
std::optional<MetaGameRewards> SecretsLevelFlow::CalculateActualLevelCompleteRewards(
    std::optional<MetaGameRewards> given) {
    // The rewards arrive by value, so the changes below touch only the copy that is returned for
    // display, not the caller's own.
    if (!given) return given;
    int64_t scored = 0;
    // In the example above the progress sums to (3 + 4) x 2 = 14, while the token entry holds 3 +
    // 4 x 2 = 11.
    for (const auto& [eventId, progress] : given->eventProgress) scored += progress;
    given->eventProgress.clear();
    const auto tokens = std::ranges::find(given->consumables, ConsumableType::SecretToken, &ConsumableBalance::type);
    // Replaces the amount and adds no entry: rewards without tokens stay without them, and tokens
    // with no event progress show as 0.
    if (tokens != given->consumables.end()) tokens->amount = scored;
    return given;
}

Routine SecretsLevelFlow::TryCompleteFlow(IGameFlow& gameFlow) {
    if (!CanClaimProgress()) return QuestLevelFlow::TryCompleteFlow(gameFlow);
    // Self() hands the coroutine a shared owner of this flow, which keeps it alive until the popup
    // routine is done.
    return RunRoutine(gameFlow.Host(), CoShowLevelStartPopup(Self(), &gameFlow));
}

// The last tile paid on the popup completes the quest, which nothing else claims while the map stays open: the flow
// counts as active, as one made for a completed quest does, and the refresh claims it and lists the report's next
// quest. During a walk the refresh follows the walk.
Routine SecretsLevelFlow::LevelStartPopupDisappear(Ref<LevelStartPopup> popup) {
    // A quest with no recorded state, or one not yet completed, only has its popup closed. The
    // active flag is set before the refresh is requested, so the refresh already finds the flow
    // active.
    const std::optional<QuestState> state = m_player->MetaGame()->GetQuestState(m_quest->id);
    if (m_quest->type != QuestType::SecretsKey && state && state->isCompleted) {
        m_isActive = true;
        if (const Ref<IGameFlow> gameFlow = IGameFlow::Current()) gameFlow->RequestFlowRefresh();
    }
    return QuestLevelFlow::LevelStartPopupDisappear(popup);
}

Steps SecretsLevelFlow::CoShowLevelStartPopup(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) {
    const WorldSceneData* map = WorldSceneData::Current();
    // The map's scene data tells how the last level ended. Without a current map the popup opens
    // as if no level had been played.
    const LevelEndReason reason = map ? map->levelEndReason : LevelEndReason::None;
    const bool lostLife = map && map->lostLife;
    co_yield Co::Wait(
        gameFlow->ShowLevelStartPopup(self, reason, lostLife, true, Analytics::LevelStartPopupOrigin::Quest, true));
}

bool SecretsLevelFlow::ShouldInitSceneStartQuestPopup(const WorldSceneData& data) const {
    // True only on coming back from a level; opening the map in any other way does not raise the
    // popup through this check.
    return data.levelEndReason != LevelEndReason::None;
}

const quillby::Quest* SecretsLevelFlow::NextChapterPreloadTriggeringQuest() const {
    const SecretReport* report =
        m_player->MasterConfiguration()->progressionConfig.FindSecretReport(StoryId::ChapterFromId(m_quest->id));
    if (!report) return nullptr;
    const quillby::Quest* last = nullptr;
    // The last match wins: for a report of trail, group and key the group quest is returned. A
    // report of key quests alone gives null, as does an unknown one. The pointer leads into the
    // configuration and is not owned by the caller.
    for (const quillby::Quest& quest : report->Quests()) {
        if (quest.type != QuestType::SecretsKey) last = &quest;
    }
    return last;
}

// The last report, the one with the leaderboard, has no next one to load.
int SecretsLevelFlow::NextChapterId() const {
    const ProgressionConfiguration& progression = m_player->MasterConfiguration()->progressionConfig;
    // Goes from chapter to report number, adds one and turns that back into an id: report 4 asks
    // for the id of report 5. An id below 1 means there is none and becomes -1.
    const int id =
        progression.GetSecretReportId(progression.GetSecretReportNumber(StoryId::ChapterFromId(m_quest->id)) + 1);
    return id < 1 || m_player->MetaGame()->CurrentSecretReportHasLeaderboard() ? -1 : id;
}

// The group of a secret report

SecretsQuestGroupFlow::SecretsQuestGroupFlow(Ref<Player> player, const quillby::Quest& quest,
                                             std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                             std::shared_ptr<IEventFlow> eventFlow,
                                             std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler)
    : SecretsLevelFlow(player, quest, std::move(secretsEvent), std::move(eventFlow),
                       std::move(questCompletedFlowHandler), nullptr) {}

Routine SecretsQuestGroupFlow::ResumeFlow(IGameFlow& gameFlow) {
    // Fired before the base resumes, so listeners hear of the group ahead of whatever resuming
    // does.
    EventManager::Fire<GameEvents::QuestGroupFlowResumed>(*this);
    return SecretsLevelFlow::ResumeFlow(gameFlow);
}

Routine SecretsQuestGroupFlow::HideFlow(IGameFlow& gameFlow) {
    // With nothing left to claim the flow hides at once; otherwise a coroutine puts it off.
    if (!m_player->MetaGame()->HasUnclaimedSubTasks(m_quest->id)) return SecretsLevelFlow::HideFlow(gameFlow);
    return RunRoutine(gameFlow.Host(), CoHideFlow(Self(), &gameFlow));
}

// The unnamed parameter is needed: the coroutine holds it while it waits, which keeps alive the
// object that the condition reaches through this.
Steps SecretsQuestGroupFlow::CoHideFlow(std::shared_ptr<QuestLevelFlow>, Ref<IGameFlow> gameFlow) {
    co_yield Co::WaitUntil([this] { return !m_player->MetaGame()->HasUnclaimedSubTasks(m_quest->id); });
    // The game flow may have gone during the wait, so it is tested again before use.
    if (gameFlow) SecretsLevelFlow::HideFlow(*gameFlow);
}

// Returns null when there is no meta game, no secret report or no trail quest in the first report,
// so callers must be ready for that.
std::shared_ptr<ILevelFlow> LevelFlows::ScreenshotSecretsLevelFlow() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame || metaGame->Progression().secretReports.empty()) return nullptr;
    const SecretReport* report =
        metaGame->Progression().FindSecretReport(metaGame->Progression().secretReports.front().id);
    if (!report) return nullptr;
    const std::span<const quillby::Quest> quests = report->Quests();
    const auto trail = std::ranges::find(quests, QuestType::SecretsTrail, &quillby::Quest::type);
    if (trail == quests.end()) return nullptr;
    const auto event = std::make_shared<meta::SecretsEvent>(*metaGame, "player");
    // The event gets its invented week before the handler and the flow are built on it.
    event->SetConfig(ScreenshotSecretsWeek(FrameTime::UtcNow()));
    // Passing a ready handler keeps the constructor from making one with the cached pool; the
    // debug pool is used instead. The quest pointer leads into the progression's own data, not a
    // local copy.
    auto handler = std::make_unique<meta::SecretsMetaGameLevelFlowHandler>(*metaGame, &*trail, event,
                                                                           FileCache::CreateDebugSecretsLevelPool());
    return std::make_shared<SecretsLevelFlow>(Player::Instance(), *trail, event, nullptr, nullptr, std::move(handler));
}

}  // namespace quillby::game
