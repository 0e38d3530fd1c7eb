#pragma once

#include <memory>

#include "game/prelude.h"

namespace quillby::game {

enum class LoginEntryPoint;

// Connects the player to an account of Sign in with Apple, and disconnects them again.
class AppleSignInManager : public SingletonBehaviour<AppleSignInManager> {
public:
    AppleSignInManager();
    ~AppleSignInManager() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<AppleSignInManager> Instance();

    NESTED_ENUMERATION(State, LoggedOut = 0, LoggingIn = 1, LoggedIn = 2);
    NESTED_ENUMERATION(Result, Success = 0, Error = 1, Canceled = 2);

    bool IsAvailable() const;
    // Of the platform's sign-in alone; whether the player is linked is the session's to say.
    bool IsLoggedIn() const { return m_state == State::LoggedIn; }
    bool IsLoggingIn() const { return m_state == State::LoggingIn; }

    // When the account turns out to be another player's and that game is loaded, the session restarts in place of the
    // callback. Throws while a sign-in is under way.
    void Login(LoginEntryPoint entryPoint, Callback<Result> callback);
    void Disconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback);
    void ShowLoggedInPopup(Callback<> onClose = {});

private:
    struct Connection;

    Steps CoLogin(std::shared_ptr<Connection> connection);
    Steps CoConnect(std::shared_ptr<Connection> connection);
    Steps CoKeepCurrentProgress(std::shared_ptr<Connection> connection);
    Steps CoRestorePreviousPlayer(std::shared_ptr<Connection> connection);
    void CompleteLogin(const Connection& connection);
    Steps CoDisconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback);

    State m_state = State::LoggedOut;
};

}  // namespace quillby::game
