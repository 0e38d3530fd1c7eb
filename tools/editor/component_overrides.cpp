/*
 * Compares the records of per-cell settings with what the board's tiles and layers report, and
 * changes the records to match. An update lets the cell's objects write into a copy, cleans the
 * cell's own record, then merges the copy if an object reported something. The functions hold no
 * state, and the booleans of the update, merge and cleanup tell the caller whether the records
 * changed.
 */
#include "tools/editor/component_overrides.h"

#include <algorithm>

#include "shared/board/cell.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"

namespace quillby::editor {

ComponentOverrides::Override* ComponentOverrides::FilterOverrides(std::vector<Override>* overrides, Point cell) {
    if (!overrides) return nullptr;
    const auto found =
        std::ranges::find_if(*overrides, [&](const Override& entry) { return entry.x == cell.x && entry.y == cell.y; });
    // Points into the vector, so it is good only until records are added or removed.
    return found != overrides->end() ? &*found : nullptr;
}

std::vector<OverrideField> ComponentOverrides::FilterOverrides(const std::vector<Override>* overrides, Point cell,
                                                               ComponentType componentType) {
    std::vector<OverrideField> fields;
    // The cast lets both overloads share one search; the record is only read here, and the fields
    // are returned as copies.
    if (const Override* entry = FilterOverrides(const_cast<std::vector<Override>*>(overrides), cell)) {
        std::ranges::copy_if(entry->fields, std::back_inserter(fields),
                             [&](const OverrideField& field) { return field.componentType == componentType; });
    }
    return fields;
}

bool ComponentOverrides::UpdateComponentOverrides(int x, int y, rules::Grid& grid, std::vector<Override>& overrides) {
    std::vector<Override> working = CopyOverridesToArray(overrides);
    rules::Cell* cell = grid.Get(x, y);
    if (!cell) return CleanupOverrides(x, y, grid, overrides);
    bool reported = false;
    if (rules::TileInstance* tile = cell->Tile()) reported = tile->EditorUpdate(grid, working);
    // The call stands left of the ||, so each layer is asked even after the tile or an earlier
    // layer has reported.
    for (rules::LayerInstance* layer : cell->Layers()) reported = layer->EditorUpdate(grid, working) || reported;
    const bool cleaned = CleanupOverrides(x, y, grid, overrides);
    if (!reported) return cleaned;
    return UpdateOverrides(overrides, working) || cleaned;
}

// Adds fields and changes values, but removes nothing. The working records must not be a view of
// the same vector, since appending may move its storage. A stored value of 3 reported as 5 becomes
// 5 and counts as a change; reporting 5 again does not.
bool ComponentOverrides::UpdateOverrides(std::vector<Override>& overrides, std::span<const Override> working) {
    bool changed = false;
    for (const Override& reported : working) {
        Override* entry = FilterOverrides(&overrides, {reported.x, reported.y});
        if (!entry) entry = &overrides.emplace_back(Override{.x = reported.x, .y = reported.y});
        for (const OverrideField& field : reported.fields) {
            // A field is known by component type and name together, so two components may each
            // have a setting of the same name.
            const auto same = std::ranges::find_if(entry->fields, [&](const OverrideField& existing) {
                return existing.componentType == field.componentType && existing.name == field.name;
            });
            if (same == entry->fields.end()) {
                entry->fields.push_back(field);
                changed = true;
            } else if (same->value != field.value) {
                same->value = field.value;
                changed = true;
            }
        }
    }
    return changed;
}

bool ComponentOverrides::CleanupOverrides(int x, int y, const rules::Grid& grid, std::vector<Override>& overrides) {
    Override* entry = FilterOverrides(&overrides, {x, y});
    const rules::Cell* cell = grid.Get(x, y);
    if (!entry || !cell) return false;
    const size_t before = entry->fields.size();
    std::erase_if(entry->fields,
                  [&](const OverrideField& field) { return !cell->HasEntityWithComponent(field.componentType); });
    // Going from three fields to two is a change, while three that all stay are not. A record left
    // with no fields is removed below, even if it was empty to begin with, and that counts as a
    // change too.
    if (!entry->fields.empty()) return entry->fields.size() != before;
    // Matches by address, so just this one record goes. The entry pointer must not be used
    // afterwards.
    std::erase_if(overrides, [&](const Override& other) { return &other == entry; });
    return true;
}

bool ComponentOverrides::ApplyInputAction(rules::Grid& grid, rules::Cell& cell, TileType tileType,
                                          LayerType layerType) {
    bool reacted = false;
    if (rules::TileInstance* tile = cell.Tile(); tile && tile->Type() == tileType)
        reacted = tile->EditorInput(grid, EditorInputType::Click);
    for (rules::LayerInstance* layer : cell.Layers()) {
        // As in the update, the call comes before the || so that one layer's reaction does not
        // keep the click from the next.
        if (layer->Type() == layerType) reacted = layer->EditorInput(grid, EditorInputType::Click) || reacted;
    }
    return reacted;
}

}  // namespace quillby::editor
