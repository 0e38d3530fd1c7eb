#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/story/collection.h"
#include "shared/config/story/quest.h"

namespace quillby {

struct ChapterPhase {
    PhaseType type = PhaseType::None;
    PhaseResultType resultType = PhaseResultType::None;
    int collections = 0;

    static void Describe(Fields<ChapterPhase>& fields);
};

ENUMERATION(LocationTag, None = 0, CrimeScene = 1, NewLocation = 2);

struct ChapterLocationTag {
    std::string locationId;
    LocationTag tag = LocationTag::None;

    static void Describe(Fields<ChapterLocationTag>& fields);
};

// What a case and a secret report have in common. Its lean form, without quests or collections, holds just enough to
// place it in the story, so that the rest need not be loaded before the player gets there.
struct StoryContent {
    int id = 0;
    int endProgress = 0;                        // The levels that it takes to finish.
    std::vector<int> rewardBoxLevels;           // Levels are counted from the content's start.
    std::map<std::string, int> locationLevels;  // The level at which each location opens.
    std::vector<CollectionItem> finalTagItems;
    std::optional<Collection> collection;  // Ignored when there are `collections`.
    std::optional<std::vector<Collection>> collections;
    std::vector<ChapterPhase> phases;
    std::optional<std::vector<Quest>> quests;
    int startingQuest = 0;
    std::vector<std::string> requiredBundles;

    bool IsLoaded() const { return quests.has_value(); }
    std::span<const Quest> Quests() const;
    std::span<const Collection> Collections() const;
    int CountEndProgress() const;
    // Throws when the id's number is not that of one of the quests; `TryFindQuest` gives null then.
    const Quest& FindQuest(int questId) const;
    const Quest* TryFindQuest(int questId) const;
    std::vector<const CollectionItem*> FindCollectionItemsByTag(CollectionItemTag tag) const;
    const ChapterPhase* FindPhase(int index) const;
    void SetLeanConfigValues(StoryContent& target) const;

    static void Describe(Fields<StoryContent>& fields);
};

// A case.
struct Chapter : StoryContent {
    static constexpr int SECRET_REPORT_START_ID = StoryId::SECRET_REPORT_START_ID;
    static constexpr int SECRET_REPORT_EOC_START_ID = StoryId::SECRET_REPORT_EOC_START_ID;

    std::vector<ChapterLocationTag> locationTags;
    bool isPrologue = false;
    int secretReportId = 0;

    Chapter CreateLeanConfig() const;

    static void Describe(Fields<Chapter>& fields);
};

// The case of the Secrets mode that comes with a chapter, and shares its id.
struct SecretReport : StoryContent {
    SecretReport CreateLeanConfig() const;

    static void Describe(Fields<SecretReport>& fields);
};

}  // namespace quillby
