#pragma once

// The definitions of the static configuration: what each kind of tile and layer is, and what a match creates.

#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"

namespace quillby {

struct KeyValue {
    std::string key;
    std::string value;

    static void Describe(Fields<KeyValue>& fields);
};

// One behaviour with its settings, in a definition or as the defaults of its kind.
struct ComponentConfig {
    ComponentType type = ComponentType::None;
    std::vector<KeyValue> config;

    static void Describe(Fields<ComponentConfig>& fields);
};

// The sides from which a layer refuses input into its cell; `direct` is the cell itself.
struct TileInputFlags {
    bool direct = false;
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    static void Describe(Fields<TileInputFlags>& fields);
};

// What tile and layer definitions share. A level may override `hitPoints` and `objectiveValue` per cell.
struct GridObjectConfig {
    int hitPoints = 0;
    int maxHitPoints = 1;  // The most that a layout may give; 0 or less is no bound.
    int objectiveValue = 1;
    bool isBreakable = false;
    bool canBeDamaged = true;
    bool delayedCollect = false;
    bool takesZeroDamage = false;
    bool damageIsObjectiveValue = false;
    bool damageIsObjectiveValueLegacyOverride = false;
    int width = 1;
    int height = 1;
    bool alwaysHitReferencedInstance = false;
    ScoringGroup scoringGroup = ScoringGroup::None;
    std::vector<ComponentConfig> components;

    bool HasComponent(ComponentType type) const;
    // That of the first lightning, bomb, line-cleaner or butterfly component; None without one.
    quillby::BoosterType BoosterType() const;

    static void Describe(Fields<GridObjectConfig>& fields);
};

struct TileObjectConfig : GridObjectConfig {
    TileType type = TileType::None;
    TileType objectiveAlias = TileType::None;  // The type that it counts as; None is its own.
    MatchGroup matchGroup = MatchGroup::None;
    bool canBeMatched = false;
    bool isMovableDuringMatch = false;
    bool canGenerateMatch = false;
    bool damagesNeighborsOnMatch = true;
    bool blocksCascade = false;
    bool canCascade = false;
    bool canChangeGroup = false;
    bool manuallyRemovedFromGrid = false;
    bool canTriggerByTap = false;
    bool canTriggerBySwap = false;
    bool canTriggerByGroupedSwap = false;
    bool canTriggerCombo = false;
    bool canSwapWithEmpty = true;
    bool affectedByDoubler = false;
    bool childAffectedByDoubler = false;
    bool onlyDamagedBySameGroupMatches = false;
    bool preventsLayerDamage = false;
    bool matchCanSpreadCarpetFromUnderneath = true;

    static void Describe(Fields<TileObjectConfig>& fields);
};

struct LayerObjectConfig : GridObjectConfig {
    LayerType type = LayerType::None;
    LayerType objectiveAlias = LayerType::None;  // The type that it counts as; None is its own.
    bool ignored = false;
    bool mayExistOutsideBounds = false;
    bool preventsTileSwap = false;
    bool preventsTileMatch = false;
    bool absorbsDamageFromTile = false;
    bool hidesTileFromTargeting = false;
    bool disablesTileBoosterBlock = false;
    bool layerPreventsCarpetSpread = false;
    int sortingOrder = 0;  // Ascending from the bottom of a cell's stack.
    TileInputFlags preventsTileInput;

    static void Describe(Fields<LayerObjectConfig>& fields);
};

// The tile that a match of one shape and swipe direction creates.
struct MatchConfig {
    using Direction = MatchDirection;

    MatchType matchType = MatchType::None;
    Direction swipeDirection = Direction::AnyDirection;
    TileType tileToCreate = TileType::None;

    static void Describe(Fields<MatchConfig>& fields);
};

struct MatchScoreMultiplierConfig {
    int matchLength = 0;
    int scoreMultiplier = 0;

    static void Describe(Fields<MatchScoreMultiplierConfig>& fields);
};

}  // namespace quillby
