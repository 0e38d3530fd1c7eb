/*
 * Draws for new tiles whether they carry a collectible, until the level is completed, and then
 * makes up for kinds that fell short. The constructor keeps the session's kinds that have a spawn
 * configuration and listens for tiles only if there are some. A kind must pass its tile filter,
 * its cap and the chance for the current move before a card from its own deck decides. Decks and
 * fallback amounts draw from the one m_random, so the order of those draws affects all later
 * results.
 */
#include "shared/board/elements/meta_collectible_control.h"

#include <algorithm>

#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/config/session_configuration.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr int SHUFFLE_LENGTH = 100;

}  // namespace

MetaCollectibleControl::MetaCollectibleControl(Gamelogic& gamelogic)
    : m_gamelogic(gamelogic), m_random(gamelogic.SessionConfiguration().randomSeed) {
    const auto& configs = gamelogic.Configuration().economyConfiguration->metaCollectibleSpawnConfigs;
    for (const std::string& name : gamelogic.SessionConfiguration().validMetaCollectibles) {
        const auto config = std::ranges::find(configs, name, &MetaCollectibleSpawnConfig::type);
        // Points into the economy configuration's own list, which must stay in place as long as
        // this object. Names without a configuration get no entry, so the other methods can use
        // state.config without a null check.
        if (config != configs.end()) m_collectibleStates[name].config = &*config;
    }
    if (!m_collectibleStates.empty()) gamelogic.EventManager().RegisterEventCallback(EventType::TileCreated, this);
}

void MetaCollectibleControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallback(EventType::TileCreated, this);
}

void MetaCollectibleControl::OnEvent(const Event& event) {
    if (!m_gamelogic.IsLevelCompleted()) AssignMetaCollectible(event.Get<TileInstance>());
}

// Every kind draws for the tile, but only the first that wins gets it.
void MetaCollectibleControl::AssignMetaCollectible(TileInstance* tile) {
    bool isTaken = false;
    // The map goes by name, so if two kinds win on the same tile the alphabetically earlier one
    // gets it.
    for (auto& [name, state] : m_collectibleStates) {
        // The filter comes first, so a tile that a kind cannot use takes no card from its deck.
        if (!CanBeAssigned(*state.config, tile) || !Evaluate(state)) continue;
        if (!std::exchange(isTaken, true)) tile->AddMetaCollectible(name, 1);
    }
}

bool MetaCollectibleControl::CanBeAssigned(const MetaCollectibleSpawnConfig& config, TileInstance* tile) const {
    // An empty list of valid tiles admits every type.
    const bool isValidTile = config.validTiles.empty() || Contains(config.validTiles, tile->Type());
    return isValidTile && (config.allowObjectives || !m_gamelogic.GridControl().IsObjective(tile, false));
}

// Deals from a shuffled deck of a hundred, so that a probability holds exactly over that many tiles.
bool MetaCollectibleControl::Evaluate(CollectibleState& state) {
    // A maximum below 1 means no cap. Once the cap is reached, the kind draws no more cards.
    if (state.config->max >= 1 && state.count >= state.config->max) return false;
    if (!state.shuffleState || state.shuffleState->count >= SHUFFLE_LENGTH) {
        state.shuffleState =
            ShuffleState{.prime = ShuffleState::SHUFFLE_PRIMES[m_random.Range(0, ShuffleState::PRIME_COUNT)]};
    }
    // Looked up after the deck is made: a move that no entry covers takes no card, but may already
    // have used a random number for a new deck. Swapping the two would shift the later draws.
    const MetaCollectibleSpawnProbability* chance = FindSpawnProbability(*state.config);
    if (!chance) return false;

    state.shuffleState->Next(SHUFFLE_LENGTH);
    // With a probability of 25, a card of 24 wins and one of 25 loses.
    if (state.shuffleState->GetCurrent(SHUFFLE_LENGTH) >= chance->probability) return false;
    ++state.count;
    return true;
}

// An entry covers that many moves from the start or, when negative, from the end.
const MetaCollectibleSpawnProbability* MetaCollectibleControl::FindSpawnProbability(
    const MetaCollectibleSpawnConfig& config) const {
    const int movesFromBeginning = m_gamelogic.MovesMade();
    const int movesFromEnd = std::max(0, m_gamelogic.LevelConfiguration().turns - movesFromBeginning);
    for (const MetaCollectibleSpawnProbability& entry : config.probabilities) {
        // With 20 turns and 17 moves made, 3 are left: an entry of -5 applies, as -5 <= -3, while
        // one of 5 does not, as 5 < 17. The first entry that fits is taken, so their order in the
        // configuration matters.
        if (entry.moves >= 0 ? entry.moves >= movesFromBeginning : entry.moves <= -movesFromEnd) return &entry;
    }
    return nullptr;
}

void MetaCollectibleControl::LevelCompleted() {
    for (const auto& [name, state] : m_collectibleStates) {
        // Lives for one turn of the loop, and the event carries only its address, so a listener
        // must not keep the pointer.
        const ConsumableBalance bonus = {name, GetMinThresholdBonus(*state.config)};
        if (bonus.amount >= 1)
            m_gamelogic.EventManager().FireWithParameter(EventType::MetaCollectibleCollected, &bonus);
    }
}

std::int64_t MetaCollectibleControl::GetMinThresholdBonus(const MetaCollectibleSpawnConfig& config) {
    const std::vector<ConsumableBalance>& balances = m_gamelogic.GameStats().metaCollectiblesCollected;
    const auto balance = std::ranges::find(balances, config.type, &ConsumableBalance::type);
    const std::int64_t collected = balance == balances.end() ? 0 : balance->amount;
    if (collected >= config.min || config.belowMinFallbacks.empty()) return 0;

    const auto* fallback = PickWeighted(config.belowMinFallbacks, m_random, &MetaCollectibleSpawnFallback::weight);
    // The fallback's range is for the total, not for the extra. With 3 collected, a minimum of 5
    // and a draw of 7 from 6 to 8, the bonus is 4. A draw at or below what was collected gives
    // zero or less, which LevelCompleted does not send.
    return fallback ? m_random.Range(fallback->min, fallback->max + 1) - collected : 0;
}

void MetaCollectibleControl::RemoveMetaCollectibles() {
    // Opens the group that EndAction closes after the loop, so the two must stay paired around the
    // removals.
    m_gamelogic.GridActionHandler().GroupActions();
    for (const Cell* cell : m_gamelogic.GridControl().Grid().Cells()) {
        if (cell->Tile()) cell->Tile()->RemoveMetaCollectibles(m_gamelogic);
        for (LayerInstance* layer : cell->Layers()) layer->RemoveMetaCollectibles(m_gamelogic);
    }
    m_gamelogic.GridActionHandler().EndAction();
}

}  // namespace quillby::rules
