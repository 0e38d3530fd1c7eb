#pragma once

#include <string>
#include <string_view>

#include "game/prelude.h"

namespace quillby::game {

// The placements that the game asks for by name.
namespace AdPlacementNames {
inline constexpr std::string_view PlacementEndOfContent = "LevelStartInterstitial.EndOfContent";
inline constexpr std::string_view PlacementVideoRewardExtraTurns = "RewardVideo.ExtraTurns";
inline constexpr std::string_view PlacementVideoRewardGiftBox = "RewardVideo.GiftBox";
}  // namespace AdPlacementNames

// What the level and the events ask of the ads, by placement name. The shop's `Ads` answers: these are defined beside
// it, and each starts it as its `Instance()` does.
namespace Advertising {

bool IsReady(std::string_view placement);
void AdsPlacementShown(std::string_view placement);
// False, with nothing started, for a name that is no video; otherwise exactly one of the two comes later.
bool ShowVideoReward(std::string_view placement, Callback<const std::string& /*sourceId*/> onComplete,
                     Callback<> onFail);
void ShowCrossPromo();
// An ad is on screen, or the outcome of a rewarded video is still to come.
bool IsShowingAd();

}  // namespace Advertising

}  // namespace quillby::game
