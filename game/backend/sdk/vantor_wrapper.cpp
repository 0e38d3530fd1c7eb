/*
 * Forwards the framework's calls to SessionManager and VantorLoginSystem, and keeps no token
 * itself, so each call sees the current session. OnAwake ties the login signal to the end of the
 * login system's initialization.
 */
#include "game/backend/sdk/vantor_wrapper.h"

#include "game/backend/login/vantor_login_system.h"
#include "game/backend/sdk/session_manager.h"

namespace quillby::game {

COMPONENT(VantorWrapper);

void VantorWrapper::OnAwake() {
    VantorLoginSystem::Instance()->DependencyManager().WaitInitialization({this, [this] { m_onLogin(); }});
}

bool VantorWrapper::IsLoggedIn() const {
    return VantorLoginSystem::HasFinished();
}

// Returns the token even if its time is over; IsAccessTokenExpired tells the two cases apart.
std::optional<std::string> VantorWrapper::AccessToken() const {
    const std::optional<Vantor::AccessToken> token = SessionManager::Instance()->GetAccessToken();
    return token ? std::optional(token->m_accesstoken) : std::nullopt;
}

// No token counts as expired, so a caller needs one check to know that it must ask for a new one.
bool VantorWrapper::IsAccessTokenExpired() const {
    const std::optional<Vantor::AccessToken> token = SessionManager::Instance()->GetAccessToken();
    return !token || token->IsExpired();
}

void VantorWrapper::GetAccessToken(Callback<std::optional<std::string>> callback, bool forceRefresh) {
    SessionManager::Instance()->GetAccessToken(std::move(callback), forceRefresh);
}

std::string VantorWrapper::AppEnv() const {
    return SessionManager::Instance()->GetEncodedAppEnvironment();
}

void VantorWrapper::LoadAssets(AssetNames assetsToLoad, AssetDownloadSuccessDelegate onSuccess,
                               AssetDownloadFailureDelegate onFailure, AssetDownloadProgressDelegate onProgress) {
    // The framework's delegate takes the error code as text, so the SDK's enumeration is formatted
    // here and the other arguments pass through unchanged.
    const auto failed = [onFailure](const AssetNames& requested, const AssetNames& missing,
                                    Vantor::Assets::ErrorCode code, const std::string& message) {
        onFailure(requested, missing, fmt::format("{}", code), message);
    };
    SessionManager::Instance()->LoadAssets(std::move(assetsToLoad), std::move(onSuccess), failed,
                                           std::move(onProgress));
}

}  // namespace quillby::game
