/*
 * Holds plain pointers to the game and the board object; the base Dispose clears both, after which
 * the base Remove does nothing.
 */
#include "shared/board/features/grid_object_modifier.h"

#include "shared/board/grid_object_instance.h"

namespace quillby::rules {

void GridObjectModifier::Init(Gamelogic& gamelogic, GridObjectInstance* instance) {
    m_gamelogic = &gamelogic;
    m_instance = instance;
}

void GridObjectModifier::Dispose() {
    m_gamelogic = nullptr;
    m_instance = nullptr;
}

void GridObjectModifier::Remove() {
    if (m_instance) m_instance->RemoveModifier(this);
}

}  // namespace quillby::rules
