/*
 * Scores levels in the race, ranks the player and remembers what the last win gave. A level counts
 * only if the race was running at its pre-start; that flag gates both the start and the result,
 * and overtime can clear it. Each result is applied as an operation and the progress is then read
 * back from the save. Setting the configuration reads the save first and then records an abandoned
 * level as a failure.
 */
#include "shared/meta/events/zudez_izad_event.h"

#include <algorithm>
#include <string_view>

#include "shared/meta/meta_game.h"

namespace quillby::meta {

void ZudezIzadEvent::Data::Describe(Fields<Data>& fields) {
    fields.Base<Schedule>();
    FIELD(leaderboard);
    FIELD(leagueConfigs);
}

bool ZudezIzadEvent::Data::Validate(MetaGameLogger& logger) const {
    logger.LogWarning("Validate: {0} Start: {1} End: {2}", id, start, end);
    bool areLeaguesValid = leagueConfigs.size() == LEAGUE_TIER_COUNT;
    const auto reject = [&](std::string_view fault) {
        logger.LogWarning("{}", fault);
        // Only notes the fault, so the loop goes on and one pass logs them all.
        areLeaguesValid = false;
    };
    for (const CompetitiveLeagueConfig& league : leagueConfigs) {
        if (league.size < league.demoted) reject("League demoted > size");
        if (league.size < 1) reject("League size zero or less");
        if (league.positionRewards.empty()) reject("No rewards assigned for league tier");
    }
    return areLeaguesValid && Schedule::Validate() && levelThreshold > 0;
}

void ZudezIzadEvent::SetConfig(Data data) {
    m_data = std::move(data);
    m_isAlive = true;
    RefreshProgress();
    CheckRageQuit();
}

void ZudezIzadEvent::RefreshProgress() {
    const GameEventState state = State().value_or(GameEventState{});
    m_progress = ZudezIzadProgress::Unpack(state.progress, state.level);
}

void ZudezIzadEvent::CheckRageQuit() {
    if (m_isPlayingLevel || !m_metaGame.EventManager().TakeAbandonedLevelCheck(Id())) return;
    if (Progress() < 1 || !WasLevelAbandoned()) return;
    // The flag from the level's start did not outlive the app, and without it RecordResult would
    // drop the failure.
    CountLevel();
    OnLevelFailed();
}

int ZudezIzadEvent::Score() const {
    return m_data.leaderboard ? m_data.leaderboard->GetScore(m_playerTag) : -1;
}

int ZudezIzadEvent::Rank() const {
    if (!m_data.leaderboard) return -1;
    const Leaderboards::Player* self = m_data.leaderboard->FindPlayer(m_playerTag);
    // Counts the players strictly ahead: scores 9, 7, 7 and 4 rank 1, 2, 2 and 4. A player who is
    // not listed comes after everyone with a score above 0.
    return 1 +
           static_cast<int>(std::ranges::count_if(m_data.leaderboard->players, [&](const Leaderboards::Player& racer) {
               return self ? racer.tag != self->tag && racer.score > self->score : racer.score > 0;
           }));
}

int ZudezIzadEvent::GetCurrentTokenCount(const LevelOutcome&) const {
    return m_metaGame.MasterConfig().economyConfig.zudezIzadConfig.ScoreAfter(LevelTryouts());
}

bool ZudezIzadEvent::HasPendingReward() const {
    // The second half holds even while no reward bundle has arrived.
    return ScheduledEvent::HasPendingReward() || (IsJoined() && !IsRewarded());
}

void ZudezIzadEvent::CountLevel() {
    m_wasActiveAtLevelStart = true;
    // Copied now, because reading the save back after the result replaces the progress.
    m_firstWinsAtLevelStart = FirstWins();
}

void ZudezIzadEvent::OnLevelPreStarted() {
    if (IsRunning()) CountLevel();
}

void ZudezIzadEvent::OnLevelStarted() {
    if (!m_wasActiveAtLevelStart) return;
    m_metaGame.Logger().LogWarning("OnLevelStarted");
    m_isPlayingLevel = true;
    TryJoinEvent();
    m_metaGame.OperationManager().Apply(GameEventLevelStartOperation(Id()));
}

void ZudezIzadEvent::OnLevelCompleted(const std::optional<EventTokenMultiplier>& tokenMultiplier) {
    // Must run before the result is recorded, as it can clear the flag that RecordResult tests.
    CheckOvertime();
    // A copy, since RecordResult refreshes m_progress. A score going from 40 to 55 gives a last
    // score of 15, while the tries are those from before the win.
    const ZudezIzadProgress before = m_progress;
    if (!RecordResult(true, tokenMultiplier)) return;
    m_lastGivenScoreMultiplier = tokenMultiplier;
    m_lastGivenScore = m_progress.score - before.score;
    m_lastGivenTryouts = before.levelTryouts;
}

void ZudezIzadEvent::OnLevelFailed() {
    RecordResult(false, std::nullopt);
}

// False when the level did not count.
bool ZudezIzadEvent::RecordResult(bool won, const std::optional<EventTokenMultiplier>& tokenMultiplier) {
    // Cleared ahead of the early return, or a level that does not count would keep blocking
    // CheckRageQuit.
    m_isPlayingLevel = false;
    if (!m_wasActiveAtLevelStart) return false;
    m_metaGame.OperationManager().Apply(
        ZudezIzadProgressOperation(Id(), m_progress.score, m_progress.Pack(), won, tokenMultiplier));
    if (!IsJoined()) return false;
    RefreshProgress();
    return true;
}

void ZudezIzadEvent::CheckOvertime() {
    // Seconds left are negative after the end, so the minus gives the time since then. With a
    // grace period of 60, a level still counts at 60 seconds and no longer at 61.
    if (-GetSecondsLeft() <= m_metaGame.EventManager().GetEventGracePeriod()) return;
    m_wasActiveAtLevelStart = false;
    m_firstWinsAtLevelStart = 0;
}

}  // namespace quillby::meta
