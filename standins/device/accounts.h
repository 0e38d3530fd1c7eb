#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/services/device_services.h"

namespace quillby::standins {

// The buttons of both sign-in dialogs, for scripts.
enum SignInButton { SIGN_IN_CONTINUE, SIGN_IN_CANCEL };

// A social network with one user, who stays logged in from one run to the next. Its dialog is "social-login".
class SocialNetwork : public engine::Object, public game::ISocialNetwork {
public:
    explicit SocialNetwork(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {}

    void Initialize(engine::Callback<> onComplete, engine::Callback<bool> onHide) override;
    bool IsInitialized() const override { return m_isInitialized; }
    std::string GraphApiVersion() const override { return "v1.0"; }
    void ActivateApp() override {}
    void SetDataProcessingOptions(const std::vector<std::string>& options, int, int) override {
        dataProcessingOptions = options;
    }
    void LogAppEvent(const std::string& name) override { appEvents.push_back(name); }

    void LogIn(const std::vector<std::string>& permissions,
               engine::Callback<const game::SocialResult&> onLogin) override;
    void LogOut() override;
    std::optional<Token> CurrentAccessToken() const override;
    void Graph(const std::string& method, const std::string& query,
               engine::Callback<const game::SocialResult&> done) override;

    // Who logs in next.
    std::string userId = "local-social-user";
    std::string firstName = "Robin";
    std::string lastName = "Thistle";
    // Unless it is empty, logins and requests fail with it.
    std::string error;

    std::vector<std::string> dataProcessingOptions;
    std::vector<std::string> appEvents;

private:
    game::INativeDialogs& m_dialogs;
    bool m_isInitialized = false;
    std::optional<Token> m_token;
};

// The same for Sign in with Apple. Its dialog is "apple-login".
class AppleSignIn : public engine::Object, public game::ISignInWithApple {
public:
    explicit AppleSignIn(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {}

    void Login(engine::Callback<const Answer&> answered) override;

    std::string userId = "local-apple-user";
    std::string error;

private:
    game::INativeDialogs& m_dialogs;
};

}  // namespace quillby::standins
