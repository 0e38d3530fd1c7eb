/*
 * Keeps the player's record and the networks linked to it, and turns network names, credentials
 * and failures into the forms that the cloud and the callers use. Read replaces the links from a
 * whole record, while AddNetwork and RemoveNetwork change one link in the cloud and then in
 * m_networks. Both send through ChangeNetworks, which builds the common path and maps a failure's
 * status to an error code. The local map changes only after the cloud has replied, so it does not
 * run ahead of the cloud.
 */
#include <stdexcept>

#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"

namespace quillby::game::Vantor {
namespace {

struct NetworkSpelling {
    std::string_view name;
    std::string_view idKey;
};

// The table follows the order of NetworkProvider: ProviderGoogle is the fifth value, index 4, and
// gives "google". A provider added to the enumeration needs its entry at the same place.
const NetworkSpelling& SpellingOf(NetworkProvider provider) {
    static constexpr NetworkSpelling SPELLINGS[] = {
        {"facebook", "facebookNetworkId"},     {"gamecenter", "gameCenterNetworkId"},
        {"dummy", "dummyNetworkId"},           {"korvelid", "korvelNetworkId"},
        {"google", "googleNetworkId"},         {"googleplaygames", "googlePlayGamesNetworkId"},
        {"gameserver", "gameServerNetworkId"}, {"signinwithapple", "signInWithAppleNetworkId"},
        {"steam", "steamNetworkId"},
    };
    const auto index = static_cast<size_t>(provider);
    // A negative value also ends up here, because the cast makes it a very large index.
    if (index >= std::size(SPELLINGS)) throw std::invalid_argument("Invalid network");
    return SPELLINGS[index];
}

Player::ErrorCode PlayerErrorOf(const Failure& failure) {
    using enum Player::ErrorCode;
    // Status 0 is taken as a failure of the network; the others are the service's HTTP statuses,
    // with 460 for a duplicate network.
    switch (failure.status) {
        case 0: return ErrorNetworkFailure;
        case 400: return ErrorInvalidParameters;
        case 401: return ErrorInvalidAccessToken;
        case 404: return ErrorNotFound;
        case 409: return ErrorConflict;
        case 460: return ErrorDuplicateNetwork;
        default: return ErrorOtherReason;
    }
}

}  // namespace

std::string_view NetworkName(NetworkProvider provider) {
    return SpellingOf(provider).name;
}

std::string_view NetworkIdKey(NetworkProvider provider) {
    return SpellingOf(provider).idKey;
}

NetworkCredentials FacebookNetworkCredentialsBuilder::Create(std::string accessToken) {
    return {NetworkProvider::ProviderFacebook, std::move(accessToken)};
}

NetworkCredentials SignInWithAppleNetworkCredentialsBuilder::Create(std::string identityToken,
                                                                    std::string authorizationCode) {
    // Credentials are a single string in the request, so the three parts travel as JSON text
    // within it.
    const Json credentials = Json::MakeObject({{"identityToken", std::move(identityToken)},
                                               {"authorizationCode", std::move(authorizationCode)},
                                               {"bundleId", ServiceSettings::Get().bundleId}});
    return {NetworkProvider::ProviderSignInWithApple, credentials.Dump()};
}

bool Player::HasNetwork(NetworkProvider provider) const {
    const std::string* id = FindValue(m_networks, provider);
    // A link with an empty id counts as none.
    return id && !id->empty();
}

void Player::Read(const Json& record) {
    m_playerId = record.At("id").AsString();
    m_customerId = TextOf(record, "customerId");
    const Json* migrated = record.Find("migrated");
    m_migrated = migrated && migrated->AsBool();
    // A record without data leaves the earlier data in place, unlike customerId and migrated,
    // which fall back to empty and false.
    if (const Json* data = record.Find("data")) m_data = *data;
    // Emptied first, so that a network missing from the new record does not linger from the old
    // one.
    m_networks.clear();
    for (const NetworkProvider provider : AllValues<NetworkProvider>()) {
        if (std::string id = TextOf(record, NetworkIdKey(provider)); !id.empty()) m_networks[provider] = std::move(id);
    }
}

void Player::AddNetwork(const NetworkCredentials& credentials, Callback<> success, Callback<ErrorCode> failure) {
    const Json body = Json::MakeObject({{"type", NetworkName(credentials.provider)},
                                        {"credentials", credentials.credentials},
                                        {"acquireNetworkIfUsed", false}});
    // The provider is copied, since the reference to the credentials may no longer be valid when
    // the answer comes.
    const auto onAnswer = [this, provider = credentials.provider, success](const std::string& text) {
        m_networks[provider] = Json::Parse(text).At("networkId").AsString();
        Deliver(success);
    };
    // The path is left empty, so the request goes to the collection of networks itself.
    ChangeNetworks({.method = "POST", .body = body}, onAnswer, std::move(failure));
}

void Player::RemoveNetwork(NetworkProvider provider, Callback<> success, Callback<ErrorCode> failure) {
    const auto onAnswer = [this, provider, success](const std::string&) {
        m_networks.erase(provider);
        Deliver(success);
    };
    // The cloud says so when an earlier removal went through and only its answer was lost.
    const auto onFailure = [self = Ref(this), provider, failure](ErrorCode code) {
        // The link is dropped here too, but the caller still receives ErrorNotFound.
        if (self && code == ErrorCode::ErrorNotFound) self->m_networks.erase(provider);
        failure(code);
    };
    ChangeNetworks({.method = "DELETE", .path = fmt::format("/{}", NetworkName(provider))}, onAnswer, onFailure);
}

void Player::ChangeNetworks(CloudRequest request, OnAnswer onAnswer, Callback<ErrorCode> failure) {
    // Without an initialized session nothing is sent, and the caller hears of it as
    // ErrorOtherReason.
    if (!m_session.IsInitialized()) return Deliver(failure, ErrorCode::ErrorOtherReason);

    request.service = "session";
    // The incoming path is a suffix: "/steam" for player 42 becomes "players/42/networks/steam".
    request.path = fmt::format("players/{}/networks{}", EscapeUrl(m_playerId), request.path);
    SendForPlayer(&m_session, std::move(request), std::move(onAnswer),
                  [failure](const Failure& cause) { Deliver(failure, PlayerErrorOf(cause)); });
}

}  // namespace quillby::game::Vantor
