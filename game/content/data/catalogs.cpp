/*
 * Loads the picture tables through Describe and answers lookups in them by id. The lookups end in
 * FindRef or FindValue, so an unknown id gives null without a log entry, and callers must cope
 * with that. Store icons also try the id with a variant suffix cut off, and offer images choose
 * between two looks held in one entry. UIColors has no lookup, as its fields are read directly.
 */
#include "game/content/data/catalogs.h"

namespace quillby::game {

ASSET(ObjectiveSprites);
ASSET(QuestHotspotSprites);
ASSET(TileSprites);
ASSET(CollectionItemTemplates);
ASSET(HardIAPIcons);
ASSET(SoftIAPIcons);
ASSET(OfferImages);
ASSET(UIColors);

void CollectionItemTemplates::Describe(Fields<CollectionItemTemplates>& fields) {
    FIELD(m_templates);
}

Ref<SceneObject> CollectionItemTemplates::GetTemplate(std::string_view type) const {
    return FindRef(m_templates, type);
}

std::vector<std::string> CollectionItemTemplates::TemplateTypes() const {
    std::vector<std::string> types;
    for (const auto& [type, itemTemplate] : m_templates) types.push_back(type);
    return types;
}

void HardIAPIcons::Describe(Fields<HardIAPIcons>& fields) {
    FIELD(m_icons);
    FIELD(m_variantSuffixes);
}

bool HardIAPIcons::HasIcon(std::string_view id) const {
    if (m_icons.contains(id)) return true;
    const std::vector<std::string_view> baseIds = BaseIds(id);
    return !baseIds.empty() && m_icons.contains(baseIds.front());
}

Ref<Sprite> HardIAPIcons::GetIcon(std::string_view id) const {
    const std::vector<std::string_view> baseIds = BaseIds(id);
    return FindRef(m_icons, m_icons.contains(id) || baseIds.empty() ? id : baseIds.back());
}

std::vector<std::string_view> HardIAPIcons::BaseIds(std::string_view id) const {
    std::vector<std::string_view> baseIds;
    for (const std::string& suffix : m_variantSuffixes) {
        // Each matching suffix adds one entry, in the order of m_variantSuffixes: with the suffix
        // "_sale", "gems_sale" gives "gems". The results are views into the characters of `id`, so
        // they must not outlive it.
        if (id.ends_with(suffix)) baseIds.push_back(id.substr(0, id.size() - suffix.size()));
    }
    return baseIds;
}

void SoftIAPIcons::Describe(Fields<SoftIAPIcons>& fields) {
    FIELD(m_icons);
}

Ref<Sprite> SoftIAPIcons::GetIcon(std::string_view id) const {
    return FindRef(m_icons, id);
}

void OfferImages::Images::Describe(Fields<Images>& fields) {
    FIELD(sprite);
    FIELD(iapIcon);
    FIELD(sprite_20);
    FIELD(iapIcon_20);
}

void OfferImages::Describe(Fields<OfferImages>& fields) {
    FIELD(m_icons);
}

Ref<Sprite> OfferImages::GetIcon(std::string_view id, bool legacy) const {
    const Images* images = FindValue(m_icons, id);
    if (!images) return nullptr;
    // Neither look stands in for the other. An entry with just the legacy sprite gives null when
    // legacy is false, even though HasImages is true for it.
    return legacy ? images->sprite : images->sprite_20;
}

Ref<Sprite> OfferImages::GetIAPIcon(std::string_view id, bool legacy) const {
    const Images* images = FindValue(m_icons, id);
    if (!images) return nullptr;
    return legacy ? images->iapIcon : images->iapIcon_20;
}

void UIColors::Describe(Fields<UIColors>& fields) {
    FIELD(alternatingLeaderboardItemColor);
    FIELD(localPlayerLeaderboardItemColor);
    FIELD(localPlayerTextColor);
    FIELD(localPlayerScoreColor);
    FIELD(questKeyWordFont);
    FIELD(questKeyWordMaterialPreset);
}

}  // namespace quillby::game
