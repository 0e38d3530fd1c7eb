/*
 * Picks a colour, gathers the matching tiles and hits them all in one step, after an optional
 * delay. The way the lightning is set off decides m_groups and m_replacementBooster; Step then
 * reads both to choose between a colour strike, a strike on the whole board and turning tiles into
 * boosters. When boosters are spawned, TakeSpawnCells splits the struck cells, and those it leaves
 * behind get a plain hit from HitCells. Several steps draw from the level's generator, so their
 * order and number are part of a replay's result.
 */
#include "shared/board/boosters/booster_lightning_component.h"

#include <algorithm>

#include "shared/board/boosters/booster_bomb_component.h"
#include "shared/board/boosters/booster_butterfly_component.h"
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/drop_booster.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

struct GroupCount {
    MatchGroup group = MatchGroup::None;
    int count = 0;
};

bool CanBecomeBooster(const TileInstance* tile) {
    return tile->Tile()->IsMovableDuringMatch() && !tile->IsBooster();
}

// The colours in view, in the order in which they are first seen.
std::vector<GroupCount> CountGroups(GridControl& gridControl, bool onlyConvertibleTiles) {
    std::vector<GroupCount> counts;
    // Tiles outside the visible rows have no say in the choice of colour, though
    // GetAffectedObjects walks the whole grid.
    for (const Cell* cell : gridControl.Grid().Rows(gridControl.VisibleGridMinY(), gridControl.VisibleGridMaxY())) {
        const TileInstance* tile = cell->Tile();
        if (!tile || tile->temporarilyIndestructible || !tile->Tile()->CanBeMatched()) continue;
        if (onlyConvertibleTiles && !CanBecomeBooster(tile)) continue;
        const MatchGroup group = GridControl::GetUnderlyingGroup(tile);
        if (group == MatchGroup::None || group == MatchGroup::MultiColor) continue;

        auto entry = std::ranges::find(counts, group, &GroupCount::group);
        // New colours go to the end, which keeps the order fixed for the tie break in
        // RandomizeGroup. The iterator is taken anew because the insertion invalidates the old
        // one.
        if (entry == counts.end()) entry = counts.insert(entry, {group, 0});
        ++entry->count;
    }
    return counts;
}

bool IsFiringBooster(GridControl& gridControl, const Cell* cell) {
    const TileInstance* owner = gridControl.ResolveTile(cell->Tile());
    BoosterComponent* booster = owner ? owner->GetBoosterComponent() : nullptr;
    return booster && (booster->IsTriggered() || gridControl.BoosterChainResolver().IsActiveBooster(booster));
}

}  // namespace

BoosterCombinations BoosterLightningComponent::GetCombination() const {
    // Once triggered, the lightning no longer reports a combination here, while
    // GetInitialCombination still does.
    return IsTriggered() ? BoosterCombinations::None : GetInitialCombination();
}

BoosterCombinations BoosterLightningComponent::GetInitialCombination() const {
    switch (m_replacementBooster) {
        case BoosterType::LineCleaner: return BoosterCombinations::LightningLineClear;
        case BoosterType::Bomb: return BoosterCombinations::LightningBomb;
        case BoosterType::Lightning: return BoosterCombinations::LightningDouble;
        case BoosterType::Butterfly: return BoosterCombinations::LightningButterfly;
        default: return BoosterCombinations::None;
    }
}

void BoosterLightningComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    m_bombLineCleanerSpawnCap = config.GetInt("bombLineCleanerSpawnCap");
    m_hitDelay = config.GetInt("hitDelaySteps");
}

void BoosterLightningComponent::OnCreated(Gamelogic* gamelogic) {
    // Nothing uses the value, but replays count on the draw.
    if (gamelogic) gamelogic->Random().Next();
}

void BoosterLightningComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    if (m_noEffect) return;
    const bool strikesAll =
        m_replacementBooster == BoosterType::Lightning || m_replacementBooster == BoosterType::Lollipop;
    // The lightning's own cell has to be added by hand, as it need not hold the struck colour. A
    // strike on the whole board meets it in the loop below.
    if (!strikesAll && m_activationType != ActivationType::SwapCombo)
        affected.AddCell(gamelogic, Parent()->Cell(), Parent());

    const Grid& grid = gamelogic.GridControl().Grid();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            Cell* cell = grid.Get(x, y);
            // HasStruckColor is false for a cell without a tile, so the options below can read the
            // tile unchecked on a colour strike. On a full strike the tile may be missing, and the
            // short circuit on strikesAll skips that read.
            if (!strikesAll && !HasStruckColor(cell)) continue;
            affected.AddCell(gamelogic, cell, Parent(),
                             {.damageNeighbors = !strikesAll && cell->Tile()->IsRegularMatchable(),
                              .hitTiles = &m_damaged.tiles,
                              .damageGroup = DamageGroup()});
        }
    }
}

void BoosterLightningComponent::ActivatedByTap(Gamelogic& gamelogic) {
    BoosterComponent::ActivatedByTap(gamelogic);
    RandomizeGroup(gamelogic);
}

