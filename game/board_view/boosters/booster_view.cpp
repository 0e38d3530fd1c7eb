/*
 * Keeps a booster tile from being pushed while it goes off, draws it in its own sorting while it
 * is created, and turns its visuals.
 */
#include "game/board_view/boosters/booster_view.h"

#include "game/board_view/visuals/boosters/booster_animation_visuals.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(BoosterView);
COMPONENT(BombBoosterView);
COMPONENT(LineCleanerBoosterView);
COMPONENT(CrossBoosterView);
COMPONENT(LayerBoosterView);
COMPONENT(BoosterBlockerView);

void BoosterView::Describe(Fields<BoosterView>& fields) {
    fields.Base<BoosterViewOf<TileView>>();
    FIELD(m_collectedManually);
    FIELD(m_createdSorting);
}

void BoosterView::Init(Ref<game::GridView> gridView) {
    // Reset directly, not through SetRotated, so no visual is turned here.
    m_isRotated = m_blockStepping = false;
    TileView::Init(gridView);
}

void BoosterView::AddForce(Vec2 force) {
    if (!IsActivating()) TileView::AddForce(force);
}

Steps BoosterView::CoCreated() {
    const Use use = CurrentUse();
    SetSortingLayer(m_createdSorting.layer);
    SetSortingOrder(m_createdSorting.order);
    co_yield TileView::CoCreated();
    // The view may have been reused, set off or collected during the wait, and its sorting must
    // then stay as it is.
    if (use && !IsActivating() && !IsCollected()) RestoreSorting();
}

void BoosterView::SetRotated(bool rotated) {
    // Rotate takes no direction, so it may run only when the value changes.
    if (std::exchange(m_isRotated, rotated) != rotated) RotateVisuals();
}

void BoosterView::RotateVisuals() {
    ForEachVisual([](Visuals& visuals) {
        if (auto* booster = dynamic_cast<BoosterAnimationVisuals*>(&visuals)) booster->Rotate();
    });
}

void BoosterBlockerView::ReportActive(bool active) {
    // Inactive reports must pass, as OnDisabled sends one.
    if (active && !IsEnabled()) return;
    EventManager::Fire<GameEvents::Ingame::BoosterBlockerViewUpdated>(this, active);
}

}  // namespace quillby::game
