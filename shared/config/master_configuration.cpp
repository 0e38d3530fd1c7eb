/*
 * Fills in the parts of a master configuration that depend on its chapters, and looks up luck
 * settings. ApplyChapterConfigurations first resets the lists it derives, then takes one of two
 * paths by version: from 1.9.0 on the chapters state their level counts, before that the counts
 * come from the quests. Both paths walk chapterOrder while a RewardTrack keeps the running level
 * and writes it into the reward boxes, with one track for the story and one for the secret
 * reports.
 */
#include "shared/config/master_configuration.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "shared/config/board/game_version.h"
#include "shared/config/lookup.h"

namespace quillby {

namespace {

using Configurations = std::span<const ChapterConfiguration>;

// The pointer leads to the caller's array, not to the local span, so it stays valid after the
// return.
const ChapterConfiguration* FindConfiguration(Configurations configurations, int chapterId) {
    return FindBy(configurations, [](const ChapterConfiguration& entry) { return entry.chapter.id; }, chapterId);
}

// Counts the levels of the story, or of the secret reports, and hands out their reward boxes in order.
class RewardTrack {
public:
    // The span views the economy's own vector, so placing a box changes the configuration itself,
    // and the vector must not be resized while the track is in use.
    explicit RewardTrack(std::span<ProgressionRewardBox> boxes) : m_boxes(boxes) {}

    int Levels() const { return m_levels; }
    void Advance(int levels) { m_levels += levels; }

    bool PlaceNextBox(int runningLevel) {
        if (m_boxes.empty()) return false;
        m_boxes.front().calculatedLevelNumber = runningLevel;
        m_boxes = m_boxes.subspan(1);
        return true;
    }

