/*
 * Announces a collected treasure, with its reward source and object id, just before the object is
 * disposed of.
 */
#include "shared/board/elements/obstacles/treasure_component.h"

#include "shared/board/elements/element_support.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

void TreasureComponent::OnBeforeDispose(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    const TreasureCollectedEventArgs treasure = {m_source, Parent()->Id()};
    gamelogic->EventManager().FireWithParameter(EventType::TreasureCollected, &treasure);
}

void TreasureComponent::ReadSource(const PrimitiveHashtable& config) {
    constexpr std::string_view TREASURE_SOURCE_KEY = "treasureSource";
    // A missing key leaves the source as it was, so an instance config without one keeps the
    // default.
    if (config.Has(TREASURE_SOURCE_KEY)) m_source = GetEnum<GameplayRewardSource>(config, TREASURE_SOURCE_KEY);
}

}  // namespace quillby::rules
