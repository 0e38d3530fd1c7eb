/*
 * Works out from the list of visible popups whether the popup around this object is covered, and
 * sets a CanvasGroup to match. Popups opening or closing and the object's own enabling all run the
 * same Refresh, which starts afresh each time.
 */
#include "game/widgets/hide_under_other_popups.h"

#include "engine/ui/canvas.h"
#include "framework/runtime/korvel_events.h"

namespace quillby::game {

COMPONENT(HideUnderOtherPopups);

void HideUnderOtherPopups::OnAwake() {
    m_group = GetOrAddComponent<CanvasGroup>();
    EventManager::Register<KorvelEvents::PopupOpened>(this, &HideUnderOtherPopups::Refresh);
    EventManager::Register<KorvelEvents::PopupClosed>(this, &HideUnderOtherPopups::Refresh);
}

void HideUnderOtherPopups::OnEnabled() {
    Refresh();
}

bool HideUnderOtherPopups::IsHidden() const {
    // The group's interactable flag doubles as the hidden state, since Refresh sets it together
    // with the alpha.
    return m_group && !m_group->IsInteractable();
}

void HideUnderOtherPopups::Refresh() {
    const Ref<Popup> own = GetComponentInParent<Popup>(Inactive::Include);
    if (!own || !m_group) return;
    const std::vector<Ref<Popup>> popups = PopupHost::VisiblePopups();
    const auto at = std::ranges::find(popups, own);
    // Later in the list means higher up: a tooltip after this popup does not cover it, but a
    // tooltip and then a popup do. A popup not in the list counts as uncovered.
    const bool isCovered = at != popups.end() && std::any_of(std::next(at), popups.end(), [](const Ref<Popup>& above) {
                               return above && !above->IsTooltip();
                           });
    m_group->SetAlpha(isCovered ? 0.0f : 1.0f);
    // Alpha alone would leave an invisible button that still takes taps.
    m_group->SetInteractable(!isCovered);
    m_group->SetBlocksRaycasts(!isCovered);
}

}  // namespace quillby::game
