/*
 * Keeps a live tile and the cell it stands in pointing at each other while the tile is set up,
 * moved, hit and disposed of. SetTile comes first, because OnCreated reads the grouped description
 * that it stores and nearly every other method reads m_tile. Moves go through OnLeaveCell and
 * OnEnterCell, which change the cell's side of the link, while the callers change m_cell. Answers
 * that matching and falling need often are copied from the definition or the components into plain
 * members, which must be refreshed when their source changes.
 */
#include "shared/board/tile_instance.h"

#include <array>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/grid_object_modifier.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// A level file can set any hit points, and a tile of coloured items holds one item for each.
constexpr int MAX_ITEMS = 1000;

// By match group: none, the eight colours, and multi-colour.
constexpr std::array<std::uint8_t, 10> COLORS_OF_GROUP = {0, 1, 2, 4, 8, 16, 32, 64, 128, 0xFF};

}  // namespace

// Overwrites whatever an earlier definition left: the group goes back to the definition's own, and
// the lock and the tile group are cleared. UpdateMatchColors has to follow the group and both
// matching flags, since it reads all three.
void TileInstance::SetTile(Gamelogic* gamelogic, const rules::Tile* tile, const GroupedTileType* groupedTile) {
    SetGridObject(gamelogic, tile);
    m_tile = tile;
    m_type = tile->Type();
    m_matchGroup = tile->Group();
    m_canBeMatched = tile->CanBeMatched();
    m_isMultiColorKind = tile->IsMultiColor();
    m_canCascade = tile->CanCascade();
    m_blocksCascade = tile->BlocksCascade();
    UpdateMatchColors();
    if (!groupedTile) {
        m_groupedTile.reset();
    } else if (!m_groupedTile) {
        m_groupedTile.emplace(*groupedTile);
    } else {
        m_groupedTile = GroupedTileType(*groupedTile);  // Copied first: it may be a child of the one it replaces.
    }
    m_isLocked = false;
    m_tileGroup = -1;
}

void TileInstance::SetGroup(MatchGroup group) {
    DebugUtil::AssertTrue(m_tile->CanChangeGroup(), "Trying to change group for a non-changeable tile");
    m_matchGroup = group;
    UpdateMatchColors();
    NoteCellChange();
}

void TileInstance::UpdateMatchColors() {
    // The group's number is the index into the table: Blue is 3 and gives the bit 4, White is 8
    // and gives 128. Renumbering MatchGroup would break this, and at() throws for a number past
    // the table.
    m_matchColors = m_canBeMatched ? COLORS_OF_GROUP.at(static_cast<std::size_t>(m_matchGroup)) : 0;
    // The second test keeps a tile of a multi-colour definition a wildcard even after SetGroup has
    // given it a single colour.
    m_isWildcard = m_canBeMatched && (m_matchColors == 0xFF || m_isMultiColorKind);
}

bool TileInstance::IsTriggering() const {
    const BoosterComponent* booster = m_isBooster ? GetBoosterComponent() : nullptr;
    return booster && booster->IsTriggered();
}

int TileInstance::ChildObjectiveValue() const {
    int value = 1;
    // Each modifier receives the result of the one before, so their order can matter. With no
    // modifiers the value is 1; two that each doubled it would give 4.
    for (const GridObjectModifier* modifier : m_modifiers) value = modifier->ModifyChildObjectiveValue(value);
    return value;
}

TileType TileInstance::ObjectiveForTargeting() const {
    const IProvidesObjectiveForTargeting* provider = ObjectiveProvider();
    return provider ? provider->ObjectiveForTargeting() : m_tile->ObjectiveAlias();
}

// The move of GridObjectInstance::MoveTo without events, which falls and refills make for every tile they move: the
// tile's own handlers for leaving and entering are called directly, and count the change of both cells.
void TileInstance::MoveTo(rules::Cell* cell, TileMovementInfo movement) {
    // Must run before m_cell changes, so that the old cell lets go of the tile.
    if (m_cell) TileInstance::OnLeaveCell(m_cell, false);
    m_cell = cell;
    if (cell) {
        TileInstance::OnEnterCell(cell, false);
        // By index, because a component may take itself or the others off the list.
        const std::vector<GameComponent*>& components = Components();
        for (std::size_t i = 0; i < components.size(); ++i) components[i]->OnMovedToCell(cell, false);
    }
    // Stored last, because OnLeaveCell clears the movement.
    m_movement = movement;
}

