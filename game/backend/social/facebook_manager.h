#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "game/services/analytics/vocabulary.h"

namespace quillby::engine {
class Sprite;
}

namespace quillby::game {

class ISocialNetwork;
struct SocialResult;

// The game's one entry to the social network: logging in, linking that account to the player and unlinking it, the
// player's name and picture, and milestones as app events. Data use stays limited until the player's consents allow
// more.
class FacebookManager : public SingletonBehaviour<FacebookManager> {
public:
    using LoginResult = FacebookLoginResult;
    using Name = std::optional<std::string>;

    // One way of logging in, and where it leaves the user's id and token.
    class ILoginHandler {
    public:
        virtual ~ILoginHandler() = default;
        virtual void Login(const std::vector<std::string>& permissions, Callback<const SocialResult&> onLogin) = 0;
        virtual std::string UserId() const = 0;
        virtual std::string TokenString() const = 0;
    };

    // Asking for the instance is what starts the network's SDK.
    void Init() {}
    bool IsLoggedIn() const;
    bool IsLoggingIn() const { return m_isLoginInProgress; }
    // Empty without a login.
    std::string GetUserId() const;
    std::string GetAccessToken() const;

    void LogIn(bool showSpinner, Callback<LoginResult> callback);
    void LogOut();
    void RestoreSession(std::string refreshToken, Ref<Popup> spinner, Callback<> callback);
    // Neither is called when the account brings another player's game, since the session then restarts.
    void ConnectToFacebook(LoginEntryPoint entryPoint, Callback<> success, Callback<> failure);
    void Disconnect(bool showSpinner, bool shouldRestartSession, Callback<bool /*unlinked*/> callback);

    void GetName(Callback<Name> callback);
    void GetFirstName(Callback<Name> callback);
    void RefreshName(Callback<Name /*name*/, Name /*firstName*/> callback = {});
    void RefreshAvatar();
    // A new sprite with a texture of its own, or null.
    Ref<Sprite> GetCachedPlayerAvatar() const;

    // A developer's cheat.
    void ForceExpireAccessToken(Callback<> callback);

protected:
    void OnAwake() override;

private:
    struct Connection;

    static Path CachedAvatarPath();
    void OnInitComplete();
    void OnSessionInitialized();
    void OnSingularEventSent(const std::string& eventName);
    bool HasToken() const;

    Steps CoLogIn(bool showSpinner, Callback<LoginResult> callback);
    void LogInToVantor(Connection connection);
    void TransferNetworkAndCompleteLogin(const Connection& connection);
    void CompleteLogin(const Connection& connection);
    void RollBack(const Connection& connection);
    Steps CoDisconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback);

    bool m_isInitInProgress = false;
    bool m_isLoginInProgress = false;
    std::unique_ptr<ILoginHandler> m_loginHandler;
};

}  // namespace quillby::game
