#pragma once

#include <optional>

#include "shared/config/economy/item_bundle.h"
#include "shared/meta/level_outcome.h"
#include "shared/meta/managers/level_manager.h"

namespace quillby::game {

// A level that has ended, as the player's progress takes it in. Every level flow is one, so that the progress counts a
// level without knowing the flows.
class ICompletedLevel {
public:
    virtual ~ICompletedLevel() = default;

    // Whether the meta-game hears of the level at all.
    virtual bool ShouldCompleteLevelSession() const = 0;
    // What a win gives, where the level sets it itself.
    virtual std::optional<MetaGameRewards> LevelCompletionRewards() const = 0;
    // Tells the meta-game how the level ended, through the handler that answers it for the level, with the level's
    // own steps around that.
    virtual meta::MetaGameLevelManager::Results CompleteLevelSession(const meta::LevelOutcome& outcome) = 0;
};

}  // namespace quillby::game
