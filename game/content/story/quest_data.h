/*
 * Declares the authored quest, whose fields are read through Describe and whose links to other
 * quests are references to assets. Editors and validators read it through the accessors, while
 * BuildConfig produces the record in which those links are ids. Its tutorials leave separately,
 * through AddTutorials, as pairs of a trigger and the lesson it starts.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

class FTUETutorial;
class ValidationReport;

// A tutorial of the story with the trigger that starts it.
struct StoryTutorial {
    // Filled in two steps: AddTutorials sets the id, the placement and the quest or chapter, then
    // StoryData::GatherTutorials adds the script and the funnel index.
    FTUETrigger trigger;
    // Not null in the entries that AddTutorials makes, which GatherTutorials relies on when it
    // reads the script.
    Ref<FTUETutorial> tutorial;
};

// One step of a case as it is authored. The game plays from the `Quest` that it builds.
class QuestData : public Asset {
public:
    struct QuestTutorials {
        static void Describe(Fields<QuestTutorials>& fields);

        Ref<FTUETutorial> intro;
        Ref<FTUETutorial> outro;
    };

    using List = std::vector<Ref<QuestData>>;

    static void Describe(Fields<QuestData>& fields);

    // "CHAPTERS/Chapters/5/Quests/005_012"
    static std::string GetLocalizationRoot(int id);
    static std::string GetLocalizationName(int id) { return GetLocalizationRoot(id) + "/name"; }
    static std::string GetLocalizationHotspot(int id) { return GetLocalizationRoot(id) + "/hotspot"; }
    static std::string GetLocalizationGrindVerb(const Quest&) { return "QUESTS/GrindTypes/FIX_Conclusion/verb"; }
    // The levels of the quest, of those that follow it and of its sub-tasks.
    static int CalculateSubtaskLength(const QuestData& quest);

    int Id() const { return m_id; }
    const QuestTutorials& Tutorials() const { return m_tutorials; }
    // The enum needs its namespace in this class, because the method of the same name hides it.
    quillby::QuestType QuestType() const { return m_type; }
    const std::string& LocationId() const { return m_locationId; }
    const std::optional<std::string>& Hotspot() const { return m_hotspot; }
    QuestHotspotIcon HotspotIcon() const { return m_hotspotIcon; }
    const std::string& CompletedLocationId() const { return m_completedLocationId; }
    const std::string& CharacterId() const { return m_characterId; }
    const std::string& LevelHostCharacterId() const { return m_levelHostCharacterId; }
    int ItemId() const { return m_itemId; }
    const MetaGameRewards& Rewards() const { return m_rewards; }
    Ref<QuestData> ParentGroup() const { return m_parentGroup; }
    const List& SubTasks() const { return m_subTasks; }
    const List& NextQuests() const { return m_nextQuests; }
    // Replaces the whole list. CalculateSubtaskLength and BuildConfig read it at each call, so
    // their results change with it.
    void SetNextQuests(List quests) { m_nextQuests = std::move(quests); }
    int GrindAmount() const { return m_grindAmount; }

    int LevelCount() const;
    bool IsSecretReportQuest() const;
    bool HasCollectionItemReward(int itemId) const { return m_rewards.HasCollectionItem(itemId); }

    Quest BuildConfig() const;
    void AddTutorials(std::vector<StoryTutorial>& tutorials) const;
    void ValidateLocationHotspotText(ValidationReport& report, std::string_view text) const;

private:
    int m_id = 0;
    QuestTutorials m_tutorials;
    quillby::QuestType m_type = quillby::QuestType::Level;
    // Goes into the record unchanged; LevelCount does not take it into account.
    QuestGroupType m_groupType = QuestGroupType::None;
    std::string m_locationId;
    // Unset is distinct from an empty text, and the record keeps that difference.
    std::optional<std::string> m_hotspot;
    QuestHotspotIcon m_hotspotIcon = QuestHotspotIcon::None;
    std::string m_completedLocationId;
    std::string m_characterId;
    std::vector<std::string> m_extraCharacterIds;
    int m_itemId = 0;
    MetaGameRewards m_rewards;
    // This and m_parentChoice may be null, which the record shows as the id 0.
    Ref<QuestData> m_parentGroup;
    Ref<QuestData> m_parentChoice;
    List m_requiredQuests;
    List m_subTasks;
    List m_nextQuests;
    std::string m_iconCharacterId;
    std::string m_levelHostCharacterId;
    std::vector<int> m_askAboutItems;
    // Affects LevelCount together with m_type, so a change to either can shift the level numbers
    // of the quests that come later in a story.
    int m_grindAmount = 0;
    MusicMood m_musicMood = MusicMood::None;
};

}  // namespace quillby::game
