#pragma once

#include "shared/config/story/progression_configuration.h"

namespace quillby::meta {

class MetaGame;

// Reads the player's experience level. No operation raises it; its use is to set the maximum of energy.
class MetaGameLevelUpManager {
public:
    explicit MetaGameLevelUpManager(MetaGame& metaGame) : m_metaGame(metaGame) {}

    int XPLevel() const;
    // The share of the next level's experience that is held; 1 at the top.
    float XPLevelProgress() const;
    // Levels 0 and 1 share the first row. Null past the last.
    const XPLevelConfig* GetXPLevelConfig(int xpLevel) const;
    const XPLevelConfig* CurrentXPLevelConfig() const { return GetXPLevelConfig(XPLevel()); }
    const XPLevelConfig* NextXPLevelConfig() const;
    bool CanLevelUp() const;

private:
    MetaGame& m_metaGame;
};

}  // namespace quillby::meta
