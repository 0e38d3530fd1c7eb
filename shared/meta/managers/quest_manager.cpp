/*
 * Drives the story by choosing which quest operation to apply and when. A claim applies its
 * operation, starts the quests that follow, tells the host, and then checks whether the chapter or
 * secret report is done and the next can start. New quests from all these paths go through
 * AddQuest, which asks the quest queries before StartQuest applies the start. A session start runs
 * the same steps over the whole save to catch up with progress. One flag decides whether the host
 * hears of quest changes meanwhile.
 */
#include "shared/meta/managers/quest_manager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "shared/config/levels/level_id.h"
#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/quest_operations.h"
#include "shared/meta/steps/quest_queries.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

namespace {

// Marked noreturn, so callers can use a pointer or optional right after the check that refuses an
// empty one.
[[noreturn]] void Refuse(std::string_view reason, int id) {
    throw std::runtime_error(fmt::format("{}{}", reason, id));
}

}  // namespace

MetaGameQuestManager::MetaGameQuestManager(MetaGame& metaGame) : m_metaGame(metaGame), m_state(metaGame.State()) {}

// Built anew for each use, so it takes the star system setting as it stands at that moment.
QuestQueries MetaGameQuestManager::Queries() const {
    return {m_metaGame.MasterConfig(), m_state, m_metaGame.IsStarSystem()};
}

const Quest& MetaGameQuestManager::GetQuest(int questId) const {
    return RequireQuest(m_metaGame.MasterConfig(), questId);
}

// The flag starts out false, so on a new manager the quests started by InitPlayer do not reach the
// host.
void MetaGameQuestManager::NotifyQuestsUpdated() {
    if (m_notifyQuestsUpdated) m_metaGame.Host().QuestsUpdated();
}

void MetaGameQuestManager::InitPlayer() {
    StartChapter(1);
    StartSecretReport(m_metaGame.Progression().firstSecretChapterNumber);
}

void MetaGameQuestManager::StartSession(bool notifyQuestsUpdated) {
    if (!m_metaGame.CurrentChapter()) {
        return m_metaGame.Logger().LogWarning("Current chapter config not available: {}", m_metaGame.ChapterProgress());
    }
    // Holds only while catching up. The catch block sets it back as well, or a failure during a
    // quiet start would leave the host untold from then on.
    m_notifyQuestsUpdated = notifyQuestsUpdated;
    try {
        CatchUp();
    } catch (...) {
        m_notifyQuestsUpdated = true;
        throw;
    }
    m_notifyQuestsUpdated = true;
}

// The order matters: progress is synced first because it can complete quests, the completion
// checks then move the current chapter and report on, and StartNewQuests comes last because it
// reads both.
void MetaGameQuestManager::CatchUp() {
    SyncQuestsToLevelProgress();
    CheckChapterCompletion();
    if (!m_metaGame.CurrentSecretReport()) throw std::runtime_error("Current secret report is null on session start");
    CheckSecretReportCompletion();
    StartNewQuests();
}

void MetaGameQuestManager::SyncQuestsToLevelProgress() {
    MetaGameOperationManager& operations = m_metaGame.OperationManager();
    const bool isStarSystem = m_metaGame.IsStarSystem();
    // The dry run only asks whether there is anything to sync, so that no operation is applied
    // without need. The host is notified either way.
    if (SyncQuestsToSagaProgress(operations.Context(), {.isStarSystem = isStarSystem, .dryRun = true})) {
        operations.Apply(ProgressQuestSyncOperation(isStarSystem));
    }
    NotifyQuestsUpdated();
}

void MetaGameQuestManager::StartChapter(int chapterNumber) {
    const int id = m_metaGame.Progression().GetChapterId(chapterNumber);
    m_metaGame.Logger().Log("Starting chapter: {}, id: {}", chapterNumber, id);
    const Chapter* chapter = m_metaGame.Progression().FindChapter(id);
    // Reached when the story runs out: after the last chapter, number + 1 finds nothing, and the
    // last chapter stays the current one.
    if (!chapter) return m_metaGame.Logger().Log("Cannot start chapter: {}", id);
    // Set before the quest is added, so that a host told of the new quest already finds the new
    // chapter.
    m_metaGame.SetCurrentChapter(chapterNumber);
    AddQuest(chapter->startingQuest);
}

