/*
 * Keeps the coin counter in step with the player's balance. A bar registers for three game events
 * as it wakes and waits for the login once it starts, and each of these leads to ShowCoins, which
 * reads the whole total again. The shared instance is the last bar to wake, except for those made
 * by CreateCounters.
 */
#include "game/scenes/main_hud_top_bar.h"

#include "engine/ui/canvas.h"
#include "game/backend/player.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(MainHUDTopBar);

void MainHUDTopBar::Describe(Fields<MainHUDTopBar>& fields) {
    fields.Base<UIView>();
    FIELD(m_coinHighlightCanvas);
}

Ref<MainHUDTopBar> MainHUDTopBar::CreateCounters(Ref<SceneElement> parent, bool /*energy*/, bool currency,
                                                 bool /*stars*/) {
    // A bar claims sm_instance as it wakes, so the earlier value is kept here and put back after
    // the copy is made.
    const Ref<MainHUDTopBar> instance = sm_instance;
    const auto bar = Instantiate<MainHUDTopBar>("MainHUDTopBar", parent);
    sm_instance = instance;
    bar->m_coinHighlightCanvas->SetActive(currency);
    return bar;
}

void MainHUDTopBar::OnAwake() {
    UIView::OnAwake();
    sm_instance = this;
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &MainHUDTopBar::ShowCoins);
    EventManager::Register<GameEvents::StateUpdatedFromServer>(this, &MainHUDTopBar::ShowCoins);
    EventManager::Register<GameEvents::MetaGameOperationApplied>(this, &MainHUDTopBar::ShowCoins);
}

void MainHUDTopBar::OnStart() {
    Player::Instance()->WaitLogin({this, &MainHUDTopBar::ShowCoins});
}

void MainHUDTopBar::SetCurrencySortingEnabled(bool enabled) {
    m_coinHighlightCanvas->SetOverrideSorting(enabled);
}

void MainHUDTopBar::ShowCoins() {
    if (const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame()) {
        SetTagContent("coins", metaGame->GetConsumables(ConsumableType::Coins));
    }
}

}  // namespace quillby::game
