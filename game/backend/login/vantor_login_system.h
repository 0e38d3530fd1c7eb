#pragma once

#include <functional>
#include <set>
#include <string>

#include "game/backend/login/player_login_system.h"
#include "game/backend/sdk/session_result.h"
#include "game/common/answer.h"

namespace quillby::game {

struct PlayerListItem;

// Gets the game a player of the services SDK: one that the device knows, or a new one. Then it settles a scheduled
// erasure, the terms of service and a linked social account, and checks the first two again whenever the game comes
// back to the front. Without a network it lets the start-up go on with the local save, and keeps trying.
class VantorLoginSystem : public StartupSystem<VantorLoginSystem> {
public:
    VantorLoginSystem();
    ~VantorLoginSystem() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<VantorLoginSystem> Instance();

    static constexpr float TIME_BETWEEN_RETRIES_BLOCKING = 1;
    static constexpr float TIME_BETWEEN_RETRIES = 10;
    static constexpr float MAX_TIME_BETWEEN_RETRIES = 600;
    static constexpr int SHORT_VANTOR_TIMEOUT_MS = 15000;

    void Initialize(SystemDependencyManager& dependencyManager) override;
    void ResetSystem();

    bool IsBlocking() const { return m_isBlocking; }
    // The game must not start offline: an erasure is scheduled, or the save of a known player is lost.
    bool RequireLogin() const { return m_requireLogin; }
    bool IsWaitingForRetry() const { return m_isWaitingForRetry; }
    // Cuts short a wait between attempts in the background.
    void Retry();
    // The pause before any service is tried again; it may grow with each. `isOver` can end it early.
    Yield WaitBeforeRetry(std::function<bool()> isOver = {});

    // Asks about personalised ads, unless that is answered or does not apply.
    Routine ShowGDPRDialog();
    // While any key is held, coming back to the game does not bring up the dialogs.
    void SetSkipTermsAndErasureResumeChecks(bool enabled, const std::string& key);
    bool SkipsTermsAndErasureResumeChecks() const { return !m_resumeTermsAndErasureCheckLocks.empty(); }
    float TimeSpentInTosOrErasure() const { return m_timeSpentInTosOrErasure; }
    float TimeSpentInGDPR() const { return m_timeSpentInGdpr; }

    PlayerLoginSystem::LoginProgressSignal OnLoginProgress;

protected:
    void OnAwake() override { m_dependencyManager.Start(); }
    void OnApplicationFocus(bool hasFocus) override { OnApplicationPause(!hasFocus); }
    void OnApplicationPause(bool isPaused) override;

private:
    enum class Dialog { Erasure, TermsOfService };
    using Result = SessionResult;

    // The identity steps.
    Steps CoInitialize();
    Steps CoInitializeVantor();
    Steps CoRestorePlayer();
    Steps CoRestoreStoredPlayer(PlayerListItem player);
    Steps CoRestoreSession();
    Steps CoRollBackSession();
    Steps CoRegisterPlayer();
    Steps CoRegisterAfterFailedRestore();
    Steps CoAwait(Answer<Result> answer, std::string stepName);
    Steps CoShowNetworkError();
    bool IsNetworkFailure() const;
    bool IsBeyondRemedy() const;
    bool IsRefusedTakeBack() const;
    void KeepPlayerOffline();
    bool IsLostWithItsSave() const;
    Steps CoStartAfresh();
    bool TryReleaseBlocking();
    void TakeOverAccount(bool isRestore);
    void RestartIfPlayerWasReplaced();
    void FallBackOnGuest();

    // The social network.
    Steps CoInitializeFacebook();
    Steps CoLogInToFacebook();
    Steps CoOfferDisconnect();
    Steps CoLogInWithFacebook();

    // The dialogs.
    Steps CoShowDialog(Dialog dialog, bool showNetworkError, bool retry);
    Routine TryShowDialog(Dialog dialog, bool showNetworkError, bool retry);
    Steps CoShowGDPRDialog(bool showNetworkError);
    static bool IsGdprConsentAnswerPending();
    void ApplicationResumed();
    Steps CoShowErasureAndTosDialogs();
    Steps CoRecheck(Dialog dialog, bool insist);

    bool m_isVantorInitialized = false;
    bool m_isFacebookInitialized = false;
    bool m_forceRegisterNewPlayer = false;
    bool m_hasLoggedNetworkUnavailable = false;
    bool m_hasToldOfPlayerKeptOffline = false;
    bool m_isBlocking = true;
    bool m_requireLogin = false;
    bool m_isWaitingForRetry = false;
    int m_totalRetryCount = 0;
    Result m_vantorLoginResult = Result::Error;

    Routine m_tosCo;
    Routine m_erasureCo;
    Routine m_resumeErasureTosCo;
    std::set<std::string> m_resumeTermsAndErasureCheckLocks;
    bool m_shouldCheckResumeTosAndErasure = false;
    float m_timeSpentInTosOrErasure = 0;
    float m_timeSpentInGdpr = 0;
};

}  // namespace quillby::game
