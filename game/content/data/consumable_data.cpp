/*
 * Builds the configuration records of consumables and fixers, and finds their text keys and icons
 * by id. An unknown id is treated differently by each lookup: IsCurrency throws,
 * ConsumableSprites::Get logs an error and gives null, and FixerData::GetIcon gives null silently.
 * IsCurrency asks the economy configuration in use, while the icons come from the content assets.
 */
#include "game/content/data/consumable_data.h"

#include "base/log.h"
#include "game/content/content_database.h"
#include "game/content/data/asset_lists.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"

namespace quillby::game {

ASSET(ConsumableData);
ASSET(FixerData);

void ConsumableData::Describe(Fields<ConsumableData>& fields) {
    FIELD(m_id);
    FIELD(m_analyticsAlias);
    FIELD(m_icon);
    FIELD(m_newIcon);
    FIELD(m_group);
    FIELD(m_instantEffect);
    FIELD(m_temporaryEffect);
}

std::string ConsumableData::GetLocalizationName(std::string_view id) {
    return fmt::format("CONSUMABLES/{}/name", id);
}

std::string ConsumableData::GetLocalizationDescription(std::string_view id) {
    return fmt::format("CONSUMABLES/{}/description", id);
}

std::string ConsumableData::GetLocalizationQuestDescription(std::string_view id) {
    return fmt::format("CONSUMABLES/{}/questStart", id);
}

std::string ConsumableData::GetLocalizationQuestCompletion(std::string_view id) {
    return fmt::format("CONSUMABLES/{}/questEnd", id);
}

bool ConsumableData::IsCurrency(std::string_view type) {
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    const ConsumableConfig* config = economy->FindConsumable(type);
    if (!config) throw std::runtime_error(fmt::format("Missing consumable: {}", type));
    return config->group == quillby::InventoryGroup::Currency;
}

ConsumableConfig ConsumableData::BuildConfig() const {
    // The id becomes the record's type. The icons and the analytics alias stay behind on the
    // asset.
    return {.type = m_id, .group = m_group, .instantEffect = m_instantEffect, .temporaryEffect = m_temporaryEffect};
}

void ConsumableData::CheckContent(ContentCheck& check) {
    // The legacy icon is not required, so ConsumableSprites::Get can return null for a known
    // consumable when asked for the legacy look, with no error logged.
    if (!m_newIcon) check.Error("a consumable needs an icon");
    // Of the four texts, the name alone is expected here.
    check.Expect("text", GetLocalizationName(m_id));
}

Ref<Sprite> ConsumableSprites::Get(const std::string& type, bool legacy) {
    if (const Ref<ConsumableData> data = ContentDatabase::FindConsumable(type)) {
        return legacy ? data->LegacyIcon() : data->Icon();
    }
    Log::Error("Missing consumable sprite: {}", type);
    return nullptr;
}

void FixerData::Describe(Fields<FixerData>& fields) {
    FIELD(m_id);
    FIELD(m_icon);
}

std::string FixerData::GetLocalizationName(std::string_view id) {
    return fmt::format("FIXERS/{}/name", id);
}

std::string FixerData::GetLocalizationDescription(std::string_view id) {
    return fmt::format("FIXERS/{}/description", id);
}

Ref<Sprite> FixerData::GetIcon(std::string_view id) {
    // Searches the list from the start and passes over empty entries. If two fixers share an id,
    // the first one wins.
    const Ref<FixerData> fixer = FindAsset(GameData::Get()->staticConfig->fixerData, &FixerData::Id, id);
    return fixer ? fixer->Icon() : nullptr;
}

FixerConfig FixerData::GetConfig() const {
    // The record holds the sprite's name and not the sprite, and an empty name when there is no
    // icon.
    return {.id = m_id, .icon = m_icon ? m_icon->Name() : ""};
}

}  // namespace quillby::game
