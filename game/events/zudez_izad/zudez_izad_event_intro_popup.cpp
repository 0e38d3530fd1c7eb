/*
 * Fills the introduction from the race and the player's league, then refreshes the time left on
 * each update until the race ends. The race is looked up afresh at each use instead of being kept
 * in a member, so an update notices when it has gone. The second popup adds only a screenshot of
 * itself.
 */
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"

#include "engine/render/sprite.h"
#include "game/backend/player.h"
#include "game/events/zudez_izad/zudez_izad_badge.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

std::shared_ptr<meta::ZudezIzadEvent> Race() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetZudezIzadEvent() : nullptr;
}

}  // namespace

COMPONENT(ZudezIzadEventIntroPopup);
COMPONENT(ZudezIzadEventInfoPopup);

void ZudezIzadEventIntroPopup::Describe(Fields<ZudezIzadEventIntroPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_timerNode);
    FIELD(m_leagueIcons);
    METHOD(OnConfirm);
}

void ZudezIzadEventIntroPopup::SetContent(ContentTable content) {
    // The content is moved into the base here, so nothing below may read it.
    Popup::SetContent(std::move(content));
    if (const Ref<Sprite> icon = ZudezIzadBadge::LeagueIcon(m_leagueIcons)) SetTagContent("leagueIcon", icon);
    SetTagContent("leagueName", ZudezIzadBadge::LeagueNameKey());
    // Without a race there is no time to show. Updates are then not registered, and the check in
    // OnUpdate does not close the popup.
    if (Race()) RegisterUpdate();
}

void ZudezIzadEventIntroPopup::OnUpdate() {
    const auto race = Race();
    if (!race || race->IsEnded()) {
        Log::Info("The league race is over, so its introduction closes");
        UnregisterUpdate();
        Close();
        return;
    }
    if (m_timerNode) m_timerNode->SetActive(true);
    SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(race->GetSecondsLeft()));
}

void ZudezIzadEventIntroPopup::OnConfirm() {
    // The callback runs while the popup is still open; closing comes second.
    RunCallback("OnConfirm");
    Close();
}

Steps ZudezIzadEventIntroPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    SetTagContent("afterJoining", false);
    co_yield TakeScreenshotOf(this, screenshots, "UI/ZudezIzad/EventIntroPopup_1");
    SetTagContent("afterJoining", true);
    co_yield TakeScreenshotOf(this, screenshots, "UI/ZudezIzad/EventIntroPopup_2");
}

void ZudezIzadEventInfoPopup::Describe(Fields<ZudezIzadEventInfoPopup>& fields) {
    fields.Base<Popup>();
}

Steps ZudezIzadEventInfoPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/ZudezIzad/EventInfoPopup");
}

}  // namespace quillby::game