void MetaGameQuestManager::StartSecretReport(int reportNumber) {
    const int id = m_metaGame.Progression().GetSecretReportId(reportNumber);
    if (const SecretReport* report = m_metaGame.Progression().FindSecretReport(id)) {
        m_metaGame.SetCurrentSecretReport(reportNumber);
        AddQuest(report->startingQuest);
    } else if (m_metaGame.MasterConfig().clientConfig.useSecretsEocLoop) {
        AddQuest(StoryId::SECRET_REPORT_EOC_START_ID);
    } else {
        m_metaGame.Logger().Log("Cannot start secret report: {}", id);
    }
}

void MetaGameQuestManager::CheckChapterCompletion() {
    const int number = m_metaGame.ChapterProgress();
    const int id = m_metaGame.Progression().GetChapterId(number);
    // A negative id means there is no chapter to check. One check starts at most the next chapter
    // and does not go on to test that one.
    if (id < 0 || !IsChapterCompleted(id)) return;
    m_metaGame.Logger().Log("Completed chapter: {}, id: {}", number, id);
    StartChapter(number + 1);
}

void MetaGameQuestManager::CheckSecretReportCompletion() {
    const int number = m_metaGame.SecretReportProgress();
    const int id = m_metaGame.Progression().GetSecretReportId(number);
    // Unlike for chapters, an id of 0 also counts as no report.
    if (id <= 0 || !IsSecretReportCompleted(id)) return;
    m_metaGame.Logger().Log("Completed secret report: {}, id: {}", number, id);
    StartSecretReport(number + 1);
}

bool MetaGameQuestManager::IsChapterCompleted(int chapterId) const {
    const int number = m_metaGame.Progression().GetChapterNumber(chapterId);
    const int current = m_metaGame.ChapterProgress();
    // With chapter 5 current, chapters up to 3 are done, and 4 is done once a level of 5 has been
    // played through. Chapter 6 is not. Chapter 5, and 4 while the level progress is still 0, are
    // judged by their quests below.
    if (number < current - 1 || (number == current - 1 && m_metaGame.LevelProgress() > 0)) return true;
    if (number > current) return false;
    const Chapter* chapter = m_metaGame.Progression().FindChapter(chapterId);
    if (!chapter) Refuse("Missing chapter: ", chapterId);
    return IsEndOfStoryQuestContent(*chapter);
}

bool MetaGameQuestManager::IsSecretReportCompleted(int reportId) const {
    const ProgressionConfiguration& progression = m_metaGame.Progression();
    const int number = progression.GetSecretReportNumber(reportId);
    const int current = m_metaGame.SecretReportProgress();
    // Report numbers start at firstSecretChapterNumber, so anything lower counts as done. The rest
    // follows the chapter rule, with the secrets' own level progress.
    if (number < progression.firstSecretChapterNumber) return true;
    if (number < current - 1 || (number == current - 1 && m_metaGame.SecretsLevelProgress() > 0)) return true;
    if (number > current) return false;
    const SecretReport* report = progression.FindSecretReport(reportId);
    if (!report) Refuse("Missing secret report: ", reportId);
    return IsEndOfStoryQuestContent(*report);
}

bool MetaGameQuestManager::IsEndOfStoryQuestContent(const StoryContent& content) const {
    return Queries().IsEndOfStoryQuestContent(content);
}

bool MetaGameQuestManager::IsEndOfLevelContent() const {
    return m_state.sagaProgress >= m_metaGame.Progression().GetLevelCount(LevelPackOrderId::Saga);
}

void MetaGameQuestManager::StartNewQuests() {
    // Goes through all completed quests again, so a follower that could not start earlier gets
    // another chance. AddQuest drops those that are not due.
    StartNextQuests(m_state.completedQuests);
    StartNextQuests(m_state.secrets.completedQuests);
    // At level progress 0 no completed quest of this chapter need lead to its first quest, so it
    // is offered directly.
    if (m_metaGame.LevelProgress() == 0) AddQuest(m_metaGame.CurrentChapter()->startingQuest);
    if (m_metaGame.SecretsLevelProgress() == 0) AddQuest(m_metaGame.CurrentSecretReport()->startingQuest);
}

