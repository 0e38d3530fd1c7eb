#include "game/content/content_database.h"

#include "base/log.h"
#include "game/content/data/asset_lists.h"
#include "game/content/data/configuration_data.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/content/story/season_data.h"
#include "game/content/story/story_data.h"

namespace quillby::game {
namespace {

template <class T>
auto KeyOf(const T& asset) {
    return asset.Id();
}

std::string KeyOf(const EventTypeData& eventType) {
    return eventType.Type();
}

}  // namespace

COMPONENT(ContentDatabase);

ContentDatabase::ContentDatabase() = default;
ContentDatabase::~ContentDatabase() = default;

void ContentDatabase::OnAwake() {
    AddConsumables(GameData::Get()->economyConfig->consumables);
    AddEventTypes(GameData::Get()->eventTypes);
}

template <class Key, class T>
void ContentDatabase::Add(Registry<Key, T> ContentDatabase::* registry, std::type_identity_t<List<T>> assets,
                          OnDuplicate onDuplicate) {
    ContentDatabase* database = Instance().Get();
    if (!database) return;
    for (const Ref<T>& asset : Present(assets)) {
        Ref<T>& entry = (database->*registry)[KeyOf(*asset)];
        if (!entry || onDuplicate == OnDuplicate::Replace) {
            entry = asset;
        } else if (onDuplicate != OnDuplicate::Ignore) {
            Log::Write(onDuplicate == OnDuplicate::Warn ? LogLevel::Warning : LogLevel::Error,
                       fmt::format("{} has already been loaded: {}", ClassNameOf(typeid(T)), KeyOf(*asset)));
        }
    }
}

template <class Key, class T>
void ContentDatabase::Remove(Registry<Key, T> ContentDatabase::* registry, std::type_identity_t<List<T>> assets) {
    ContentDatabase* database = Instance().Get();
    if (!database) return;
    for (const Ref<T>& asset : Present(assets)) (database->*registry).erase(KeyOf(*asset));
}

template <class Key, class T>
Ref<T> ContentDatabase::Find(Registry<Key, T> ContentDatabase::* registry, const Key& id) {
    const ContentDatabase* database = Instance().Get();
    return database ? FindRef(database->*registry, id) : nullptr;
}

void ContentDatabase::AddCollectionItems(List<CollectionItemData> items) {
    Add(&ContentDatabase::m_collectionItems, items, OnDuplicate::Replace);
}

void ContentDatabase::RemoveCollectionItems(List<CollectionItemData> items) {
    Remove(&ContentDatabase::m_collectionItems, items);
}

Ref<CollectionItemData> ContentDatabase::FindCollectionItem(int id) {
    const Ref<CollectionItemData> item = Find(&ContentDatabase::m_collectionItems, id);
    if (!item) Log::Warning("Missing collection item: {}", id);
    return item;
}

void ContentDatabase::AddCollections(List<CollectionData> collections) {
    Add(&ContentDatabase::m_collections, collections, OnDuplicate::Replace);
    for (const Ref<CollectionData>& collection : Present(collections)) AddCollectionItems(collection->Items());
}

void ContentDatabase::RemoveCollections(List<CollectionData> collections) {
    Remove(&ContentDatabase::m_collections, collections);
    for (const Ref<CollectionData>& collection : Present(collections)) RemoveCollectionItems(collection->Items());
}

Ref<CollectionData> ContentDatabase::FindCollection(int id) {
    const Ref<CollectionData> collection = Find(&ContentDatabase::m_collections, id);
    if (!collection) Log::Warning("Missing collection: {}", id);
    return collection;
}

void ContentDatabase::AddConsumables(List<ConsumableData> consumables) {
    Add(&ContentDatabase::m_consumables, consumables, OnDuplicate::Error);
}

Ref<ConsumableData> ContentDatabase::FindConsumable(const std::string& id) {
    return Find(&ContentDatabase::m_consumables, id);
}

void ContentDatabase::AddLocations(List<LocationData> locations) {
    Add(&ContentDatabase::m_locations, locations, OnDuplicate::Error);
}

void ContentDatabase::RemoveLocations(List<LocationData> locations) {
    Remove(&ContentDatabase::m_locations, locations);
}

Ref<LocationData> ContentDatabase::FindLocation(const std::string& id) {
    return Find(&ContentDatabase::m_locations, id);
}

void ContentDatabase::AddCharacters(List<CharacterData> characters) {
    Add(&ContentDatabase::m_characters, characters, OnDuplicate::Ignore);
}

void ContentDatabase::RemoveCharacters(List<CharacterData> characters) {
    Remove(&ContentDatabase::m_characters, characters);
}

Ref<CharacterData> ContentDatabase::FindCharacter(const std::string& id) {
    return Find(&ContentDatabase::m_characters, id);
}

void ContentDatabase::AddChapter(Ref<ChapterData> chapter) {
    Add(&ContentDatabase::m_chapters, {&chapter, 1}, OnDuplicate::Warn);
}

void ContentDatabase::RemoveChapter(Ref<ChapterData> chapter) {
    Remove(&ContentDatabase::m_chapters, {&chapter, 1});
}

Ref<ChapterData> ContentDatabase::FindChapter(int id) {
    return Find(&ContentDatabase::m_chapters, id);
}

void ContentDatabase::AddSecretReport(Ref<SecretReportData> report) {
    Add(&ContentDatabase::m_secretReports, {&report, 1}, OnDuplicate::Warn);
}

void ContentDatabase::RemoveSecretReport(Ref<SecretReportData> report) {
    Remove(&ContentDatabase::m_secretReports, {&report, 1});
}

Ref<SecretReportData> ContentDatabase::FindSecretReport(int id) {
    return Find(&ContentDatabase::m_secretReports, id);
}

void ContentDatabase::AddEventTypes(List<EventTypeData> eventTypes) {
    Add(&ContentDatabase::m_eventTypes, eventTypes, OnDuplicate::Error);
}

void ContentDatabase::RemoveEventType(List<EventTypeData> eventTypes) {
    Remove(&ContentDatabase::m_eventTypes, eventTypes);
}

Ref<EventTypeData> ContentDatabase::FindEventType(const std::string& type) {
    return Find(&ContentDatabase::m_eventTypes, type);
}

void ContentDatabase::AddSeasons(List<SeasonData> seasons) {
    Add(&ContentDatabase::m_seasons, seasons, OnDuplicate::Warn);
}

Ref<SeasonData> ContentDatabase::FindSeason(const std::string& id) {
    return Find(&ContentDatabase::m_seasons, id);
}

}  // namespace quillby::game
