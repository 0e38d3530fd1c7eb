/*
 * Turns an authored quest into the plain Quest record and answers questions about it. BuildConfig
 * copies the fields across and replaces links to other quests by their ids, so the record holds no
 * asset references. LevelCount asks a temporary Quest, and CalculateSubtaskLength sums that count
 * along the links. AddTutorials starts the triggers that StoryData::GatherTutorials later
 * completes.
 */
#include "game/content/story/quest_data.h"

#include "engine/text/unicode.h"
#include "framework/util/formatting.h"
#include "game/content/data/asset_lists.h"
#include "game/content/story/story_data.h"
#include "game/content/validation_report.h"

namespace quillby {

// The lessons are complete only in tutorial/, where the type of the fields that name them is made.
extern template const Type& TypeOf<engine::Ref<game::FTUETutorial>>();

namespace game {
namespace {

// An unset link becomes 0, the same value that m_id has before an id is authored.
int QuestIdOf(Ref<QuestData> quest) {
    return quest ? quest->Id() : 0;
}

// Keeps the order and the length of the list: an empty reference yields a 0 in its place and is
// not dropped.
std::vector<int> IdsOf(const QuestData::List& quests) {
    std::vector<int> ids;
    std::ranges::transform(quests, std::back_inserter(ids), QuestIdOf);
    return ids;
}

}  // namespace

ASSET(QuestData);

void QuestData::QuestTutorials::Describe(Fields<QuestTutorials>& fields) {
    FIELD(intro);
    FIELD(outro);
}

void QuestData::Describe(Fields<QuestData>& fields) {
    FIELD(m_id);
    FIELD(m_tutorials);
    FIELD(m_type);
    FIELD(m_groupType);
    FIELD(m_locationId);
    FIELD(m_hotspot);
    FIELD(m_hotspotIcon);
    FIELD(m_completedLocationId);
    FIELD(m_characterId);
    FIELD(m_extraCharacterIds);
    FIELD(m_itemId);
    FIELD(m_rewards);
    FIELD(m_parentGroup);
    FIELD(m_parentChoice);
    FIELD(m_requiredQuests);
    FIELD(m_subTasks);
    FIELD(m_nextQuests);
    FIELD(m_iconCharacterId);
    FIELD(m_levelHostCharacterId);
    FIELD(m_askAboutItems);
    FIELD(m_grindAmount);
    FIELD(m_musicMood);
}

std::string QuestData::GetLocalizationRoot(int id) {
    return ChapterData::GetLocalizationRoot(StoryId::ChapterFromId(id)) + "/Quests/" + Formatting::FormatId(id);
}

// Recurses through both kinds of link with no record of the quests already counted. The links must
// therefore form no cycle, and a quest reached by two paths counts once for each. A quest of 1
// level with a next quest of 2 and a sub-task of 3 gives 6.
int QuestData::CalculateSubtaskLength(const QuestData& quest) {
    int levels = quest.LevelCount();
    for (const Ref<QuestData>& next : Present(quest.m_nextQuests)) levels += CalculateSubtaskLength(*next);
    for (const Ref<QuestData>& subTask : Present(quest.m_subTasks)) levels += CalculateSubtaskLength(*subTask);
    return levels;
}

int QuestData::LevelCount() const {
    // Type and grind amount are all that is filled in, so a rule in Quest::LevelCount that came to
    // need another field would see its default here.
    return Quest{.type = m_type, .grindAmount = m_grindAmount}.LevelCount();
}

bool QuestData::IsSecretReportQuest() const {
    using enum quillby::QuestType;
    return m_type == SecretsTrail || m_type == SecretsDig || m_type == SecretsKey;
}

Quest QuestData::BuildConfig() const {
    // Rewards without consumables and items are left out of the record altogether, so readers must
    // test the optional first.
    const bool hasRewards = !m_rewards.consumables.empty() || !m_rewards.items.empty();
    return {
        .id = m_id,
        .asset = Name(),
        .type = m_type,
        .groupType = m_groupType,
        .locationId = m_locationId,
        .hotspot = m_hotspot,
        .hotspotIcon = m_hotspotIcon,
        .completedLocationId = m_completedLocationId,
        .characterId = m_characterId,
        .extraCharacterIds = m_extraCharacterIds,
        .itemId = m_itemId,
        .rewards = hasRewards ? std::optional(m_rewards) : std::nullopt,
        .requiredQuests = IdsOf(m_requiredQuests),
        .nextQuests = IdsOf(m_nextQuests),
        .iconCharacter = m_iconCharacterId,
        .hostCharacter = m_levelHostCharacterId,
        .subTasks = IdsOf(m_subTasks),
        .parentGroup = QuestIdOf(m_parentGroup),
        .parentChoice = QuestIdOf(m_parentChoice),
        .askAboutItems = m_askAboutItems,
        .grindAmount = m_grindAmount,
        .musicMood = m_musicMood,
    };
}

void QuestData::AddTutorials(std::vector<StoryTutorial>& tutorials) const {
    // Quest 12 gets the trigger ids "12.intro" and "12.outro". These ids are also the keys of the
    // funnel indices, so a changed suffix loses its index.
    const auto add = [&](Ref<FTUETutorial> tutorial, std::string_view suffix, FTUETrigger::Placement placement) {
        if (!tutorial) return;
        tutorials.push_back(
            {{.id = fmt::format("{}.{}", m_id, suffix), .placement = placement, .quest = m_id}, tutorial});
    };
    add(m_tutorials.intro, "intro", FTUETrigger::Placement::QuestPhaseIntro);
    add(m_tutorials.outro, "outro", FTUETrigger::Placement::QuestPhaseOutro);
}

void QuestData::ValidateLocationHotspotText(ValidationReport& report, std::string_view text) const {
    constexpr size_t MAX_LENGTH = 16;
    // Measures the decoded text, not its UTF-8 bytes, so accented letters don't use up the limit
    // faster. A length of 16 passes and 17 warns.
    if (unicode::Decode(text).size() <= MAX_LENGTH) return;
    report.LogWarning(fmt::format("Quest hotspot localization is too long (max {} chars): {}", MAX_LENGTH, Name()),
                      this);
}

}  // namespace game
}  // namespace quillby
