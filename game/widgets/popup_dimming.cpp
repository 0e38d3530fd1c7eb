#include "game/widgets/popup_dimming.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/widgets/reward_flight.h"

namespace quillby::game {
namespace {

// How much of its darkness a dimmer keeps under another. Never 0, so that it can be divided out again.
float ShareKeptUnder(const PopupDimming& cover) {
    return 1 - std::pow(std::min(cover.DimmerColor().a, 0.999f), 1.4f);
}

}  // namespace

COMPONENT(PopupDimming);

void PopupDimming::Describe(Fields<PopupDimming>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_alwaysVisible);
    FIELD(m_showEnergy);
    FIELD(m_showCurrency);
    FIELD(m_showStars);
}

void PopupDimming::OnAwake() {
    m_popup = GetComponentInParent<Popup>(Inactive::Include);
    m_image = GetComponent<Image>();
    if (m_image) m_initialColor = m_image->GetColor();
    m_canvas = GetOrAddComponent<Canvas>();
    m_canvas->SetOverrideSorting(true);
    m_canvas->SetSortingLayer(SortingLayerId::Popup);
    m_canvas->SetSortingOrder(SORTING_ORDER);

    MakeCounters();
    EventManager::Register<KorvelEvents::PopupOpened>(this, &PopupDimming::OnPopupOpened);
    EventManager::Register<KorvelEvents::PopupClosed>(this, &PopupDimming::OnPopupClosed);
}

// Off the map there is no bar to lift, so the dimmer shows counters of its own: from its start, or from when its
// popup first asks for them (a price that turns out to be in coins).
void PopupDimming::MakeCounters() {
    if (m_childHUDTopBar || RewardFlight::Instance() || !(m_showEnergy || m_showCurrency)) return;
    m_childHUDTopBar = RewardFlight::CreateCounters(this, m_showEnergy, m_showCurrency, false);
}

void PopupDimming::SetShowEnergy(bool show) {
    m_showEnergy = show;
    if (m_canvas) MakeCounters();
    OnStackChanged();
}

void PopupDimming::SetShowCurrency(bool show) {
    m_showCurrency = show;
    if (m_canvas) MakeCounters();
    OnStackChanged();
}

Ref<PopupDimming> PopupDimming::CoveringDimmerOf(Ref<Popup> popup) const {
    if (!m_alwaysVisible || !m_image || !popup || popup == m_popup) return nullptr;
    return popup->GetComponentInChildren<PopupDimming>(Inactive::Include);
}

void PopupDimming::OnPopupOpened(Ref<Popup> popup) {
    const Ref<PopupDimming> cover = CoveringDimmerOf(popup);
    if (cover && std::ranges::count(m_openedDimmers, cover) == 0) {
        m_openedDimmers.push_back(cover);
        m_image->SetAlpha(m_image->Alpha() * ShareKeptUnder(*cover));
    }
    OnStackChanged();
}

void PopupDimming::OnPopupClosed(Ref<Popup> popup) {
    if (popup == m_popup) return;
    const Ref<PopupDimming> cover = CoveringDimmerOf(popup);
    if (cover && std::erase(m_openedDimmers, cover) > 0) m_image->SetAlpha(m_image->Alpha() / ShareKeptUnder(*cover));
    OnStackChanged();
}

void PopupDimming::OnStackChanged() {
    const bool isTopmost = m_popup == PopupHost::TopmostPopup();
    SetActive(isTopmost || m_alwaysVisible);
    m_canvas->SetOverrideSorting(isTopmost);

    const Ref<RewardFlight> bar = RewardFlight::Instance();
    if (!bar || m_childHUDTopBar) return;
    bar->SetEnergySortingEnabled(isTopmost && m_showEnergy);
    bar->SetCurrencySortingEnabled(isTopmost && m_showCurrency);
    bar->SetStarSortingEnabled(isTopmost && m_showStars);
}

}  // namespace quillby::game
