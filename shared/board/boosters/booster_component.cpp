/*
 * Keeps the activation state that boosters have in common. A tap, swap, combination or hit from
 * another booster first records how the booster was set off; StartActivation and EndActivation
 * then bracket each activation, with the subclass's Step in between. The number of activations is
 * loaded once and counted down, and Reset returns everything to the idle state. Subclasses that
 * override these methods call the base version first, as later steps build on its values.
 */
#include "shared/board/boosters/booster_component.h"

#include <algorithm>

#include "shared/board/features/carpet.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/debug_util.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

bool BoosterComponent::IsBoosterBlocker(GridControl& gridControl, const Cell* cell, int ignoredTileId) {
    if (!cell || !cell->Exists() || !cell->Tile()) return false;
    // A layer can cancel the blocking of the tile in its cell.
    if (cell->HasAnyLayer() && cell->LayerPreventsBoosterBlock()) return false;
    const TileInstance* owner = gridControl.ResolveTile(cell->Tile());
    if (!owner) return false;
    // A negative id ignores no tile. Otherwise a booster passes its own tile's id, so that it does
    // not block itself.
    if (owner->HasBoosterBlocker()) return ignoredTileId < 0 || owner->Id() != ignoredTileId;

    // A tile also blocks when one nested anywhere inside it has a blocker in its configuration.
    for (const GroupedTileType* child = owner->Child(); child; child = child->child.get()) {
        if (gridControl.GridObjectFactory().GetTileConfig(child->type).HasComponent(ComponentType::BoosterBlocker))
            return true;
    }
    return false;
}

bool BoosterComponent::IsBoosterBlocker(Gamelogic& gamelogic, const Cell* cell) {
    return IsBoosterBlocker(gamelogic.GridControl(), cell);
}

void BoosterComponent::Init(GridObjectInstance& parent, Gamelogic* gamelogic) {
    GameComponent::Init(parent, gamelogic);
    // Reaches the subclass's Reset, so whatever that reads, such as the butterfly's configured
    // count, has to be set by now.
    Reset();
}

// Previews end with this, so it must undo every way of being set off.
void BoosterComponent::Reset() {
    m_activationType = ActivationType::None;
    m_isTriggered = false;
    m_isActivating = false;
    m_isCharged = false;
    m_activatesAfterCascade = false;
    m_activationsLeft = 1;
    m_spreadsCarpetType = LayerType::None;
    m_comboObjectiveValue = -1;
}

void BoosterComponent::ActivatedByTap(Gamelogic&) {
    m_activationType = ActivationType::Tap;
}

void BoosterComponent::ActivatedByBooster(Gamelogic& gamelogic, BoosterActivationDirection) {
    m_activationType = ActivationType::None;
    // Only the first hit records a charge; further ones before a Reset change nothing more.
    if (std::exchange(m_isCharged, true)) return;
    gamelogic.GridActionHandler().BoosterCharged(Id());
    gamelogic.GridActionHandler().EndAction();
}

void BoosterComponent::SwapTriggeredWith(Gamelogic&, TileInstance*) {
    m_activationType = ActivationType::Swap;
}

void BoosterComponent::Combined(Gamelogic&, BoosterComponent* other, bool) {
    m_activationType = ActivationType::SwapCombo;
    // The combination takes the higher value: 1 and 3 give 3, hence three activations. The -1 from
    // Reset means there was no combination.
    m_comboObjectiveValue = std::max(Parent()->ObjectiveValue(), other->Parent()->ComboAffectingObjectiveValue());
}

void BoosterComponent::StartActivation(Gamelogic& gamelogic) {
    // Loaded on the first activation only, as the triggered flag outlasts EndActivation. A value
    // of 3 leaves 2, then 1, then 0 on the repeats.
    if (!m_isTriggered)
        m_activationsLeft = m_comboObjectiveValue >= 1 ? m_comboObjectiveValue : Parent()->ObjectiveValue();
    --m_activationsLeft;
    m_isTriggered = true;
    m_isActivating = true;
    SetSpreadsCarpet(Cell::GetCarpetType(Parent()->Cell(), &gamelogic.GridControl()));
}

bool BoosterComponent::Step(BoosterChainResolver&) {
    // A booster that joins a chain has to override this; the base has no result to give.
    DebugUtil::Fail("Not implemented");
}

bool BoosterComponent::EndActivation() {
    m_isActivating = false;
    m_activatesAfterCascade = WillActivateAgain();
    Parent()->SendMessage(MessageType::BoosterActivationEnded);
    // Asked again after the message, so the result reflects the state that its receivers leave
    // behind.
    return WillActivateAgain();
}

int BoosterComponent::Id() const {
    return Parent()->Id();
}

bool BoosterComponent::IsCluster() const {
    return GetBoosterType() == BoosterType::ClusterSmall || GetBoosterType() == BoosterType::ClusterLarge;
}

Point BoosterComponent::SpreadsCarpetOrigin() const {
    return m_spreadCarpetOrigin.value_or(Position());
}

void BoosterComponent::SetSpreadsCarpet(LayerType carpetType, bool forceOverride) {
    m_spreadsCarpetType =
        forceOverride ? carpetType : Carpet::GetCarpetSpreadPrecedence(m_spreadsCarpetType, carpetType);
}

Point BoosterComponent::Position() const {
    return Parent()->Position();
}

Point BoosterComponent::CombinationPoint(const BoosterComponent* other, bool isSelected) const {
    // Both partners arrive at the selected booster's cell: with the selected one at (3, 4) and the
    // other at (4, 4), each gets (3, 4).
    return isSelected ? Position() : other->Position();
}

}  // namespace quillby::rules
