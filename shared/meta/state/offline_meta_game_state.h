#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "base/time.h"
#include "shared/config/levels/level_pool.h"
#include "shared/config/session_configuration.h"
#include "shared/meta/state/synced_save_data.h"

namespace quillby::meta {

// The level being played, or the last one if it was not won.
struct MetaGameLevelSession {
    SessionConfiguration sessionConfig;
    DateTime startTime;
    bool isCheatSession = false;

    static void Describe(Fields<MetaGameLevelSession>& fields);
};

struct MetaGameTimer {
    std::string id;
    DateTime startTime;

    static void Describe(Fields<MetaGameTimer>& fields);
};

// A player's whole state on the device, in the form of the player file: the synced part, which the server's answers
// replace, and the part that never leaves the device.
struct OfflineMetaGameState : MetaGameSyncedSaveData {
    OfflineMetaGameState() { consumables.reset(); }

    int localSaveVersion = 0;
    std::optional<MetaGameLevelSession> levelSession;
    std::set<std::string> unlockedLocations;
    std::map<std::string, LevelPoolState> levelPools;
    DateTime lastEnergySpent;  // When energy fell below its maximum, then when it last grew. Unset while it is full.
    bool isEnergyTimerRunning = false;
    std::vector<TemporaryEffectState> temporaryEffects;
    std::vector<MetaGameTimer> timers;
    DateTime sessionStartTime;
    DateTime lastPurchaseTime;
    int currentLevelFailures = 0;  // Times out of moves.
    int newDayCurrentLevelFailures = 0;
    bool isNewDayStartAfterLevelFail = false;

    // Makes the list of consumables exist, which marks the player as initialised.
    void Init();

    static void Describe(Fields<OfflineMetaGameState>& fields);
};

}  // namespace quillby::meta
