/*
 * Damages the tile in its cell at the end of a cascade if that tile has the configured type.
 * OnCreated remembers the cell and starts listening, and Silence undoes both.
 */
#include "shared/board/elements/obstacles/auto_remove_component.h"

#include "base/text.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void AutoRemoveComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    // Without a colour, or with one that matches no type's name, the type stays None.
    if (!config.Has("color")) return;
    for (const TileType type : AllValues<TileType>()) {
        if (EqualsIgnoringCase(NameOf(type), config.GetString("color"))) m_collectType = type;
    }
}

void AutoRemoveComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    m_gamelogic = gamelogic;
    m_currentCell = Parent()->Cell();
    gamelogic->EventManager().RegisterEventCallback(EventType::CascadeEnded, this);
}

void AutoRemoveComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.EventManager().UnregisterEventCallback(EventType::CascadeEnded, this);
    // With the cell forgotten, an event that still arrives finds no tile and does nothing.
    m_currentCell = nullptr;
}

void AutoRemoveComponent::OnEvent(const Event&) {
    TileInstance* tile = m_currentCell ? m_currentCell->Tile() : nullptr;
    if (tile && tile->Type() == m_collectType) m_gamelogic->GridControl().DamageTile(tile, true, Parent()->Id());
}

}  // namespace quillby::rules
