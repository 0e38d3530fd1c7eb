/*
 * Tells whether a location is open, from its level, the story progress and the saved unlocks, and
 * records new unlocks.
 */
#include "shared/meta/managers/location_manager.h"

#include <set>
#include <stdexcept>

#include "shared/meta/meta_game.h"

namespace quillby::meta {

bool MetaGameLocationManager::IsLocationUnlocked(const std::string& id) const {
    const Location* location = m_metaGame.Progression().FindLocation(id);
    if (!location) return false;
    return location->unlockLevel < 1 || location->unlockLevel <= m_metaGame.StoryProgress() ||
           m_metaGame.State().unlockedLocations.contains(id);
}

void MetaGameLocationManager::UnlockLocation(const std::string& id) {
    const Location* location = m_metaGame.Progression().FindLocation(id);
    if (!location) throw std::runtime_error("Missing location: " + id);
    // Such a location is open from the start, so nothing is saved and the host is not told.
    if (location->unlockLevel < 1) return;
    std::set<std::string>& unlocked = m_metaGame.State().unlockedLocations;
    if (unlocked.contains(id)) throw std::runtime_error("Location already unlocked: " + id);
    // With an unlock level of 5, level 4 is refused and level 5 passes.
    if (m_metaGame.CurrentLevelNumber() < location->unlockLevel)
        throw std::runtime_error("Level progress too low to unlock location: " + id);

    // Comes after every check, so a refusal leaves the save unchanged, and before the host is
    // told.
    unlocked.insert(id);
    m_metaGame.Logger().Log("Location unlocked: {}", id);
    m_metaGame.Host().LocationsUpdated();
}

}  // namespace quillby::meta
