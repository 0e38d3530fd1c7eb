/*
 * Shows and hides two ad buttons, one for a rewarded gift box video and one for a promotion. Both
 * start hidden and wait for the login system to finish initializing. The gift box then checks its
 * conditions about once a second, while the promotion decides once in Init. A watched video leads
 * through Rewarded to a reward popup.
 */
#include "game/shop/ad_buttons.h"

#include "game/audio/audio_wrapper.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/game_data.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/shop/ads.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/reward_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// Readiness, the shown report and the video itself all use this one placement name.
constexpr char GIFT_BOX[] = "RewardVideo.GiftBox";

bool IsOnline() {
    const Ref<SessionManager> session = SessionManager::Instance();
    return session && session->IsSessionInitialized() &&
           session->InternetReachability() != NetworkReachability::NotReachable;
}

}  // namespace

COMPONENT(GiftBoxButtonHandler);
COMPONENT(PortfolioPromoButton);

void GiftBoxButtonHandler::Describe(Fields<GiftBoxButtonHandler>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_button);
    METHOD(OnWatchAd);
}

void GiftBoxButtonHandler::OnEnabled() {
    Behaviour::OnEnabled();
    if (LocalizationScreenshots::IsRunning()) return;
    SetChestStatus(false);
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(
        {this, &GiftBoxButtonHandler::StartAvailabilityLoop});
}

void GiftBoxButtonHandler::StartAvailabilityLoop() {
    // The handler may have been disabled during the wait; its next OnEnabled waits anew.
    if (IsActiveAndEnabled()) RunEngineRoutine(this, CoUpdateAvailability());
}

Steps GiftBoxButtonHandler::CoUpdateAvailability() {
    while (true) {
        const int minimumLevel = GameData::Get()->GetClientConfiguration()->giftBoxMinimumLevel;
        // The minimum level is inclusive: with a minimum of 10, level 10 already shows the chest.
        // Ads are asked last, only once the player is online and far enough.
        SetChestStatus(IsOnline() && Player::Instance()->CurrentLevelNumber() >= minimumLevel &&
                       Ads::Instance()->IsReady(GIFT_BOX));
        co_yield Co::Wait(1.f);
    }
}

void GiftBoxButtonHandler::SetChestStatus(bool show) {
    // The flag is touched only when showing, so the hiding call in OnEnabled does not use up the
    // one report.
    if (show && !std::exchange(m_analyticsSent, true)) Ads::Instance()->AdsPlacementShown(GIFT_BOX);
    if (m_button) m_button->SetActive(show);
}

void GiftBoxButtonHandler::OnWatchAd() {
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    AudioWrapper::Instance()->PostEvent("music/stingers/mus_stinger_purchase");
    // False means that no video began. A failure after that arrives through the second callback
    // instead.
    const bool started =
        Ads::Instance()->ShowVideoReward(GIFT_BOX, {this, &GiftBoxButtonHandler::Rewarded},
                                         Callback<>([] { Log::Error("Gift box reward video failed"); }));
    if (!started) Log::Warning("Gift box reward video not available");
}

// The reward popup claims the bundle when it closes.
void GiftBoxButtonHandler::Rewarded(const std::string& sourceId) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const std::optional<ItemBundle> bundle = metaGame->GiftBoxVideoWatched(sourceId);
    // Without a bundle there is nothing to claim, so no popup opens.
    if (!bundle) return;
    const bool isSecrets = metaGame->GameState() == meta::GameState::Secrets;
    PopupHost::Show<RewardPopup>(isSecrets ? "secrets" : "", {{"bundle", *bundle}, {"animateRewards", true}});
}

void PortfolioPromoButton::Describe(Fields<PortfolioPromoButton>& fields) {
    fields.Base<Behaviour>();
    METHOD(Clicked);
}

void PortfolioPromoButton::OnAwake() {
    Behaviour::OnAwake();
    SetActive(false);
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &PortfolioPromoButton::Init});
}

void PortfolioPromoButton::Init() {
    const int unlockLevel = GameData::Get()->GetClientConfiguration()->ads.portfolioPromoUnlockLevel;
    const Ref<AdPlacement> promo = Ads::Instance()->PortfolioPromo();
    // Unlike the gift box's minimum, this level is exclusive: an unlock level of 10 shows the
    // button from level 11. A negative value keeps it hidden.
    const bool visible = IsOnline() && promo && promo->IsReady() && unlockLevel >= 0 &&
                         unlockLevel < Player::Instance()->CurrentLevelNumber();
    SetActive(visible);
    // Visible implies that promo is not null, so its name can be read here.
    if (visible && !std::exchange(m_analyticsSent, true)) Ads::Instance()->AdsPlacementShown(promo->Name());
}

void PortfolioPromoButton::Clicked() {
    // The tutorial is asked first, and a refusal makes the click do nothing.
    if (FTUE::TryAction(UIAction::None)) Ads::Instance()->ShowPortfolioPromo();
}

}  // namespace quillby::game
