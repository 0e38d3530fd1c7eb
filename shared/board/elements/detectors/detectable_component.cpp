/*
 * Carries a detected tile through two stages, each started by an event. Detected waits for the end
 * of the cascade, when a projectile is launched; the activation of that same projectile then
 * destroys the tile. m_booster tells the stages apart: it is null until the launch, and afterwards
 * makes further detections return at once.
 */
#include "shared/board/elements/detectors/detectable_component.h"

#include "shared/board/boosters/booster_butterfly_component.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void DetectableComponent::Detected(Gamelogic& gamelogic) {
    if (m_booster) return;
    m_gamelogic = &gamelogic;
    gamelogic.EventManager().RegisterEventCallback(EventType::CascadeEnded, this);
    gamelogic.EventManager().FireWithParameter(EventType::TileDetected, this);
}

void DetectableComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.EventManager().UnregisterEventCallback(EventType::CascadeEnded, this);
    gamelogic.EventManager().UnregisterEventCallback(EventType::BoosterWillActivate, this);
}

void DetectableComponent::OnEvent(const Event& event) {
    if (!ParentTile()) return;
    if (event.Type() == EventType::CascadeEnded) {
        // Has to come before SpawnProjectile, because Silence drops both registrations and would
        // otherwise remove the one that the launch has just made.
        Silence(*m_gamelogic);
        if (!m_gamelogic->GridControl().IsTileDisposed(ParentTile())) SpawnProjectile();
    } else if (event.Get<BoosterComponent>() == m_booster) {
        Silence(*m_gamelogic);
        // Lifts the protection set at launch before the tile is destroyed.
        Parent()->temporarilyIndestructible = false;
        m_gamelogic->GridControl().DestroyTile(ParentTile(), true);
    }
}

// The projectile takes the suitcase's place in the cell.
void DetectableComponent::SpawnProjectile() {
    m_gamelogic->EventManager().RegisterEventCallback(EventType::BoosterWillActivate, this);
    Parent()->temporarilyIndestructible = true;
    BoosterButterflyComponent* projectile =
        BoosterButterflyComponent::Launch(m_gamelogic->GridControl(), Parent()->Cell(), TileType::SuitcaseProjectile);
    projectile->lowerDetectablePriority = true;
    m_booster = projectile;
}

}  // namespace quillby::rules
