/*
 * Fills the popup from the player's event, then updates the timer every frame until the event is
 * gone or ended. SetContent registers for updates only when there is an event; without one it
 * closes straight away.
 */
#include "game/events/double_token/double_token_event_popup.h"

#include "game/widgets/double_token_icon.h"
#include "shared/meta/events/double_token_event.h"

namespace quillby::game {

COMPONENT(DoubleTokenEventPopup);

void DoubleTokenEventPopup::Describe(Fields<DoubleTokenEventPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_rewardIconContainer);
    FIELD(m_doubleTokenIconTemplate);
    METHOD(OnConfirm);
}

void DoubleTokenEventPopup::SetContent(ContentTable content) {
    Popup::SetContent(std::move(content));
    const auto event = DoubleTokenIcon::PlayersEvent();
    if (!event) {
        Close();
        return;
    }
    SetTagContent("tokenMultiplier", static_cast<int64_t>(event->TokenMultiplier()));
    RegisterUpdate();
    if (m_rewardIconContainer && m_doubleTokenIconTemplate) {
        for (const auto& affected : DoubleTokenIcon::AffectedEvents()) {
            // One copy per affected event, all with the same multiplier, since that belongs to the
            // double-token event and not to the affected one.
            const Ref<SceneObject> icon = Instantiate(m_doubleTokenIconTemplate, m_rewardIconContainer);
            // Inactive children are searched too, so a badge that starts switched off is still
            // filled.
            if (const Ref<DoubleTokenIcon> view = icon->GetComponentInChildren<DoubleTokenIcon>(Inactive::Include))
                view->SetEvent(affected->Type(), event->TokenMultiplier());
        }
    }
    SetTagContent("isSecrets", DoubleTokenIcon::IsSecretsMode());
}

void DoubleTokenEventPopup::OnUpdate() {
    const auto event = DoubleTokenIcon::PlayersEvent();
    if (!event || event->IsEnded()) {
        // Once: the popup takes a few frames to leave.
        UnregisterUpdate();
        Log::Info("Double token event was ended, closing the event popup.");
        Close();
        return;
    }
    SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(event->GetSecondsLeft()));
}

void DoubleTokenEventPopup::OnConfirm() {
    // Runs before Close, so the callback is called while the popup hasn't yet been told to leave.
    RunCallback("OnConfirm");
    Close();
}

}  // namespace quillby::game
