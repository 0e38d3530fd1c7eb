/*
 * Reads the player's place in the experience table from the saved level and the XP held, changing
 * neither.
 */
#include "shared/meta/managers/level_up_manager.h"

#include <algorithm>

#include "base/saturating.h"
#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"

namespace quillby::meta {

int MetaGameLevelUpManager::XPLevel() const {
    return m_metaGame.State().xpLevel;
}

float MetaGameLevelUpManager::XPLevelProgress() const {
    // Level n sits at index n - 1, so the current level is itself the index of the next.
    const XPLevelConfig* next = ElementAt(m_metaGame.Progression().xpLevels, XPLevel());
    // Also keeps the division below from a zero divisor. Otherwise 30 of 120 gives 0.25.
    if (!next || next->xpRequired <= 0) return 1;
    return std::min(1.0f, static_cast<float>(m_metaGame.State().GetAmount(ConsumableType::XP)) /
                              static_cast<float>(next->xpRequired));
}

const XPLevelConfig* MetaGameLevelUpManager::GetXPLevelConfig(int xpLevel) const {
    // Level 3 reads index 2; negative levels read index 0.
    return ElementAt(m_metaGame.Progression().xpLevels, std::max(xpLevel, 1) - 1);
}

const XPLevelConfig* MetaGameLevelUpManager::NextXPLevelConfig() const {
    return GetXPLevelConfig(SaturatingAdd(XPLevel(), 1));
}

bool MetaGameLevelUpManager::CanLevelUp() const {
    const XPLevelConfig* next = NextXPLevelConfig();
    return next && m_metaGame.CanPay(ConsumableType::XP, next->xpRequired);
}

}  // namespace quillby::meta
