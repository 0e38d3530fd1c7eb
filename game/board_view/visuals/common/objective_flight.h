#pragma once

#include "game/prelude.h"

namespace quillby::game {

class GridView;
class HudObjectiveItem;

// Normal accelerates along a bow, Reveal first swells on the spot, and Jump makes one high hop.
ENUMERATION(CollectTweenType, Normal, Reveal, Jump, LinearPath);

// Makes the playback wait, for as long as it exists, for something that is on its way to the HUD. As a variable of a
// routine it ends with the routine, however that ends.
class ObjectiveFlight {
public:
    ObjectiveFlight(Ref<GridView> gridView, Ref<SceneElement> flying);
    ObjectiveFlight(const ObjectiveFlight&) = delete;
    ObjectiveFlight& operator=(const ObjectiveFlight&) = delete;
    ~ObjectiveFlight();

private:
    Ref<GridView> m_gridView;
    Ref<SceneElement> m_flying;
};

struct FlightStyle {
    float speed = 1;
    CollectTweenType path = CollectTweenType::Normal;
    float scale = 1;  // What a Reveal swells from.
    bool bounceLabelOnly = false;
};

// Flies anything to a counter and credits it on arrival. Without a counter it ends at once.
Steps CoFlyAndCredit(Ref<GridView> gridView, Ref<SceneElement> flying, Ref<HudObjectiveItem> item, int amount,
                     FlightStyle style = {});

}  // namespace quillby::game
