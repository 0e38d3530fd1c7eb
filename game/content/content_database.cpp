/*
 * Keeps content assets in one registry per kind, where other code finds them by id. The methods
 * for each kind pass a member pointer that picks the registry to three shared templates, which
 * add, remove and find. These reach the database through its singleton instance, and without one
 * they change nothing and find nothing. Each kind chooses what happens when an id is already
 * taken. Waking enters the consumables and event types from the game data, so that data has to be
 * available by then.
 */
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

// Event types are registered under their type string. As an ordinary function this is preferred to
// the template above, so Add and Remove need no special case.
std::string KeyOf(const EventTypeData& eventType) {
    return eventType.Type();
}

}  // namespace

COMPONENT(ContentDatabase);

// Each key type here has to fit what KeyOf gives for the asset beside it.
struct ContentDatabase::Registries {
    Registry<int, CollectionItemData> collectionItems;
    Registry<int, CollectionData> collections;
    Registry<std::string, ConsumableData> consumables;
    Registry<std::string, LocationData> locations;
    Registry<std::string, CharacterData> characters;
    Registry<int, ChapterData> chapters;
    Registry<int, SecretReportData> secretReports;
    Registry<std::string, EventTypeData> eventTypes;
    Registry<std::string, SeasonData> seasons;
};

// The registries are created with the object, so they exist before OnAwake fills them.
ContentDatabase::ContentDatabase() : m_registries(std::make_unique<Registries>()) {}
// Defined where Registries is complete, since the unique_ptr needs the full type to delete it.
ContentDatabase::~ContentDatabase() = default;

// Both calls go through Instance() and not through this object, so the singleton must already be
// set when this runs; otherwise nothing is added.
void ContentDatabase::OnAwake() {
    AddConsumables(GameData::Get()->economyConfig->consumables);
    AddEventTypes(GameData::Get()->eventTypes);
}

// The type_identity_t keeps the list out of template deduction: key and asset type come from the
// registry pointer alone, which lets callers pass a braced list.
template <class Key, class T>
void ContentDatabase::Add(Registry<Key, T> Registries::* registry, std::type_identity_t<List<T>> assets,
                          OnDuplicate onDuplicate) {
    ContentDatabase* database = Instance().Get();
    if (!database) return;
    for (const Ref<T>& asset : Present(assets)) {
        // Indexing creates a null entry for a new id, which the test below takes as free. The
        // entry is a reference, so assigning to it fills the registry itself.
        Ref<T>& entry = ((*database->m_registries).*registry)[KeyOf(*asset)];
        // Only Replace overwrites a taken id. With the other choices the first asset stays: Ignore
        // says nothing, while Warn and Error differ just in the level of the log line.
        if (!entry || onDuplicate == OnDuplicate::Replace) {
            entry = asset;
        } else if (onDuplicate != OnDuplicate::Ignore) {
            Log::Write(onDuplicate == OnDuplicate::Warn ? LogLevel::Warning : LogLevel::Error,
                       fmt::format("{} has already been loaded: {}", ClassNameOf(typeid(T)), KeyOf(*asset)));
        }
    }
}

template <class Key, class T>
void ContentDatabase::Remove(Registry<Key, T> Registries::* registry, std::type_identity_t<List<T>> assets) {
    ContentDatabase* database = Instance().Get();
    if (!database) return;
    // Erases by key without comparing the asset registered there. An id that is not registered is
    // passed over.
    for (const Ref<T>& asset : Present(assets)) ((*database->m_registries).*registry).erase(KeyOf(*asset));
}

// Null stands both for an unknown id and for a missing database, so callers cannot tell the two
// apart.
template <class Key, class T>
Ref<T> ContentDatabase::Find(Registry<Key, T> Registries::* registry, const Key& id) {
    const ContentDatabase* database = Instance().Get();
    return database ? FindRef((*database->m_registries).*registry, id) : nullptr;
}

// An item that comes later under the same id takes the place of the earlier one, without a log
// line.
void ContentDatabase::AddCollectionItems(List<CollectionItemData> items) {
    Add(&Registries::collectionItems, items, OnDuplicate::Replace);
}

void ContentDatabase::RemoveCollectionItems(List<CollectionItemData> items) {
    Remove(&Registries::collectionItems, items);
}

