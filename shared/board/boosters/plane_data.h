#pragma once

#include <optional>

#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/rules/finders/targeting.h"

namespace quillby::rules {

class BoosterButterflyComponent;

// One plane in flight. It flies in legs: a new one starts from wherever it is when it is given another target.
struct PlaneData {
    static PlaneData From(const BoosterButterflyComponent& butterfly, int id, int count);
    // Planes with the same key are given their targets together.
    static int TargetingGroupFor(const PlaneData& plane);

    int id = 0;
    int groupCount = 0;  // Planes launched together with this one.
    int preferredTravelStepDuration = 0;
    int travelStepDuration = 0;  // Steps of the current leg; 0 until there is a target.
    Point origin;
    std::optional<Point> target;
    Point virtualOrigin;    // Where the current leg started.
    float travelRatio = 0;  // 1 or more on arrival; may be infinite or NaN on a leg of no steps.
    int stepCurrent = 0;
    bool spawnedByLightning = false;
    AreaTargetType areaTargetType = AreaTargetType::None;
    LayerType carriesCarpetType = LayerType::None;
    BoosterInstanceMetaData metaData;
};

}  // namespace quillby::rules
