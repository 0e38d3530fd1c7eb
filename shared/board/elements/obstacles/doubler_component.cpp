/*
 * Puts a doubling modifier on the tile in the component's cell and takes it off when the tile
 * leaves. Events report tiles that enter and leave, while OnMovedToCell handles a move of the
 * doubler itself. Both paths meet in m_modifiedTiles, which holds one modifier per tile id so that
 * the right one can be removed later. Nothing happens until OnCreated has stored a game.
 */
#include "shared/board/elements/obstacles/doubler_component.h"

#include "shared/board/features/objective_value_modifier.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr EventType EVENTS[] = {EventType::TileEnteredCell, EventType::TileLeftCell};
constexpr int EFFECT = 2;

}  // namespace

void DoublerComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    m_gamelogic = gamelogic;
    m_currentCell = Parent()->Cell();
    gamelogic->EventManager().RegisterEventCallbacks(EVENTS, this);
}

void DoublerComponent::OnMovedToCell(Cell* cell, bool) {
    if (!m_gamelogic) return;
    m_currentCell = cell;
    TileInstance* tile = cell ? cell->Tile() : nullptr;
    // A tile that is also in the new cell keeps its modifier, and -1 stands for no tile to keep.
    ClearEffects(tile ? tile->Id() : -1);
    if (tile && !m_modifiedTiles.contains(tile->Id())) AddTile(tile);
}

void DoublerComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
    m_currentCell = nullptr;
    ClearEffects();
}

void DoublerComponent::OnEvent(const Event& event) {
    TileInstance* tile = event.Get<TileInstance>();
    if (event.Type() == EventType::TileLeftCell) {
        // No cell check is needed here, because RemoveTile ignores an id without a modifier.
        RemoveTile(tile->Id());
    } else if (tile->Cell() == m_currentCell) {
        AddTile(tile);
    }
}

void DoublerComponent::AddTile(TileInstance* tile) {
    // Removing first keeps a repeated enter event from leaving two modifiers on one tile.
    RemoveTile(tile->Id());
    GridObjectFactory& factory = m_gamelogic->GridControl().GridObjectFactory();
    GridObjectModifier* modifier = nullptr;
    if (tile->Tile()->AffectedByDoubler()) {
        modifier = factory.CreateModifier<ObjectiveValueModifier>(EFFECT, 0, 0, true);
    } else if (tile->Tile()->ChildAffectedByDoubler()) {
        modifier = factory.CreateModifier<ChildObjectiveValueModifier>(EFFECT, 0, 0, true);
    } else {
        return;
    }
    tile->AddModifier(*m_gamelogic, modifier);
    m_modifiedTiles[tile->Id()] = modifier;
}

void DoublerComponent::RemoveTile(int tileId) {
    if (const auto entry = m_modifiedTiles.extract(tileId)) entry.mapped()->Remove();
}

void DoublerComponent::ClearEffects(int keptTileId) {
    // The map is emptied before any Remove call, and only the kept entry is put back.
    for (const auto& [tileId, modifier] : std::exchange(m_modifiedTiles, {})) {
        if (tileId == keptTileId) {
            m_modifiedTiles[tileId] = modifier;
        } else {
            modifier->Remove();
        }
    }
}

}  // namespace quillby::rules