    void Pass(const StoryContent& content) {
        // Box levels count from the start of this content, so they are placed before the total
        // moves on. With 30 levels passed, boxes at 5 and 12 and an end progress of 12, the boxes
        // get 35 and 42, and the total becomes 42.
        for (const int level : content.rewardBoxLevels) PlaceNextBox(m_levels + level);
        Advance(content.endProgress);
    }

private:
    std::span<ProgressionRewardBox> m_boxes;
    int m_levels = 0;
};

RewardTrack SecretsTrack(EconomyConfiguration& economy) {
    return economy.secrets ? RewardTrack(economy.secrets->progressionRewardBoxes) : RewardTrack({});
}

void MergeChapters(Configurations configurations, ProgressionConfiguration& progression,
                   EconomyConfiguration& economy) {
    RewardTrack track(economy.progressionRewardBoxes);
    std::map<std::string, int> unlockLevels;
    for (size_t position = 0; position < progression.chapterOrder.size(); ++position) {
        const ChapterConfiguration* entry = FindConfiguration(configurations, progression.chapterOrder[position]);
        // A chapter without a configuration keeps the end progress 0 it was reset to and adds no
        // levels for those after it.
        if (!entry) continue;
        progression.chapterEndProgress[position] = entry->chapter.endProgress;
        // Has to run before Pass, since the location levels count from the chapter's start.
        // emplace keeps the first level when a later chapter names the same location.
        for (const auto& [id, level] : entry->chapter.locationLevels) unlockLevels.emplace(id, track.Levels() + level);
        track.Pass(entry->chapter);
    }
    for (auto& [id, location] : progression.locations) {
        if (!location.parent && unlockLevels.contains(id)) location.unlockLevel = unlockLevels[id];
    }
}

void MergeSecretReports(Configurations configurations, ProgressionConfiguration& progression,
                        EconomyConfiguration& economy) {
    RewardTrack track = SecretsTrack(economy);
    std::vector<int> reportIds;
    progression.firstSecretChapterNumber = 0;
    for (int number = 1; number <= std::ssize(progression.chapterOrder); ++number) {
        const ChapterConfiguration* entry = FindConfiguration(configurations, progression.GetChapterId(number));
        if (!entry) continue;
        reportIds.push_back(entry->chapter.secretReportId);
        if (entry->secretReport) progression.secretReports.push_back(*entry->secretReport);
        if (entry->secretReport && economy.secrets) {
            if (progression.firstSecretChapterNumber == 0) progression.firstSecretChapterNumber = number;
            progression.secretReportEndProgress.push_back(entry->secretReport->endProgress);
            track.Pass(*entry->secretReport);
        } else if (progression.firstSecretChapterNumber == 0) {
            // Keeps one 0 per chapter until the first report that counts; afterwards a chapter
            // without one adds nothing. With secrets in the economy and reports only in chapters 3
            // and 5, ending at 10 and 8, the list is 0, 0, 10, 8 and the first secret chapter is
            // 3.
            progression.secretReportEndProgress.push_back(0);
        }
    }
    progression.secretReportOrder.reset();
    if (std::ranges::any_of(reportIds, [](int id) { return id > 0; })) progression.secretReportOrder = reportIds;
}

// Before 1.9.0 a chapter's file did not state its levels, so they are counted from its quests: a box opens after the
// final item of each collection that belongs to a phase.
void PlaceItemsAndBoxes(const StoryContent& content, RewardTrack& track, int& lastBoxedCollection,
                        ProgressionConfiguration& progression) {
    for (const Quest& quest : content.Quests()) {
        track.Advance(quest.LevelCount());
        for (const int itemId : quest.RewardItems()) {
            // The lookups hand out read-only items, but the configuration that owns them is being built here.
            auto* item = const_cast<CollectionItem*>(progression.FindCollectionItem(itemId));
            if (!item) continue;
            // With 10 levels passed, a quest of 3 levels and 2 subtasks puts its items at 10 + 3 +
            // 2 = 15, and a box at 16.
            item->level = track.Levels() + static_cast<int>(quest.subTasks.size());
            const Collection& collection = *progression.FindCollectionForItem(itemId);
            if (collection.id == lastBoxedCollection || !collection.IsFinalItem(itemId)) continue;
            // The collection is remembered only once a box was placed, which stops it from taking
            // another box right after.
            if (track.PlaceNextBox(item->level + 1)) lastBoxedCollection = collection.id;
        }
    }
}

void ApplyChapterConfigurations_1_8_0(Configurations configurations, ProgressionConfiguration& progression,
                                      EconomyConfiguration& economy) {
    for (const ChapterConfiguration& entry : configurations) {
        if (entry.secretReport) progression.secretReports.push_back(*entry.secretReport);
    }
    RewardTrack story(economy.progressionRewardBoxes);
    RewardTrack secrets = SecretsTrack(economy);
    int lastBoxedCollection = 0;
    for (size_t position = 0; position < progression.chapterOrder.size(); ++position) {
        const ChapterConfiguration* entry = FindConfiguration(configurations, progression.chapterOrder[position]);
        if (!entry) continue;
        progression.chapterEndProgress[position] = entry->chapter.CountEndProgress();
        PlaceItemsAndBoxes(entry->chapter, story, lastBoxedCollection, progression);
        if (!entry->secretReport) continue;
        // Only chapters with a report add an entry; there are no zeros for the others, unlike in
        // MergeSecretReports.
        progression.secretReportEndProgress.push_back(entry->secretReport->CountEndProgress());
        PlaceItemsAndBoxes(*entry->secretReport, secrets, lastBoxedCollection, progression);
    }
    for (auto& [id, location] : progression.locations) {
        if (!location.parent) location.unlockLevel = progression.GetLocationUnlockLevel_1_8_0(id);
    }
}

}  // namespace

void ChapterConfiguration::Describe(Fields<ChapterConfiguration>& fields) {
    FIELD(chapter);
    FIELD(secretReport);
    FIELD(ftueTriggers);
}

void MasterConfiguration::Describe(Fields<MasterConfiguration>& fields) {
    FIELD(version);
    FIELD(experiment);
    FIELD(abGroup);
    FIELD(timestamp);
    FIELD(forceUpdateVersion);
    FIELD(progressionConfig);
    FIELD(economyConfig);
    FIELD(clientConfig);
    FIELD(staticConfig);
    FIELD(assetBundles);
    FIELD(chapterConfigHashes);
    FIELD(excelImportTimestamp);
    FIELD(signature);
}

// The copy's ftueTriggers stay empty.
ChapterConfiguration ChapterConfiguration::CreateLeanConfig() const {
    ChapterConfiguration lean{.chapter = chapter.CreateLeanConfig()};
    if (secretReport) lean.secretReport = secretReport->CreateLeanConfig();
    return lean;
}

// An id that is empty or unknown falls back to the default for the level type; None has no
// default, so the result is then null. Case is ignored because both sides are lowered.
const LuckConfiguration* MasterConfiguration::GetLuckConfiguration(LevelType levelType, std::string_view id) const {
    const auto find = [this](std::string_view wanted) {
        return FindBy(
            staticConfig.luckConfigs, [](const LuckConfiguration& luck) { return ToLower(luck.id); }, ToLower(wanted));
    };
    if (const LuckConfiguration* luck = id.empty() ? nullptr : find(id)) return luck;
    if (levelType == LevelType::None) return nullptr;
    return find(levelType == LevelType::Tournament ? "tournamentDefault" : "sagaDefault");
}

// Needs version and chapterOrder to be in place. The lists are cleared or reassigned first, so a
// second call does not append to the results of the first.
void MasterConfiguration::ApplyChapterConfigurations(std::span<const ChapterConfiguration> configurations) {
    progressionConfig.chapters.clear();
    progressionConfig.secretReports.clear();
    progressionConfig.secretReportEndProgress.clear();
    // One slot per chapter in the order, since both paths write by position.
    progressionConfig.chapterEndProgress.assign(progressionConfig.chapterOrder.size(), 0);
    for (auto& [id, location] : progressionConfig.locations) location.id = id;
    clientConfig.combinedFTUETriggers = clientConfig.ftueTriggers;
    for (const ChapterConfiguration& entry : configurations) {
        progressionConfig.chapters.push_back(entry.chapter);
        std::ranges::copy(entry.ftueTriggers, std::back_inserter(clientConfig.combinedFTUETriggers));
    }

    if (GameVersion(version) < GameVersion(1, 9, 0)) {
        ApplyChapterConfigurations_1_8_0(configurations, progressionConfig, economyConfig);
    } else {
        MergeChapters(configurations, progressionConfig, economyConfig);
        MergeSecretReports(configurations, progressionConfig, economyConfig);
    }
}

}  // namespace quillby
