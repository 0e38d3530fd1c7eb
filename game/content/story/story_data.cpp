/*
 * Builds the configuration of chapters and secret reports from their authored stories, and picks
 * the text keys for their titles. Both kinds share Fill, which copies the content and then derives
 * level numbers from it, and GatherTutorials, which collects triggers and completes them. Each
 * subclass supplies its trigger names and placements through TutorialScheme. BuildChapterConfig
 * joins a chapter with its optional report, while the numbering of cases depends on the
 * progression configuration held by GameData.
 */
#include "game/content/story/story_data.h"

#include "game/content/data/asset_lists.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/tutorial_script.h"
#include "shared/config/lookup.h"

namespace quillby {

// The lessons are complete only in tutorial/, where the type of the fields that name them is made.
extern template const Type& TypeOf<engine::Ref<game::FTUETutorial>>();

namespace game {
namespace {

using TutorialPlacement = FTUETrigger::Placement;

constexpr char NUMBERED_CASE[] = "COLLECTION/numberedCase";

// With the group "CHAPTERS/Chapters/5" present the key is "CHAPTERS/Chapters/5/name"; without it,
// the key is "CHAPTERS/ChapterTitles/5".
std::string TitleKey(const std::string& group, std::string_view fallbackGroup, int id) {
    return Localizer::HasGroup(group) ? group + "/name" : fmt::format("CHAPTERS/{}/{}", fallbackGroup, id);
}

// A location opens with its first quest, and a reward box with the last item of a phase's collection.
void GatherLevelNumbers(StoryContent& content) {
    for (const Quest& quest : content.Quests()) {
        // Runs before the quest's own levels are added, and emplace leaves an existing entry
        // alone, so a location keeps the progress at which its first quest begins. From a start of
        // 0, quests of 2 and 3 levels at two locations give 0 and 2, and an end progress of 5.
        if (!quest.locationId.empty()) content.locationLevels.emplace(quest.locationId, content.endProgress);
        content.endProgress += quest.LevelCount();
        for (const Collection& collection : content.Collections()) {
            const auto endsCollection = [&](int itemId) { return collection.IsFinalItem(itemId); };
            if (std::ranges::any_of(quest.RewardItems(), endsCollection)) {
                // Uses the progress after this quest. If that is 5 and the quest has 2 sub-tasks,
                // the box gets 5 + 2 + 1 = 8. A quest that ends two collections adds two entries.
                content.rewardBoxLevels.push_back(content.endProgress + static_cast<int>(quest.subTasks.size()) + 1);
            }
        }
    }
}

}  // namespace

ASSET(ChapterData);
ASSET(SecretReportData);

void StoryData::ChapterTutorials::Describe(Fields<ChapterTutorials>& fields) {
    FIELD(intro);
    FIELD(outro);
    FIELD(transition);
}

void StoryData::Describe(Fields<StoryData>& fields) {
    FIELD(m_id);
    FIELD(m_quests);
    FIELD(m_collectionBundle);
    FIELD(m_startingQuest);
    FIELD(m_tutorials);
    FIELD(m_phases);
}

std::vector<CollectionItem> StoryData::GetFinalTagItems(std::span<const Collection> collections) {
    std::vector<CollectionItem> items;
    for (const Collection& collection : collections) {
        for (const CollectionItem& item : collection.items) {
            // Overwrites in place, so the tag keeps its first position while its item changes.
            // Items tagged A, B, A give the second A item, then B. Items without a tag are never
            // added, so they can't match here either.
            if (CollectionItem* earlier = FindBy(items, &CollectionItem::tag, item.tag)) {
                *earlier = item;
            } else if (item.tag != CollectionItemTag::None) {
                items.push_back(item);
            }
        }
    }
    return items;
}

int StoryData::KeyItemCount() const {
    // Counts distinct tags over all collections, not items: ten items that share three tags count
    // as 3.
    return static_cast<int>(GetFinalTagItems(BuildCollections()).size());
}

int StoryData::CountEndProgress() const {
    int levels = 0;
    // Adds up the listed quests alone and does not follow their links, as
    // QuestData::CalculateSubtaskLength does.
    for (const Ref<QuestData>& quest : Present(m_quests)) levels += quest->LevelCount();
    return levels;
}

void StoryData::GatherTutorials(const FunnelIndices& funnelIndices, std::vector<StoryTutorial>& tutorials) const {
    for (const Ref<QuestData>& quest : Present(m_quests)) quest->AddTutorials(tutorials);
    AddTutorials(tutorials);
    // Covers the whole list, including entries that an earlier call left in it. Those get their
    // script again from the same tutorial, so gathering a chapter and then its report into one
    // list works.
    for (auto& [trigger, tutorial] : tutorials) {
        trigger.tutorial = tutorial.As<ITutorialScript>()->BuildConfig();
        // A trigger whose id has no entry in the map keeps the funnel index it had.
        if (const int* index = FindValue(funnelIndices, trigger.id)) trigger.funnelIndex = *index;
    }
}

void StoryData::AddTutorials(std::vector<StoryTutorial>& tutorials) const {
    const auto add = [&](Ref<FTUETutorial> tutorial, std::string id, TutorialPlacement placement) {
        if (tutorial) tutorials.push_back({{.id = std::move(id), .placement = placement, .chapter = m_id}, tutorial});
    };
    // The keyword struct is needed because the method TutorialScheme hides the type of the same
    // name.
    const struct TutorialScheme scheme = TutorialScheme();
    // For chapter 5 the ids are "caseEnd.5.intro", "caseEnd.5.outro" and "caseTransition.5"; a
    // report uses the prefix "secretsEnd".
    add(m_tutorials.intro, fmt::format("{}.{}.intro", scheme.prefix, m_id), scheme.intro);
    add(m_tutorials.outro, fmt::format("{}.{}.outro", scheme.prefix, m_id), scheme.outro);
    add(m_tutorials.transition, fmt::format("{}.{}", scheme.transitionPrefix, m_id), scheme.transition);
}

std::vector<Collection> StoryData::BuildCollections() const {
    // A story without a bundle yields no collections, and so a key item count of 0.
    if (!m_collectionBundle) return {};
    return BuildAll(m_collectionBundle->Collections(), &CollectionData::BuildConfig);
}

void StoryData::Fill(StoryContent& content) const {
    content.id = m_id;
    content.quests = BuildAll(m_quests, &QuestData::BuildConfig);
    content.collections = BuildCollections();
    // Reads the collections just stored, so it has to follow them.
    content.finalTagItems = GetFinalTagItems(*content.collections);
    content.startingQuest = m_startingQuest ? m_startingQuest->Id() : 0;
    content.phases = m_phases;
    // Comes last because it walks the quests and collections that were set above.
    GatherLevelNumbers(content);
}

std::string SecretReportData::GetLocalizationName(int id) {
    return TitleKey(ChapterData::GetLocalizationRoot(id) + "/Secrets", "SecretTitles", id);
}

// A report is labelled as the case it belongs to, so that the prologue's own report reads "Prologue", not "Case 0".
StoryData::NameFormatAndNumber SecretReportData::GetSecretNameFormatAndNumber(int id) {
    const auto progression = GameData::Get()->GetProgressionConfig();
    const auto owner = std::ranges::find(progression->chapters, id, &Chapter::secretReportId);
    // The end of the list is tested before the owner is read. A report with no owner, or whose
    // owner has no positive chapter number, falls through to the numbering of reports.
    if (owner != progression->chapters.end() && progression->GetChapterNumber(owner->id) > 0) {
        return ChapterData::GetCaseNameFormatAndNumber(owner->id);
    }
    // With a prologue the numbers move down by one, so report number 4 is shown as 3.
    return {NUMBERED_CASE, progression->GetSecretReportNumber(id) - (progression->HasPrologueChapter() ? 1 : 0)};
}

std::string SecretReportData::CollectionBundleId() const {
    return game::CollectionBundle::GetSecretReportBundleId(Id());
}

SecretReport SecretReportData::BuildConfig() const {
    SecretReport report;
    Fill(report);
    // Fill gathers these for both kinds of story, but a report's record goes out without them.
    report.locationLevels.clear();
    return report;
}

struct StoryData::TutorialScheme SecretReportData::TutorialScheme() const {
    return {"secretsEnd", "", TutorialPlacement::SecretsEndIntro, TutorialPlacement::SecretsEndOutro,
            TutorialPlacement::None};
}

void ChapterData::Describe(Fields<ChapterData>& fields) {
    fields.Base<StoryData>();
    FIELD(m_crimeSceneLocationBackground);
    FIELD(m_locationTags);
    FIELD(m_isPrologue);
    FIELD(m_secretReportIdOverride);
}

std::string ChapterData::GetLocalizationRoot(int id) {
    return fmt::format("CHAPTERS/Chapters/{}", id);
}

std::string ChapterData::GetLocalizationName(int id) {
    return TitleKey(GetLocalizationRoot(id), "ChapterTitles", id);
}

StoryData::NameFormatAndNumber ChapterData::GetCaseNameFormatAndNumber(int id) {
    const auto progression = GameData::Get()->GetProgressionConfig();
    const int number = progression->GetChapterNumber(id);
    if (!progression->HasPrologueChapter()) return {NUMBERED_CASE, number};
    // With a prologue, chapter number 1 is the prologue and number 2 reads as case 1. Numbers
    // below 1 get the prologue's text too.
    if (number < 2) return {"COLLECTION/prologue", 0};
    return {NUMBERED_CASE, number - 1};
}

std::string ChapterData::CollectionBundleId() const {
    return game::CollectionBundle::GetChapterBundleId(Id());
}

Chapter ChapterData::BuildConfig() const {
    Chapter chapter;
    Fill(chapter);
    chapter.locationTags = m_locationTags;
    chapter.isPrologue = m_isPrologue;
    // The authored override if it is above 0, otherwise the chapter's own id.
    // GetSecretNameFormatAndNumber finds a report's owner by this value.
    chapter.secretReportId = SecretReportId();
    return chapter;
}

ChapterConfiguration ChapterData::BuildChapterConfig(Ref<SecretReportData> secretData,
                                                     const FunnelIndices& funnelIndices) const {
    ChapterConfiguration config{.chapter = BuildConfig()};
    std::vector<StoryTutorial> tutorials;
    GatherTutorials(funnelIndices, tutorials);
    // A chapter may come without a report; config.secretReport then keeps its default.
    if (secretData) {
        config.secretReport = secretData->BuildConfig();
        secretData->GatherTutorials(funnelIndices, tutorials);
    }
    // Moves the triggers out only after both gatherings, since the second one still reads and
    // completes the entries of the first. The references to the lessons stay behind.
    for (StoryTutorial& entry : tutorials) config.ftueTriggers.push_back(std::move(entry.trigger));
    return config;
}

struct StoryData::TutorialScheme ChapterData::TutorialScheme() const {
    return {"caseEnd", "caseTransition", TutorialPlacement::CaseEndIntro, TutorialPlacement::CaseEndOutro,
            TutorialPlacement::CaseTransition};
}

}  // namespace game
}  // namespace quillby
