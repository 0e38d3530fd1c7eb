/*
 * Turns damage to the parent object into an IncrementObjective event, using either the configured
 * amount or the score of the tile's scoring group.
 */
#include "shared/board/elements/obstacles/objective_increment_component.h"

#include "shared/board/elements/element_support.h"
#include "shared/board/tile_instance.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {

void ObjectiveIncrementComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    m_objectiveType = GetEnum<ObjectiveType>(config, "objective");
    m_amountPerHit = config.GetInt("amount");
}

void ObjectiveIncrementComponent::OnDamaged(Gamelogic& gamelogic, int) {
    std::int64_t amount = m_amountPerHit;
    if (gamelogic.StaticConfiguration().scoring.useScoreObjectives && ParentTile()) {
        amount = gamelogic.ScoreControl().GetObjectiveScore(ParentTile()->Tile()->ScoringGroup());
    }
    // An amount of 3 on an object whose objective value is 2 adds 6. The event carries a pointer
    // to this local, valid only until the method returns.
    const IncrementObjectiveEventArgs increment = {m_objectiveType, amount * Parent()->ObjectiveValue()};
    gamelogic.EventManager().FireWithParameter(EventType::IncrementObjective, &increment);
}

}  // namespace quillby::rules
