/*
 * Puts the erasure, terms of service and consent questions to the player and adds up the seconds
 * the answers take. `TryShowDialog` runs `CoShowDialog` for the first two, both during the login
 * and when the game comes back to the front; that second path goes from `OnApplicationPause`
 * through `ApplicationResumed` and `CoShowErasureAndTosDialogs` to `CoRecheck`. Both dialogs
 * depend on `m_isVantorInitialized`: none starts before it is set, and one left open gives up once
 * it is cleared. The consent question has its own routine and its own timer.
 */
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/backend/server/game_server_request_policy.h"
#include "shared/config/master_configuration.h"

namespace quillby::game {
namespace {

using YesNoResult = SessionManager::YesNoResult;

// On a desktop the focus comes and goes all the time, and the answer is nearly always at hand.
constexpr float SPINNER_DELAY_SECONDS = 1;

float SecondsSince(double time) {
    return static_cast<float>(FrameTime::Now() - time);
}

// While either holds, the account may be about to change, so a dialog would concern the wrong
// player.
bool IsSessionChanging() {
    return Player::Instance()->IsRestartingSession() || SessionManager::Instance()->IsAccountConnectInProgress();
}

}  // namespace

// Each dialog has one routine, so a call made while it is still open gets the running routine, and
// the new arguments are not used. Before the login has succeeded nothing starts, and the caller
// gets the old routine back.
Routine VantorLoginSystem::TryShowDialog(Dialog dialog, bool showNetworkError, bool retry) {
    Routine& routine = dialog == Dialog::Erasure ? m_erasureCo : m_tosCo;
    if (routine.IsFinished() && m_isVantorInitialized)
        routine = RunRoutine(this, CoShowDialog(dialog, showNetworkError, retry));
    return routine;
}

Steps VantorLoginSystem::CoShowDialog(Dialog dialog, bool showNetworkError, bool retry) {
    const Ref<SessionManager> session = SessionManager::Instance();
    const bool isErasure = dialog == Dialog::Erasure;
    // A restart of the session logs the player out, and may leave a dialog without an answer.
    while (m_isVantorInitialized) {
        // Taken anew in each round, so the time spent in the network popup further down is not
        // counted as time in the dialog.
        const double askedAt = FrameTime::Now();
        const Answer<YesNoResult> answer;
        if (isErasure) {
            session->ShowErasureDialog(answer.Receiver(), showNetworkError);
        } else {
            session->ShowTermsOfServiceDialog(answer.Receiver(), showNetworkError);
        }
        // The second condition lets the routine end when `ResetSystem` clears the flag under an
        // open dialog; without it the wait could last for ever.
        co_yield Co::WaitUntil([&] { return answer.HasCome() || !m_isVantorInitialized; });
        m_timeSpentInTosOrErasure += SecondsSince(askedAt);
        // `HasCome` is tested first, because after a reset there is no answer to read.
        if (!answer.HasCome() || *answer == YesNoResult::Yes) break;
        if (!retry) {
            Log::Info("Not retrying {} dialog", isErasure ? "erasure" : "ToS");
            break;
        }
        // A refused or failed erasure dialog leads to the network popup before the next round. For
        // the terms that happens after a failure; a plain No brings the same dialog straight back.
        if (isErasure || session->HasLastDialogFailed())
            co_yield Co::Wait(GameServerRequestPolicy::ShowNetworkErrorPopup());
    }
    Log::Info("{} dialog handled", isErasure ? "Erasure" : "ToS");
}

Routine VantorLoginSystem::ShowGDPRDialog() {
    return RunRoutine(this, CoShowGDPRDialog(m_requireLogin));
}

// The tracking question comes first, since its answer decides in `IsGdprConsentAnswerPending`
// whether this dialog applies at all. The consents are fetched again after it, or when there are
// none yet, so that the check works on current values.
Steps VantorLoginSystem::CoShowGDPRDialog(bool showNetworkError) {
    const Ref<SessionManager> session = SessionManager::Instance();
    const bool asksToTrack = Player::Instance()->MasterConfiguration()->clientConfig.showATT;
    if (asksToTrack) co_yield Co::WaitOrContinue(session->AskToTrack());
    if (asksToTrack || !session->GDPRConsent()) co_yield SessionManager::CoRefreshConsents();
    if (!IsGdprConsentAnswerPending()) co_return;

    const double askedAt = FrameTime::Now();
    const Answer<YesNoResult> answer;
    session->ShowGDPRDialog(answer.Receiver(), showNetworkError);
    co_yield answer.Wait();
    m_timeSpentInGdpr += SecondsSince(askedAt);
    Log::Info("GDPR dialog handled");
}

// The checks run from the cheapest reason not to ask to the stored answer, and the first that
// applies is logged. An obsolete answer counts as none, so the player is asked again.
bool VantorLoginSystem::IsGdprConsentAnswerPending() {
    using Tracking = Vantor::TrackingAuthorization;
    const auto because = [](bool isPending, std::string_view reason) {
        Log::Info("Consent answer pending: {}", reason);
        return isPending;
    };
    if (!Player::Instance()->MasterConfiguration()->clientConfig.ads.gdprConsentDialog) {
        return because(false, "feature is disabled");
    }
    // Where the platform has a tracking permission, anything but `Authorized` settles the matter
    // without a dialog.
    if (Tracking::IsAvailable() && Tracking::GetStatus() != Tracking::Status::Authorized) {
        return because(
            false, fmt::format("tracking is not authorized, IsAvailable = True, Status = {}", Tracking::GetStatus()));
    }
    const std::optional<SessionManager::Consent>& consent = SessionManager::Instance()->GDPRConsent();
    if (!consent) return because(false, "GdprConsent is null");

    using enum Vantor::Consents::Answer;
    if (consent->Answer == NotAnswered || consent->Answer == Obsolete) return because(true, "true");
    return because(false, fmt::format("already answered ({})", consent->Answer));
}

// The locks are a set of keys, not a counter: enabling twice with one key is undone by a single
// disable, while two different keys must both be released.
void VantorLoginSystem::SetSkipTermsAndErasureResumeChecks(bool enabled, const std::string& key) {
    if (enabled) {
        m_resumeTermsAndErasureCheckLocks.insert(key);
    } else {
        m_resumeTermsAndErasureCheckLocks.erase(key);
    }
}

void VantorLoginSystem::OnApplicationPause(bool isPaused) {
    // Focus and pause events both end up here, so one return to the game may call this twice; the
    // check on `m_resumeErasureTosCo` drops the second call while the first still runs.
    if (!isPaused && m_shouldCheckResumeTosAndErasure) Invoke(this, {this, &VantorLoginSystem::ApplicationResumed}, 0);
}

void VantorLoginSystem::ApplicationResumed() {
    // The dialogs stay away while the account changes, while the login has not finished or while a
    // lock is held.
    if (IsSessionChanging() || !HasFinished() || !m_resumeTermsAndErasureCheckLocks.empty()) return;
    Log::Info("PlayerLoginSystem resumed from background");
    if (m_resumeErasureTosCo.IsFinished()) m_resumeErasureTosCo = RunRoutine(this, CoShowErasureAndTosDialogs());
}

Steps VantorLoginSystem::CoShowErasureAndTosDialogs() {
    // A player scheduled for erasure is asked until the answer is Yes, with network errors shown.
    // For others each dialog gets one try, and a failure passes quietly.
    const bool insist = Player::Instance()->Data().localData.isScheduledForErasure;
    Log::Info("Attempting to show erasure and ToS dialogs, show network error: {}", insist);
    // The short timeout spans both checks and is put back to 0 after them, as in the login itself.
    Vantor::Application::SetRequestTimeout(SHORT_VANTOR_TIMEOUT_MS);
    co_yield {};
    co_yield CoRecheck(Dialog::Erasure, insist);
    co_yield CoRecheck(Dialog::TermsOfService, insist);
    Vantor::Application::SetRequestTimeout(0);
}

Steps VantorLoginSystem::CoRecheck(Dialog dialog, bool insist) {
    const Routine check = TryShowDialog(dialog, insist, insist);
    // Waits for the check for at most one second. A check over in 0.4 seconds returns without a
    // spinner; a slower one gets the spinner until it ends.
    co_yield Co::WaitUntil([&] { return check.IsFinished(); }, SPINNER_DELAY_SECONDS);
    if (check.IsFinished()) co_return;

    const char* message = dialog == Dialog::Erasure ? "Showing erasure dialog..." : "Showing ToS dialog...";
    const Ref<Popup> spinner = Prompts::ShowSpinner(message, Prompts::SpinnerLayer::Critical);
    co_yield check;
    if (spinner) spinner->Close();
}

}  // namespace quillby::game
