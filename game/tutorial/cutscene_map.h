#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

class LocationData;

// What the cutscenes ask of the world map; off the map each does nothing, or finds nothing. Defined beside the
// map's controllers, which answer.
namespace CutsceneMap {

void SetHUDVisible(bool visible);
// The place the map has zoomed into; empty when none.
std::string ShownLocationId();
// Under the map, so that it shows the place once the cutscene ends.
void SetLocationBackground(Ref<LocationData> location);

}  // namespace CutsceneMap

}  // namespace quillby::game
