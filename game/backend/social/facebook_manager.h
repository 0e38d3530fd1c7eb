#pragma once

#include <optional>
#include <string>

#include "game/prelude.h"
#include "game/services/analytics/vocabulary.h"

namespace quillby::game {

// The game's one entry to the social network: logging in, linking that account to the player and unlinking it, the
// player's name and picture, and milestones as app events. Data use stays limited until the player's consents allow
// more.
class FacebookManager : public SingletonBehaviour<FacebookManager> {
public:
    FacebookManager();
    ~FacebookManager() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<FacebookManager> Instance();

    using LoginResult = FacebookLoginResult;
    using OptionalName = std::optional<std::string>;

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

    void GetName(Callback<OptionalName> callback);
    void GetFirstName(Callback<OptionalName> callback);
    void RefreshName(Callback<OptionalName /*name*/, OptionalName /*firstName*/> callback = {});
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
    static void DeleteCachedAvatar();
    void OnInitComplete();
    void OnSessionInitialized();
    void OnSingularEventSent(const std::string& eventName);

    Steps CoLogIn(bool showSpinner, Callback<LoginResult> callback);
    void LogInToVantor(Connection connection);
    void TransferNetworkAndCompleteLogin(const Connection& connection);
    void CompleteLogin(const Connection& connection);
    void RollBack(const Connection& connection);
    Steps CoDisconnect(bool showSpinner, bool shouldRestartSession, Callback<bool> callback);

    bool m_isInitInProgress = false;
    bool m_isLoginInProgress = false;
};

}  // namespace quillby::game
