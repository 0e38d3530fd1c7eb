#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::game {

class CharacterVisuals;

// Someone in the story. A variant, such as the same person in disguise, names its base character.
class CharacterData : public Asset {
public:
    static void Describe(Fields<CharacterData>& fields);

    static std::string GetLocalizationName(std::string_view id);
    static std::string GetLocalizationAge(std::string_view id);
    static std::string GetLocalizationWeight(std::string_view id);
    static std::string GetLocalizationEyeColor(std::string_view id);
    // Also true for a variant of the player's character.
    static bool IsPlayerCharacter(const std::string& characterId);

    const std::string& Id() const { return m_id; }
    const std::string& BaseCharacterId() const;
    // The picture with a face for each mood; null for a character drawn only by their sprite.
    Ref<CharacterVisuals> Visuals() const { return m_visuals; }
    Ref<Sprite> GetSprite() const { return m_sprite; }
    Ref<Sprite> Icon() const { return m_icon; }
    bool IsPlayer() const { return m_isPlayer; }

    void CheckContent(ContentCheck& check) override;

private:
    std::string m_id;
    Ref<CharacterVisuals> m_visuals;
    Ref<Sprite> m_sprite;
    Ref<Sprite> m_icon;
    bool m_isPlayer = false;
    std::string m_baseCharacterId;
};

}  // namespace quillby::game