void BoosterLightningComponent::ActivatedByBooster(Gamelogic& gamelogic, BoosterActivationDirection direction) {
    BoosterComponent::ActivatedByBooster(gamelogic, direction);
    // No colour is picked here, unlike for a tap. If none is set, Step picks it when the strike is
    // due, from the board as it is by then.
    m_activatesAfterCascade = true;
}

void BoosterLightningComponent::SwapTriggeredWith(Gamelogic& gamelogic, TileInstance* tile) {
    BoosterComponent::SwapTriggeredWith(gamelogic, tile);
    // A colour that is already set wins over the swapped tile's. Otherwise a swap with a red tile
    // strikes red, and one without a coloured tile falls back to the commonest colour.
    if (!m_groups.empty()) return;
    if (tile && tile->Group() != MatchGroup::None) {
        m_groups = {tile->Group()};
    } else {
        RandomizeGroup(gamelogic);
    }
}

void BoosterLightningComponent::Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) {
    BoosterComponent::Combined(gamelogic, other, isSelected);
    // Without combos the replacement stays as it was, and Step finds a colour if none is set.
    if (!gamelogic.StaticConfiguration().useBoosterCombos) return;
    m_replacementBooster = other->GetBoosterType();
    // Of two lightnings swapped together, the one the player moved strikes the board. The other is
    // marked as without effect, which DestroyedByCombination reports, so the board isn't struck
    // twice.
    m_noEffect = m_replacementBooster == BoosterType::Lollipop ||
                 (m_replacementBooster == BoosterType::Lightning && !isSelected);
    // Must follow the assignment of m_replacementBooster, which decides whether only tiles that
    // can become boosters are counted.
    RandomizeGroup(gamelogic);
}

void BoosterLightningComponent::Reset() {
    BoosterComponent::Reset();
    m_groups.clear();
    m_replacementBooster = BoosterType::None;
    m_noEffect = false;
    m_damaged.Clear();
}

void BoosterLightningComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterComponent::StartActivation(gamelogic);
    m_activationStep = 0;
    m_damaged.Clear();
}

bool BoosterLightningComponent::Step(BoosterChainResolver& chainResolver) {
    // With a delay of 3 the first three calls return false and the fourth strikes; with 0 the
    // first call does.
    if (m_activationStep++ < m_hitDelay) return false;
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    if (m_groups.empty()) RandomizeGroup(gamelogic);

    AffectedObjects affected;
    // Gathered before the lightning's own cell is damaged, while the parent is still in its place.
    GetAffectedObjects(gamelogic, affected);
    if (m_activationType != ActivationType::SwapCombo) chainResolver.DamageCell(*this, Parent()->Cell(), {});
    if (SpawnsBoosters()) {
        SpawnBoosters(chainResolver, affected);
    } else {
        // Boosters already set off or firing are left to their own effect. This applies when no
        // boosters are spawned.
        std::erase_if(affected.cells, [&](const Cell* cell) { return IsFiringBooster(gamelogic.GridControl(), cell); });
    }
    // After spawning, affected.cells holds just the cells that weren't taken for a booster, so the
    // new boosters aren't struck by this call.
    HitCells(chainResolver, affected, DamageGroup());
    // Cleared last, since both the damage group and the spawned boosters' group are read from it.
    // An activation that repeats then picks a colour afresh.
    m_groups.clear();
    return true;
}

void BoosterLightningComponent::HitCells(BoosterChainResolver& chainResolver, AffectedObjects& affected,
                                         MatchGroup damageGroup) {
    chainResolver.DamageCells(*this, affected.cells,
                              {.neighbors = &affected.neighbors, .chainBoosters = false, .damageGroup = damageGroup});
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    for (LayerInstance* layer : affected.layers) {
        // Layers on a struck cell are left to DamageCells above. A layer that no longer has a cell
        // is passed over.
        if (!layer->Cell() || Contains(affected.cells, layer->Cell())) continue;
        gamelogic.GridActionHandler().BoosterHit(Id(), BoosterType::Lightning, layer->Position(), false);
        gamelogic.GridControl().DamageLayer(layer, true, Id());
        gamelogic.GridActionHandler().EndAction();
    }
}

// Takes the commonest colour. A tie is broken without advancing the level's generator, since previews come here too.
void BoosterLightningComponent::RandomizeGroup(Gamelogic& gamelogic) {
    std::vector<GroupCount> counts = CountGroups(gamelogic.GridControl(), SpawnsBoosters());
    if (counts.empty()) {
        // With nothing to count, a random allowed colour is used, so m_groups is never empty after
        // this method, as SpawnedBoosterGroup requires.
        m_groups = {gamelogic.GridControl().GridObjectFactory().GetRandomAllowedMatchGroup()};
        return;
    }
    // Counts of 7, 9 and 9 give a highest of 9; the first entry is erased and the draw is between
    // the two that remain.
    const int highest = std::ranges::max(counts, {}, &GroupCount::count).count;
    std::erase_if(counts, [highest](const GroupCount& entry) { return entry.count < highest; });
    // The same seed and the same counts give the same colour, which keeps a preview in line with
    // the strike that follows it.
    m_groups = {counts[GameRandom(gamelogic.Random().GetSeed()).Range(0, Count(counts))].group};
}

