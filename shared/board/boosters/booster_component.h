#pragma once

#include <optional>

#include "shared/board/boosters/affected_objects.h"
#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/elements/game_component.h"
#include "shared/board/tile_instance.h"

namespace quillby::rules {

class BoosterChainResolver;
class GridControl;

enum class ActivationType {
    None,  // Set off by another booster or by the level.
    Tap,
    Swap,
    SwapCombo,
};

// The base of everything that fires an area effect. A booster is set off, waits in a queue, and is then stepped by the
// chain resolver until it says that it has finished; one with activations left fires again after the next cascade.
class BoosterComponent : public GameComponent {
public:
    // Whether the cell stops rays and casts a shadow in a blast. The tile with the ignored id never does.
    static bool IsBoosterBlocker(GridControl& gridControl, const Cell* cell, int ignoredTileId = -1);
    static bool IsBoosterBlocker(Gamelogic& gamelogic, const Cell* cell);

    BoosterComponent* AsBooster() final { return this; }
    void Init(GridObjectInstance& parent, Gamelogic* gamelogic) override;

    virtual BoosterType GetBoosterType() const = 0;
    virtual BoosterCombinations GetCombination() const { return BoosterCombinations::None; }
    virtual BoosterCombinations GetInitialCombination() const { return GetCombination(); }
    virtual BoosterActivationDirection ActivationDirection() const { return BoosterActivationDirection::None; }
    // Boosters of one group hit a cell only once between them.
    virtual int ComboGroupId() const { return -1; }
    virtual bool DestroyedByCombination() const { return false; }
    virtual bool CanBeActivatedByBooster() const { return true; }
    virtual bool ActivatesAfterCascade() const { return m_activatesAfterCascade; }
    virtual bool ShouldCollectAfterActivation() const { return true; }
    // Chain steps to wait behind boosters that are firing already.
    virtual int DeferActivationBy() const { return 0; }
    virtual void GetAffectedObjects(Gamelogic&, AffectedObjects&) {}
    // Adds to a snapshot what only this kind knows.
    virtual void Describe(BoosterInstanceMetaData&) const {}

    // Ways of being set off. `isSelected` is true for the booster that the player moved.
    virtual void ActivatedByTap(Gamelogic& gamelogic);
    virtual void ActivatedByBooster(Gamelogic& gamelogic, BoosterActivationDirection direction);
    virtual void SwapTriggeredWith(Gamelogic& gamelogic, TileInstance* tile);
    virtual void Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected);
    virtual bool WillRotateIfCombined(Gamelogic&, const BoosterComponent* /*other*/, bool /*isSelected*/) const {
        return false;
    }
    virtual void Reset();

    virtual void StartActivation(Gamelogic& gamelogic);
    // One step of the effect; true when it has finished.
    virtual bool Step(BoosterChainResolver& chainResolver);
    // True when the booster will fire again after the cascade.
    virtual bool EndActivation();

    int Id() const;
    // None for a booster that is no tile's.
    TileType ParentTileType() const {
        const TileInstance* tile = Parent() ? Parent()->AsTile() : nullptr;
        return tile ? tile->Type() : TileType::None;
    }
    ActivationType Activation() const { return m_activationType; }
    int ActivationsLeft() const { return m_activationsLeft; }
    bool IsCluster() const;
    bool WillTrigger() const { return m_willTrigger; }
    void SetWillTrigger(bool willTrigger) { m_willTrigger = willTrigger; }
    bool IsTriggered() const { return m_isTriggered; }
    bool IsActivating() const { return m_isActivating; }
    bool WillActivateAgain() const { return m_activationsLeft > 0; }

    bool SpreadsCarpet() const { return m_spreadsCarpetType != LayerType::None; }
    LayerType SpreadsCarpetType() const { return m_spreadsCarpetType; }
    Point SpreadsCarpetOrigin() const;
    // Unless forced, the carpet of higher precedence stays.
    void SetSpreadsCarpet(LayerType carpetType, bool forceOverride = false);

    int triggerCascadeCountdown = 0;  // Cascades to wait in the trigger queue.

protected:
    // The cell of the parent.
    Point Position() const;
    // Where a combination fires from: the cell that the moved booster went to.
    Point CombinationPoint(const BoosterComponent* other, bool isSelected) const;

    ActivationType m_activationType = ActivationType::None;
    int m_activationsLeft = 1;
    bool m_activatesAfterCascade = false;
    std::optional<Point> m_spreadCarpetOrigin;

private:
    bool m_willTrigger = false;
    bool m_isTriggered = false;
    bool m_isActivating = false;
    bool m_isCharged = false;
    LayerType m_spreadsCarpetType = LayerType::None;
    int m_comboObjectiveValue = -1;  // Activations granted by a combination.
};

}  // namespace quillby::rules
