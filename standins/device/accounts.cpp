/*
 * Plays two sign-in networks on the device: each shows a dialog and, on Continue, makes a token
 * for its configured user with NetworkToken. The cloud's ReadAccount reads the user back out of
 * that token, so both sides must name the network alike. The social login is also kept in the
 * preferences and restored by Initialize, while the Apple one keeps nothing.
 */
#include "standins/device/accounts.h"

#include "base/crypto.h"
#include "engine/platform/preferences.h"
#include "game/backend/sdk/vantor/session.h"
#include "standins/device/later.h"
#include "standins/host/network_tokens.h"

namespace quillby::standins {
namespace {

using engine::Callback;
using engine::Preferences;
using game::SocialResult;

// Holds the user's id alone, not the token; an empty value means that nobody is logged in.
constexpr std::string_view LOGGED_IN_USER_KEY = "StandInSocialUser";

using game::Vantor::NetworkProvider;

// The order of the buttons must match SignInButton, whose values are compared with the button
// pressed: Continue is 0 and Cancel is 1.
game::NativeDialog SignInDialog(std::string id) {
    return {std::move(id),
            "Sign in",
            "This is a practice account. It lives on this computer, and nothing is sent to anyone.",
            {"Continue", "Cancel"}};
}

}  // namespace

void SocialNetwork::Initialize(Callback<> onComplete, Callback<bool>) {
    m_isInitialized = true;
    if (const std::string user = Preferences::GetString(LOGGED_IN_USER_KEY); !user.empty()) {
        // Made from the stored user, not from userId, so a changed userId takes effect only at the
        // next LogIn.
        m_token = {user, NetworkToken(NetworkName(NetworkProvider::ProviderFacebook), user)};
    }
    AnswerLater(onComplete);
}

void SocialNetwork::LogIn(const std::vector<std::string>&, Callback<const SocialResult&> onLogin) {
    if (!error.empty()) return AnswerLater(onLogin, SocialResult{.error = error});

    const auto pressed = [this, onLogin](int button) {
        if (button == SIGN_IN_CANCEL) return onLogin({.cancelled = true});
        // userId is read when the button is pressed, not when the dialog opens. The token is set
        // before onLogin runs, so the callback can already ask for CurrentAccessToken.
        m_token = {userId, NetworkToken(NetworkName(NetworkProvider::ProviderFacebook), userId)};
        Preferences::SetString(LOGGED_IN_USER_KEY, userId);
        onLogin({});
    };
    m_dialogs.Show(SignInDialog("social-login"), {this, pressed});
}

void SocialNetwork::LogOut() {
    m_token.reset();
    // Without this the next Initialize would log the user in again.
    Preferences::DeleteKey(LOGGED_IN_USER_KEY);
}

std::optional<SocialNetwork::Token> SocialNetwork::CurrentAccessToken() const {
    return m_token;
}

void SocialNetwork::Graph(const std::string& method, const std::string&, Callback<const SocialResult&> done) {
    // Being logged out comes before a configured error: without a token the answer is "Nobody is
    // logged in" whatever error holds.
    SocialResult result{.error = m_token ? error : "Nobody is logged in"};
    if (result.Succeeded()) {
        result.data = method == "DELETE"
                          ? Json::MakeObject({{"success", true}})
                          : Json::MakeObject({{"first_name", firstName}, {"name", firstName + " " + lastName}});
    }
    AnswerLater(done, result);
}

void AppleSignIn::Login(Callback<const Answer&> answered) {
    if (!error.empty()) return AnswerLater(answered, Answer{.error = error});

    const auto pressed = [this, answered](int button) {
        // Answer reports a cancel as an error text here, where the social login sets a flag.
        if (button == SIGN_IN_CANCEL) return answered({.error = "The sign-in was cancelled (1001)"});
        answered({.credentialState = CredentialState::Authorized,
                  .userInfo = {.userId = userId,
                               .idToken = NetworkToken(NetworkName(NetworkProvider::ProviderSignInWithApple), userId),
                               .authCode = ToHex(RandomBytes(16))}});
    };
    m_dialogs.Show(SignInDialog("apple-login"), {this, pressed});
}

}  // namespace quillby::standins
