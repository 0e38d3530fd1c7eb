/*
 * Searches a definition's component list and describes the records of the static configuration.
 * Tile and layer definitions describe their shared GridObjectConfig part first and then add their
 * own fields, so a field added to the base reaches both.
 */
#include "shared/config/board/grid_object_config.h"

#include <algorithm>

namespace quillby {

// Compares the kind alone; a component's settings play no part.
bool GridObjectConfig::HasComponent(ComponentType type) const {
    return std::ranges::find(components, type, &ComponentConfig::type) != components.end();
}

// Inside the class this method's name hides the enum of the same name, hence the quillby::
// qualifiers. The order of the list decides, not that of the cases: a bomb listed before a
// lightning gives Bomb.
BoosterType GridObjectConfig::BoosterType() const {
    for (const ComponentConfig& component : components) {
        switch (component.type) {
            case ComponentType::BoosterLightning: return quillby::BoosterType::Lightning;
            case ComponentType::BoosterBomb: return quillby::BoosterType::Bomb;
            case ComponentType::BoosterLineCleaner: return quillby::BoosterType::LineCleaner;
            case ComponentType::BoosterButterfly: return quillby::BoosterType::Butterfly;
            // Leaves only the switch, so the loop goes on to the next component.
            default: break;
        }
    }
    return quillby::BoosterType::None;
}

void KeyValue::Describe(Fields<KeyValue>& fields) {
    FIELD(key);
    FIELD(value);
}

void ComponentConfig::Describe(Fields<ComponentConfig>& fields) {
    // The kind is described as a number, so renumbering ComponentType would change what existing
    // definitions mean.
    FIELD(type).AsNumber();
    FIELD(config);
}

void TileInputFlags::Describe(Fields<TileInputFlags>& fields) {
    FIELD(direct).OmitDefault();
    FIELD(left).OmitDefault();
    FIELD(right).OmitDefault();
    FIELD(up).OmitDefault();
    FIELD(down).OmitDefault();
}

void GridObjectConfig::Describe(Fields<GridObjectConfig>& fields) {
    // Not every default is zero or false: maxHitPoints, objectiveValue, width and height start at
    // 1, and canBeDamaged starts as true.
    FIELD(hitPoints).OmitDefault();
    FIELD(maxHitPoints).OmitDefault();
    FIELD(objectiveValue).OmitDefault();
    FIELD(isBreakable).OmitDefault();
    FIELD(canBeDamaged).OmitDefault();
    FIELD(delayedCollect).OmitDefault();
    FIELD(takesZeroDamage).OmitDefault();
    FIELD(damageIsObjectiveValue).OmitDefault();
    FIELD(damageIsObjectiveValueLegacyOverride).OmitDefault();
    FIELD(width).OmitDefault();
    FIELD(height).OmitDefault();
    FIELD(alwaysHitReferencedInstance).OmitDefault();
    FIELD(scoringGroup).OmitDefault();
    FIELD(components).OmitDefault();
}

void TileObjectConfig::Describe(Fields<TileObjectConfig>& fields) {
    // Without this call the shared fields, such as hitPoints and components, would be missing from
    // a tile's record.
    fields.Base<GridObjectConfig>();
    FIELD(type);
    FIELD(objectiveAlias).OmitDefault();
    FIELD(matchGroup).OmitDefault();
    FIELD(canBeMatched).OmitDefault();
    FIELD(isMovableDuringMatch).OmitDefault();
    FIELD(canGenerateMatch).OmitDefault();
    // This flag, canSwapWithEmpty and matchCanSpreadCarpetFromUnderneath start as true; the tile's
    // other own flags start as false.
    FIELD(damagesNeighborsOnMatch).OmitDefault();
    FIELD(blocksCascade).OmitDefault();
    FIELD(canCascade).OmitDefault();
    FIELD(canChangeGroup).OmitDefault();
    FIELD(manuallyRemovedFromGrid).OmitDefault();
    FIELD(canTriggerByTap).OmitDefault();
    FIELD(canTriggerBySwap).OmitDefault();
    FIELD(canTriggerByGroupedSwap).OmitDefault();
    FIELD(canTriggerCombo).OmitDefault();
    FIELD(canSwapWithEmpty).OmitDefault();
    FIELD(affectedByDoubler).OmitDefault();
    FIELD(childAffectedByDoubler).OmitDefault();
    FIELD(onlyDamagedBySameGroupMatches).OmitDefault();
    FIELD(preventsLayerDamage).OmitDefault();
    FIELD(matchCanSpreadCarpetFromUnderneath).OmitDefault();
}

void LayerObjectConfig::Describe(Fields<LayerObjectConfig>& fields) {
    fields.Base<GridObjectConfig>();
    FIELD(type);
    FIELD(objectiveAlias).OmitDefault();
    FIELD(ignored).OmitDefault();
    FIELD(mayExistOutsideBounds).OmitDefault();
    FIELD(preventsTileSwap).OmitDefault();
    FIELD(preventsTileMatch).OmitDefault();
    FIELD(absorbsDamageFromTile).OmitDefault();
    FIELD(hidesTileFromTargeting).OmitDefault();
    FIELD(disablesTileBoosterBlock).OmitDefault();
    FIELD(layerPreventsCarpetSpread).OmitDefault();
    FIELD(sortingOrder).OmitDefault();
    // A nested record of five flags, all false by default, which refuses input from no side.
    FIELD(preventsTileInput).OmitDefault();
}

void MatchConfig::Describe(Fields<MatchConfig>& fields) {
    FIELD(matchType);
    // The default is AnyDirection, so an entry that names no direction is not tied to one swipe.
    FIELD(swipeDirection).OmitDefault();
    FIELD(tileToCreate);
}

void MatchScoreMultiplierConfig::Describe(Fields<MatchScoreMultiplierConfig>& fields) {
    FIELD(matchLength);
    FIELD(scoreMultiplier);
}

}  // namespace quillby
