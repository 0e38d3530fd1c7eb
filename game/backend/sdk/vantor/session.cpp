/*
 * Signs a player in with the cloud and keeps what later calls need: tokens, player record,
 * configuration and server time. Register, login and restore go through StartIdentityStep, which
 * posts a signed request and takes the answer apart before m_status becomes Initialized. From then
 * on Address adds the access token to requests, and UpdateAccessToken replaces that token through
 * the same request builder. The environment is described and encoded once, in the constructor, and
 * that one string is both sent and signed.
 */
#include "game/backend/sdk/vantor/session.h"

#include "base/archive.h"
#include "base/crypto.h"
#include "base/text.h"
#include "engine/platform/device.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/vantor/application.h"
#include "game/backend/sdk/vantor/dialogs.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/signature.h"

namespace quillby::game::Vantor {
namespace {

// Whole seconds, as token lifetimes are counted: 1999 ms gives 1.
int64_t UnixNow() {
    return FrameTime::UtcNow().UnixMilliseconds() / 1000;
}

Session::ErrorCode SessionErrorOf(const Failure& failure) {
    using enum Session::ErrorCode;
    // Status 0 stands for a request that got no HTTP answer. A status without a case of its own,
    // such as 500, ends as ErrorOtherReason.
    switch (failure.status) {
        case 0: return ErrorNetworkFailure;
        case 400: return ErrorInvalidParameters;
        case 401:
        case 403: return ErrorNotAvailable;
        case 404: return ErrorPlayerNotFound;
        case 410: return ErrorPlayerDeleted;
        case 460: return ErrorBanned;
        default: return ErrorOtherReason;
    }
}

Json DescribeEnvironment(const IdentitySessionParameters& parameters) {
    Json app = Json::MakeObject({{"appId", parameters.ClientId},
                                 {"version", parameters.ClientVersion},
                                 {"distributionChannel", parameters.DistributionChannel},
                                 {"vantorSdkVersion", NimbexSDK::VERSION},
                                 {"installationId", NimbexSDK::InstallationId()}});
    // Left out when empty, so the cloud sees a missing field and not an empty string.
    if (!parameters.BuildId.empty()) app["buildId"] = parameters.BuildId;
    if (!parameters.Definition.empty()) app["definition"] = parameters.Definition;

    const std::string system = Device::OperatingSystem();
    // "iOS 17.2" gives nameEnd 3, so the name is "iOS" and the version "17.2" once trimmed.
    // Without a space find returns npos, which min cuts to the length: the whole text is the name
    // and the version is empty.
    const size_t nameEnd = std::min(system.find(' '), system.size());
    const Json device = Json::MakeObject({{"deviceType", Device::Model()},
                                          {"os", system.substr(0, nameEnd)},
                                          {"osVersion", Trim(std::string_view(system).substr(nameEnd))},
                                          {"id", Device::UniqueIdentifier()},
                                          {"utcOffset", int(FrameTime::WallClock().UtcOffset().TotalSeconds())},
                                          {"locale", LocaleOrDevices(parameters.Locale)}});
    return Json::MakeObject({{"app", app}, {"device", device}});
}

std::string SignFor(const IdentitySessionParameters& parameters, std::string_view text) {
    return Sign(text, parameters.ClientSecret, ServiceSettings::Get().minimumKeyLength);
}

}  // namespace

// The last second still counts as valid: with m_expiresAt at 1000, the token is expired from 1001
// on.
bool AccessToken::IsExpired() const {
    return UnixNow() > m_expiresAt;
}

// The initializers build on each other, and members are initialized in the order of their
// declaration, so m_parameters, m_environment and m_encodedAppEnvironment must stay in that order
// in the class. They read m_parameters because the argument has been moved from.
Session::Session(IdentitySessionParameters parameters)
    : m_parameters(std::move(parameters)),
      m_environment(DescribeEnvironment(m_parameters)),
      m_encodedAppEnvironment(ToBase64(m_environment.Dump())) {}

void Session::RegisterPlayer(Callback<> success, Callback<ErrorCode> failure) {
    StartIdentityStep("register", Json::MakeObject(), std::move(success), std::move(failure));
}

void Session::Login(const NetworkCredentials& credentials, Callback<> success, Callback<ErrorCode> failure) {
    const Json network =
        Json::MakeObject({{"type", NetworkName(credentials.provider)}, {"credentials", credentials.credentials}});
    StartIdentityStep("login", Json::MakeObject({{"network", network}}), std::move(success), std::move(failure));
}

void Session::Restore(const std::string& refreshToken, Callback<> success, Callback<ErrorCode> failure) {
    // Checked before the identity step starts, so m_status is untouched and the session can still
    // register or log in.
    if (refreshToken.empty()) {
        m_failureDetails = {.message = "Unable to restore player: refresh token is null or empty"};
        return Deliver(failure, ErrorCode::ErrorOtherReason);
    }
    StartIdentityStep("refresh", Json::MakeObject({{"refreshToken", refreshToken}}), std::move(success),
                      std::move(failure));
}

void Session::Restore(Callback<> success, Callback<ErrorCode> failure) {
    Restore(Runtime::Get().StoredRefreshToken(), std::move(success), std::move(failure));
}

bool Session::HasRestorableSession() {
    return !Runtime::Get().StoredRefreshToken().empty();
}

void Session::StartIdentityStep(std::string_view step, Json body, Callback<> success, Callback<ErrorCode> failure) {
    // A step still under way is refused with the same code as a finished one, and LastFailure
    // keeps its earlier content.
    if (m_status != Status::NotInitialized) return Deliver(failure, ErrorCode::ErrorSessionAlreadyInitialized);

    m_status = Status::InProgress;
    const auto onAnswer = [this, success](const std::string& text) {
        const Json answer = Json::Parse(text);
        m_sessionId = static_cast<uint64_t>(answer.At("sessionId").AsInteger());
        TakeSdkConfiguration(answer);
        // The player is read before the tokens because TakeTokens passes the player's id to the
        // refresh token listener.
        m_player.Read(answer.At("player"));
        TakeTokens(answer);
        // Set after the tokens are in place, since Address sends the access token as soon as
        // IsInitialized holds.
        m_status = Status::Initialized;
        Deliver(success);
    };
    Send(IdentityRequest(step, std::move(body)), onAnswer, [self = Ref(this), failure](const Failure& cause) {
        if (self) {
            // Back to the start, so that the same session can try another step after a failure.
            self->m_status = Status::NotInitialized;
            self->RecordFailure(cause);
        }
        Deliver(failure, SessionErrorOf(cause));
    });
}

void Session::UpdateAccessToken(Callback<const AccessToken&> success, Callback<ErrorCode> failure) {
    if (!IsInitialized()) {
        m_failureDetails = {.message = "Unable to update access token: Session hasn't been properly initialized yet!"};
        return Deliver(failure, ErrorCode::ErrorOtherReason);
    }

    // The request alone holds the waiters, so they are answered even if the session goes first.
    auto waiters = m_tokenWaiters.lock();
    if (waiters) return waiters->push_back({std::move(success), std::move(failure)});
    // The member is a weak_ptr, and the two handlers below own the list. Once they are gone it
    // expires by itself, and the next call starts a new request and doesn't join one that is over.
    m_tokenWaiters = waiters = std::make_shared<std::vector<TokenWaiter>>(1, TokenWaiter{success, failure});

    const auto onAnswer = [this, waiters](const std::string& text) {
        TakeTokens(Json::Parse(text));
        // Forgotten before the waiters are answered: a callback that asks for a token again must
        // start a new request, not join a list that is already being answered.
        m_tokenWaiters.reset();
        for (const TokenWaiter& waiter : *waiters) Deliver(waiter.success, m_accessToken);
    };
    const auto onFailure = [self = Ref(this), waiters](const Failure& cause) {
        if (self) {
            self->m_tokenWaiters.reset();
            self->RecordFailure(cause);
        }
        for (const TokenWaiter& waiter : *waiters) Deliver(waiter.failure, SessionErrorOf(cause));
    };
    // The session is initialized here, so this request also carries the old access token in its
    // headers, unlike the first identity step.
    Send(IdentityRequest("refresh", Json::MakeObject({{"refreshToken", m_refreshToken}})), onAnswer, onFailure);
}

WebRequestOptions Session::IdentityRequest(std::string_view step, Json body) const {
    body["env"] = m_encodedAppEnvironment;
    // The signature covers the encoded text exactly as sent, not the JSON behind it, so both
    // fields must come from the same string.
    body["signature"] = SignFor(m_parameters, m_encodedAppEnvironment);
    body["includeSdkConfiguration"] = true;
    body["deviceKey"] = Runtime::Get().DeviceKey();
    return Address({.method = "POST", .service = "session", .path = fmt::format("sessions/{}", step), .body = body});
}

void Session::TakeTokens(const Json& answer) {
    constexpr int64_t LONGEST_LIFE = 365 * 24 * 3600;
    // Keeps the sum with the current time in range: a lifetime of -5 becomes 0, and one above a
    // year is cut to 31536000 seconds.
    const int64_t life = std::clamp<int64_t>(answer.At("accessTokenExpiresIn").AsInteger(), 0, LONGEST_LIFE);
    const AccessToken token{answer.At("accessToken").AsString(), UnixNow() + life};
    const std::string_view refreshToken = answer.At("refreshToken").AsString();
    // Compared before m_refreshToken is overwritten. The listener is called when the token
    // differs, and after the new one is stored, so it finds the session already up to date.
    const bool isNew = refreshToken != m_refreshToken;
    m_refreshToken = refreshToken;
    m_accessToken = token;
    Runtime::Get().StoreRefreshToken(m_refreshToken);
    if (isNew && m_onRefreshTokenChanged) m_onRefreshTokenChanged(m_player.GetPlayerId(), m_refreshToken);
}

void Session::TakeSdkConfiguration(const Json& answer) {
    if (const Json* configuration = answer.Find("sdkConfiguration")) {
        for (const Json& parameter : configuration->At("parameters").Items()) {
            // Entries are merged by key: a repeated key takes the later value, and keys missing
            // from this answer stay.
            m_sdkConfiguration[TextOf(parameter, "key")] = TextOf(parameter, "value");
        }
    }
    // Can turn logging on but not off: a false or missing flag leaves the logger as it is.
    if (const Json* debug = answer.Find("sdkDebugLoggingEnabled"); debug && debug->AsBool()) {
        Application::EnableInternalLogger(true);
    }
    const Json* time = answer.Find("timeSeconds");
    // The signed text is the time in decimal digits, so 1700000000 is checked as "1700000000". If
    // the signature doesn't match, m_serverTime stays as it was, which is empty in a new session.
    if (time && IsSignatureOf(TextOf(answer, "timeSignature"), std::to_string(time->AsInteger()))) {
        m_serverTime = DateTime::UnixEpoch() + TimeSpan::FromSeconds(time->AsReal());
    }
}

void Session::RecordFailure(const Failure& failure) {
    // Replaces the whole record, so a ban date from an earlier failure doesn't linger. The
    // transport's message stands unless the body parses as JSON with a reason of its own.
    m_failureDetails = {.message = failure.message};
    try {
        const Json body = Json::Parse(failure.body);
        m_failureDetails = {TextOf(body, "reasonCode"), TextOf(body, "message")};
        if (const Json* until = body.Find("bannedUntil")) {
            m_failureDetails.bannedUntil = DateTime::FromUnixMilliseconds(until->AsInteger());
        }
    } catch (const JsonError&) {
        // Not the cloud's own answer: the transport's message is all there is.
    }
}

// The login step, for example, goes to ServerUrl/session/version/apps/ClientId/sessions/login. A
// request with a null body gets neither a body nor a content type.
WebRequestOptions Session::Address(const CloudRequest& request) const {
    WebRequestOptions options{.url = fmt::format("{}/{}/{}/apps/{}/{}", m_parameters.ServerUrl, request.service,
                                                 request.version, m_parameters.ClientId, request.path),
                              .method = request.method};
    if (IsInitialized()) {
        options.headers = {{"Korvel-Access-Token", m_accessToken.m_accesstoken},
                           {"Korvel-App-Env", m_encodedAppEnvironment}};
    }
    if (request.body.IsNull()) return options;

    options.headers.emplace_back("Content-Type", "application/json");
    options.body = request.body.Dump();
    if (request.gzip) {
        options.headers.emplace_back("Content-Encoding", "gzip");
        // Compresses the finished JSON text, so Content-Type still describes what comes out after
        // unpacking.
        options.body = Gzip(options.body);
    }
    return options;
}

bool Session::IsSignatureOf(std::string_view signature, std::string_view text) const {
    // An HMAC can't be reversed, so the text is signed again and the results compared. Both must
    // be in the unpadded URL form that Sign produces.
    return SecretsEqual(signature, SignFor(m_parameters, text));
}

Json Session::ProfileRequest() const {
    Json profile = m_environment.At("app");
    // Puts the device fields beside the app fields in one flat object. It works on a copy, so
    // m_environment still matches its encoded form.
    for (const auto& [name, value] : m_environment.At("device").Members()) profile[name] = value;
    // Asked at each call and not kept in m_environment, because the player can change the
    // permission while the session lives.
    if (TrackingAuthorization::IsAvailable()) {
        profile["att_current_status"] = NameOf(TrackingAuthorization::GetStatus());
    }
    return Json::MakeObject({{"request", Json::MakeObject({{"variables", Json::MakeObject({{"app", profile}})}})}});
}

}  // namespace quillby::game::Vantor
