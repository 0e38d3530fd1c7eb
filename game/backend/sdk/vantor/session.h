#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/record/enumeration.h"
#include "game/backend/sdk/vantor/async_service.h"
#include "game/backend/sdk/vantor/identity.h"

namespace quillby::game::Vantor {

// The player whom a session belongs to, and the accounts linked to them. Without a login the ids are empty.
class Player : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, ErrorInvalidParameters, ErrorConflict, ErrorDuplicateNetwork, ErrorNotFound,
                       ErrorNetworkFailure, ErrorInvalidAccessToken, ErrorOtherReason);
    using Networks = std::map<NetworkProvider, std::string>;

    explicit Player(Session& session) : m_session(session) {}

    const std::string& GetPlayerId() const { return m_playerId; }
    const std::string& GetCustomerId() const { return m_customerId; }
    const Networks& GetNetworks() const { return m_networks; }
    bool HasNetwork(NetworkProvider provider) const;
    bool IsMigrated() const { return m_migrated; }
    const Json& Data() const { return m_data; }

    // An account that another player holds stays with them: that is ErrorConflict.
    void AddNetwork(const NetworkCredentials& credentials, Callback<> success, Callback<ErrorCode> failure);
    void RemoveNetwork(NetworkProvider provider, Callback<> success, Callback<ErrorCode> failure);

private:
    friend class Session;

    void Read(const Json& record);
    void ChangeNetworks(CloudRequest request, OnAnswer onAnswer, Callback<ErrorCode> failure);

    Session& m_session;
    std::string m_playerId;
    std::string m_customerId;
    bool m_migrated = false;
    Networks m_networks;
    Json m_data;
};

// Who is playing, as the cloud knows it. A session takes one successful identity step (register, log in or restore)
// and from then on keeps that player's tokens; another player needs another session.
class Session : public AsyncService {
public:
    NESTED_ENUMERATION(ErrorCode, ErrorInvalidParameters, ErrorPlayerNotFound, ErrorPlayerDeleted, ErrorNotAvailable,
                       ErrorNetworkFailure, ErrorSessionAlreadyInitialized, ErrorBanned, ErrorOtherReason);
    enum class Status { NotInitialized, InProgress, Initialized };

    struct FailureDetails {
        std::string reasonCode;
        std::string message;
        std::optional<DateTime> bannedUntil;
    };

    explicit Session(IdentitySessionParameters parameters);

    void RegisterPlayer(Callback<> success, Callback<ErrorCode> failure);
    void Login(const NetworkCredentials& credentials, Callback<> success, Callback<ErrorCode> failure);
    void Restore(const std::string& refreshToken, Callback<> success, Callback<ErrorCode> failure);
    // The player of the last session on this device.
    void Restore(Callback<> success, Callback<ErrorCode> failure);
    static bool HasRestorableSession();

    // Calls made while one is under way share its request.
    void UpdateAccessToken(Callback<const AccessToken&> success, Callback<ErrorCode> failure);

    bool IsInitialized() const { return m_status == Status::Initialized; }
    const IdentitySessionParameters& Parameters() const { return m_parameters; }
    const AccessToken& GetAccessToken() const { return m_accessToken; }
    const std::string& GetRefreshToken() const { return m_refreshToken; }
    // The cloud gives a new refresh token at each refresh, in place of the old one: this hears of each, with the id of
    // the player that it belongs to, so that a copy kept elsewhere can follow.
    void OnRefreshTokenChanged(std::function<void(const std::string& playerId, const std::string& token)> listener) {
        m_onRefreshTokenChanged = std::move(listener);
    }
    const std::string& GetEncodedAppEnvironment() const { return m_encodedAppEnvironment; }
    const std::string& GetAccountId() const { return m_player.GetPlayerId(); }
    uint64_t SessionId() const { return m_sessionId; }
    Player& GetCurrentPlayer() { return m_player; }
    const FailureDetails& LastFailure() const { return m_failureDetails; }
    const std::map<std::string, std::string>& SdkConfiguration() const { return m_sdkConfiguration; }
    // The cloud's time at the login, if its signature held.
    std::optional<DateTime> ServerTimeAtLogin() const { return m_serverTime; }

    // For the other services.
    WebRequestOptions Address(const CloudRequest& request) const;
    bool IsSignatureOf(std::string_view signature, std::string_view text) const;
    // What the cloud may choose a configuration or an asset by.
    Json ProfileRequest() const;

private:
    struct TokenWaiter {
        Callback<const AccessToken&> success;
        Callback<ErrorCode> failure;
    };

    void StartIdentityStep(std::string_view step, Json body, Callback<> success, Callback<ErrorCode> failure);
    WebRequestOptions IdentityRequest(std::string_view step, Json body) const;
    void TakeTokens(const Json& answer);
    void TakeSdkConfiguration(const Json& answer);
    void RecordFailure(const Failure& failure);

    IdentitySessionParameters m_parameters;
    Status m_status = Status::NotInitialized;
    uint64_t m_sessionId = 0;
    AccessToken m_accessToken;
    std::string m_refreshToken;
    Json m_environment;
    std::string m_encodedAppEnvironment;
    Player m_player{*this};
    std::map<std::string, std::string> m_sdkConfiguration;
    std::optional<DateTime> m_serverTime;
    FailureDetails m_failureDetails;
    std::weak_ptr<std::vector<TokenWaiter>> m_tokenWaiters;
    std::function<void(const std::string& playerId, const std::string& token)> m_onRefreshTokenChanged;
};

}  // namespace quillby::game::Vantor
