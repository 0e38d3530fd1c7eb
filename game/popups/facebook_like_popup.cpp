/*
 * Offers a reward for a Facebook like, opens the page and pays out when the player returns to the
 * game. LikeClicked records the like and starts CoOpenFacebook; from then on m_popupState carries
 * the flow. OnApplicationPause moves it on as the game is left and entered again, ending in
 * CoGiveRewards, which closes the popup. The separate button opens the same popup by hand and
 * hides itself on the event that LikeClicked fires.
 */
#include "game/popups/facebook_like_popup.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/reward_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using LikeAction = Analytics::FacebookLikeAction;

// How long the app link has to send the game to the background before the web page is tried.
constexpr float APP_TAKEOVER_SECONDS = 1.5f;

FacebookLikeConfiguration Configuration() {
    return GameData::Get()->GetEconomyConfiguration()->facebookLikeConfig;
}

bool CanStillBeLiked() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // The null check comes first, so a true result also tells ShouldShow that the meta game it
    // goes on to use exists.
    return metaGame && Configuration().enabled && !metaGame->State().facebookLikeState.hasLiked;
}

}  // namespace

void FacebookLikePopup::Describe(Fields<FacebookLikePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_rewardContainer);
    FIELD(m_rewardTemplate);
    METHOD(LikeClicked);
    METHOD(CloseClicked);
}
COMPONENT(FacebookLikePopup);

Routine FacebookLikePopup::TryShow(meta::GameState gameState, LevelEndReason levelEndReason) {
    // Each refusal returns an empty Routine; only a popup that was shown gives one that lasts
    // until it closes.
    if (gameState != meta::GameState::Normal || levelEndReason != LevelEndReason::Completed) return {};
    if (SessionManager::Instance()->InternetReachability() == NetworkReachability::NotReachable) return {};
    if (PopupHost::IsOpen<FacebookLikePopup>() || !ShouldShow()) return {};

    const Ref<FacebookLikePopup> popup = PopupHost::Show<FacebookLikePopup>();
    Analytics::Instance()->FacebookLike(LikeAction::OpenedAutomatically);
    return popup->WaitUntilClosed();
}

bool FacebookLikePopup::ShouldShow() {
    if (!CanStillBeLiked()) return false;
    const FacebookLikeConfiguration configuration = Configuration();
    const meta::FacebookLikeState& state = Player::Instance()->MetaGame()->State().facebookLikeState;
    const int level = Player::Instance()->CurrentLevelNumber();
    if (state.timesShown >= configuration.maxTimes || level < configuration.firstLevel) return false;
    // A last level below 1 skips the cooldown. Otherwise, with a cooldown of 10 and a last showing
    // at level 20, level 29 is refused and level 30 passes.
    return state.lastShownLevel < 1 || level - state.lastShownLevel >= configuration.levelCooldown;
}

void FacebookLikePopup::OnAwake() {
    Popup::OnAwake();
    SetPopupState(PopupState::Idle);
    if (m_rewardContainer && m_rewardTemplate) {
        const ConsumableBalances rewards = Configuration().rewards;
        for (const ConsumableBalance& reward : rewards) {
            engine::Instantiate(m_rewardTemplate, m_rewardContainer)->SetConsumable(reward);
        }
    }
    // Reported on awake, so openings through the button are reported as well as those from
    // TryShow.
    Player::Instance()->MetaGame()->FacebookLikeShown();
}

void FacebookLikePopup::SetPopupState(PopupState state) {
    m_popupState = state;
    SetTagContent("normalState", state == PopupState::Idle);
    // Both states look the same to the player: loading goes on while the game is in the
    // background.
    SetTagContent("loadingState", state == PopupState::OpeningFacebook || state == PopupState::GameHasGoneToBackground);
    SetTagContent("rewardState", state == PopupState::GivingRewards);
}

void FacebookLikePopup::LikeClicked() {
    Player::Instance()->MetaGame()->FacebookLiked();
    EventManager::Fire<GameEvents::FacebookLiked>();
    RunRoutine(this, CoOpenFacebook());
    Analytics::Instance()->FacebookLike(LikeAction::Liked);
}

void FacebookLikePopup::CloseClicked() {
    Analytics::Instance()->FacebookLike(LikeAction::Closed);
    Close();
}

Steps FacebookLikePopup::CoOpenFacebook() {
    const FacebookLikeConfiguration configuration = Configuration();
    const std::string appLink = "fb://" + configuration.appUrl + configuration.pageId;
    SetPopupState(PopupState::OpeningFacebook);
    Log::Info("Trying to open FB like page: {}", appLink);
    DeviceServices::OpenUrl(appLink);

    co_yield Co::Wait(APP_TAKEOVER_SECONDS);
    // Still in this state means that no pause arrived, so the app did not take over. The state is
    // left as it is, and the web page's own pause then moves the flow on.
    if (m_popupState == PopupState::OpeningFacebook) {
        DeviceServices::OpenUrl(ServiceSettings::Get().socialSiteUrl + "/" + configuration.pageId);
    }
}

void FacebookLikePopup::OnApplicationPause(bool isPaused) {
    // Each step needs the state before it, so an ordinary pause while idle pays nothing, and a
    // further pause during the payout does not start a second one.
    if (isPaused && m_popupState == PopupState::OpeningFacebook) {
        SetPopupState(PopupState::GameHasGoneToBackground);
    } else if (!isPaused && m_popupState == PopupState::GameHasGoneToBackground) {
        SetPopupState(PopupState::GivingRewards);
        RunRoutine(this, CoGiveRewards());
    }
}

Steps FacebookLikePopup::CoGiveRewards() {
    // A missing bundle is only logged; the popup closes either way, so the player is not left on
    // the reward state.
    if (const auto bundle = Player::Instance()->MetaGame()->GetBundle(ItemBundle::SourceType::FacebookLike)) {
        const Ref<Popup> rewards = PopupHost::Show<RewardPopup>({{"bundle", *bundle}, {"animateRewards", true}});
        co_yield Co::Wait(rewards);
    } else {
        Log::Error("No facebook like bundle found");
    }
    Close();
}

void FacebookLikeButton::Describe(Fields<FacebookLikeButton>& fields) {
    fields.Base<Behaviour>();
    METHOD(Clicked);
}
COMPONENT(FacebookLikeButton);

void FacebookLikeButton::OnAwake() {
    // Stays hidden until login has initialized, when CanStillBeLiked decides.
    SetActive(false);
    EventManager::Register<GameEvents::FacebookLiked>(this, [this] { SetActive(false); });
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(
        {this, [this] { SetActive(CanStillBeLiked()); }});
}

void FacebookLikeButton::Clicked() {
    // A refused action neither opens the popup nor logs it. ShouldShow is not asked, so level and
    // cooldown limits do not apply here.
    if (!FTUE::TryAction(UIAction::None)) return;
    PopupHost::Show<FacebookLikePopup>();
    Analytics::Instance()->FacebookLike(LikeAction::OpenedManually);
}

}  // namespace quillby::game
