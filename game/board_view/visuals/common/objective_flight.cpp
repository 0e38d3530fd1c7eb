/*
 * Reports the start and end of a flight to the board through an object's lifetime, and flies
 * elements to a HUD counter.
 */
#include "game/board_view/visuals/common/objective_flight.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

ObjectiveFlight::ObjectiveFlight(Ref<GridView> gridView, Ref<SceneElement> flying)
    : m_gridView(gridView), m_flying(flying) {
    m_gridView->StartObjectiveTween(m_flying);
}

ObjectiveFlight::~ObjectiveFlight() {
    // The board may be gone by the time a suspended routine is ended.
    if (m_gridView) m_gridView->EndObjectiveTween(m_flying);
}

Steps CoFlyAndCredit(Ref<GridView> gridView, Ref<SceneElement> flying, Ref<HudObjectiveItem> item, int amount,
                     FlightStyle style) {
    if (!item) co_return;
    co_yield TweenVisuals::CoTweenToUI(gridView, flying, item->TweenTarget(), style.speed, style.path, style.scale);
    // The counter can vanish during the flight, so it is tested again; the amount is then not
    // credited.
    if (item) item->AddProgress(amount, style.bounceLabelOnly);
}

}  // namespace quillby::game
