#include "game/events/secrets/secrets_event_start_popup.h"

#include "engine/ui/controls/button.h"
#include "game/backend/player.h"
#include "game/services/analytics/analytics.h"
#include "shared/meta/events/scheduled_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(SecretsEventStartPopup);

void SecretsEventStartPopup::Describe(Fields<SecretsEventStartPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_confirmButton);
    FIELD(m_timerNode);
    METHOD(ConfirmClicked);
}

void SecretsEventStartPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    m_eventId = content.Get<std::string>(EVENT_ID);
    // Awake in the template, so that the popup found its time label; hidden until there is a week to count down.
    if (m_timerNode) m_timerNode->SetActive(false);
    RegisterUpdate();
    Analytics::Instance()->SecretsIntroShown();
}

// Without an id there is nothing to follow, and the popup waits for the player.
void SecretsEventStartPopup::OnUpdate() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto event = metaGame && !m_eventId.empty()
                           ? metaGame->GetEvent<meta::ScheduledEvent>(
                                 [this](const meta::ScheduledEvent& candidate) { return candidate.Id() == m_eventId; })
                           : nullptr;
    if (event && !event->IsEnded()) {
        if (m_timerNode) m_timerNode->SetActive(true);
        SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(event->GetSecondsLeft()));
        return;
    }
    if (m_eventId.empty() || IsDisappearing()) return;
    Log::Info("Secrets event was ended, closing event start popup and restarting scene.");
    if (m_confirmButton) m_confirmButton->SetInteractable(false);
    UnregisterUpdate();
    Close();
}

Steps SecretsEventStartPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/Secrets/EventStartPopup");
}

}  // namespace quillby::game
