// The level that the board shows, and the rules' settings of its tiles and layers, as the rules hand them over.

#include "game/board_view/grid_view.h"

#include "game/level/game_state_manager.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

void GridView::GamelogicInitialized(Ref<GameStateManager> gameStateManager) {
    m_gameStateManager = gameStateManager;
    SetLevel(gameStateManager->Gamelogic()->Configuration().levelConfiguration,
             gameStateManager->StaticConfiguration());
}

// The configs are copied out of the rules by type, a later entry replacing an earlier one, so
// GetConfig does not depend on the rules staying alive.
void GridView::SetLevel(std::shared_ptr<const LevelConfiguration> level, const StaticConfiguration& rules) {
    m_levelConfig = std::move(level);
    m_slideOffset = 0;
    for (const TileObjectConfig& tile : rules.tiles) m_tileConfigs[tile.type] = tile;
    for (const LayerObjectConfig& layer : rules.layers) m_layerConfigs[layer.type] = layer;
    m_useScoreObjectives = rules.scoring.useScoreObjectives;
}

// Has to be true before PlayedCoreConfiguration or PlaysLegacyRules is called, since both go
// through the manager and its game logic without checking.
bool GridView::RulesPlaying() const {
    return m_gameStateManager && m_gameStateManager->Gamelogic();
}

const CoreConfiguration& GridView::PlayedCoreConfiguration() const {
    return m_gameStateManager->Gamelogic()->CoreConfiguration();
}

bool GridView::PlaysLegacyRules() const {
    return m_gameStateManager->Gamelogic()->Legacy();
}

const LevelConfiguration& GridView::LevelConfig() const {
    // Before a level is set, callers get a default configuration instead of a null to check for.
    // It is static because a reference to it is returned.
    static const LevelConfiguration NONE;
    return m_levelConfig ? *m_levelConfig : NONE;
}

// Null for a type that the rules did not list. The pointer leads into m_tileConfigs, so a later
// SetLevel can change what it shows.
const TileObjectConfig* GridView::GetConfig(TileType type) const {
    return FindValue(m_tileConfigs, type);
}

const LayerObjectConfig* GridView::GetConfig(LayerType type) const {
    return FindValue(m_layerConfigs, type);
}

}  // namespace quillby::game