void TileInstance::Swap(rules::Cell* targetCell, bool recordMovement) {
    rules::Cell* const sourceCell = m_cell;
    if (!targetCell || !sourceCell) return;
    TileInstance* const other = targetCell->Tile();

    // Both tiles leave before either enters. If this tile entered first, the other's OnLeaveCell
    // would then set the target cell to null and wipe it out again. Nothing happens at all when
    // either cell is missing, and an empty target simply receives this tile.
    OnLeaveCell(sourceCell, true);
    m_cell = targetCell;
    if (other) {
        other->OnLeaveCell(targetCell, true);
        other->m_cell = sourceCell;
    }

    OnEnterCell(targetCell, true);
    if (recordMovement && m_gamelogic) m_gamelogic->GridControl().NoteSwapRecorded(this);
    if (recordMovement) m_movement = TileMovementInfo::Swap();
    if (other) {
        other->OnEnterCell(sourceCell, true);
        if (recordMovement && m_gamelogic) m_gamelogic->GridControl().NoteSwapRecorded(other);
        if (recordMovement) other->m_movement = TileMovementInfo::Swap();
    }
}

void TileInstance::RemoveFromGrid() {
    // The cell may already hold another tile, which must stay. The same test makes the second call
    // from Dispose do nothing after OnBeforeDispose has emptied the cell.
    if (m_cell && m_cell->Tile() == this) m_cell->SetTile(nullptr);
}

void TileInstance::OnLeaveCell(rules::Cell* cell, bool triggerEvents) {
    // The cell is emptied before the event fires, so listeners already find it without its tile.
    cell->SetTile(nullptr);
    ClearMovement();
    if (triggerEvents && m_gamelogic) m_gamelogic->EventManager().FireWithParameter(EventType::TileLeftCell, this);
}

void TileInstance::OnEnterCell(rules::Cell* cell, bool triggerEvents) {
    cell->SetTile(this);
    if (triggerEvents && m_gamelogic) m_gamelogic->EventManager().FireWithParameter(EventType::TileEnteredCell, this);
}

bool TileInstance::Damage(Gamelogic& gamelogic, int amount, MatchGroup damageGroup, int damageSourceId) {
    if (temporarilyIndestructible) return false;
    // Coloured items act as a filter in front of the ordinary damage. A hit without a colour takes
    // the last item, and a coloured one needs an item of its colour: with Red and Green left, a
    // Blue hit returns false and costs nothing. Once the list is empty, hits of every group pass
    // straight on.
    if (!m_takesZeroDamage && !m_remainingItemGroups.empty()) {
        if (damageGroup == MatchGroup::None) {
            m_remainingItemGroups.pop_back();
        } else if (!RemoveLast(m_remainingItemGroups, damageGroup)) {
            return false;
        }
    }
    return GridObjectInstance::Damage(gamelogic, amount, damageGroup, damageSourceId);
}

void TileInstance::OnCreated(Gamelogic* gamelogic) {
    // Read in one pass: most new tiles have no components at all.
    m_isBooster = m_isRescuable = m_isDetectable = false;
    for (GameComponent* component : Components()) {
        m_isBooster |= component->AsBooster() != nullptr;
        const ComponentType type = component->GetComponentType();
        m_isRescuable |= type == ComponentType::RescueItem;
        m_isDetectable |= type == ComponentType::Detectable;
    }
    NoteCellChange();
    if (gamelogic) {
        // Emptied first so that a second call does not add to the old items.
        m_remainingItemGroups.clear();
        if (m_groupedTile && !m_groupedTile->itemGroups.empty()) {
            DebugUtil::AssertTrue(HitPoints() <= MAX_ITEMS, "Too many items in a tile: {}", HitPoints());
            const std::vector<MatchGroup>& itemGroups = m_groupedTile->itemGroups;
            // The colours repeat until there is one item for each hit point: Red and Blue with 5
            // hit points give Red, Blue, Red, Blue, Red.
            for (int i = 0; i < HitPoints(); ++i) m_remainingItemGroups.push_back(itemGroups[i % Count(itemGroups)]);
        }
    }
    // Runs last, so that the base class finds the flags and the items ready.
    GridObjectInstance::OnCreated(gamelogic);
}

void TileInstance::OnBeforeDispose(Gamelogic* gamelogic) {
    GridObjectInstance::OnBeforeDispose(gamelogic);
    // A definition that is removed manually keeps its cell here; Dispose takes it off the grid in
    // any case.
    if (!m_tile->ManuallyRemovedFromGrid()) RemoveFromGrid();
}

void TileInstance::Dispose(Gamelogic* gamelogic) {
    RemoveFromGrid();
    GridObjectInstance::Dispose(gamelogic);
}

std::string TileInstance::ToString() const {
    // Type() dereferences m_tile, so a tile without a definition is described with an empty name.
    return Describe("TileInstance", m_tile ? NameOf(Type()) : "");
}

}  // namespace quillby::rules
