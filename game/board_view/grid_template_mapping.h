#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/board/conveyor_belt.h"

namespace quillby::game {

class CellView;
class ConveyorView;
class ElementView;
class ExpansionAreaView;
class LayerView;
class TileView;
class Visuals;

// The templates of the board's structure: cells, hidden areas, belts, and the badges of meta collectibles. Tiles and
// layers have theirs in their `TileData` and `LayerData`.
class GridTemplateMapping : public Asset {
public:
    static void Describe(Fields<GridTemplateMapping>& fields);

    bool UseLegacyVariant() const;
    Ref<CellView> FindCellTemplate(bool exists, bool underExpansionArea) const;
    // For a type whose data names no view.
    Ref<TileView> PlainTileTemplate() const { return m_plainTile; }
    Ref<LayerView> PlainLayerTemplate() const { return m_plainLayer; }
    Ref<ExpansionAreaView> ExpansionAreaTemplate() const { return m_expansionAreaView; }
    // These answer null when no entry fits.
    Ref<ConveyorView> FindConveyorBeltTemplate(const ConveyorBelt::FlowTile& flowTile) const;
    Ref<ElementView> FindConveyorBeltInputTemplate(const ConveyorBelt::FlowTile& flowTile, Point warp) const;
    Ref<ElementView> FindConveyorBeltOutputTemplate(const ConveyorBelt::FlowTile& flowTile, Point warp) const;
    Ref<Visuals> FindMetaCollectibleVisualsTemplate(std::string_view type) const;

private:
    struct LegacyVariant {
        static void Describe(Fields<LegacyVariant>& fields);

        Ref<CellView> existingCell;
        Ref<CellView> nonExistingCell;
    };

    // By the step that leaves the cell and the step that led to it.
    struct ConveyorBeltTemplate {
        static void Describe(Fields<ConveyorBeltTemplate>& fields);

        int dx = 0;
        int dy = 0;
        int dxPrev = 0;
        int dyPrev = 0;
        Ref<ConveyorView> view;
    };

    // By the step from the belt's end to its warp.
    struct ConveyorEndTemplate {
        static void Describe(Fields<ConveyorEndTemplate>& fields);

        int dx = 0;
        int dy = 0;
        Ref<ElementView> view;
    };

    struct ConveyorTemplates {
        static void Describe(Fields<ConveyorTemplates>& fields);

        std::vector<ConveyorBeltTemplate> beltTemplates;
        std::vector<ConveyorEndTemplate> inputTemplates;
        std::vector<ConveyorEndTemplate> outputTemplates;
    };

    struct MetaCollectibleVisualsConfig {
        static void Describe(Fields<MetaCollectibleVisualsConfig>& fields);

        std::string type;
        Ref<Visuals> visuals;
    };

    static Ref<ElementView> FindEnd(const std::vector<ConveyorEndTemplate>& ends,
                                    const ConveyorBelt::FlowTile& flowTile, Point warp);

    Ref<CellView> m_existingCell;
    Ref<CellView> m_nonExistingCell;
    std::optional<LegacyVariant> m_legacyVariant;
    Ref<TileView> m_plainTile;
    Ref<LayerView> m_plainLayer;
    Ref<ExpansionAreaView> m_expansionAreaView;
    ConveyorTemplates m_conveyorBeltTemplates;
    std::vector<MetaCollectibleVisualsConfig> m_metaCollectibleVisuals;
};

}  // namespace quillby::game
