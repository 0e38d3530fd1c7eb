#pragma once

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"

namespace quillby {

// Where an automatic target is counted: in the level file, or on the board once it is filled.
ENUMERATION(AutoCountType, LevelFile = 0, Runtime = 1);

// One goal of a level, of a hidden area or of a consumer, and the fixed mappings between goals and what they count.
// Each mapping gives None for a type that it does not list.
struct Objective {
    ObjectiveType type = ObjectiveType::None;
    int target = 0;
    bool autoCount = false;
    AutoCountType autoCountType = AutoCountType::LevelFile;
    int order = 0;  // Effects that choose a target prefer the lower order.

    static TileType TileFromObjective(ObjectiveType type);
    static ObjectiveType ObjectiveFromTile(TileType alias);
    static LayerType LayerFromObjective(ObjectiveType type);
    static ObjectiveType ObjectiveFromLayer(LayerType alias);
    static MatchGroup MatchGroupFromObjective(ObjectiveType type);
    static ObjectiveType ObjectiveFromMatchGroup(MatchGroup group);

    // Leaves `order` out.
    bool operator==(const Objective& other) const;

    static void Describe(Fields<Objective>& fields);
};

}  // namespace quillby
