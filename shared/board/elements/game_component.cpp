/*
 * Holds the link from a component to its parent object, and the access to level editor overrides
 * that components share. Overrides are looked up by the parent's position and the component type,
 * so they need a parent.
 */
#include "shared/board/elements/game_component.h"

#include "shared/board/grid_object_instance.h"
#include "shared/config/board/override.h"

namespace quillby::rules {

void GameComponent::Init(GridObjectInstance& parent, Gamelogic*) {
    m_parent = &parent;
}

void GameComponent::Dispose(Gamelogic* gamelogic) {
    // Comes before the parent is cleared, so that an override of Silence can still use it.
    if (gamelogic) Silence(*gamelogic);
    m_parent = nullptr;
}

TileInstance* GameComponent::ParentTile() const {
    return m_parent ? m_parent->AsTile() : nullptr;
}

const std::string* GameComponent::ReadOverride(const std::vector<Override>& overrides, std::string_view name) const {
    return Override::GetValue(overrides, m_parent->Position(), GetComponentType(), name);
}

void GameComponent::WriteOverride(std::vector<Override>& overrides, std::string_view name, std::string value) const {
    // An existing field is changed in place, so writing a setting again does not add a second
    // entry.
    if (OverrideField* field = Override::GetField(overrides, m_parent->Position(), GetComponentType(), name)) {
        field->value = std::move(value);
    } else {
        Override::SetValue(overrides, m_parent->Position(), GetComponentType(), std::string(name), std::move(value));
    }
}

}  // namespace quillby::rules
