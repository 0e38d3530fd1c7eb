/*
 * Loads a pre-game booster's fields, converts them into the plain record that the static
 * configuration carries, and reports a missing consumable or icon as a warning.
 */
#include "game/content/data/pre_game_booster_data.h"

#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"

namespace quillby {

// The board's views are complete only in board_view/, where their fields' types are made.
extern template const Type& TypeOf<engine::Ref<game::PreGameBoosterActivation>>();

namespace game {

ASSET(PreGameBoosterData);

void PreGameBoosterData::RandomBoosterSet::Describe(Fields<RandomBoosterSet>& fields) {
    FIELD(randomBoosters);
}

void PreGameBoosterData::Describe(Fields<PreGameBoosterData>& fields) {
    FIELD(m_icon);
    FIELD(m_newIcon);
    FIELD(m_consumable);
    FIELD(m_boosters);
    FIELD(m_randomBoosterSets);
    FIELD(m_spawnAdjacent);
    FIELD(m_isReward);
    FIELD(m_butterflyMultiplier);
    FIELD(m_activationTemplate);
    FIELD(m_inPlace);
    FIELD(m_duration);
}

// Unwraps the sets into plain nested lists, keeping their order. RandomBoosterSet exists so that
// the inner list can be described as a field.
std::vector<std::vector<TileType>> PreGameBoosterData::GetRandomBoosterMultiArray() const {
    std::vector<std::vector<TileType>> sets;
    for (const RandomBoosterSet& set : m_randomBoosterSets) sets.push_back(set.randomBoosters);
    return sets;
}

// Asks the configuration in force, not m_isReward, so the answer can differ from the flag that
// GetConfig writes. GameData and its static configuration must be available before this is called.
bool PreGameBoosterData::IsReward() const {
    return std::ranges::count(GameData::Get()->GetStaticConfiguration()->nonRewardPreGameBoosters, Id()) == 0;
}

// A booster with a consumable costs one unit of it; otherwise the price is a default balance. The
// duration counts only for an in-place booster: with m_duration 2 and m_inPlace false, the record
// says 0, although Duration() still returns 2.
PreGameBoosterConfig PreGameBoosterData::GetConfig() const {
    return {
        .id = Id(),
        .price = m_consumable ? ConsumableBalance{m_consumable->Id(), 1} : ConsumableBalance(),
        .boosters = m_boosters,
        .randomBoosterSets = GetRandomBoosterMultiArray(),
        .spawnAdjacent = m_spawnAdjacent,
        .butterflyMultiplier = m_butterflyMultiplier,
        .isReward = m_isReward,
        .duration = m_inPlace ? m_duration : 0,
    };
}

void PreGameBoosterData::Validate(ValidationReport& report) const {
    if (!m_consumable) report.LogWarning("Missing pre-game booster consumable: " + Name(), this);
    if (!m_icon) report.LogWarning("Missing pre-game booster icon: " + Name(), this);
}

}  // namespace game
}  // namespace quillby
