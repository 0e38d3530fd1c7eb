/*
 * Picks view templates for the board's structure from lists filled by content. Cells are chosen by
 * flags, while belts, belt ends and collectible badges are found by going through a list until the
 * first entry fits. Order therefore matters where two entries have the same key.
 */
#include "game/board_view/grid_template_mapping.h"

#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/conveyor_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/visuals.h"
#include "game/content/game_data.h"

namespace quillby::game {

ASSET(GridTemplateMapping);

void GridTemplateMapping::LegacyVariant::Describe(Fields<LegacyVariant>& fields) {
    FIELD(existingCell);
    FIELD(nonExistingCell);
}

void GridTemplateMapping::ConveyorBeltTemplate::Describe(Fields<ConveyorBeltTemplate>& fields) {
    FIELD(dx);
    FIELD(dy);
    FIELD(dxPrev);
    FIELD(dyPrev);
    // The content's key is a reserved word in C++, so the field has another name and is added by
    // hand.
    fields.Add("template", &ConveyorBeltTemplate::view);
}

void GridTemplateMapping::ConveyorEndTemplate::Describe(Fields<ConveyorEndTemplate>& fields) {
    FIELD(dx);
    FIELD(dy);
    fields.Add("template", &ConveyorEndTemplate::view);
}

void GridTemplateMapping::ConveyorTemplates::Describe(Fields<ConveyorTemplates>& fields) {
    FIELD(beltTemplates);
    FIELD(inputTemplates);
    FIELD(outputTemplates);
}

void GridTemplateMapping::MetaCollectibleVisualsConfig::Describe(Fields<MetaCollectibleVisualsConfig>& fields) {
    FIELD(type);
    fields.Add("template", &MetaCollectibleVisualsConfig::visuals);
}

void GridTemplateMapping::Describe(Fields<GridTemplateMapping>& fields) {
    FIELD(m_existingCell);
    FIELD(m_nonExistingCell);
    FIELD(m_legacyVariant);
    FIELD(m_plainTile);
    FIELD(m_plainLayer);
    FIELD(m_expansionAreaView);
    FIELD(m_conveyorBeltTemplates);
    FIELD(m_metaCollectibleVisuals);
}

// Legacy gameplay alone is not enough: without a variant in the content, the usual cells are used.
bool GridTemplateMapping::UseLegacyVariant() const {
    return m_legacyVariant && GameData::Get()->IsLegacy();
}

// A missing cell under an expansion area gets the template of an existing one. The legacy variant
// makes no such difference and goes by existence alone.
Ref<CellView> GridTemplateMapping::FindCellTemplate(bool exists, bool underExpansionArea) const {
    if (UseLegacyVariant()) return exists ? m_legacyVariant->existingCell : m_legacyVariant->nonExistingCell;
    return exists || underExpansionArea ? m_existingCell : m_nonExistingCell;
}

// Both steps point along the flow, from the previous cell to this one and from this one to the
// next. A tile at (3, 2) with its input at (2, 2) and its output at (3, 3) has in = (1, 0) and out
// = (0, 1), so it needs the entry for that corner.
Ref<ConveyorView> GridTemplateMapping::FindConveyorBeltTemplate(const ConveyorBelt::FlowTile& flowTile) const {
    const Point out{flowTile.outX - flowTile.x, flowTile.outY - flowTile.y};
    const Point in{flowTile.x - flowTile.inX, flowTile.y - flowTile.inY};
    for (const ConveyorBeltTemplate& belt : m_conveyorBeltTemplates.beltTemplates) {
        if (Point{belt.dx, belt.dy} == out && Point{belt.dxPrev, belt.dyPrev} == in) return belt.view;
    }
    return nullptr;
}

// The step is added to the belt's end and has to give the warp exactly: for an end at (4, 0) and a
// warp at (4, -1), the entry with dx 0 and dy -1 fits. Inputs and outputs share this search but
// keep separate lists, so the same step can have a different view for each.
Ref<ElementView> GridTemplateMapping::FindEnd(const std::vector<ConveyorEndTemplate>& ends,
                                              const ConveyorBelt::FlowTile& flowTile, Point warp) {
    for (const ConveyorEndTemplate& end : ends) {
        if (Point{flowTile.x + end.dx, flowTile.y + end.dy} == warp) return end.view;
    }
    return nullptr;
}

Ref<ElementView> GridTemplateMapping::FindConveyorBeltInputTemplate(const ConveyorBelt::FlowTile& flowTile,
                                                                    Point warp) const {
    return FindEnd(m_conveyorBeltTemplates.inputTemplates, flowTile, warp);
}

Ref<ElementView> GridTemplateMapping::FindConveyorBeltOutputTemplate(const ConveyorBelt::FlowTile& flowTile,
                                                                     Point warp) const {
    return FindEnd(m_conveyorBeltTemplates.outputTemplates, flowTile, warp);
}

Ref<Visuals> GridTemplateMapping::FindMetaCollectibleVisualsTemplate(std::string_view type) const {
    // The type has to match exactly, including case.
    const auto found = std::ranges::find(m_metaCollectibleVisuals, type, &MetaCollectibleVisualsConfig::type);
    return found == m_metaCollectibleVisuals.end() ? nullptr : found->visuals;
}

}  // namespace quillby::game
