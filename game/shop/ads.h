#pragma once

#include "game/prelude.h"

namespace quillby {
struct AdsConfig;
}

namespace quillby::game {

// The game's adverts and rewarded videos.
//
// TODO: the named placements come with the shop's offers and videos; until then no advert is ever shown.
class Ads : public SingletonBehaviour<Ads> {
public:
    void Init(const AdsConfig&) {}
    // False when there is no video to show, and then neither is called.
    bool ShowVideoReward(std::string_view /*placement*/, Callback<const std::string& /*sourceId*/> /*onComplete*/,
                         Callback<> /*onFail*/) {
        return false;
    }
    bool IsShowingAd() const { return false; }
    bool IsWaitingForVideoReward() const { return false; }
};

}  // namespace quillby::game
