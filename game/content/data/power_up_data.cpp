/*
 * Loads a power-up's fields, derives its text keys and its rules record, and warns of missing
 * parts.
 */
#include "game/content/data/power_up_data.h"

#include "base/log.h"
#include "game/content/data/consumable_data.h"

namespace quillby {

// The board's views are complete only in board_view/, where their fields' types are made.
extern template const Type& TypeOf<engine::Ref<game::PowerUpActivationVisuals>>();

namespace game {

ASSET(PowerUpData);

void PowerUpData::Describe(Fields<PowerUpData>& fields) {
    FIELD(m_type);
    FIELD(m_activationType);
    FIELD(m_icon);
    FIELD(m_consumable);
    FIELD(m_visuals);
}

// The prefixed type name is handed to ConsumableData, so a power-up's texts are looked up as a
// consumable's. Renaming an enum value changes the key.
std::string PowerUpData::GetLocalizationName(PowerUpType type) {
    return ConsumableData::GetLocalizationName(fmt::format("PWR_{}", NameOf(type)));
}

std::string PowerUpData::GetLocalizationDescription(PowerUpType type) {
    return ConsumableData::GetLocalizationDescription(fmt::format("PWR_{}", NameOf(type)));
}

PowerUpConfig PowerUpData::GetConfig() const {
    PowerUpConfig config{.type = m_type, .activationType = m_activationType};
    // One use costs one unit of the consumable. Without a consumable the price keeps its default,
    // and Validate warns about it.
    if (m_consumable) config.price = {m_consumable->Id(), 1};
    return config;
}

void PowerUpData::Validate() const {
    if (!m_consumable) Log::Warning("Missing power-up consumable: {}", Name());
    if (!m_icon) Log::Warning("Missing power-up icon: {}", Name());
}

}  // namespace game
}  // namespace quillby
