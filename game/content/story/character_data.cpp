/*
 * Builds the keys of a character's texts and resolves a variant to its base character. The key
 * functions use the id just as it is given, so for a variant the caller passes `BaseCharacterId()`
 * to reach the texts of the base.
 */
#include "game/content/story/character_data.h"

#include "base/text.h"
#include "game/content/content_database.h"
#include "game/content/story/character_visuals.h"

namespace quillby::game {
namespace {

std::string TextKey(std::string_view id, std::string_view text) {
    return fmt::format("CHARACTERS/Characters/{}/{}", id, text);
}

}  // namespace

ASSET(CharacterData);

void CharacterData::Describe(Fields<CharacterData>& fields) {
    FIELD(m_id);
    FIELD(m_visuals);
    FIELD(m_sprite);
    FIELD(m_icon);
    FIELD(m_isPlayer);
    FIELD(m_baseCharacterId);
}

std::string CharacterData::GetLocalizationName(std::string_view id) {
    return TextKey(id, "name");
}

std::string CharacterData::GetLocalizationAge(std::string_view id) {
    return TextKey(id, "age");
}

std::string CharacterData::GetLocalizationWeight(std::string_view id) {
    return TextKey(id, "weight");
}

std::string CharacterData::GetLocalizationEyeColor(std::string_view id) {
    return TextKey(id, "eyeColor");
}

bool CharacterData::IsPlayerCharacter(const std::string& characterId) {
    Ref<CharacterData> character = ContentDatabase::FindCharacter(characterId);
    // A character without a base gives its own id, so this finds the same one again. An unknown
    // id, or an unknown base, ends in false.
    if (character) character = ContentDatabase::FindCharacter(character->BaseCharacterId());
    return character && character->IsPlayer();
}

const std::string& CharacterData::BaseCharacterId() const {
    // A base id of nothing but spaces counts as none.
    return Trim(m_baseCharacterId).empty() ? m_id : m_baseCharacterId;
}

void CharacterData::CheckContent(ContentCheck& check) {
    // Checks the base's name, so a variant needs none of its own.
    check.Expect("text", GetLocalizationName(BaseCharacterId()));
}

}  // namespace quillby::game
