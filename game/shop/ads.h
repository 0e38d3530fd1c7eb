#pragma once

#include "game/prelude.h"

namespace quillby {
struct AdsConfig;
}

namespace quillby::game {

// The game's adverts and rewarded videos.
//
// TODO: there are no placements yet, so no advert is ever shown.
class Ads : public SingletonBehaviour<Ads> {
public:
    void Init(const AdsConfig&) {}
    bool IsShowingAd() const { return false; }
    bool IsWaitingForVideoReward() const { return false; }
};

}  // namespace quillby::game
