/*
 * Finds when a group of the player's temporary effects runs out, by scanning the meta-game's state
 * for the latest end.
 */
#include "game/backend/temporary_effects.h"

#include "game/backend/player.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

std::optional<DateTime> TemporaryEffects::EndTime(TemporaryEffectGroup effectGroup) {
    const Ref<Player> player = Player::ExistingInstance();
    const Ref<meta::MetaGame> metaGame = player ? player->MetaGame() : nullptr;
    if (!metaGame) return std::nullopt;
    // Brings the state up to now before it is read. Two effects of the group that end at 12:00 and
    // 15:00 then give 15:00.
    metaGame->Update();
    std::optional<DateTime> end;
    for (const TemporaryEffectState& state : metaGame->State().temporaryEffects) {
        if (state.HasEffect(effectGroup) && (!end || state.EndTime() > *end)) end = state.EndTime();
    }
    return end;
}

std::optional<DateTime> TemporaryEffects::InfiniteEnergyEndTime() {
    return EndTime(TemporaryEffectGroup::EnergyRegeneration);
}

}  // namespace quillby::game
