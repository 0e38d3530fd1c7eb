#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "game/content/story/quest_data.h"
#include "shared/config/master_configuration.h"

namespace quillby::game {

class CollectionBundle;

// A case or a secret report as it is authored. The builder turns it into the chapter's configuration file; the game
// asks it only for texts and pictures.
class StoryData : public Asset {
public:
    struct ChapterTutorials {
        static void Describe(Fields<ChapterTutorials>& fields);

        Ref<FTUETutorial> intro;
        Ref<FTUETutorial> outro;
        Ref<FTUETutorial> transition;
    };

    using FunnelIndices = std::map<std::string, int>;
    // A text's key, and the number that goes into it.
    using NameFormatAndNumber = std::pair<std::string, int>;

    static void Describe(Fields<StoryData>& fields);

    // For each tag the last item that has it, in the order in which the tags first appear.
    static std::vector<CollectionItem> GetFinalTagItems(std::span<const Collection> collections);

    int Id() const { return m_id; }
    const QuestData::List& Quests() const { return m_quests; }
    void SetQuests(QuestData::List quests) { m_quests = std::move(quests); }
    Ref<game::CollectionBundle> CollectionBundle() const { return m_collectionBundle; }
    Ref<QuestData> StartingQuest() const { return m_startingQuest; }
    const ChapterTutorials& Tutorials() const { return m_tutorials; }
    const std::vector<ChapterPhase>& Phases() const { return m_phases; }
    virtual std::string CollectionBundleId() const = 0;

    int KeyItemCount() const;
    int CountEndProgress() const;
    int ValidationStepCount() const { return static_cast<int>(m_quests.size()); }

    // Appends those of the quests and its own, and completes every trigger of the list.
    void GatherTutorials(const FunnelIndices& funnelIndices, std::vector<StoryTutorial>& tutorials) const;
    void AddTutorials(std::vector<StoryTutorial>& tutorials) const;

protected:
    // How the triggers of its own tutorials are named and placed.
    struct TutorialScheme {
        std::string_view prefix;
        std::string_view transitionPrefix;
        FTUETrigger::Placement intro;
        FTUETrigger::Placement outro;
        FTUETrigger::Placement transition;
    };

    virtual struct TutorialScheme TutorialScheme() const = 0;
    void Fill(StoryContent& content) const;

private:
    std::vector<Collection> BuildCollections() const;

    int m_id = 0;
    QuestData::List m_quests;
    Ref<game::CollectionBundle> m_collectionBundle;
    Ref<QuestData> m_startingQuest;
    ChapterTutorials m_tutorials;
    std::vector<ChapterPhase> m_phases;
};

class SecretReportData : public StoryData {
public:
    static std::string GetLocalizationName(int id);
    static NameFormatAndNumber GetSecretNameFormatAndNumber(int id);

    std::string CollectionBundleId() const override;
    SecretReport BuildConfig() const;

protected:
    struct StoryData::TutorialScheme TutorialScheme() const override;
};

class ChapterData : public StoryData {
public:
    static void Describe(Fields<ChapterData>& fields);

    // "CHAPTERS/Chapters/5", below which are all texts of the chapter.
    static std::string GetLocalizationRoot(int id);
    // Its title, which the base texts hold too for as long as the chapter's own are not loaded.
    static std::string GetLocalizationName(int id);
    static NameFormatAndNumber GetCaseNameFormatAndNumber(int id);

    Ref<Sprite> CrimeSceneLocationBackground() const { return m_crimeSceneLocationBackground; }
    int SecretReportId() const { return m_secretReportIdOverride > 0 ? m_secretReportIdOverride : Id(); }
    std::string CollectionBundleId() const override;

    Chapter BuildConfig() const;
    ChapterConfiguration BuildChapterConfig(Ref<SecretReportData> secretData, const FunnelIndices& funnelIndices) const;

protected:
    struct StoryData::TutorialScheme TutorialScheme() const override;

private:
    Ref<Sprite> m_crimeSceneLocationBackground;
    std::vector<ChapterLocationTag> m_locationTags;
    bool m_isPrologue = false;
    int m_secretReportIdOverride = 0;
};

}  // namespace quillby::game
