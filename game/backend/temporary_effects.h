#pragma once

#include <optional>

#include "base/time.h"
#include "shared/config/economy/consumable.h"

namespace quillby::game {

// The player's temporary effects, such as unlimited lives, as the map's energy bar and the level's popups show them.
namespace TemporaryEffects {

// The latest end of an effect of the group, once the meta-game is brought up to date; none without a player or such an
// effect.
std::optional<DateTime> EndTime(TemporaryEffectGroup effectGroup);
// When unlimited lives end; none while they are not on.
std::optional<DateTime> InfiniteEnergyEndTime();

}  // namespace TemporaryEffects

}  // namespace quillby::game
