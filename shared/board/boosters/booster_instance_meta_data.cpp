/*
 * Copies a booster's state into a snapshot, first what the base interface offers and then what its
 * kind adds. The booster must have a parent, since the position is read from it.
 */
#include "shared/board/boosters/booster_instance_meta_data.h"

#include "shared/board/boosters/booster_component.h"
#include "shared/board/grid_object_instance.h"

namespace quillby::rules {

BoosterInstanceMetaData BoosterInstanceMetaData::From(const BoosterComponent& booster) {
    BoosterInstanceMetaData metaData = {.type = booster.GetBoosterType(),
                                        .parentId = booster.Id(),
                                        .comboGroupId = booster.ComboGroupId(),
                                        .triggerPos = booster.Parent()->Position(),
                                        .spreadsCarpet = booster.SpreadsCarpet(),
                                        .spreadsCarpetType = booster.SpreadsCarpetType(),
                                        .spreadCarpetOrigin = booster.SpreadsCarpetOrigin()};
    // Comes last, when the fields not set above still hold their defaults, such as a
    // combinationType of None.
    booster.Describe(metaData);
    return metaData;
}

}  // namespace quillby::rules
