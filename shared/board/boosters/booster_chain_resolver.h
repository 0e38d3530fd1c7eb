#pragma once

#include <map>
#include <span>
#include <vector>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/carpet.h"
#include "shared/config/board/activation_queue.h"

namespace quillby::rules {

// How a booster's hit on a cell is delivered. Lists that are left out are neither read nor written.
struct HitOptions {
    BoosterActivationDirection direction = BoosterActivationDirection::None;
    std::vector<TileInstance*>* neighbors = nullptr;  // Damaged, and struck off, when a cell next to them is hit.
    std::span<const CarpetSpread> carpetSpreads = {};
    bool chainBoosters = true;  // A booster that is hit joins the running chain instead of the trigger queue.
    bool leaveActionOpen = false;
    std::vector<Cell*>* damagedCells = nullptr;
    std::vector<TileInstance*>* damagedTiles = nullptr;
    std::vector<LayerInstance*>* damagedLayers = nullptr;
    MatchGroup damageGroup = MatchGroup::None;
};

// Runs one chain of boosters at a time: all that are active take a step together, and those that they set off join
// in. Every hit of a booster goes through here.
class BoosterChainResolver {
public:
    explicit BoosterChainResolver(rules::Gamelogic& gamelogic);

    static bool PreventsCarpetSpread(const TileInstance* tile);

    rules::Gamelogic& Gamelogic() const { return m_gamelogic; }
    void SetVerticalRange(int yMin, int yMax);

    bool IsEmpty() const { return m_activeBoosters.IsEmpty(); }
    bool IsActiveBooster(BoosterComponent* booster) const { return m_activeBoosters.Contains(booster); }
    // A booster that fires in the other kind of pass goes to the post-cascade queue instead.
    void Add(BoosterComponent* booster, bool isPostCascade);
    void TriggerBooster(BoosterComponent* booster);
    void TriggerBoosterAfterCascade(BoosterComponent* booster);
    // Returns when no booster is ready or deferred.
    void Activate();

    struct CellHit {
        bool landed = false;         // False where there is nothing to hit; no action was opened then.
        bool blocksBooster = false;  // The cell held a booster blocker before the hit.
    };
    CellHit DamageCell(const BoosterComponent& booster, Cell* cell, const HitOptions& options);
    // Each cell, tile and layer is hit at most once.
    void DamageCells(const BoosterComponent& booster, std::span<Cell* const> cells, HitOptions options = {});

    // The cells that the butterflies of one trigger have chosen in this chain.
    std::vector<Cell*>& GetReservedButterflyTargetCells(int triggerId);

private:
    void StepBooster(BoosterComponent* booster, int step);
    void FinishBooster(BoosterComponent* booster);
    bool FilterByComboGroup(int comboGroupId, Cell* cell);
    void DamageNeighbors(const Cell* cell, std::vector<TileInstance*>& neighbors, MatchGroup group, int damageSourceId);

    rules::Gamelogic& m_gamelogic;
    std::map<int, std::vector<Cell*>> m_reservedButterflyTargets;
    std::map<int, std::vector<Cell*>> m_comboGroupedCells;
    int m_yMin = 0;
    int m_yMax = 0;
    ActivationQueue<BoosterComponent> m_activeBoosters;
    std::vector<std::vector<BoosterComponent*>> m_spareActivatables;
};

}  // namespace quillby::rules
