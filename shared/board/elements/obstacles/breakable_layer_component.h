#pragma once

#include <span>

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

class LayerInstance;

// Decides which hits its layer takes.
class BreakableLayerComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::BreakableLayer; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;

    // `damagedLayers` are those that the same match or booster has hit already.
    bool CanBeDamagedBy(const Cell* source, std::span<LayerInstance* const> damagedLayers, DamageType damageType) const;

private:
    enum class Heuristic { Never = -1, DamageFromNeighborsNotUnderBlinders = 0, AbsorbDamageFromTileInCell = 1 };

    bool DamageCountCheck(std::span<LayerInstance* const> damagedLayers, int limit) const;

    Heuristic m_heuristic = Heuristic::Never;
};

}  // namespace quillby::rules
