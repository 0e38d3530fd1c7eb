#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/levels/level_pool.h"
#include "shared/config/story/chapter.h"

namespace quillby {

struct Location {
    std::string id;
    int unlockLevel = 0;
    std::optional<std::string> parent;  // The main location of a sub-location.
    std::string levelStartLocationOverride;
    bool hideFromMap = false;

    const std::string& MainLocationId() const { return parent ? *parent : id; }

    static void Describe(Fields<Location>& fields);
};

struct XPLevelConfig {
    int64_t xpRequired = 0;
    int64_t maxEnergy = 0;
    MetaGameRewards rewards;

    static void Describe(Fields<XPLevelConfig>& fields);
};

struct PhaseTypeSettings {
    PhaseType type = PhaseType::None;
    MusicMood musicMood = MusicMood::None;

    static void Describe(Fields<PhaseTypeSettings>& fields);
};

// Moves the quests of players from one variant of a chapter to another.
struct ChapterVariantMapping {
    int oldId = 0;
    int newId = 0;

    static void Describe(Fields<ChapterVariantMapping>& fields);
};

// A position in the story, or among the secret reports.
struct ChapterLevel {
    int chapterNumber = 0;       // From 1, in playing order.
    int levelNumber = 0;         // Levels finished inside the chapter.
    int runningLevelNumber = 0;  // Levels finished overall.

    bool operator==(const ChapterLevel&) const = default;

    static void Describe(Fields<ChapterLevel>& fields);
};

// Fetches the full form of story content that the configuration holds lean.
class IChapterConfigurationLoader {
public:
    virtual ~IChapterConfigurationLoader() = default;

    virtual std::optional<Chapter> LoadChapter(int chapterId) = 0;
    virtual std::optional<SecretReport> LoadSecretReport(int chapterId) = 0;
};

// The story: its cases in playing order, their secret reports and the map, with the lookups that place a player in it.
// A chapter has an id, which names it, and a number, which is its position in the order from 1. Lookups give null or
// -1 for what is not there.
//
// Content that is loaded on demand is kept beside its lean form, which it then stands in for, so a pointer from a
// lookup stays good for as long as the configuration does. Loading is not safe from two threads at once.
struct ProgressionConfiguration {
    std::vector<XPLevelConfig> xpLevels;
    std::map<std::string, Location> locations;
    std::map<std::string, LevelPool> levelPools;
    std::vector<Chapter> chapters;
    std::vector<SecretReport> secretReports;
    std::vector<int> chapterOrder;
    std::optional<std::vector<int>> secretReportOrder;  // By chapter number; without it, `chapterOrder` serves.
    std::vector<LevelCount> levelCounts;
    std::vector<int> chapterEndProgress;
    std::vector<int> secretReportEndProgress;
    int firstSecretChapterNumber = 1;
    std::vector<PhaseTypeSettings> phaseTypeSettings;
    std::vector<ChapterVariantMapping> chapterVariantMapping;
    bool useStarSystem = false;
    int starSystemMaxLevel = -1;
    std::shared_ptr<IChapterConfigurationLoader> chapterConfigLoader;

    // Made, copied, moved and destroyed out of line, so that a file that holds the master configuration does not
    // compile those of every list in it.
    ProgressionConfiguration();
    ProgressionConfiguration(const ProgressionConfiguration& other);
    ProgressionConfiguration(ProgressionConfiguration&& other) noexcept;
    ProgressionConfiguration& operator=(const ProgressionConfiguration& other);
    ProgressionConfiguration& operator=(ProgressionConfiguration&& other) noexcept;
    ~ProgressionConfiguration();

    const Chapter* FindChapter(int id, bool requiresFullConfig = true) const;
    const SecretReport* FindSecretReport(int id, bool requiresFullConfig = true) const;
    // The chapter or secret report that a quest, a collection or an item belongs to.
    const StoryContent* FindStoryContent(int id) const;
    // Throws for a number that its chapter lacks. `TryFindQuest` gives null, and suits ids from a save or the network.
    const Quest* FindQuest(int questId) const;
    const Quest* TryFindQuest(int questId) const;
    const Collection* FindCollection(int collectionId) const;
    const Collection* FindCollectionForItem(int itemId) const;
    const CollectionItem* FindCollectionItem(int itemId) const;
    const Location* FindLocation(const std::string& id) const;
    const LevelPool* FindLevelPool(const std::string& id) const;

    bool HasPrologueChapter() const;
    const std::vector<int>& SecretReportOrder() const { return secretReportOrder ? *secretReportOrder : chapterOrder; }
    int GetChapterId(int chapterNumber) const;
    int GetChapterNumber(int chapterId) const;
    int GetSecretReportId(int chapterNumber) const;
    int GetSecretReportNumber(int reportId) const;
    // The report's position among the reports alone, from 1.
    int GetSecretReportOrderNumber(int reportId) const;

    int GetChapterEndProgress(int chapterId) const;
    int GetSecretReportEndProgress(int reportId) const;
    int GetRunningLevelNumber(int chapterNumber, int levelNumber) const;
    int GetRunningSecretsLevelNumber(int chapterNumber, int levelNumber) const;
    // One who has finished everything stands at the end of the last chapter. Nothing for progress beyond that.
    std::optional<ChapterLevel> GetChapterLevel(int storyProgress) const;
    std::optional<ChapterLevel> GetSecretsLevel(int runningLevelNumber) const;
    int GetLevelCount(int packOrderId) const;
    int GetTotalLevelCount() const;

    // Where a location opens by the rules of configurations older than 1.9.0: at the first quest that plays there.
    int GetLocationUnlockLevel_1_8_0(const std::string& locationId) const;

    static void Describe(Fields<ProgressionConfiguration>& fields);

private:
    mutable std::map<int, Chapter> m_loadedChapters;
    mutable std::map<int, SecretReport> m_loadedSecretReports;
};

}  // namespace quillby
