/*
 * Turns authored evidence, evidence boards and their bundles into config values, localization keys
 * and `ContentDatabase` entries. A board's `BuildConfig` runs that of its items, so one call
 * converts the board with its evidence. Item and board ids carry their chapter, which is why text
 * keys and story bundle ids can be worked out from an id. A `CollectionBundle` hands its list of
 * boards to the database on loading and takes the list it then holds out again on unloading.
 */
#include "game/content/story/collection_data.h"

#include "base/text.h"
#include "framework/util/formatting.h"
#include "game/content/content_database.h"
#include "game/content/data/catalogs.h"
#include "game/content/game_data.h"
#include "game/content/story/story_data.h"

namespace quillby {

// The story's views are complete only in story/, where their fields' types are made.
extern template const Type& TypeOf<engine::Ref<game::EvidenceVisuals>>();

namespace game {
namespace {

// The chapter is read out of the id itself, so the caller passes no chapter. For an item's name
// the key is the chapter's root, then "Items", the formatted id and "name", joined by slashes.
std::string TextKey(std::string_view group, int id, std::string_view text) {
    return fmt::format("{}/{}/{}/{}", ChapterData::GetLocalizationRoot(StoryId::ChapterFromId(id)), group,
                       Formatting::FormatId(id), text);
}

}  // namespace

ASSET(CollectionItemData);
ASSET(CollectionData);
ASSET(CollectionBundle);

void CollectionItemData::Describe(Fields<CollectionItemData>& fields) {
    FIELD(m_id);
    FIELD(m_icon);
    FIELD(m_iconTemplate);
    FIELD(m_genericIconTemplateType);
    FIELD(m_evidenceVisuals);
    FIELD(m_sourceQuest);
    FIELD(m_tag);
    FIELD(m_characterId);
    FIELD(m_musicMood);
    FIELD(m_itemType);
    FIELD(m_arrests);
}

std::string CollectionItemData::GetLocalizationName(int id) {
    return TextKey("Items", id, "name");
}

std::string CollectionItemData::GetLocalizationDescription(int id) {
    return TextKey("Items", id, "description");
}

std::string CollectionItemData::GetLocalizationRelationToVictim(int id) {
    return TextKey("Items", id, "relationToVictim");
}

std::string CollectionItemData::GetLocalizationInterrogationReactionSummary(int id) {
    return TextKey("Items", id, "reactions");
}

// Texts for types and tags belong to no chapter, so they skip `TextKey`. The enum value's name is
// part of the key: renaming a value also changes the key that is looked up.
std::string CollectionItemData::GetLocalizationItemType(CollectionItemType type) {
    return fmt::format("COLLECTION/ItemTypes/{}/item", NameOf(type));
}

std::string CollectionItemData::GetLocalizationItemHeader(CollectionItemType type) {
    return fmt::format("COLLECTION/ItemTypes/{}/itemHeader", NameOf(type));
}

std::string CollectionItemData::GetLocalizationFinalItemType(CollectionType type) {
    return fmt::format("COLLECTION/Types/{}/finalItem", NameOf(type));
}

std::string CollectionItemData::GetLocalizationFinalItemHeader(CollectionType type) {
    return fmt::format("COLLECTION/Types/{}/finalItemHeader", NameOf(type));
}

std::string CollectionItemData::GetLocalizationTag(CollectionItemTag tag) {
    return fmt::format("COLLECTION/Tags/{}", NameOf(tag));
}

// The item's own template wins, and the generic one is looked up only when there is none. The item
// is handed to the new copy after `Instantiate`, so the shared template is never filled in with
// one item's data.
Ref<SceneObject> CollectionItemData::GetInterrogationReactionIcon(Ref<CollectionItemData> item) {
    if (!item) return nullptr;
    Ref<SceneObject> source = item->m_iconTemplate;
    if (!source && !Trim(item->m_genericIconTemplateType).empty()) {
        source = GameData::Get()->collectionItemTemplates->GetTemplate(item->m_genericIconTemplateType);
    }
    if (!source) return nullptr;
    const Ref<SceneObject> icon = Instantiate(source);
    if (const auto summary = icon->GetComponent<ICollectionItemIcon>()) summary->SetCollectionItem(item);
    return icon;
}

// An item without a source quest gets quest id 0. The character id is trimmed, so one authored as
// spaces comes out empty.
CollectionItem CollectionItemData::BuildConfig() const {
    CollectionItem item{
        .id = m_id,
        .questId = m_sourceQuest ? m_sourceQuest->Id() : 0,
        .tag = m_tag,
        .characterId = std::string(Trim(m_characterId)),
        .musicMood = m_musicMood,
        .itemType = m_itemType,
    };
    // Three cases must stay apart. An empty list leaves `arrests` unset, a single blank entry sets
    // it to an empty list (nobody is arrested), and a list such as {"a", "b"} is copied as it is.
    // Testing only for an empty list would lose the second case.
    if (m_arrests.size() == 1 && Trim(m_arrests.front()).empty()) {
        item.arrests.emplace();
    } else if (!m_arrests.empty()) {
        item.arrests = m_arrests;
    }
    return item;
}

void CollectionItemData::CheckContent(ContentCheck& check) {
    check.Expect("text", GetLocalizationName(m_id));
}

void CollectionData::Describe(Fields<CollectionData>& fields) {
    FIELD(m_id);
    FIELD(m_type);
    FIELD(m_itemType);
    FIELD(m_phaseIndex);
    FIELD(m_location);
    FIELD(m_musicMood);
    FIELD(m_items);
    FIELD(m_keyEvidenceItems);
    FIELD(m_phaseResultType);
}

std::string CollectionData::GetLocalizationName(int id) {
    return TextKey("Collections", id, "name");
}

// Records the asset's own name beside the id, and converts the items in the order they are listed.
// Key evidence is passed on as plain ids.
Collection CollectionData::BuildConfig() const {
    return {
        .id = m_id,
        .asset = Name(),
        .location = m_location,
        .items = BuildAll(m_items, &CollectionItemData::BuildConfig),
        .keyEvidenceItems = m_keyEvidenceItems,
        .type = m_type,
        .itemType = m_itemType,
        .phaseIndex = m_phaseIndex,
        .musicMood = m_musicMood,
        .phaseResultType = m_phaseResultType,
    };
}

void CollectionBundle::Describe(Fields<CollectionBundle>& fields) {
    FIELD(m_id);
    FIELD(m_collections);
}

// The number is padded to three digits but never cut: chapter 7 gives
// "ChapterCollectionBundle_007" and 1234 keeps all four.
std::string CollectionBundle::GetChapterBundleId(int chapterId) {
    return fmt::format("ChapterCollectionBundle_{:03}", chapterId);
}

std::string CollectionBundle::GetSecretReportBundleId(int chapterId) {
    return fmt::format("SecretReportCollectionBundle_{:03}", chapterId);
}

// One item id is enough, since it tells both the chapter and whether the item belongs to a secret
// report.
std::string CollectionBundle::GetStoryBundleId(int firstItemId) {
    const int chapterId = StoryId::ChapterFromId(firstItemId);
    return StoryId::IsSecrets(firstItemId) ? GetSecretReportBundleId(chapterId) : GetChapterBundleId(chapterId);
}

void CollectionBundle::BundleLoaded() {
    ContentDatabase::AddCollections(m_collections);
}

// Removes the boards listed at this moment, so calling `SetCollections` between loading and
// unloading would leave the earlier boards in the database.
void CollectionBundle::BundleUnloading() {
    ContentDatabase::RemoveCollections(m_collections);
}

// Goes through the whole list, logging one error for each empty entry instead of stopping at the
// first.
void CollectionBundle::Validate(ValidationReport& report) const {
    for (const Ref<CollectionData>& collection : m_collections) {
        if (!collection) report.LogError("Collection is null in: " + Name(), this);
    }
}

}  // namespace game
}  // namespace quillby