Ref<CollectionItemData> ContentDatabase::FindCollectionItem(int id) {
    const Ref<CollectionItemData> item = Find(&Registries::collectionItems, id);
    if (!item) Log::Warning("Missing collection item: {}", id);
    return item;
}

// A collection brings its items with it, so each of them can also be found by its own id without
// going through the collection.
void ContentDatabase::AddCollections(List<CollectionData> collections) {
    Add(&Registries::collections, collections, OnDuplicate::Replace);
    for (const Ref<CollectionData>& collection : Present(collections)) AddCollectionItems(collection->Items());
}

// The items are read from the assets passed in and not from the registry, so they can still be
// reached after their collections have been erased.
void ContentDatabase::RemoveCollections(List<CollectionData> collections) {
    Remove(&Registries::collections, collections);
    for (const Ref<CollectionData>& collection : Present(collections)) RemoveCollectionItems(collection->Items());
}

Ref<CollectionData> ContentDatabase::FindCollection(int id) {
    const Ref<CollectionData> collection = Find(&Registries::collections, id);
    if (!collection) Log::Warning("Missing collection: {}", id);
    return collection;
}

// A second consumable with the same id is logged as an error and left out.
void ContentDatabase::AddConsumables(List<ConsumableData> consumables) {
    Add(&Registries::consumables, consumables, OnDuplicate::Error);
}

Ref<ConsumableData> ContentDatabase::FindConsumable(const std::string& id) {
    return Find(&Registries::consumables, id);
}

void ContentDatabase::AddLocations(List<LocationData> locations) {
    Add(&Registries::locations, locations, OnDuplicate::Error);
}

void ContentDatabase::RemoveLocations(List<LocationData> locations) {
    Remove(&Registries::locations, locations);
}

Ref<LocationData> ContentDatabase::FindLocation(const std::string& id) {
    return Find(&Registries::locations, id);
}

// A character may be added again under the same id: the first asset stays and nothing is logged.
void ContentDatabase::AddCharacters(List<CharacterData> characters) {
    Add(&Registries::characters, characters, OnDuplicate::Ignore);
}

void ContentDatabase::RemoveCharacters(List<CharacterData> characters) {
    Remove(&Registries::characters, characters);
}

Ref<CharacterData> ContentDatabase::FindCharacter(const std::string& id) {
    return Find(&Registries::characters, id);
}

// The single reference is passed as a list of one, a pointer and a count of 1. It points at this
// parameter, which lives until Add returns. If the id is taken, the earlier chapter stays and a
// warning is logged.
void ContentDatabase::AddChapter(Ref<ChapterData> chapter) {
    Add(&Registries::chapters, {&chapter, 1}, OnDuplicate::Warn);
}

void ContentDatabase::RemoveChapter(Ref<ChapterData> chapter) {
    Remove(&Registries::chapters, {&chapter, 1});
}

Ref<ChapterData> ContentDatabase::FindChapter(int id) {
    return Find(&Registries::chapters, id);
}

// Follows the same rule as AddChapter, in a registry of its own, so a report and a chapter may
// share a number.
void ContentDatabase::AddSecretReport(Ref<SecretReportData> report) {
    Add(&Registries::secretReports, {&report, 1}, OnDuplicate::Warn);
}

void ContentDatabase::RemoveSecretReport(Ref<SecretReportData> report) {
    Remove(&Registries::secretReports, {&report, 1});
}

Ref<SecretReportData> ContentDatabase::FindSecretReport(int id) {
    return Find(&Registries::secretReports, id);
}

void ContentDatabase::AddEventTypes(List<EventTypeData> eventTypes) {
    Add(&Registries::eventTypes, eventTypes, OnDuplicate::Error);
}

// Matches by type string, the key under which AddEventTypes entered them.
void ContentDatabase::RemoveEventType(List<EventTypeData> eventTypes) {
    Remove(&Registries::eventTypes, eventTypes);
}

Ref<EventTypeData> ContentDatabase::FindEventType(const std::string& type) {
    return Find(&Registries::eventTypes, type);
}

// For a season id that is already taken, the earlier asset stays and a warning is logged.
void ContentDatabase::AddSeasons(List<SeasonData> seasons) {
    Add(&Registries::seasons, seasons, OnDuplicate::Warn);
}

Ref<SeasonData> ContentDatabase::FindSeason(const std::string& id) {
    return Find(&Registries::seasons, id);
}

}  // namespace quillby::game
