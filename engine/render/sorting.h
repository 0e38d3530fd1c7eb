#pragma once

#include <optional>
#include <string_view>

#include "base/record/record.h"

namespace quillby::engine {

// From back to front. Within a layer a higher order is in front, then a lesser z, then what is later in the hierarchy.
// clang-format off
ENUMERATION(SortingLayerId, Default, GridUIBackground, GridLayers, GridMatchables, GridLayersOver, GridGenerators,
            GridUI, BoosterCreation, MatchCollect, BoosterActivation, GridUIOverlay, GridUIOverlayFX, Praises, Popup,
            PopupFx, Dimming, DimmingForeground, DimmingForegroundLayer, Tutorial, SceneChange, CriticalPopup, Debug);
// clang-format on

// An empty name is "Default"; so is an unknown one, which is logged.
SortingLayerId FindSortingLayer(std::string_view name);

struct SortKey {
    SortingLayerId layer = SortingLayerId::Default;
    int order = 0;
    float depth = 0;
};

}  // namespace quillby::engine