bool BoosterLightningComponent::SpawnsBoosters() const {
    return m_replacementBooster != BoosterType::None && m_replacementBooster != BoosterType::Lightning;
}

MatchGroup BoosterLightningComponent::DamageGroup() const {
    return m_replacementBooster == BoosterType::Lightning || m_groups.empty() ? MatchGroup::None : m_groups.front();
}

bool BoosterLightningComponent::HasStruckColor(const Cell* cell) const {
    const TileInstance* tile = cell ? cell->Tile() : nullptr;
    return tile && Contains(m_groups, tile->Group()) && !tile->temporarilyIndestructible &&
           tile->Tile()->CanBeMatched() && !tile->IsTargetingPrevented();
}

// Takes the cells that get a booster out of the struck cells.
std::vector<Cell*> BoosterLightningComponent::TakeSpawnCells(Gamelogic& gamelogic, std::vector<Cell*>& cells) const {
    std::vector<Cell*> spawnCells;
    std::vector<Cell*> unsuitable;
    // A cap below 1 means no limit, and butterflies are not limited at all.
    const bool isCapped = m_bombLineCleanerSpawnCap >= 1 && (m_replacementBooster == BoosterType::LineCleaner ||
                                                             m_replacementBooster == BoosterType::Bomb);
    if (!isCapped) {
        for (Cell* cell : cells) {
            const bool isSuitable = !cell->Tile() || (cell->Tile()->IsRegularMatchable() && cell->CanHitTileDirectly());
            (isSuitable ? spawnCells : unsuitable).push_back(cell);
        }
        // The leftover cells go back in reverse: if cells 1, 2 and 3 are all unsuitable, HitCells
        // gets them as 3, 2, 1. No random numbers are drawn on this path.
        cells.assign(unsuitable.rbegin(), unsuitable.rend());
        return spawnCells;
    }

    // Each turn removes one cell, so the loop ends even if none is suitable. With a cap of 2 and
    // five cells, an unsuitable second draw leads to a third; the two undrawn cells and the
    // unsuitable one are left for HitCells.
    while (Count(spawnCells) < m_bombLineCleanerSpawnCap && !cells.empty()) {
        // The draw is an index, so the order of the cells matters as much as the seed.
        Cell* cell = cells[gamelogic.Random().Range(0, Count(cells))];
        Remove(cells, cell);
        const bool isSuitable = cell->CanHitTileDirectly() && CanBecomeBooster(cell->Tile());
        (isSuitable ? spawnCells : unsuitable).push_back(cell);
    }
    cells.insert(cells.end(), unsuitable.begin(), unsuitable.end());
    return spawnCells;
}

void BoosterLightningComponent::SpawnBoosters(BoosterChainResolver& chainResolver, AffectedObjects& affected) {
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    // The neighbours are shared by these hits and by the later HitCells. The action is left open
    // so that the new booster belongs to the same action as the hit that made room for it.
    const HitOptions options = {.neighbors = &affected.neighbors,
                                .leaveActionOpen = true,
                                .damagedLayers = &m_damaged.layers,
                                .damageGroup = DamageGroup()};
    for (Cell* cell : TakeSpawnCells(gamelogic, affected.cells)) {
        // A hit that doesn't land spawns nothing, and EndAction is skipped with it.
        if (!chainResolver.DamageCell(*this, cell, options).landed) continue;
        SpawnBooster(gamelogic, cell);
        gamelogic.GridActionHandler().EndAction();
    }
}

void BoosterLightningComponent::SpawnBooster(Gamelogic& gamelogic, Cell* cell) {
    // The direction is a coin toss, drawn for line cleaners alone; the short circuit leaves the
    // generator untouched for other kinds.
    const bool isVertical = m_replacementBooster == BoosterType::LineCleaner && gamelogic.Random().Range(0, 2) != 0;
    const TileType type = BoosterTileType(m_replacementBooster, isVertical ? BoosterActivationDirection::Vertical
                                                                           : BoosterActivationDirection::Horizontal);
    BoosterComponent* booster =
        DropBooster(gamelogic.GridControl(), cell, type, SpawnedBoosterGroup(), SpreadsCarpetType());
    if (!booster) return;

    if (auto* bomb = dynamic_cast<BoosterBombComponent*>(booster)) bomb->SpawnedByLightning(*this);
    if (auto* butterfly = dynamic_cast<BoosterButterflyComponent*>(booster))
        butterfly->SpawnedByLightning(*this, gamelogic.Legacy());
    // While this flag is set, BoosterToSetOff refuses the tile, so it is cleared to let other
    // boosters set off the new one.
    booster->Parent()->temporarilyIndestructible = false;
}

}  // namespace quillby::rules
