/*
 * Shows one badge per affected event and, in a level start popup, explains them once per
 * double-token event. OnStart looks for the popup among its parents, and Fill gets the popup's
 * level flow or else the current one. Fill needs both a multiplier on the level and an event the
 * player still has; it takes the number from the event. The id of the event last explained lives
 * in the player's local data, where the button and the event flow read it too.
 */
#include "game/events/double_token/double_token_tag.h"

#include "game/backend/player.h"
#include "game/flow_api/level_flow.h"
#include "game/widgets/double_token_icon.h"
#include "shared/meta/events/double_token_event.h"

namespace quillby::game {

COMPONENT(DoubleTokenTag);

void DoubleTokenTag::Describe(Fields<DoubleTokenTag>& fields) {
    fields.Base<UIView>();
    FIELD(m_iconContainer);
    FIELD(m_iconTemplate);
    FIELD(m_toolTipTemplate);
    FIELD(m_toolTipTarget);
    METHOD(Clicked);
}

void DoubleTokenTag::OnStart() {
    UIView::OnStart();
    if (const Ref<ILevelStartPopup> popup = GetComponentInParent<ILevelStartPopup>(Inactive::Include)) {
        Fill(popup->LevelFlow().get(), popup.As<Popup>());
        return;
    }
    Fill(ILevelFlow::Current().get(), nullptr);
}

// A tooltip shown away from the tag would outlive it, and so would its wait for a touch.
void DoubleTokenTag::OnDestroyed() {
    m_tooltip.DisposeTooltip();
}

void DoubleTokenTag::Fill(const ILevelFlow* levelFlow, Ref<Popup> popup) {
    for (const Ref<DoubleTokenIcon>& icon : m_icons) {
        if (icon) Destroy(icon->GetSceneObject());
    }
    m_icons.clear();
    // Double tokens may have ended since the level started with them.
    m_doubleTokenEvent = DoubleTokenIcon::PlayersEvent();
    if (!levelFlow || !levelFlow->TokenMultiplier() || !m_doubleTokenEvent) {
        SetActive(false);
        return;
    }
    SetTagContent("interactable", popup != nullptr);
    if (m_iconTemplate && m_iconContainer) {
        for (const auto& event : DoubleTokenIcon::AffectedEvents()) {
            const Ref<DoubleTokenIcon> icon = Instantiate(m_iconTemplate, m_iconContainer);
            icon->SetEvent(event->Type(), m_doubleTokenEvent->TokenMultiplier());
            m_icons.push_back(icon);
        }
    }
    SetActive(!m_icons.empty());
    if (!popup || m_icons.empty()) return;
    // A reference, so the assignment below writes straight into the player's data.
    std::string& shown = Player::Instance()->Data().localData.shownDoubleTokenTutorialEvent;
    if (shown == m_doubleTokenEvent->Id()) return;
    // Stored before the tooltip is up, so another Fill meanwhile starts no second routine.
    shown = m_doubleTokenEvent->Id();
    RunRoutine(this, CoShowTooltipOnceUp(popup));
}

Steps DoubleTokenTag::CoShowTooltipOnceUp(Ref<Popup> popup) {
    while (popup && popup->IsAppearing()) co_yield {};
    // The popup may be gone after the wait; then no tooltip opens.
    if (popup) Clicked();
}

void DoubleTokenTag::Clicked() {
    m_tooltip.ShowTooltip(m_toolTipTemplate,
                          m_toolTipTarget ? Ref<SceneElement>(m_toolTipTarget) : Ref<SceneElement>(this));
}

}  // namespace quillby::game
