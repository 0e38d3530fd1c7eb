#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "engine/assets/asset.h"
#include "engine/math.h"
#include "engine/render/sprite.h"
#include "game/content/data/asset_lists.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/story/quest.h"

// The small tables in which views look up their pictures. A key without an entry gives null. The built-in ones are in
// content/data/catalogs.yaml, each under the name of its class.
namespace quillby::game {

template <class Key>
class SpriteCatalog : public Asset {
public:
    static void Describe(Fields<SpriteCatalog>& fields) { FIELD(m_sprites); }

    Ref<Sprite> GetSprite(Key type) const { return FindRef(m_sprites, type); }

private:
    OrderedMap<Key, Ref<Sprite>> m_sprites;
};

class ObjectiveSprites : public SpriteCatalog<ObjectiveType> {};
class QuestHotspotSprites : public SpriteCatalog<QuestHotspotIcon> {};
class TileSprites : public SpriteCatalog<TileType> {};

// Icon templates that pieces of evidence share.
class CollectionItemTemplates : public Asset {
public:
    static void Describe(Fields<CollectionItemTemplates>& fields);

    Ref<SceneObject> GetTemplate(std::string_view type) const;
    std::vector<std::string> TemplateTypes() const;

private:
    OrderedMap<std::string, Ref<SceneObject>> m_templates;
};

// By store product id. A product without an icon that ends in a variant suffix takes that of its base product.
class HardIAPIcons : public Asset {
public:
    static void Describe(Fields<HardIAPIcons>& fields);

    bool HasIcon(std::string_view id) const;
    Ref<Sprite> GetIcon(std::string_view id) const;

private:
    std::vector<std::string_view> BaseIds(std::string_view id) const;

    OrderedMap<std::string, Ref<Sprite>> m_icons;
    std::vector<std::string> m_variantSuffixes;
};

class SoftIAPIcons : public Asset {
public:
    static void Describe(Fields<SoftIAPIcons>& fields);

    Ref<Sprite> GetIcon(std::string_view id) const;

private:
    OrderedMap<std::string, Ref<Sprite>> m_icons;
};

class OfferImages : public Asset {
public:
    struct Images {
        static void Describe(Fields<Images>& fields);

        Ref<Sprite> sprite;  // These two are the legacy look's.
        Ref<Sprite> iapIcon;
        Ref<Sprite> sprite_20;
        Ref<Sprite> iapIcon_20;
    };

    static void Describe(Fields<OfferImages>& fields);

    bool HasImages(std::string_view id) const { return m_icons.contains(id); }
    Ref<Sprite> GetIcon(std::string_view id, bool legacy) const;
    Ref<Sprite> GetIAPIcon(std::string_view id, bool legacy) const;

private:
    OrderedMap<std::string, Images> m_icons;
};

class UIColors : public Asset {
public:
    static void Describe(Fields<UIColors>& fields);

    Color alternatingLeaderboardItemColor;
    Color localPlayerLeaderboardItemColor;
    Color localPlayerTextColor;
    Color localPlayerScoreColor;
    std::string questKeyWordFont;
    std::string questKeyWordMaterialPreset;
};

}  // namespace quillby::game