// By value, because the host hears of each start and may claim a quest in turn.
void MetaGameQuestManager::StartNextQuests(std::vector<int> completedQuests) {
    for (const int questId : completedQuests) {
        // A completed quest that is gone from the configuration is skipped, but a missing follower
        // makes AddQuest throw.
        const Quest* quest = m_metaGame.Progression().TryFindQuest(questId);
        if (!quest) continue;
        for (const int next : quest->nextQuests) AddQuest(next);
    }
}

void MetaGameQuestManager::AddQuest(int questId) {
    const Quest& quest = GetQuest(questId);
    if (Queries().CanAddQuest(questId, m_metaGame.Logger())) StartQuest(quest);
}

// Does not ask whether the quest is due; AddQuest does that. With 100 levels all won, a level
// quest is refused at story progress 100 but still starts at 97.
void MetaGameQuestManager::StartQuest(const Quest& quest) {
    // In the star system the last level can be won with stars still to spend on quests that stand for earlier ones.
    if (quest.type == QuestType::Level && IsEndOfLevelContent() && m_metaGame.StoryProgress() >= m_state.sagaProgress) {
        return m_metaGame.Logger().Log("End of level content, cannot start quest: {}", quest.id);
    }
    m_metaGame.OperationManager().Apply(
        QuestStartOperation(quest.id, m_metaGame.MaxSecretReport(), m_metaGame.IsStarSystem()));
    m_metaGame.Logger().Log("Started quest: {}", quest.id);
    NotifyQuestsUpdated();
}

std::optional<std::vector<ItemBundle>> MetaGameQuestManager::ClaimCompletedQuest(int questId) {
    const Quest& quest = GetQuest(questId);
    const std::optional<QuestState> state = m_metaGame.GetQuestState(questId);
    if (!state) {
        m_metaGame.Logger().LogWarning("Quest not active: {}", questId);
        return std::nullopt;
    }
    // An unfinished quest passes if it can be claimed immediately or if its parent group has
    // unclaimed sub tasks.
    if (!state->isCompleted && !quest.CanClaimImmediately() && !HasUnclaimedSubTasks(quest.parentGroup)) {
        Refuse("Quest not completed: ", questId);
    }

    QuestCompleteOperation claim(questId, m_metaGame.IsStarSystem());
    m_metaGame.OperationManager().Apply(claim);
    std::vector<ItemBundle> rewards;
    // The operation has to be applied first, as the bundle is looked up afterwards. Without one
    // the result is an empty list, which differs from the nullopt of an inactive quest.
    if (m_state.GetBundle(claim.BundleId())) rewards.push_back(m_metaGame.ClaimBundle(claim.BundleId()));
    m_metaGame.Logger().Log("Claimed completed quest: {}", questId);

    // Followers start before the host hears of the completion, so it finds them in place when it
    // reacts.
    StartNextQuests({questId});
    if (m_notifyQuestsUpdated) m_metaGame.Host().QuestCompleted(questId);
    NotifyQuestsUpdated();
    // A quest belongs either to the secrets or to the chapters, so only that side can have been
    // finished by this claim.
    if (StoryId::IsSecrets(questId)) {
        CheckSecretReportCompletion();
    } else {
        CheckChapterCompletion();
    }
    return rewards;
}

void MetaGameQuestManager::ClaimSubTask(int questId) {
    const int groupId = GetQuest(questId).parentGroup;
    if (groupId < 1) Refuse("Quest is not a sub task: ", questId);
    // The checks all come before the operation, so a refused claim changes nothing.
    if (!HasUnclaimedSubTasks(groupId)) Refuse("Quest group has no claimable sub tasks: ", groupId);
    if (!m_metaGame.GetQuestState(questId)) Refuse("Quest not active: ", questId);
    m_metaGame.OperationManager().Apply(ClaimSubTaskOperation(questId));
}

