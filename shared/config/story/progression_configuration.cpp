/*
 * Finds story content by id and converts between chapter numbers, levels within a chapter and
 * running levels. Ids carry their chapter, so a quest, collection or item is found by first
 * finding its chapter or secret report, whose full form may be loaded on demand and kept. Chapter
 * numbers count from 1 and are positions in the order lists; the end-progress lists run parallel
 * to these. A missing object is null and a missing id, number or end progress is mostly -1, which
 * the level sums must keep out of their totals.
 */
#include "shared/config/story/progression_configuration.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "shared/config/lookup.h"

namespace quillby {

ProgressionConfiguration::ProgressionConfiguration() = default;
ProgressionConfiguration::ProgressionConfiguration(const ProgressionConfiguration& other) = default;
ProgressionConfiguration::ProgressionConfiguration(ProgressionConfiguration&& other) noexcept = default;
ProgressionConfiguration& ProgressionConfiguration::operator=(const ProgressionConfiguration& other) = default;
ProgressionConfiguration& ProgressionConfiguration::operator=(ProgressionConfiguration&& other) noexcept = default;
ProgressionConfiguration::~ProgressionConfiguration() = default;

namespace {

// Number 1 is entry 0. A number of -1 from a failed lookup becomes index -2 and gives -1 again, so
// lookups can be chained without a check between them. Widening first keeps the subtraction from
// overflowing at the lowest int.
int EntryOfNumber(const std::vector<int>& entries, int number) {
    const int* entry = ElementAt(entries, int64_t{number} - 1);
    return entry ? *entry : -1;
}

int NumberOfEntry(const std::vector<int>& entries, int entry) {
    const int index = IndexOf(entries, entry);
    return index < 0 ? -1 : index + 1;
}

// Serves chapters and secret reports alike, with `load` naming the loader method for the kind. An
// id must be listed to be found at all; a listed entry that is already full is returned as it is.
// Without a loader the lean entry is the answer, but when a loader is given and fails, the result
// is null rather than the lean entry. A failure is not remembered, so the next call tries again.
template <class Content>
const Content* FindContent(const std::vector<Content>& listed, std::map<int, Content>& loaded, int id,
                           IChapterConfigurationLoader* loader,
                           std::optional<Content> (IChapterConfigurationLoader::*load)(int)) {
    const Content* content = FindBy(listed, &Content::id, id);
    if (!content || content->IsLoaded()) return content;
    // Checked before the loader, so a caller that asked for no loading still gets the full form
    // once it is there.
    if (const auto found = loaded.find(id); found != loaded.end()) return &found->second;
    if (!loader) return content;
    std::optional<Content> full = (loader->*load)(id);
    // Entries of a `std::map` stay in place when others are added, so pointers handed out earlier
    // remain valid.
    return full ? &loaded.emplace(id, std::move(*full)).first->second : nullptr;
}

// Made on the first call and kept for the life of the program, so its address does not depend on
// any configuration.
const Quest& SecretsEndOfContentQuest() {
    static const Quest quest{
        .id = StoryId::SECRET_REPORT_EOC_START_ID, .type = QuestType::SecretsKey, .locationId = "LOC_PD"};
    return quest;
}

}  // namespace

void Location::Describe(Fields<Location>& fields) {
    FIELD(id);
    FIELD(unlockLevel);
    FIELD(parent);
    FIELD(levelStartLocationOverride);
    FIELD(hideFromMap);
}

void XPLevelConfig::Describe(Fields<XPLevelConfig>& fields) {
    FIELD(xpRequired);
    FIELD(maxEnergy);
    FIELD(rewards);
}

void PhaseTypeSettings::Describe(Fields<PhaseTypeSettings>& fields) {
    FIELD(type);
    FIELD(musicMood);
}

void ChapterVariantMapping::Describe(Fields<ChapterVariantMapping>& fields) {
    FIELD(oldId);
    FIELD(newId);
}

void ChapterLevel::Describe(Fields<ChapterLevel>& fields) {
    FIELD(chapterNumber);
    FIELD(levelNumber);
    FIELD(runningLevelNumber);
}

void ProgressionConfiguration::Describe(Fields<ProgressionConfiguration>& fields) {
    FIELD(xpLevels);
    FIELD(locations);
    FIELD(levelPools);
    FIELD(chapters);
    FIELD(secretReports);
    FIELD(chapterOrder);
    FIELD(secretReportOrder);
    FIELD(levelCounts);
    FIELD(chapterEndProgress);
    FIELD(secretReportEndProgress);
    FIELD(firstSecretChapterNumber);
    FIELD(phaseTypeSettings);
    FIELD(chapterVariantMapping);
    FIELD(useStarSystem);
    FIELD(starSystemMaxLevel);
}

// Passing a null loader is what keeps a lookup without `requiresFullConfig` from loading anything.
const Chapter* ProgressionConfiguration::FindChapter(int id, bool requiresFullConfig) const {
    return FindContent(chapters, m_loadedChapters, id, requiresFullConfig ? chapterConfigLoader.get() : nullptr,
                       &IChapterConfigurationLoader::LoadChapter);
}

const SecretReport* ProgressionConfiguration::FindSecretReport(int id, bool requiresFullConfig) const {
    return FindContent(secretReports, m_loadedSecretReports, id,
                       requiresFullConfig ? chapterConfigLoader.get() : nullptr,
                       &IChapterConfigurationLoader::LoadSecretReport);
}

const StoryContent* ProgressionConfiguration::FindStoryContent(int id) const {
    // Decided on the whole id, because a secret report shares its chapter's id and the two could
    // not be told apart after `ChapterFromId`.
    if (StoryId::IsSecrets(id)) return FindSecretReport(StoryId::ChapterFromId(id));
    return FindChapter(StoryId::ChapterFromId(id));
}

// Fails in two ways: null when the id is not positive or its content is not found, but an
// exception from `StoryContent::FindQuest` when the content is there and lacks the quest.
const Quest* ProgressionConfiguration::FindQuest(int questId) const {
    if (const Quest* quest = TryFindQuest(questId)) return quest;
    const StoryContent* content = questId > 0 ? FindStoryContent(questId) : nullptr;
    return content ? &content->FindQuest(questId) : nullptr;
}

const Quest* ProgressionConfiguration::TryFindQuest(int questId) const {
    if (questId <= 0) return nullptr;
    // Answered before any content is looked up, since this quest stands for the end of the secret
    // reports and belongs to none of them.
    if (questId == StoryId::SECRET_REPORT_EOC_START_ID) return &SecretsEndOfContentQuest();
    const StoryContent* content = FindStoryContent(questId);
    return content ? content->TryFindQuest(questId) : nullptr;
}

const Collection* ProgressionConfiguration::FindCollection(int collectionId) const {
    const StoryContent* content = FindStoryContent(collectionId);
    if (!content) return nullptr;
    const std::span<const Collection> collections = content->Collections();
    return FindBy(collections, &Collection::id, collectionId);
}

// Searches only the boards of the content that the item's id points to, and gives the first board
// that holds the item.
const Collection* ProgressionConfiguration::FindCollectionForItem(int itemId) const {
    const StoryContent* content = FindStoryContent(itemId);
    if (!content) return nullptr;
    for (const Collection& collection : content->Collections()) {
        if (FindBy(collection.items, &CollectionItem::id, itemId)) return &collection;
    }
    return nullptr;
}

const CollectionItem* ProgressionConfiguration::FindCollectionItem(int itemId) const {
    const Collection* collection = FindCollectionForItem(itemId);
    return collection ? FindBy(collection->items, &CollectionItem::id, itemId) : nullptr;
}

const Location* ProgressionConfiguration::FindLocation(const std::string& id) const {
    const auto found = locations.find(id);
    return found == locations.end() ? nullptr : &found->second;
}

const LevelPool* ProgressionConfiguration::FindLevelPool(const std::string& id) const {
    const auto found = levelPools.find(id);
    return found == levelPools.end() ? nullptr : &found->second;
}

bool ProgressionConfiguration::HasPrologueChapter() const {
    // The lean form carries `isPrologue`, so there is no need to load the chapter.
    const Chapter* first = FindChapter(GetChapterId(1), false);
    return first && first->isPrologue;
}

int ProgressionConfiguration::GetChapterId(int chapterNumber) const {
    return EntryOfNumber(chapterOrder, chapterNumber);
}

int ProgressionConfiguration::GetChapterNumber(int chapterId) const {
    return NumberOfEntry(chapterOrder, chapterId);
}

// Secret reports are numbered by chapter: the report's place in the order is the number of the
// chapter it comes with.
int ProgressionConfiguration::GetSecretReportId(int chapterNumber) const {
    return EntryOfNumber(SecretReportOrder(), chapterNumber);
}

int ProgressionConfiguration::GetSecretReportNumber(int reportId) const {
    return NumberOfEntry(SecretReportOrder(), reportId);
}

// Counts the reports themselves, starting at 1, rather than the chapters. With an explicit order
// and a first secret chapter of 4, the report of chapter 6 is number 6 - 4 + 1 = 3.
int ProgressionConfiguration::GetSecretReportOrderNumber(int reportId) const {
    if (secretReportOrder) return GetSecretReportNumber(reportId) - firstSecretChapterNumber + 1;
    const SecretReport* report = FindBy(secretReports, &SecretReport::id, reportId);
    // `FindBy` points into `secretReports`, so the distance from its start is the report's index.
    return report ? static_cast<int>(report - secretReports.data()) + 1 : -1;
}

// Goes from id to number to entry, so `chapterEndProgress` must have its entries in the order of
// `chapterOrder`. An unknown chapter gives -1.
int ProgressionConfiguration::GetChapterEndProgress(int chapterId) const {
    return EntryOfNumber(chapterEndProgress, GetChapterNumber(chapterId));
}

int ProgressionConfiguration::GetSecretReportEndProgress(int reportId) const {
    return EntryOfNumber(secretReportEndProgress, GetSecretReportNumber(reportId));
}

// Adds the lengths of the earlier chapters. With chapters of 10 and 12 levels, level 5 of chapter
// 3 is running level 10 + 12 + 5 = 27.
int ProgressionConfiguration::GetRunningLevelNumber(int chapterNumber, int levelNumber) const {
    for (int earlier = 1; earlier < chapterNumber; ++earlier) {
        // A missing end progress is -1 and would take a level off the sum, so it counts as 0.
        levelNumber += std::max(GetChapterEndProgress(GetChapterId(earlier)), 0);
    }
    return levelNumber;
}

int ProgressionConfiguration::GetRunningSecretsLevelNumber(int chapterNumber, int levelNumber) const {
    for (int earlier = 1; earlier < chapterNumber; ++earlier) {
        levelNumber += std::max(GetSecretReportEndProgress(GetSecretReportId(earlier)), 0);
    }
    return levelNumber;
}

// The reverse of `GetRunningLevelNumber`: takes off chapter lengths until the rest fits. With
// lengths of 10 and 12, progress 10 leaves 0 and gives level 0 of chapter 2, not level 10 of
// chapter 1.
std::optional<ChapterLevel> ProgressionConfiguration::GetChapterLevel(int storyProgress) const {
    const int chapterCount = static_cast<int>(chapterOrder.size());
    int level = storyProgress;
    for (int number = 1; number <= chapterCount; ++number) {
        const int end = GetChapterEndProgress(GetChapterId(number));
        // Subtracting a missing end of -1 would add a level to the rest.
        if (end < 0) continue;
        if (level < end) return ChapterLevel{number, level, storyProgress};
        level -= end;
    }
    // Nothing left over means the story was finished exactly: progress 22 with lengths of 10 and
    // 12 gives level 12 of chapter 2, while 23 lies past the end and gives no result.
    if (level != 0 || chapterCount == 0) return std::nullopt;
    return ChapterLevel{chapterCount, GetChapterEndProgress(chapterOrder.back()), storyProgress};
}

// Works like `GetChapterLevel`, but remembers the last report of any length along the way, since
// the order may end in chapters without one. With lengths of 0, 0, 8 and 0, running level 8 gives
// level 8 of number 3, not level 0 of number 4.
std::optional<ChapterLevel> ProgressionConfiguration::GetSecretsLevel(int runningLevelNumber) const {
    const int reportCount = static_cast<int>(SecretReportOrder().size());
    int level = runningLevelNumber;
    std::optional<ChapterLevel> endOfLastReport;
    for (int number = 1; number <= reportCount; ++number) {
        const int reportId = GetSecretReportId(number);
        const int end = GetSecretReportEndProgress(reportId);
        if (end < 0) continue;
        if (level < end) return ChapterLevel{number, level, runningLevelNumber};
        level -= end;
        // Chapters without a report all share one id, and must not pass for the last report.
        if (end > 0 || !endOfLastReport)
            endOfLastReport = ChapterLevel{GetSecretReportNumber(reportId), end, runningLevelNumber};
    }
    // Levels left over lie beyond the last report. Without any usable report the result is empty
    // as well.
    return level == 0 ? endOfLastReport : std::nullopt;
}

// An unknown pack counts as having 0 levels.
int ProgressionConfiguration::GetLevelCount(int packOrderId) const {
    const LevelCount* entry = FindBy(levelCounts, &LevelCount::levelPackOrderId, packOrderId);
    return entry ? entry->levelCount : 0;
}

int ProgressionConfiguration::GetTotalLevelCount() const {
    return std::accumulate(chapterEndProgress.begin(), chapterEndProgress.end(), 0);
}

// Walks the quests in story order, adding up their levels, and stops at the first one set in the
// location. Gives 0 when no quest is. A chapter that is not found, or has no quests loaded, adds
// nothing to the count.
int ProgressionConfiguration::GetLocationUnlockLevel_1_8_0(const std::string& locationId) const {
    int levels = 0;
    for (const int chapterId : chapterOrder) {
        const Chapter* chapter = FindChapter(chapterId);
        if (!chapter) continue;
        for (const Quest& quest : chapter->Quests()) {
            levels += quest.LevelCount();
            const Location* location = FindLocation(quest.locationId);
            // Quests are matched by their main location, so `locationId` must itself be the id of
            // a main location.
            if (location && location->MainLocationId() == locationId) {
                // `levels` already includes this quest. With `grindAmount` below 2 that total is
                // the answer; otherwise it goes back to the first of the quest's last
                // `grindAmount` levels, so a total of 13 with an amount of 3 gives 11.
                return quest.grindAmount < 2 ? levels : levels - quest.grindAmount + 1;
            }
        }
    }
    return 0;
}

}  // namespace quillby
