/*
 * Gives one tile configuration the form of a definition that many live tiles can point to. The
 * constructor fixes the type and the objective alias, and the other questions go through Config()
 * to the configuration on each call. TileInstance::SetTile copies some of these answers into the
 * live tile, so a later change to the configuration would not reach those copies.
 */
#pragma once

#include <string>

#include "shared/board/grid_object.h"

namespace quillby::rules {

// The definition of one kind of tile, shared by all its instances.
class Tile : public GridObject {
public:
    // An alias of None in the configuration means that the tile counts as its own type, so
    // ObjectiveAlias() gives None only for a tile whose type is None.
    Tile(TileType type, const TileObjectConfig& config)
        : GridObject(config),
          m_type(type),
          m_objectiveAlias(config.objectiveAlias == TileType::None ? type : config.objectiveAlias) {}

    // A plain colour says all about its group by its type.
    static bool ShouldIgnoreGroup(TileType type) { return IsPlainMatchable(type); }

    // The cast has no check at run time. It relies on m_config still being the TileObjectConfig
    // that the constructor passed to GridObject.
    const TileObjectConfig& Config() const { return static_cast<const TileObjectConfig&>(*m_config); }
    TileType Type() const { return m_type; }
    TileType ObjectiveAlias() const { return m_objectiveAlias; }
    MatchGroup Group() const { return Config().matchGroup; }
    bool IsMultiColor() const { return Group() == MatchGroup::MultiColor; }

    bool CanBeMatched() const { return Config().canBeMatched; }
    bool IsMovableDuringMatch() const { return Config().isMovableDuringMatch; }
    bool CanGenerateMatch() const { return Config().canGenerateMatch; }
    bool DamagesNeighborsOnMatch() const { return Config().damagesNeighborsOnMatch; }
    bool BlocksCascade() const { return Config().blocksCascade; }
    bool CanCascade() const { return Config().canCascade; }
    bool CanChangeGroup() const { return Config().canChangeGroup; }
    bool ManuallyRemovedFromGrid() const { return Config().manuallyRemovedFromGrid; }
    bool CanTriggerByTap() const { return Config().canTriggerByTap; }
    bool CanTriggerBySwap() const { return Config().canTriggerBySwap; }
    bool CanTriggerByGroupedSwap() const { return Config().canTriggerByGroupedSwap; }
    bool CanTriggerCombo() const { return Config().canTriggerCombo; }
    bool CanSwapWithEmpty() const { return Config().canSwapWithEmpty; }
    bool AffectedByDoubler() const { return Config().affectedByDoubler; }
    bool ChildAffectedByDoubler() const { return Config().childAffectedByDoubler; }
    bool OnlyDamagedBySameGroupMatches() const { return Config().onlyDamagedBySameGroupMatches; }
    // A tile that blocks the cascade shields its layer too, even when its own preventsLayerDamage
    // is false.
    bool PreventsLayerDamage() const { return Config().preventsLayerDamage || BlocksCascade(); }
    bool MatchCanSpreadCarpetFromUnderneath() const { return Config().matchCanSpreadCarpetFromUnderneath; }

    std::string ToString() const { return fmt::format("{{Tile: {}}}", m_type); }

private:
    TileType m_type;
    TileType m_objectiveAlias;
};

}  // namespace quillby::rules
