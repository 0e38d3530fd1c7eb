#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

class RewardFlight;

// Darkens the screen behind its popup while that is the topmost, and lifts the counters that the popup may change out
// of the dark. One that is always visible stays under later popups, and grows lighter as they add their own darkness.
class PopupDimming : public Behaviour {
public:
    static constexpr int SORTING_ORDER = 3;

    static void Describe(Fields<PopupDimming>& fields);

    const Color& DimmerColor() const { return m_initialColor; }
    // Its own counters, in a scene that has none.
    Ref<RewardFlight> HudTopBar() const { return m_childHUDTopBar; }
    bool ShowEnergy() const { return m_showEnergy; }
    void SetShowEnergy(bool show);
    bool ShowCurrency() const { return m_showCurrency; }
    void SetShowCurrency(bool show);

protected:
    void OnAwake() override;

private:
    void OnPopupOpened(Ref<Popup> popup);
    void OnPopupClosed(Ref<Popup> popup);
    void OnStackChanged();
    void MakeCounters();
    Ref<PopupDimming> CoveringDimmerOf(Ref<Popup> popup) const;

    bool m_alwaysVisible = false;
    bool m_showEnergy = true;
    bool m_showCurrency = true;
    bool m_showStars = false;

    Ref<Popup> m_popup;
    Ref<Canvas> m_canvas;
    Ref<RewardFlight> m_childHUDTopBar;
    Ref<Image> m_image;
    Color m_initialColor = Color::BLACK;
    std::vector<Ref<PopupDimming>> m_openedDimmers;
};

}  // namespace quillby::game
