/*
 * Starts the game's ads with the configuration it is given.
 */
#include "game/content/ads_settings.h"

#include "game/shop/ads.h"

namespace quillby::game {

void AdsSettings::Apply(const AdsConfig& config) {
    Ads::Instance()->Init(config);
}

}  // namespace quillby::game
