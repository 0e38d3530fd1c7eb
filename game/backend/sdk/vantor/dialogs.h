#pragma once

#include <string>

#include "base/record/enumeration.h"
#include "game/backend/sdk/vantor/consents.h"

namespace quillby::game::Vantor {

// Asks for the terms of service in a dialog of the device, and records an acceptance with the cloud.
class TosDialog : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, NetworkError, OtherError);
    NESTED_ENUMERATION(TosState, TosStateUnknown, TosStateNotAccepted, TosStateAccepted);

    static constexpr std::string_view CONSENT_ID = "tos";

    TosDialog(Session& session, std::string locale);

    void Initialize(Callback<TosState> success, Callback<ErrorCode, const std::string&> error);
    void Show(Callback<TosState> dismissed);

private:
    void Ask(Callback<TosState> dismissed);
    void Accept(Callback<TosState> dismissed);

    Consents m_consents;
    std::string m_locale;
    Consents::Consent m_terms;
};

// Tells a player whose data is about to be erased when that will be, and lets them call it off.
class ErasureDialog : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, NetworkError, NotScheduledError, AlreadyErasedError, OtherError);

    ErasureDialog(Session& session, std::string locale);

    static bool IsSupported();
    // Succeeds only when an erasure is scheduled.
    void Initialize(Callback<> success, Callback<ErrorCode, const std::string&> error);
    // It stays until the erasure has been cancelled, or turns out to have happened.
    void Show(Callback<> dismissed);
    bool IsPlayerErased() const { return m_isPlayerErased; }

private:
    void CancelErasure(Callback<> dismissed);

    Ref<Session> m_session;
    std::string m_locale;
    DateTime m_scheduledErasure;
    bool m_isPlayerErased = false;
};

class PrivacyWeb {
public:
    static void Open(const Session& session, const std::string& locale);
};

class Browser {
public:
    NESTED_ENUMERATION(State, Shown, Hidden);

    static void Open(const std::string& url, Callback<State> stateChanged = {});
};

// The platform's own question whether the player may be tracked. Where there is none, the status is Authorized.
class TrackingAuthorization : public AsyncService {
public:
    NESTED_ENUMERATION(Status, NotDetermined, Restricted, Denied, Authorized);

    static bool IsAvailable();
    static Status GetStatus();
    void RequestAuthorization(Callback<Status> onComplete);
};

}  // namespace quillby::game::Vantor
