#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/meta/state/offline_meta_game_state.h"

namespace quillby::meta {

class MetaGame;

// Named start times, kept in the local save.
class MetaGameTimerManager {
public:
    explicit MetaGameTimerManager(MetaGame& metaGame) : m_metaGame(metaGame) {}

    std::optional<MetaGameTimer> GetTimer(std::string_view id) const;
    bool IsTimerRunning(std::string_view id) const { return GetTimer(id).has_value(); }
    // The start of 1970 for a timer that is not running.
    DateTime GetTimerStartTime(std::string_view id) const;
    // Restarts one that is running.
    void StartTimer(const std::string& id);
    void StopTimer(const std::string& id);

private:
    MetaGame& m_metaGame;
};

}  // namespace quillby::meta
