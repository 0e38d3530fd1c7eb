/*
 * Reaches the map's HUD and location picture through the current game flow. The flow is looked up
 * anew on each call, and without it or the controller needed, nothing happens.
 */
#include "game/tutorial/cutscene_map.h"

#include "game/flow/game_flow.h"
#include "game/scenes/map/hud_controller.h"
#include "game/scenes/map/location_controller.h"

namespace quillby::game {

void CutsceneMap::SetHUDVisible(bool visible) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    if (gameFlow && gameFlow->HudController()) gameFlow->HudController()->SetHUDVisible(visible);
}

std::string CutsceneMap::ShownLocationId() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<ILocationController> locations = gameFlow ? gameFlow->LocationController() : nullptr;
    // An empty id means that there is no flow, no controller or no location picture up.
    return locations ? locations->LocationId() : std::string();
}

void CutsceneMap::SetLocationBackground(Ref<LocationData> location) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    if (!location || !gameFlow || !gameFlow->LocationController()) return;
    gameFlow->LocationController()->SetLocationBackground(location, false);
}

}  // namespace quillby::game
