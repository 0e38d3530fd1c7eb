/*
 * Tells whether a hit from a given cell affects this layer, by the rule chosen in its
 * configuration. The rule for neighbours also counts the slats of the same blind among the layers
 * already hit, so the caller has to pass an up-to-date list for each layer it tries.
 */
#include "shared/board/elements/obstacles/breakable_layer_component.h"

#include <algorithm>

#include "shared/board/elements/obstacles/blinder_component.h"
#include "shared/board/features/blinders.h"
#include "shared/board/layer_instance.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby::rules {
namespace {

const BlinderComponent* BlinderOf(const LayerInstance* layer) {
    return layer ? layer->GetComponent<BlinderComponent>() : nullptr;
}

}  // namespace

void BreakableLayerComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    if (config.Has("heuristic")) m_heuristic = static_cast<Heuristic>(config.GetInt("heuristic"));
}

bool BreakableLayerComponent::CanBeDamagedBy(const Cell* source, std::span<LayerInstance* const> damagedLayers,
                                             DamageType damageType) const {
    if (m_heuristic == Heuristic::AbsorbDamageFromTileInCell) return source == Parent()->Cell();
    if (m_heuristic != Heuristic::DamageFromNeighborsNotUnderBlinders) return false;

    const int reach = damageType == DamageType::Match || damageType == DamageType::BoosterNeighbor ? 1 : 0;
    // The distance must match exactly. A match at (2,3) reaches a layer at (3,3) but not one at
    // (3,4), which is 2 away, nor one in its own cell; a plain booster hit reaches only its own
    // cell.
    return Point::ManhattanDistance(source->Position(), Parent()->Position()) == reach &&
           DamageCountCheck(damagedLayers, damageType == DamageType::Booster ? 2 : 1);
}

// Limits how many slats of one blind a single match or booster can take off.
bool BreakableLayerComponent::DamageCountCheck(std::span<LayerInstance* const> damagedLayers, int limit) const {
    // A cell without a blinder has no limit. With a limit of 2, one slat of the same root hit
    // before still allows this hit, and two do not.
    const BlinderComponent* blinder = BlinderOf(Blinders::GetBlinderLayer(Parent()->Cell()));
    if (!blinder) return true;
    return std::ranges::count_if(damagedLayers, [blinder](const LayerInstance* layer) {
               const BlinderComponent* other = BlinderOf(layer);
               return other && other->RootReference() == blinder->RootReference();
           }) < limit;
}

}  // namespace quillby::rules
