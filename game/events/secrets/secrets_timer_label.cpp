/*
 * Writes the remaining time of a remembered event into a text on each update, and looks up the
 * player's current event when it has none or when the remembered one has run out.
 */
#include "game/events/secrets/secrets_timer_label.h"

#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "game/backend/player.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

std::shared_ptr<meta::SecretsEvent> RunningSecretsEvent() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetSecretsEvent() : nullptr;
}

}  // namespace

COMPONENT(SecretsTimerLabel);

void SecretsTimerLabel::Describe(Fields<SecretsTimerLabel>& fields) {
    fields.Base<UIView>();
    FIELD(m_countdown);
}

void SecretsTimerLabel::OnStart() {
    UIView::OnStart();
    UnregisterUpdate();
    RegisterUpdate();
}

void SecretsTimerLabel::OnUpdate() {
    if (!m_secretsEvent) m_secretsEvent = RunningSecretsEvent();
    if (!m_secretsEvent) {
        if (m_countdown) m_countdown->SetText("");
        return;
    }
    TimeSpan left = TimeSpan::FromSeconds(m_secretsEvent->GetSecondsLeft());
    // An overdue event, say at -3 seconds, shows as zero. It is swapped only once the player's
    // event is gone or has another id; if it is gone, the next update finds nothing remembered and
    // blanks the text.
    if (left < TimeSpan()) {
        left = TimeSpan();
        const auto current = RunningSecretsEvent();
        if (!current || current->Id() != m_secretsEvent->Id()) m_secretsEvent = current;
    }
    if (m_countdown) m_countdown->SetText(Formatting::FormatCountdownHMSMedium(left, true));
}

}  // namespace quillby::game
