/*
 * Declares the component through which framework code reaches the game's session by way of an
 * interface, without depending on the SDK's own types.
 */
#pragma once

#include "framework/net/vantor_wrapper.h"
#include "game/prelude.h"

namespace quillby::game {

// Gives the framework the session's tokens and downloads.
class VantorWrapper : public Behaviour, public IVantorWrapper {
public:
    bool IsLoggedIn() const override;
    Signal<>& OnLogin() override { return m_onLogin; }

    std::optional<std::string> AccessToken() const override;
    bool IsAccessTokenExpired() const override;
    void GetAccessToken(Callback<std::optional<std::string>> callback, bool forceRefresh) override;
    std::string AppEnv() const override;

    void LoadAssets(AssetNames assetsToLoad, AssetDownloadSuccessDelegate onSuccess,
                    AssetDownloadFailureDelegate onFailure, AssetDownloadProgressDelegate onProgress) override;

protected:
    void OnAwake() override;

private:
    // OnLogin hands this out by reference, so listeners connect to the very signal that OnAwake
    // arranges to fire.
    Signal<> m_onLogin;
};

}  // namespace quillby::game
