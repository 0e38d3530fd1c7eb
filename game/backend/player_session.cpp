/*
 * Decides what happens to the session when the game leaves the screen and comes back. Pausing
 * notes the time and whether an ad was showing, then saves; resuming measures the time away and,
 * if it was long enough and nothing stands in the way, calls RestartSession. A restart has two
 * halves joined by m_isRestartingSession: RestartSession drops running work and loads the splash,
 * and SessionRestarted later resets the login and inventory systems and clears the flag. Waiting
 * for login, the choice of environment and the network counters are here too.
 */
#include <cmath>

#include "engine/platform/preferences.h"
#include "framework/net/server_request_manager.h"
#include "game/backend/accounts/apple_sign_in_manager.h"
#include "game/backend/inventory.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/session_screens.h"
#include "game/backend/social/facebook_manager.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

void AbandonWorkInProgress() {
    PopupHost::CloseAll();
    ServerRequestManager::Instance()->AbortAllRequests();
    ClientOperationManager::Instance()->Reset();
}

// The callback is taken by value so that the coroutine owns it while it waits. If login is already
// initialized, it runs without a wait or a spinner.
Steps CoWaitLogin(Callback<> callback, bool showSpinner) {
    const Ref<PlayerLoginSystem> login = PlayerLoginSystem::Instance();
    if (!login->DependencyManager().IsSystemInitialized()) {
        const Ref<Popup> spinner = showSpinner ? Prompts::ShowSpinner("Waiting login...") : nullptr;
        co_yield Co::WaitUntil(PlayerLoginSystem::HasFinished);
        if (spinner) spinner->Close();
    }
    callback();
}

}  // namespace

void Player::OnApplicationPause(bool isPaused) {
    if (!isPaused) return OnResumed();
    m_timeWentToBackground = FrameTime::WallClock().LocalNow();
    // Remembered now because the ad may be gone by the time CanRestartSession asks.
    m_wasShowingAdOnPause = SessionScreens::IsShowingAd();
    Save();
}

void Player::OnResumed() {
    const TimeSpan timeAway = FrameTime::WallClock().LocalNow() - m_timeWentToBackground;
    if (ClearEffectsIfTimeMovedBackwards()) {
        TemporaryEffectsUpdated();
        if (m_metaGame) m_metaGame->Update();
    }
    // The clock can be set back while the game is away, which makes timeAway negative; listeners
    // get its size without the sign.
    EventManager::Fire<GameEvents::ResumedFromBackground>(static_cast<float>(std::abs(timeAway.TotalSeconds())));

    if (ShouldRestartSession(timeAway)) {
        Log::Info("Should restart game session");
        RestartSession();
    }
}

bool Player::ShouldRestartSession(TimeSpan timeAway) const {
    const bool isShortened = BuildInfo::Get()->cheats && m_data.debug.shortSessionRestartTimers;
    const int limit = isShortened ? 0 : m_masterConfig->clientConfig.loginAgainAfterMinutes;
    // A negative limit turns restarts off. With a limit of 30, 30 minutes away is not enough but
    // 31 is; the shortened limit of 0 accepts any positive time. A clock set back does not restart
    // the session.
    return limit >= 0 && timeAway.TotalMinutes() > limit && PlayerLoginSystem::HasFinished() && CanRestartSession();
}

bool Player::CanRestartSession() const {
    const bool isInScene = SessionScreens::IsInLevelOrChangingScene();
    const bool isInPopup = SessionScreens::IsInPopupThatHoldsSession();
    const bool isInAd = m_wasShowingAdOnPause || SessionScreens::IsWaitingForVideoReward();
    const bool isSigningIn =
        FacebookManager::Instance()->IsLoggingIn() || AppleSignInManager::Instance()->IsLoggingIn();
    return !isInScene && !isInPopup && !isInAd && !isSigningIn && !SessionScreens::IsTutorialRunning();
}

void Player::RestartSession(AccountAction accountAction, bool autoLoadMap) {
    // Further calls do nothing until SessionRestarted clears the flag, so the splash is not loaded
    // twice.
    if (std::exchange(m_isRestartingSession, true)) return;
    Log::Info("Restarting game session");
    AbandonWorkInProgress();
    SessionScreens::LoadSplashToRestart(accountAction, autoLoadMap);
}

void Player::SessionRestarted() {
    SessionScreens::ClearTutorial();
    // Done a second time so that popups and requests begun since RestartSession do not reach into
    // the new session.
    AbandonWorkInProgress();
    PlayerLoginSystem::Instance()->ResetSystem();
    Inventory::ResetSystem();
    m_isRestartingSession = false;
}

void Player::WaitLogin(Callback<> callback, bool showSpinner) {
    RunRoutine(this, CoWaitLogin(std::move(callback), showSpinner));
}

BuildInfo::Environment Player::Environment() const {
    const BuildInfo::Environment built = BuildInfo::Get()->serverEnvironment;
    if (BuildInfo::IsProduction()) return built;
    // A preference that is missing or names no environment falls back to the one built in.
    // Production builds neither read nor write it.
    return ParseEnum<BuildInfo::Environment>(Preferences::GetString(ENVIRONMENT_PREF_KEY)).value_or(built);
}

void Player::SetEnvironment(BuildInfo::Environment environment) {
    if (BuildInfo::IsProduction()) return;
    Preferences::SetString(ENVIRONMENT_PREF_KEY, NameOf(environment));
    Preferences::Save();
}

// Successes are counted within the total, so the failures are the difference: 5 requests with 4
// successes mean 1 failure.
void Player::CountNetworkRequest(bool succeeded) {
    ++m_data.localData.analytics.sessionTotalNetworkRequests;
    if (succeeded) ++m_data.localData.analytics.sessionSuccessfulNetworkRequests;
}

}  // namespace quillby::game
