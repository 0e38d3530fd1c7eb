/*
 * Looks up cell overrides, folds boards into a hash, answers questions about expansion areas and
 * forced moves, and describes the records of a level file. SubGrid::Hash calls GridLayout::Hash
 * between its own values, and neither resets the hash they are given, so the result depends on the
 * order of all inputs and on what the caller folded in before.
 */
#include "shared/config/board/level_configuration.h"

#include <algorithm>
#include "shared/config/board/fnv_hash32.h"

namespace quillby {

// The first entry for the cell wins. The pointer leads into `componentOverrides`, so it must not
// outlive a change to that vector; null means that the cell has no override.
const Override* GridLayout::GetComponentOverrides(Point cell) const {
    for (const Override& entry : componentOverrides) {
        if (Point{entry.x, entry.y} == cell) return &entry;
    }
    return nullptr;
}

void GridLayout::Hash(FNVHash32& hash) const {
    // Palette indices go in, not the types they stand for, so reordering a palette changes the
    // hash of an unchanged board. Spawners and overrides are left out.
    for (const int tile : tiles) hash.InputInt(tile);
    for (const LayerStack& stack : layerStacks) {
        for (const int layer : stack) hash.InputInt(layer);
    }
}

bool ExpansionArea::IsOnScreen(int gridWidth, int yMin, int yMax) const {
    // Dividing a grid index by the width gives its row: with width 9, index 21 lies in row 2. One
    // cell within the inclusive bounds is enough, an empty area is never on screen, and the width
    // must not be 0.
    return std::ranges::any_of(area, [&](int index) { return index / gridWidth >= yMin && index / gridWidth <= yMax; });
}

void SubGrid::Hash(FNVHash32& hash) const {
    hash.InputInt(number);
    grid.Hash(hash);
    for (const int tile : cascade) hash.InputInt(tile);
    for (const ForcedMoveGroup& group : forcedMoves) {
        for (const ForcedMove& move : group.moves) {
            // The order of the four coordinates is part of the hash. Moves of disabled groups are
            // folded in too.
            for (const int coordinate : {move.fromX, move.fromY, move.toX, move.toY}) hash.InputInt(coordinate);
        }
    }
}

bool LevelConfiguration::HasForcedMoves() const {
    // A group counts even if it is disabled or holds no moves.
    return std::ranges::any_of(subGrids, [](const SubGrid& subGrid) { return !subGrid.forcedMoves.empty(); });
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    FIELD(spawners);
    FIELD(tiles);
    FIELD(layerStacks);
    FIELD(tileOverrides).OmitDefault();
    FIELD(componentOverrides).OmitDefault();
}

void ForcedMove::Describe(Fields<ForcedMove>& fields) {
    FIELD(powerUp).OmitDefault();
    FIELD(fromX).OmitDefault();
    FIELD(fromY).OmitDefault();
    FIELD(toX).OmitDefault();
    FIELD(toY).OmitDefault();
    // The misspelling must stay as it is in level files, or their highlighted cells would no
    // longer match this field.
    FIELD(higlightedCells);
    FIELD(wallsHz).OmitDefault();
    FIELD(wallsVt).OmitDefault();
    FIELD(twoWay).OmitDefault();
}

void ForcedMoveGroup::Describe(Fields<ForcedMoveGroup>& fields) {
    FIELD(disabled).OmitDefault();
    FIELD(moves);
}

void ExpansionArea::Describe(Fields<ExpansionArea>& fields) {
    FIELD(area);
    FIELD(objectives);
}

void SubGrid::Describe(Fields<SubGrid>& fields) {
    FIELD(number);
    FIELD(grid);
    FIELD(cascade);
    FIELD(forcedMoves);
    FIELD(multiGridTiles);
    FIELD(multiGridLayers);
    FIELD(conveyorBelts).OmitDefault();
    FIELD(expansionAreas).OmitDefault();
}

void PreGameBoosterPlacement::Describe(Fields<PreGameBoosterPlacement>& fields) {
    FIELD(id);
    FIELD(points);
    FIELD(primaryTileTypes);
    FIELD(secondaryTileTypes);
    FIELD(orders);
}

void LevelObjectiveBoost::Describe(Fields<LevelObjectiveBoost>& fields) {
    FIELD(threshold);
    FIELD(amount);
}

void LevelTuningAttempt::Describe(Fields<LevelTuningAttempt>& fields) {
    FIELD(moves);
    FIELD(explosiveness);
    FIELD(reshuffles);
}

void LevelTuningSession::Describe(Fields<LevelTuningSession>& fields) {
    FIELD(description);
    FIELD(movesGiven);
    FIELD(attempts);
}

void LevelConfiguration::Describe(Fields<LevelConfiguration>& fields) {
    FIELD(name).OmitDefault();
    FIELD(revision).OmitDefault();
    // A plain number here; DynamicTunerConfiguration::GetState casts it to a LevelDifficulty.
    FIELD(difficulty);
    FIELD(difficultyLabel).OmitDefault();
    FIELD(width);
    FIELD(height);
    FIELD(tileTypes);
    FIELD(layerTypes);
    // This list and `spawnerGroups` are optional, so that an absent list can be told from an empty
    // one.
    FIELD(tileGroups);
    FIELD(spawnerGroups);
    FIELD(subGrids).OmitDefault();
    FIELD(turns);
    FIELD(objectives);
    FIELD(preGameBoosterPlacement).OmitDefault();
    FIELD(allowSkipPregameBoosters).OmitDefault();
    FIELD(objectiveBoost).OmitDefault();
    FIELD(fixedSeeds).OmitDefault();
    FIELD(loopToGrid).OmitDefault();
    FIELD(tutorialTag).OmitDefault();
    FIELD(visibleHeight).OmitDefault();
    FIELD(slideSteps).OmitDefault();
    FIELD(tuningSessions).OmitDefault();
}

}  // namespace quillby
