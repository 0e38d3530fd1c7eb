#pragma once

#include <optional>

#include "shared/config/economy/item_bundle.h"
#include "shared/meta/level_flow_handlers.h"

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
    // Who answers the meta-game for the level.
    virtual meta::IMetaGameLevelFlowHandler& MetaGameHandler() = 0;
};

}  // namespace quillby::game
