#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/record/enumeration.h"

// The plain records that the SDK's identity steps take and give, apart from the session, for code that only builds
// or passes them on.
namespace quillby::game::Vantor {

ENUMERATION(NetworkProvider, ProviderFacebook, ProviderGameCenter, ProviderDummy, ProviderKorvelAccount, ProviderGoogle,
            ProviderGooglePlayGames, ProviderGameserver, ProviderSignInWithApple, ProviderSteam);

// How a network is spelled in requests, and the member of a player's record that holds their id in it.
std::string_view NetworkName(NetworkProvider provider);
std::string_view NetworkIdKey(NetworkProvider provider);

struct IdentitySessionParameters {
    std::string ServerUrl;
    std::string ClientId;
    std::string ClientVersion;
    std::string ClientSecret;
    std::string Locale;
    std::string DistributionChannel;
    std::string Definition;
    std::string BuildId;
};

struct AccessToken {
    std::string m_accesstoken;
    int64_t m_expiresAt = 0;  // Unix seconds.

    bool IsExpired() const;
};

struct NetworkCredentials {
    NetworkProvider provider = NetworkProvider::ProviderDummy;
    std::string credentials;
};

struct FacebookNetworkCredentialsBuilder {
    static NetworkCredentials Create(std::string accessToken);
};

struct SignInWithAppleNetworkCredentialsBuilder {
    static NetworkCredentials Create(std::string identityToken, std::string authorizationCode);
};

}  // namespace quillby::game::Vantor
