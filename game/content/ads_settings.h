#pragma once

#include "shared/config/client/client_configuration.h"

namespace quillby::game {

// The ads hear their settings once the content has them: those the server sent, or failing that the ones the game
// shipped with. The shop defines this beside its ads (`game/shop/ads_settings.cpp`), so that the content hands them
// over without including it.
namespace AdsSettings {

void Apply(const AdsConfig& config);

}  // namespace AdsSettings

}  // namespace quillby::game
