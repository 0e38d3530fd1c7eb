/*
 * Names the fields of the board game's rule data to the record library, defines the copying and
 * moving of the held form, and works out which tiles a pre-game booster puts on the board. For a
 * booster with random sets, `InitShuffledBoosters` makes the picks once, and its result is then
 * handed to `GetBoosterForIndex` as `shuffled`, so that each index gives a settled tile. Without
 * that list only the fixed boosters can be reached by index.
 */
#include "shared/config/static_configuration.h"

#include <algorithm>
#include <utility>

#include "shared/config/board/game_random.h"
#include "shared/config/lookup.h"

namespace quillby {

HeldStaticConfiguration::HeldStaticConfiguration() : StaticConfiguration{} {}
HeldStaticConfiguration::HeldStaticConfiguration(const StaticConfiguration& other) : StaticConfiguration(other) {}
HeldStaticConfiguration::HeldStaticConfiguration(StaticConfiguration&& other) noexcept
    : StaticConfiguration(std::move(other)) {}
HeldStaticConfiguration::HeldStaticConfiguration(const HeldStaticConfiguration& other) = default;
HeldStaticConfiguration::HeldStaticConfiguration(HeldStaticConfiguration&& other) noexcept = default;
HeldStaticConfiguration& HeldStaticConfiguration::operator=(const HeldStaticConfiguration& other) = default;
HeldStaticConfiguration& HeldStaticConfiguration::operator=(HeldStaticConfiguration&& other) noexcept = default;
HeldStaticConfiguration::~HeldStaticConfiguration() = default;

// Names the base operator outright, because a plain `*this = other` would choose this same
// overload and recurse without end. The held form adds no fields, so assigning the base part
// replaces the whole value.
HeldStaticConfiguration& HeldStaticConfiguration::operator=(const StaticConfiguration& other) {
    StaticConfiguration::operator=(other);
    return *this;
}

HeldStaticConfiguration& HeldStaticConfiguration::operator=(StaticConfiguration&& other) noexcept {
    // `other` is an lvalue here in spite of its type, so without `std::move` the base would be
    // copied.
    StaticConfiguration::operator=(std::move(other));
    return *this;
}

void PreGameBoosterConfig::Describe(Fields<PreGameBoosterConfig>& fields) {
    FIELD(id);
    FIELD(price);
    FIELD(boosters);
    FIELD(randomBoosterSets);
    FIELD(spawnAdjacent);
    FIELD(butterflyMultiplier);
    FIELD(isReward);
    FIELD(duration);
}

void PowerUpConfig::Describe(Fields<PowerUpConfig>& fields) {
    FIELD(type);
    FIELD(activationType);
    FIELD(price);
}

void FixerConfig::Describe(Fields<FixerConfig>& fields) {
    FIELD(id);
    FIELD(icon);
}

void Scoring::GroupScore::Describe(Fields<GroupScore>& fields) {
    FIELD(group);
    FIELD(score);
}

void Scoring::MatchGroupMultiplier::Describe(Fields<MatchGroupMultiplier>& fields) {
    FIELD(group);
    FIELD(multiplier);
}

void Scoring::Describe(Fields<Scoring>& fields) {
    FIELD(matchBaseScore);
    FIELD(matchScorePerExtraMatchable);
    FIELD(collectScores);
    FIELD(matchGroupMultipliers);
    FIELD(levelCompletedScoreMultiplier);
    FIELD(chainBreakScore);
    FIELD(useScoreObjectives);
}

void StaticConfiguration::Describe(Fields<StaticConfiguration>& fields) {
    FIELD(revision);
    FIELD(tiles);
    FIELD(layers);
    FIELD(matches);
    FIELD(components);
    FIELD(preGameBoosters);
    FIELD(powerUps);
    FIELD(fixers);
    FIELD(nonRewardPreGameBoosters);
    FIELD(luckConfigs);
    FIELD(scoring);
    FIELD(movesFromRefill);
    FIELD(useBoosterCombos);
}

// A given `shuffled` replaces the fixed list altogether, even when it is the shorter of the two.
TileType PreGameBoosterConfig::GetBoosterForIndex(int index, const std::vector<TileType>* shuffled) const {
    const TileType* booster = ElementAt(shuffled ? *shuffled : boosters, index);
    return booster ? *booster : TileType::None;
}

std::vector<TileType> PreGameBoosterConfig::InitShuffledBoosters(GameRandom& random,
                                                                 std::span<const TileType> reservedCells) const {
    // Every booster chosen so far counts as a reservation: those beyond the cells of their type change nothing.
    std::vector<TileType> chosen = boosters;
    // The order of the sets matters: each pick joins `chosen` and so uses up a cell before the
    // next set is looked at. With one fixed A, a set {A, B} and reserved cells {A, B}, the cell of
    // A is already taken, so B is picked. With A as the only reserved cell, neither type qualifies
    // and the pick is made from the whole set.
    for (const std::vector<TileType>& set : randomBoosterSets) {
        std::vector<TileType> withCell;
        std::ranges::copy_if(set, std::back_inserter(withCell),
                             [&](TileType type) { return HasPredefinedCell(reservedCells, chosen, type); });
        const std::vector<TileType>& candidates = withCell.empty() ? set : withCell;
        if (!candidates.empty()) chosen.push_back(candidates[random.Range(0, static_cast<int>(candidates.size()))]);
    }
    // An empty set adds nothing above, so the list can be shorter than `SpawnCount()`; it is
    // filled up with `None` at the end.
    chosen.resize(SpawnCount(), TileType::None);
    return chosen;
}

// True when more cells of the type are set aside than are already spoken for: two cells and one
// reservation leave room, one of each does not. A type without cells gives 0 > 0, hence false.
bool PreGameBoosterConfig::HasPredefinedCell(std::span<const TileType> reservedCells,
                                             std::span<const TileType> reservations, TileType type) {
    return std::ranges::count(reservedCells, type) > std::ranges::count(reservations, type);
}

// The result points into `preGameBoosters`, so it must not be kept across a change to that list.
// Null when no booster has the id.
const PreGameBoosterConfig* StaticConfiguration::FindPreGameBooster(std::string_view id) const {
    return FindBy(preGameBoosters, &PreGameBoosterConfig::id, id);
}

}  // namespace quillby
