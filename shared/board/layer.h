/*
 * Answers questions about a layer's configured traits, so that game code does not read the config
 * itself. The type and the objective alias are settled once in the constructor, while the flags
 * and the sorting order are read through m_config at each call.
 */
#pragma once

#include <string>

#include "shared/board/grid_object.h"

namespace quillby::rules {

// The definition of one kind of layer, shared by all its instances.
class Layer : public GridObject {
public:
    // A config whose alias is None makes the layer count as its own type, so callers of
    // ObjectiveAlias need no fallback.
    Layer(LayerType type, const LayerObjectConfig& config)
        : GridObject(config),
          m_type(type),
          m_objectiveAlias(config.objectiveAlias == LayerType::None ? type : config.objectiveAlias) {}

    // The downcast relies on the constructor, which accepts nothing but a LayerObjectConfig.
    const LayerObjectConfig& Config() const { return static_cast<const LayerObjectConfig&>(*m_config); }
    LayerType Type() const { return m_type; }
    LayerType ObjectiveAlias() const { return m_objectiveAlias; }

    bool IsIgnored() const { return Config().ignored; }
    bool IsTileInputAllowed() const { return !Config().preventsTileSwap; }
    bool IsTileMatchAllowed() const { return !Config().preventsTileMatch; }
    bool TakesDamageBeforeTile() const { return Config().absorbsDamageFromTile; }
    bool TileBoosterBlockPrevented() const { return Config().disablesTileBoosterBlock; }
    bool TileVisibleForTargeting() const { return !Config().hidesTileFromTargeting; }
    bool LayerPreventsCarpetSpreadFromCell() const { return Config().layerPreventsCarpetSpread; }
    int SortingOrder() const { return Config().sortingOrder; }
    const TileInputFlags& PreventedTileInputs() const { return Config().preventsTileInput; }

    std::string ToString() const { return fmt::format("{{Layer: {}}}", m_type); }

private:
    LayerType m_type;
    LayerType m_objectiveAlias;
};

}  // namespace quillby::rules
