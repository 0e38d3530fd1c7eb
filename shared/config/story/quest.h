#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby {

// Quests, collections and their items are numbered within their chapter: 3007 is number 7 of chapter 3. Numbers from
// 900 belong to the chapter's secret report.
namespace StoryId {
inline constexpr int IDS_PER_CHAPTER = 1000;
inline constexpr int SECRET_REPORT_START_ID = 900;
// The quest that holds the player once every secret report is finished.
inline constexpr int SECRET_REPORT_EOC_START_ID = 990;

constexpr int MakeId(int chapterId, int number) {
    return number + chapterId * IDS_PER_CHAPTER;
}
constexpr int ChapterFromId(int id) {
    return id / IDS_PER_CHAPTER;
}
constexpr int NumberFromId(int id) {
    return id % IDS_PER_CHAPTER;
}
constexpr int IndexFromId(int id) {
    return NumberFromId(id) - 1;
}
constexpr bool IsSecrets(int id) {
    return NumberFromId(id) >= SECRET_REPORT_START_ID;
}
}  // namespace StoryId

ENUMERATION(QuestType, Level = 0, Group = 1, Grind = 2, ChoiceGroup = 3, Choice = 4, Click = 5, SecretsTrail = 6,
            SecretsDig = 7, SecretsKey = 8);
ENUMERATION(QuestGroupType, None = 0, Location = 1, Character = 2, Item = 3, LineUp = 4);
ENUMERATION(QuestHotspotIcon, None = 0, Action = 1, Search = 2, Question = 3, Introduce = 4);
ENUMERATION(MusicMood, None = 0, Normal = 1, Suspicious = 2, Suspense = 3, Quirky = 4, NormalQuirky = 5,
            SuspiciousSuspense = 6);

// One step of a case. A chapter's quests form a graph through `nextQuests`, `requiredQuests` and `subTasks`.
struct Quest {
    int id = 0;
    std::string asset;
    QuestType type = QuestType::Level;
    QuestGroupType groupType = QuestGroupType::None;
    std::string locationId;
    std::optional<std::string> hotspot;  // An empty name is a hotspot too, unlike none.
    QuestHotspotIcon hotspotIcon = QuestHotspotIcon::None;
    std::string completedLocationId;
    std::string characterId;
    std::vector<std::string> extraCharacterIds;
    int itemId = 0;
    std::optional<MetaGameRewards> rewards;
    std::vector<int> requiredQuests;
    std::vector<int> nextQuests;
    std::string intro;
    std::string outro;
    std::string iconCharacter;
    std::string hostCharacter;
    std::vector<int> subTasks;
    int parentGroup = 0;   // The quest of which this one is a sub-task.
    int parentChoice = 0;  // The choice that leads to this quest.
    std::optional<ConsumableBalance> grindItem;
    std::vector<int> askAboutItems;
    int grindAmount = 0;
    MusicMood musicMood = MusicMood::None;

    // How many levels of progress the quest stands for.
    int LevelCount() const;
    bool CanClaimImmediately() const;
    bool IsGrindQuest() const;
    bool IsChoiceQuest() const { return type == QuestType::ChoiceGroup || type == QuestType::Choice; }
    bool IsHidden() const { return IsQuestHidden(type); }
    static bool IsQuestHidden(QuestType type) { return type == QuestType::SecretsKey; }
    // The ids of the collection items that the quest reveals.
    std::span<const int> RewardItems() const;

    static void Describe(Fields<Quest>& fields);
};

// The progress of a quest that has been started and not yet claimed.
struct QuestState {
    int id = 0;
    int count = 0;
    bool isCompleted = false;

    bool operator==(const QuestState&) const = default;

    static void Describe(Fields<QuestState>& fields);
};

}  // namespace quillby
