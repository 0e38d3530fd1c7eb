/*
 * Fills in the record of a plane at launch from the butterfly that releases it, and derives the
 * key that groups planes for targeting.
 */
#include "shared/board/boosters/plane_data.h"

#include "shared/board/boosters/booster_butterfly_component.h"
#include "shared/board/grid_object_instance.h"

namespace quillby::rules {

PlaneData PlaneData::From(const BoosterButterflyComponent& butterfly, int id, int count) {
    PlaneData plane;
    plane.id = id;
    plane.groupCount = count;
    plane.preferredTravelStepDuration = BoosterButterflyComponent::TRAVEL_DURATION;
    // Both points start at the butterfly's position, while target and travelStepDuration keep
    // their defaults.
    plane.origin = plane.virtualOrigin = butterfly.Parent()->Position();
    plane.spawnedByLightning = butterfly.WasSpawnedByLightning();
    plane.areaTargetType = butterfly.GetTargetType();
    plane.carriesCarpetType = butterfly.SpreadsCarpetType();
    plane.metaData = BoosterInstanceMetaData::From(butterfly);
    return plane;
}

int PlaneData::TargetingGroupFor(const PlaneData& plane) {
    // Only the sum matters: enum values adding up to 3 give 24.
    return (static_cast<int>(plane.areaTargetType) + static_cast<int>(plane.carriesCarpetType)) * 8;
}

}  // namespace quillby::rules