std::optional<ConsumableConsumptionSummary> MetaGameQuestManager::TryClaimStarSystemQuest(int questId) {
    const Quest& quest = GetQuest(questId);
    const std::optional<QuestState> state = m_metaGame.GetQuestState(questId);
    if (!state) Refuse("Quest not active: ", questId);
    if (state->isCompleted) Refuse("Claiming an already completed quest: ", questId);
    // The price is one star for each level of the quest: with three levels, two stars give nullopt
    // and three go through.
    if (m_state.GetAmount(ConsumableType::Stars) < quest.LevelCount()) return std::nullopt;

    StarSystemClaimQuestOperation claim(questId);
    m_metaGame.OperationManager().Apply(claim);
    // Read from the operation after it has been applied, which is why it is a named object and not
    // a temporary.
    return claim.StarConsumptionSummary();
}

bool MetaGameQuestManager::CanClaimSecretsQuestProgress(int questId) const {
    const std::optional<QuestState> state = m_metaGame.GetQuestState(questId);
    if (!state || state->isCompleted) return false;
    const MasterConfiguration& master = m_metaGame.MasterConfig();
    const Quest* quest = master.progressionConfig.TryFindQuest(questId);
    if (!quest) {
        m_metaGame.Logger().LogError("Missing quest: {}", questId);
        return false;
    }
    const std::optional<int> clues = CountFoundClues(master, m_state, *quest);
    // Without a clue count the price becomes -1, and the test below refuses any price that is not
    // positive. At a price of 5, five tokens are enough and four are not.
    const int64_t price = clues ? GetRequiredSecretTokenCount(master, *state, *clues) : -1;
    return price > 0 && m_state.GetAmount(ConsumableType::SecretToken) >= price;
}

void MetaGameQuestManager::ClaimSecretsQuestProgress(int questId) {
    if (!CanClaimSecretsQuestProgress(questId)) {
        return m_metaGame.Logger().LogError("Cannot claim progress for a secrets quest: {}", questId);
    }
    m_metaGame.OperationManager().Apply(ClaimSecretsQuestProgressOperation(questId, m_metaGame.MaxSecretReport()));
}

std::optional<QuestState> MetaGameQuestManager::GetQuestState(int questId) const {
    // The caller gets a copy, which stays valid when the list of active quests changes.
    return CopyOf(m_state.GetQuestState(questId));
}

bool MetaGameQuestManager::HasCompletedQuest(int questId) const {
    return Queries().HasCompletedQuest(questId);
}

int MetaGameQuestManager::GetCompletedSubTaskCount(int questId) const {
    return Queries().GetCompletedSubTaskCount(questId);
}

bool MetaGameQuestManager::HasUnclaimedSubTasks(int questId) const {
    return Queries().HasUnclaimedSubTasks(questId);
}

std::vector<QuestState> MetaGameQuestManager::GetPendingCompletedQuests() const {
    std::vector<QuestState> pending;
    std::ranges::copy_if(m_state.activeQuests, std::back_inserter(pending), &QuestState::isCompleted);
    return pending;
}

std::vector<const Quest*> MetaGameQuestManager::GetQuestsForLocation(std::string_view locationId, int questId) const {
    std::vector<const Quest*> quests;
    for (const QuestState& state : m_state.activeQuests) {
        const Quest* quest = m_metaGame.Progression().TryFindQuest(state.id);
        if (!quest) {
            // Logged for any active quest that is not configured, not just for the one asked
            // about.
            m_metaGame.Logger().LogError("Missing quest: {}", state.id);
        } else if (quest->id == questId && quest->type == QuestType::Level && quest->locationId == locationId) {
            quests.push_back(quest);
        }
    }
    return quests;
}

int MetaGameQuestManager::CountLevels(const StoryContent& content, const std::function<bool(const Quest&)>& isLast) {
    int levels = 0;
    for (const Quest& quest : content.Quests()) {
        // Added before the test, so the accepted quest counts too: quests of 2, 3 and 1 levels
        // give 5 if the second is accepted, and 6 without `isLast`.
        levels += quest.LevelCount();
        if (isLast && isLast(quest)) break;
    }
    return levels;
}

}  // namespace quillby::meta
