/*
 * Ties a board tool's type and activation to its icon, consumable and visuals; GetConfig passes on
 * only the type, the activation and a price.
 */
#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"
#include "shared/config/static_configuration.h"

namespace quillby::game {

// Forward declarations suffice because the class holds these through Ref; code that uses their
// members must include the full definitions.
class ConsumableData;
class PowerUpActivationVisuals;

// A tool that the player uses on the board, named "PowerUps/<type>".
class PowerUpData : public Asset {
public:
    static void Describe(Fields<PowerUpData>& fields);

    static std::string GetLocalizationName(PowerUpType type);
    static std::string GetLocalizationDescription(PowerUpType type);

    PowerUpType Type() const { return m_type; }
    PowerUpActivationType ActivationType() const { return m_activationType; }
    Ref<Sprite> Icon() const { return m_icon; }
    Ref<ConsumableData> Consumable() const { return m_consumable; }
    Ref<PowerUpActivationVisuals> Visuals() const { return m_visuals; }

    PowerUpConfig GetConfig() const;
    // Writes to the log rather than to a ValidationReport, unlike the checks of tiles and pre-game
    // boosters, and does not stop on a missing part.
    void Validate() const;

private:
    PowerUpType m_type = PowerUpType::None;
    PowerUpActivationType m_activationType = PowerUpActivationType::None;
    Ref<Sprite> m_icon;
    Ref<ConsumableData> m_consumable;
    Ref<PowerUpActivationVisuals> m_visuals;
};

}  // namespace quillby::game
