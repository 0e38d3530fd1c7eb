#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::meta {
class MetaGame;
class ZudezIzadEvent;
struct Leaderboards;
}  // namespace quillby::meta

namespace quillby::game {

struct LocalData;

// What the league's badge reads of the player's races, for the two files that the badge is written in: the badge on
// the map, and the hand-out of a race's rewards (`zudez_izad_reward_icon_rewards.cpp`).
namespace ZudezIzadRaces {

// Null before the login.
Ref<meta::MetaGame> Meta();
LocalData& IconLocal();
std::optional<ItemBundle> PendingBundle(ItemBundle::SourceType source);
// Null without a race of that id.
std::shared_ptr<meta::ZudezIzadEvent> RaceWithId(const std::string& id);
// The first race that the player joined, that has ended and whose results have not been claimed.
std::shared_ptr<meta::ZudezIzadEvent> EndedUnrewardedRace(const meta::MetaGame& metaGame);
// 1 + the number of other players who scored more.
int PositionOf(const meta::Leaderboards& leaderboard, int score);
// Whether the HUD's reward bar is up, for rewards to fly to.
bool HudUp();

}  // namespace ZudezIzadRaces
}  // namespace quillby::game
