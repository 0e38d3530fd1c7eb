/*
 * Works out where a player stands in the secret reports and what that position allows. The number
 * in m_currentSecretReportProgress is derived from quest progress and held back at the first gap
 * in the reports. The current report, its progress and the end of its content are then read from
 * that number, so it must be set before they are asked for. The leaderboard and event answers rest
 * on the key quest, the cached event and the waiting reward bundle instead.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/steps/quest_queries.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

// Stays one report behind while the previous one is not completed: with the quests at chapter 4
// and report 3 unfinished, the current report is 3.
void MetaGame::InitCurrentSecretReport() {
    int number = QuestQueries(*m_masterConfig, m_state).SecretsLevel().chapterNumber;
    if (number > 1 && !IsSecretReportCompleted(Progression().GetSecretReportId(number - 1))) --number;
    SetCurrentSecretReport(number);
}

// Reports are played without gaps, so the first one that is missing is as far as anyone gets.
void MetaGame::SetCurrentSecretReport(int reportNumber) {
    // Walks up from the first secret chapter until it reaches the request or a chapter without a
    // report. With reports for chapters 1 to 3, a request for 5 stops at 4 and a request for 2
    // gives 2.
    int number = std::max(Progression().firstSecretChapterNumber, 1);
    while (number < reportNumber && ChapterHasSecretReport(*m_masterConfig, number)) ++number;
    m_currentSecretReportProgress = std::min(number, reportNumber);
}

const SecretReport* MetaGame::CurrentSecretReport() const {
    return Progression().FindSecretReport(Progression().GetSecretReportId(m_currentSecretReportProgress));
}

// The quest position counts only while it lies in the current report's chapter. Otherwise the
// current report is shown at its end progress.
int MetaGame::SecretsLevelProgress() const {
    const ChapterLevel level = QuestQueries(*m_masterConfig, m_state).SecretsLevel();
    if (level.chapterNumber == m_currentSecretReportProgress) return level.levelNumber;
    return Progression().GetSecretReportEndProgress(Progression().GetSecretReportId(m_currentSecretReportProgress));
}

int MetaGame::MaxSecretReport() const {
    const std::shared_ptr<SecretsEvent> event = GetSecretsEvent();
    return event ? event->MaxSecret() : Count(Progression().secretReports);
}

std::string MetaGame::CurrentSecretsLocationId() const {
    const std::vector<QuestState>& active = m_state.secrets.activeQuests;
    const Quest* quest = active.empty() ? nullptr : Progression().TryFindQuest(active.front().id);
    return quest ? quest->locationId : "LOC_PD";
}

bool MetaGame::IsSecretsEndOfContent() const {
    if (HasQuestToFinishWithoutLevels(m_state.secrets.activeQuests)) return false;
    if (IsPastEndOfContent()) return true;
    const SecretReport* report =
        m_currentSecretReportProgress >= Count(Progression().secretReports) ? CurrentSecretReport() : nullptr;
    return report && m_questManager.IsEndOfStoryQuestContent(*report);
}

bool MetaGame::CurrentSecretReportHasLeaderboard() const {
    return IsAtLastSecretReport(*m_masterConfig, m_state, MaxSecretReport());
}

// With no active quests this is true, since all_of holds for an empty list. An active quest that
// the configuration does not know makes it false.
bool MetaGame::HasCollectedAllSecretReportClues() const {
    return IsSecretsBlockedByKeyQuest() ||
           std::ranges::all_of(m_state.secrets.activeQuests, [this](const QuestState& state) {
               const Quest* quest = Progression().TryFindQuest(state.id);
               return quest && quest->type == QuestType::Group;
           });
}

bool MetaGame::IsSecretsBlockedByKeyQuest() const {
    return GetBlockingKeyQuest(*m_masterConfig, m_state) != nullptr;
}

bool MetaGame::IsSecretsLeaderboardUnlocked() const {
    return m_masterConfig->clientConfig.secretsLeaderboardAlwaysUnlocked || IsSecretsBlockedByKeyQuest();
}

bool MetaGame::HasPendingSecretsEventReward() const {
    return !m_cachedSecretEvent && m_state.GetBundle(ItemBundle::SourceType::SecretsLeaderboard);
}

void MetaGame::CacheSecretEvent(std::shared_ptr<SecretsEvent> event) {
    // The id is logged before the move, which leaves the parameter empty. A null event is accepted
    // and clears the cache.
    m_logger.Log("Cached secrets event: {}", event ? event->Id() : "");
    m_cachedSecretEvent = std::move(event);
}

bool MetaGame::IsNewVersionAvailable() const {
    const std::shared_ptr<SecretsEvent> event = GetSecretsEvent();
    return event && Progression().GetTotalLevelCount() < event->LevelThreshold();
}

}  // namespace quillby::meta
