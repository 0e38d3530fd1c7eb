/*
 * Spreads a bomb's blast outwards over several chain steps. Combined settles whether the bomb
 * widens or yields to its partner; StartActivation then clears the step count and the damage
 * lists, and Step waits out the delay before it hands one ring at a time to HitRing. Area decides
 * which cells count, both there and in GetAffectedObjects. The combination lasts until Reset, so a
 * repeated activation keeps it.
 */
#include "shared/board/boosters/booster_bomb_component.h"

#include <algorithm>
#include <cstdlib>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/grid.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

BoosterCombinations BoosterBombComponent::GetCombination() const {
    return m_combination == BombCombinationType::Wide ? BoosterCombinations::BombDouble : BoosterCombinations::None;
}

void BoosterBombComponent::SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) {
    m_delay.Configure(coreConfig, config);
}

void BoosterBombComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    Area(gamelogic).Collect(affected);
}

void BoosterBombComponent::Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) {
    BoosterComponent::Combined(gamelogic, other, isSelected);
    // Set before the combo check, so it moves the blast's centre even when combos are switched
    // off.
    m_activationPoint = CombinationPoint(other, isSelected);
    if (!gamelogic.StaticConfiguration().useBoosterCombos) return;
    // Of two swapped bombs the selected one turns Wide and the other Destroy; beside a booster of
    // another type the bomb is Destroy.
    const bool isWide = isSelected && other->GetBoosterType() == BoosterType::Bomb;
    m_combination = isWide ? BombCombinationType::Wide : BombCombinationType::Destroy;
}

void BoosterBombComponent::Reset() {
    BoosterComponent::Reset();
    m_activationPoint.reset();
    m_combination = BombCombinationType::None;
    m_delay.Restart();
}

void BoosterBombComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterComponent::StartActivation(gamelogic);
    m_activationStep = 0;
    m_damaged.Clear();
}

bool BoosterBombComponent::Step(BoosterChainResolver& chainResolver) {
    if (m_delay.Wait()) return false;
    // A ring beyond the square has nothing to hit, and its blast is not worked out.
    if (++m_activationStep <= Reach()) HitRing(chainResolver);
    // The blast takes three steps after the delay whatever its size; the third finds nothing to
    // hit in a centred 5 x 5 blast, whose reach is 2.
    if (m_activationStep < COMBO_EXPLOSION_DIMENSION) return false;
    m_activationPoint.reset();
    return true;
}

bool BoosterBombComponent::EndActivation() {
    const bool firesAgain = BoosterComponent::EndActivation();
    if (firesAgain) m_delay.RestartForRepeat();
    return firesAgain;
}

// Worked out anew for each ring, so a blocker that an inner ring has destroyed no longer shadows the next.
void BoosterBombComponent::HitRing(BoosterChainResolver& chainResolver) {
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    const BlastArea area = Area(gamelogic);
    std::vector<Point> ring = RingAround(Position(), Position(), m_activationStep);
    if (m_activationStep == 1) ring.insert(ring.begin(), Position());
    for (const Point position : ring) {
        Cell* cell = gamelogic.GridControl().Grid().Get(position);
        const auto hit = std::ranges::find(area.Hits(), cell, &HitResult::cell);
        // The search result is tested first, so the cell is dereferenced only when it is one of
        // the area's hits.
        if (hit == area.Hits().end() || !cell->Exists()) continue;
        const CarpetSpread carpet[] = {{cell, hit->carpetSpreadType, std::nullopt}};
        chainResolver.DamageCell(
            *this, cell,
            {.carpetSpreads = carpet, .damagedTiles = &m_damaged.tiles, .damagedLayers = &m_damaged.layers});
    }
}

Point BoosterBombComponent::Centre() const {
    return m_activationPoint.value_or(Position());
}

int BoosterBombComponent::Dimension() const {
    return m_combination == BombCombinationType::Wide ? COMBO_EXPLOSION_DIMENSION : DEFAULT_EXPLOSION_DIMENSION;
}

int BoosterBombComponent::Reach() const {
    if (m_combination == BombCombinationType::Destroy) return -1;
    const Point offset = Centre() - Position();
    // Rings are counted from the bomb, not from the centre: a dimension of 2 with the centre one
    // cell away reaches ring 3.
    return Dimension() + std::max(std::abs(offset.x), std::abs(offset.y));
}

BlastArea BoosterBombComponent::Area(Gamelogic& gamelogic) const {
    BlastArea area(gamelogic, Parent());
    if (m_combination != BombCombinationType::Destroy) area.AddSquare(Centre(), Dimension());
    return area;
}

}  // namespace quillby::rules
