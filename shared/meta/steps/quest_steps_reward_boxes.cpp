/*
 * Decides which reward box a claimed quest opens and hands its contents out as a bundle. From
 * version 6 only a quest that closes a phase counts: the finished phases are added up, and the
 * total picks a box by its position in the list of the story or of the secrets. Up to version 5
 * the next box is found by level progress instead. Either way the last claimed level in the save
 * moves on only after the bundle has been created.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "shared/config/lookup.h"
#include "shared/meta/steps/quest_steps.h"
#include "shared/meta/steps/reward_manager.h"

namespace quillby::meta {

namespace {

const StoryContent* FindContent(const ProgressionConfiguration& progression, int id, bool isSecrets,
                                bool requiresFullConfig = true) {
    if (isSecrets) return progression.FindSecretReport(id, requiresFullConfig);
    return progression.FindChapter(id, requiresFullConfig);
}

std::span<const ProgressionRewardBox> RewardBoxes(const EconomyConfiguration& economy, bool isSecrets) {
    if (!isSecrets) return economy.progressionRewardBoxes;
    // An empty span stands for no boxes at all. Otherwise the span looks into the configuration
    // and copies nothing, so it must not outlive it.
    if (!economy.secrets) return {};
    return economy.secrets->progressionRewardBoxes;
}

bool EndsPhase(const ProgressionConfiguration& progression, int questId) {
    const StoryContent* content = progression.FindStoryContent(questId);
    // An id without story content ends no phase, and neither does a collection that has no final
    // item.
    return content && std::ranges::any_of(content->Collections(), [&](const Collection& collection) {
               return collection.FinalItem() && collection.FinalItem()->questId == questId;
           });
}

}  // namespace

void QuestSteps::GiveMysteryBox(int claimedQuestId) const {
    if (m_metaVersion <= 5) return GiveMysteryBoxVersion5();
    if (!EndsPhase(m_context.master.progressionConfig, claimedQuestId)) return;

    const bool isSecrets = StoryId::IsSecrets(claimedQuestId);
    const int boxNumber =
        m_metaVersion <= 8 ? CountBoxesOfAllChapters(isSecrets) : CountBoxesUpToChapter(claimedQuestId);
    if (boxNumber == 0) return;
    const std::span<const ProgressionRewardBox> boxes = RewardBoxes(m_context.master.economyConfig, isSecrets);
    // The box number counts from 1 and the list from 0, so a count of 3 opens the box at index 2.
    const ProgressionRewardBox* box = ElementAt(boxes, boxNumber - 1);
    if (!box) return m_context.logger.LogError("Reward box index out of bounds: {}", boxNumber - 1);

    const auto source = isSecrets ? ItemBundle::SourceType::SecretsMysteryBox : ItemBundle::SourceType::MysteryBox;
    const std::string id = fmt::format("{}{}", isSecrets ? "SecretsMysteryBox-" : "MysteryBox-", claimedQuestId);
    if (!MetaGameRewardManager::CreateBundle(m_context, box->rewards, id, source,
                                             std::to_string(box->calculatedLevelNumber)))
        return;
    MetaGameSyncedSaveData& save = m_context.save;
    int& lastClaimed = isSecrets ? save.secrets.lastClaimedRewardBoxLevel : save.lastClaimedProgressionRewardBoxLevel;
    lastClaimed = box->calculatedLevelNumber;
}

void QuestSteps::GiveMysteryBoxVersion5() const {
    if (m_metaVersion > 5) return;
    MetaGameSyncedSaveData& save = m_context.save;
    const std::vector<ProgressionRewardBox>& boxes = m_context.master.economyConfig.progressionRewardBoxes;
    // The first box in list order above the last claimed level is the only candidate, so one call
    // gives at most one box. With the last claim at 10 and boxes at 10 and 20, the box at 20 is
    // picked, and it opens from saga progress 19.
    const auto box = std::ranges::find_if(boxes, [&](const ProgressionRewardBox& candidate) {
        return candidate.levelNumber > save.lastClaimedProgressionRewardBoxLevel;
    });
    if (box == boxes.end() || save.sagaProgress < box->levelNumber - 1) return;
    // A quest id of 0 means that the box asks for no quest.
    if (box->questId != 0 && !QuestQueries(m_context.master, save).HasCompletedQuest(box->questId)) return;

    const std::string level = std::to_string(box->levelNumber);
    if (MetaGameRewardManager::CreateBundle(m_context, box->rewards, "MysteryBox-" + level,
                                            ItemBundle::SourceType::MysteryBox, level)) {
        save.lastClaimedProgressionRewardBoxLevel = box->levelNumber;
    }
}

int QuestSteps::CountFinishedPhases(const StoryContent* content) const {
    if (!content) return 0;
    return static_cast<int>(std::ranges::count_if(content->Collections(), [this](const Collection& collection) {
        // The quest being claimed adds to the total only if HasCompletedQuest already reports it
        // as completed.
        return collection.FinalItem() && HasCompletedQuest(collection.FinalItem()->questId);
    }));
}

// The rule of versions 6 to 8, which knew no star system and needed every chapter loaded.
int QuestSteps::CountBoxesOfAllChapters(bool isSecrets) const {
    const ProgressionConfiguration& progression = m_context.master.progressionConfig;
    // A second object, with isStarSystem left at false, does the counting, so this object's own
    // setting does not affect the number.
    const QuestSteps withoutStars(m_context, m_metaVersion);
    int count = 0;
    for (const int id : progression.chapterOrder)
        count += withoutStars.CountFinishedPhases(FindContent(progression, id, isSecrets));
    return count;
}

int QuestSteps::CountBoxesUpToChapter(int questId) const {
    const ProgressionConfiguration& progression = m_context.master.progressionConfig;
    const bool isSecrets = StoryId::IsSecrets(questId);
    int count = 0;
    // Earlier chapters add all their configured boxes without a look at their quests, which is why
    // their full configuration is not asked for. Only the chapter of the quest itself is counted
    // by finished phases. Two earlier chapters with 3 boxes each and 2 finished phases here give
    // 8.
    for (const int id : isSecrets ? progression.SecretReportOrder() : progression.chapterOrder) {
        if (id == StoryId::ChapterFromId(questId)) break;
        if (const StoryContent* earlier = FindContent(progression, id, isSecrets, false))
            count += Count(earlier->rewardBoxLevels);
    }
    return count + CountFinishedPhases(progression.FindStoryContent(questId));
}

}  // namespace quillby::meta
