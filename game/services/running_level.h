#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillby::game {

// What the shop asks of the level being played, whose balances are kept apart from the player's until it ends. The
// level answers: these are defined beside its scene.
namespace RunningLevel {

// Whether the level's scene is the one showing.
bool IsShowing();
// The level's own balance of a consumable; none outside a level or once it has ended, when the player's holds.
std::optional<int64_t> ConsumableAmount(const std::string& type);
// Hands the level a product that the store has sold, whose moves it gets at once; nothing outside a level.
void HardIAPPurchased(const std::string& id);

}  // namespace RunningLevel

}  // namespace quillby::game
