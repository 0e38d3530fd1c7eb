/*
 * Fills a suspect's card with the icon and the localized name of the character that a collection
 * item stands for.
 */
#include "game/story/suspect_profile_view.h"

#include "game/content/content_database.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/character_data.h"

namespace quillby::game {

COMPONENT(SuspectProfileView);

void SuspectProfileView::Describe(Fields<SuspectProfileView>& fields) {
    fields.Base<UIView>();
}

void SuspectProfileView::SetSuspect(const CollectionItem& item) {
    ReloadTags();
    if (const Ref<CharacterData> character = ContentDatabase::FindCharacter(item.characterId)) {
        if (character->Icon()) SetTagContent("icon", character->Icon());
    }
    // Needs the id alone, so the card gets a name even when no character data or icon was found.
    SetTagContent("name", Localizer::Localize(CharacterData::GetLocalizationName(item.characterId)));
}

}  // namespace quillby::game
