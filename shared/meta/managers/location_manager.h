#pragma once

#include <string>

namespace quillby::meta {

class MetaGame;

// A location opens by itself once the story has passed its level, and can be unlocked when play has reached it.
class MetaGameLocationManager {
public:
    explicit MetaGameLocationManager(MetaGame& metaGame) : m_metaGame(metaGame) {}

    bool IsLocationUnlocked(const std::string& id) const;
    // Throws for a location that is unknown, already unlocked or still out of reach.
    void UnlockLocation(const std::string& id);

private:
    MetaGame& m_metaGame;
};

}  // namespace quillby::meta
