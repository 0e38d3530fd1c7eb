/*
 * Keeps named start times in the save's timer list, with at most one entry added per id.
 */
#include "shared/meta/managers/timer_manager.h"

#include <vector>

#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"

namespace quillby::meta {

std::optional<MetaGameTimer> MetaGameTimerManager::GetTimer(std::string_view id) const {
    // A copy, so it stays valid when StartTimer grows the list or StopTimer removes from it.
    return CopyOf(FindBy(m_metaGame.State().timers, &MetaGameTimer::id, id));
}

DateTime MetaGameTimerManager::GetTimerStartTime(std::string_view id) const {
    const std::optional<MetaGameTimer> timer = GetTimer(id);
    return timer ? timer->startTime : DateTime::UnixEpoch();
}

void MetaGameTimerManager::StartTimer(const std::string& id) {
    std::vector<MetaGameTimer>& timers = m_metaGame.State().timers;
    // An entry that exists is reused and only its start time changes.
    MetaGameTimer* running = FindBy(timers, &MetaGameTimer::id, id);
    (running ? *running : timers.emplace_back(id)).startTime = m_metaGame.Now();
    m_metaGame.Logger().Log("Started timer: {}", id);
}

void MetaGameTimerManager::StopTimer(const std::string& id) {
    // Stopping a timer that is not running does nothing and logs nothing.
    if (RemoveFirstBy(m_metaGame.State().timers, &MetaGameTimer::id, id))
        m_metaGame.Logger().Log("Stopped timer: {}", id);
}

}  // namespace quillby::meta
