/*
 * Waits for a score update that finds the configured objective complete, then destroys the parent
 * tile. CheckObjective does so at once or sets a flag that OnEvent acts on when a cascade ends.
 * Events arrive only if Init was given a game, so the event path uses the stored pointer without a
 * null check.
 */
#include "shared/board/elements/obstacles/destroy_on_objective_component.h"

#include "shared/board/elements/element_support.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/end_conditions/objective_status.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// Init and Silence share this list, so whatever is registered is also unregistered.
constexpr EventType EVENTS[] = {EventType::ScoreUpdate, EventType::CascadeEnded};

}  // namespace

void DestroyOnObjectiveComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    m_objectiveType = GetEnum<ObjectiveType>(config, "objective");
}

void DestroyOnObjectiveComponent::Init(GridObjectInstance& parent, Gamelogic* gamelogic) {
    GameComponent::Init(parent, gamelogic);
    m_gamelogic = gamelogic;
    if (gamelogic) gamelogic->EventManager().RegisterEventCallbacks(EVENTS, this);
}

void DestroyOnObjectiveComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void DestroyOnObjectiveComponent::OnEvent(const Event& event) {
    if (!ParentTile()) return;
    if (event.Type() == EventType::ScoreUpdate) {
        CheckObjective();
    } else if (m_destroyFlag) {
        m_gamelogic->GridControl().DestroyTile(ParentTile(), false);
    }
}

void DestroyOnObjectiveComponent::CheckObjective() {
    const ObjectiveStatus* status = m_gamelogic->GetObjectiveStatus(m_objectiveType);
    // A null status counts as not completed.
    if (!status || !status->Completed()) return;
    // Outside the legacy rules a laundry machine goes at once; any other tile, or a laundry
    // machine under the legacy rules, stays until the cascade ends.
    if (ParentTile()->Type() == TileType::LaundryMachine && !m_gamelogic->Legacy()) {
        m_gamelogic->GridControl().DestroyTile(ParentTile(), false);
    } else {
        m_destroyFlag = true;
    }
}

}  // namespace quillby::rules
