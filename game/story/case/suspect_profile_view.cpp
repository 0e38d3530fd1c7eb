/*
 * Fills a suspect's card from the collection item that stands for them. SetContent finds the item
 * in the content table and passes it to SetSuspect, which can also be called directly and writes
 * the tags. Most texts are looked up by the character's id, but the relation to the victim goes by
 * the item's id.
 */
#include "game/story/case/suspect_profile_view.h"

#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "shared/config/master_configuration.h"

namespace quillby::game {

COMPONENT(SuspectProfileView);

void SuspectProfileView::Describe(Fields<SuspectProfileView>& fields) {
    fields.Base<UIView>();
}

void SuspectProfileView::SetContent(ContentTable content) {
    UIView::SetContent(std::move(content));
    // The table has been moved into the base class, so it is read back through Content().
    const ContentValue* suspect = Content().Find("suspect");
    if (suspect && suspect->Is<CollectionItem>()) {
        const CollectionItem item = suspect->As<CollectionItem>();
        SetSuspect(&item);
    }
}

void SuspectProfileView::SetSuspect(const CollectionItem* item) {
    if (!item || item->characterId.empty()) {
        Log::Warning("Provided collection item is not a character!");
        return;
    }
    ReloadTags();
    const std::string& id = item->characterId;
    // A character without data or icon leaves the icon unset; the texts below are still filled in.
    if (const Ref<CharacterData> character = ContentDatabase::FindCharacter(id); character && character->Icon()) {
        SetTagContent("icon", character->Icon());
    }
    SetTagContent("name", Localizer::Localize(CharacterData::GetLocalizationName(id)));
    SetTagContent("age", CharacterData::GetLocalizationAge(id));
    SetTagContent("weight", CharacterData::GetLocalizationWeight(id));
    SetTagContent("eyes", CharacterData::GetLocalizationEyeColor(id));
    SetTagContent("relationship", CollectionItemData::GetLocalizationRelationToVictim(item->id));
    SetTagContent("suspectNumber", int64_t{SuspectNumber(*item)});
}

// Say phase 0 has Suspect boards ending in a and b, and phase 1 one ending in c. For b, the count
// passes a and stops at 2. An item of phase 0 that ends no board passes a and b, skips c and gets
// 3. If the chapter or the item's board is not found, the number is 1.
int SuspectProfileView::SuspectNumber(const CollectionItem& item) {
    const ProgressionConfiguration& progression = Player::Instance()->MasterConfiguration()->progressionConfig;
    const Chapter* chapter = progression.FindChapter(StoryId::ChapterFromId(item.questId));
    const Collection* own = progression.FindCollectionForItem(item.id);
    int number = 1;
    if (!chapter || !own) return number;
    for (const Collection& collection : chapter->Collections()) {
        if (collection.type != CollectionType::Suspect || collection.phaseIndex > own->phaseIndex) continue;
        const CollectionItem* final = collection.FinalItem();
        if (final && final->id == item.id) break;
        ++number;
    }
    return number;
}

}  // namespace quillby::game
