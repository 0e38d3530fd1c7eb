/*
 * Declares a booster that is set up by one of the activation methods, possibly through Combined,
 * and then struck through Step. StartActivation clears the step count and the hit lists but leaves
 * the chosen colour and combination, which were set before it runs; Reset clears those too.
 */
#pragma once

#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/booster_hit.h"

namespace quillby::rules {

// Strikes every tile of one colour at once. With another lightning it strikes the whole board; with any other booster
// it turns the tiles of its colour into boosters of that kind.
class BoosterLightningComponent : public BoosterComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::BoosterLightning; }
    BoosterType GetBoosterType() const override { return BoosterType::Lightning; }
    BoosterCombinations GetCombination() const override;
    BoosterCombinations GetInitialCombination() const override;
    bool DestroyedByCombination() const override { return m_noEffect; }

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnCreated(Gamelogic* gamelogic) override;
    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
    void ActivatedByTap(Gamelogic& gamelogic) override;
    void ActivatedByBooster(Gamelogic& gamelogic, BoosterActivationDirection direction) override;
    void SwapTriggeredWith(Gamelogic& gamelogic, TileInstance* tile) override;
    void Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) override;
    void Reset() override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;

protected:
    virtual void HitCells(BoosterChainResolver& chainResolver, AffectedObjects& affected, MatchGroup damageGroup);
    // Needs a colour in m_groups. Step makes sure of one before it spawns anything.
    virtual MatchGroup SpawnedBoosterGroup() const { return m_groups.front(); }

    // Matching checks the whole list, but the damage group is taken from the first entry.
    std::vector<MatchGroup> m_groups;  // The colours struck.
    // None when the lightning fires alone.
    BoosterType m_replacementBooster = BoosterType::None;
    // Set for the partner that a combination uses up; GetAffectedObjects then adds nothing.
    bool m_noEffect = false;

private:
    void RandomizeGroup(Gamelogic& gamelogic);
    bool SpawnsBoosters() const;
    MatchGroup DamageGroup() const;
    bool HasStruckColor(const Cell* cell) const;
    std::vector<Cell*> TakeSpawnCells(Gamelogic& gamelogic, std::vector<Cell*>& cells) const;
    void SpawnBoosters(BoosterChainResolver& chainResolver, AffectedObjects& affected);
    void SpawnBooster(Gamelogic& gamelogic, Cell* cell);

    // Applies to bombs and line cleaners; below 1 there is no cap.
    int m_bombLineCleanerSpawnCap = -1;
    int m_hitDelay = 0;
    // Calls of Step since the activation began, compared with m_hitDelay.
    int m_activationStep = 0;
    DamagedObjects m_damaged;
};

}  // namespace quillby::rules
