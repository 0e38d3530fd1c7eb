#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "shared/config/economy/item_bundle.h"
#include "shared/config/levels/level_pool.h"
#include "shared/config/session_configuration.h"
#include "shared/meta/level_outcome.h"

namespace quillby::meta {

class IMetaGameLevelFlowHandler;
class MetaGame;
struct OfflineMetaGameState;

// Turns the wish to play a level into a level session, and the level's end into results and failure counts.
class MetaGameLevelManager {
public:
    struct Session {
        SessionConfiguration sessionConfig;
        std::shared_ptr<const LevelConfiguration> levelConfig;
    };

    struct Results {
        bool isCompleted = false;
        int64_t score = 0;
        // Rewards for the map to fly into the counters as it opens. The level's end leaves it none: a won level's
        // rewards fly with its quest's claim.
        std::optional<ItemBundle> levelRewards;
        // What the handler's operation reports that the win gave; none for a loss or when nothing was applied.
        std::optional<MetaGameRewards> rewardsGiven;
    };

    explicit MetaGameLevelManager(MetaGame& metaGame);

    // Nothing is paid here; boosters that the player cannot afford are only dropped, unless the handler or the caller
    // gives them free (`freeBoosters`). The outcome of a cheat session is kept from the handler. Throws when the level
    // cannot be loaded.
    Session EnterLevel(IMetaGameLevelFlowHandler& flowHandler, std::span<const PreGameBooster> preGameBoosters,
                       bool isCheatSession, std::span<const PreGameBooster> freeBoosters = {});
    // For won and lost levels alike. A loss leaves the session in the save. Throws without a session.
    Results LevelCompleted(IMetaGameLevelFlowHandler& flowHandler, const LevelOutcome& outcome);
    // Whether a session is open whose end the handler hears of: not without one, nor for a cheat session.
    bool IsSessionCounted() const;

    LevelPoolState& GetLevelPoolState(const std::string& levelPoolId);
    ShuffleState InitShuffle();

private:
    SessionConfiguration CreateLevelSession(const IMetaGameLevelFlowHandler& flowHandler,
                                            const LevelConfiguration& level,
                                            std::span<const PreGameBooster> preGameBoosters,
                                            std::span<const PreGameBooster> freeBoosters);
    bool CanTake(const PreGameBooster& booster, const IMetaGameLevelFlowHandler& flowHandler,
                 std::span<const PreGameBooster> freeBoosters);
    bool HasLevelTutorials(const LevelConfiguration& level) const;
    PlayerTuningHistory TuningHistory() const;

    MetaGame& m_metaGame;
    OfflineMetaGameState& m_state;
};

}  // namespace quillby::meta
