#pragma once

#include "game/prelude.h"

namespace quillby::engine {
class Canvas;
}

namespace quillby::game {

// The player's counters along the top of the world scene. A popup in another scene can have a copy of its own.
//
// TODO: only the coins are counted; energy, stars, the settings button and the rewards that fly in come with the
// main HUD.
class MainHUDTopBar : public UIView {
public:
    static void Describe(Fields<MainHUDTopBar>& fields);

    // The world scene's; null in any other.
    static Ref<MainHUDTopBar> Instance() { return sm_instance; }
    static Ref<MainHUDTopBar> CreateCounters(Ref<SceneElement> parent, bool energy, bool currency, bool stars);

    // Each lifts one counter above the dimming of popups.
    void SetEnergySortingEnabled(bool /*enabled*/) {}
    void SetCurrencySortingEnabled(bool enabled);
    void SetStarSortingEnabled(bool /*enabled*/) {}

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void ShowCoins();

    static inline Ref<MainHUDTopBar> sm_instance;

    Ref<Canvas> m_coinHighlightCanvas;
};

}  // namespace quillby::game
