/*
 * Fires the two opposite rays of a row or column, each at the cell that lies m_activationStep away
 * from the origin. Both directions share one routine, which moves the ray's carpet on, damages the
 * cell and records whether the ray ends there. The step counter is read here but not advanced.
 */
#include "shared/board/boosters/ray_booster_component.h"

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/grid.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void RayBoosterComponent::FireForward(BoosterChainResolver& chainResolver, Line& line, Point origin,
                                      BoosterActivationDirection direction) {
    if (line.forward.isBlocked) return;
    Fire(chainResolver, line.forward, origin + Reach(direction), direction);
    // A blocker on the origin stops both rays of a column, but only the right one of a row.
    if (m_activationStep == 0 && direction == BoosterActivationDirection::Vertical)
        line.backward.isBlocked = line.forward.isBlocked;
}

void RayBoosterComponent::FireBackward(BoosterChainResolver& chainResolver, Line& line, Point origin,
                                       BoosterActivationDirection direction) {
    // Without the step test, both rays would hit the origin in step 0.
    if (!line.backward.isBlocked && m_activationStep > 0)
        Fire(chainResolver, line.backward, origin - Reach(direction), direction);
}

// In step 2 from (4, 4), a horizontal line reaches (6, 4) forward and (2, 4) backward.
Point RayBoosterComponent::Reach(BoosterActivationDirection direction) const {
    return direction == BoosterActivationDirection::Horizontal ? Point{m_activationStep, 0}
                                                               : Point{0, m_activationStep};
}

void RayBoosterComponent::Fire(BoosterChainResolver& chainResolver, Ray& ray, Point position,
                               BoosterActivationDirection direction) {
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    Cell* cell = gamelogic.GridControl().Grid().Get(position);
    // The ray is not marked as blocked here, so IsExhausted does not report a line that ran off
    // the board; HasLeftBoard tests for that.
    if (!cell) return;

    // The booster holds one carpet state for all its rays, so this ray's own is loaded before the
    // hit and its origin stored back.
    SetSpreadsCarpet(ray.carpet, true);
    m_spreadCarpetOrigin = ray.carpetOrigin;
    ray.carpetOrigin = SpreadsCarpetOrigin();
    // Runs before the damage, so that the carpet is judged by the cell as the ray found it.
    ray.carpet = Carpet::SetSpreadsCarpet(gamelogic, ray.carpet, cell, m_damaged.cells, *ray.carpetOrigin);

    const HitOptions options = {.direction = direction,
                                .damagedCells = &m_damaged.cells,
                                .damagedTiles = &m_damaged.tiles,
                                .damagedLayers = &m_damaged.layers};
    ray.isBlocked = chainResolver.DamageCell(*this, cell, options).blocksBooster;
}

}  // namespace quillby::rules
