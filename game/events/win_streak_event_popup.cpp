/*
 * Shows the streak's length once, when the content is set, and its remaining time on every update.
 * The event is looked up afresh each time rather than kept, so an event that ends or disappears
 * while the popup is open closes it on the next update.
 */
#include "game/events/win_streak_event_popup.h"

#include "game/backend/player.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

std::shared_ptr<meta::WinStreakEvent> WinStreak() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetWinStreakEvent() : nullptr;
}

}  // namespace

COMPONENT(WinStreakEventPopup);

void WinStreakEventPopup::Describe(Fields<WinStreakEventPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_timerNode);
    METHOD(OnConfirm);
}

void WinStreakEventPopup::SetContent(ContentTable content) {
    Popup::SetContent(std::move(content));
    if (const auto event = WinStreak()) SetTagContent("streakLevel", static_cast<int64_t>(event->Streak()));
    // The timer stays hidden until the first update that finds a running event and can fill in its
    // time.
    if (m_timerNode) m_timerNode->SetActive(false);
    RegisterUpdate();
}

void WinStreakEventPopup::OnUpdate() {
    const auto event = WinStreak();
    if (!event || event->IsEnded()) {
        Log::Info("The win streak has ended, so its popup closes");
        Close();
        return;
    }
    if (m_timerNode) m_timerNode->SetActive(true);
    SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(event->GetSecondsLeft()));
}

void WinStreakEventPopup::OnConfirm() {
    RunCallback("OnConfirm");
    Close();
}

}  // namespace quillby::game
