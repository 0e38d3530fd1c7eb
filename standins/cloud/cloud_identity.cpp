#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/crypto.h"
#include "base/log.h"
#include "base/text.h"
#include "game/backend/sdk/vantor/session.h"
#include "standins/cloud/cloud.h"
#include "standins/host/network_tokens.h"

namespace quillby::standins {
namespace {

using game::Vantor::NetworkProvider;

constexpr int64_t ACCESS_TOKEN_SECONDS = 3600;
constexpr int BANNED = 460;
constexpr int DUPLICATE_NETWORK = 460;
constexpr size_t MAX_DEVICE_KEY_BYTES = 128;

std::string NewToken() {
    return ToHex(RandomBytes(32));
}

std::string DigestOf(const std::string& token) {
    return ToHex(Sha256(token));
}

// The key that the device sends with each identity step, which only it and the cloud ever see; none if it sent none.
std::optional<std::string> DeviceKeyOf(const Json& body) {
    const Json* key = body.Find("deviceKey");
    if (!key || !key->IsString() || key->AsString().empty()) return std::nullopt;
    if (key->AsString().size() > MAX_DEVICE_KEY_BYTES) throw HttpError(400, "The device key is too long");
    return std::string(key->AsString());
}

bool IsHexOrDash(char letter, bool isDash) {
    return isDash ? letter == '-' : std::isxdigit(static_cast<unsigned char>(letter)) != 0;
}

// Of the form in which the cloud makes them (NewUuid, and five bytes in hex).
bool IsPlayerIdForm(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t at = 0; at < id.size(); ++at) {
        if (!IsHexOrDash(id[at], at == 8 || at == 13 || at == 18 || at == 23)) return false;
    }
    return true;
}

bool IsCustomerIdForm(std::string_view id) {
    return id.size() == 10 && std::ranges::all_of(id, [](char letter) { return IsHexOrDash(letter, false); });
}

// The player and customer ids that a token of the cloud's form names, whether or not this cloud sealed it.
std::optional<std::pair<std::string, std::string>> NamedIn(const std::string& refreshToken) {
    std::vector<std::string> parts = Split(refreshToken, '.');
    if (parts.size() != 4 || !IsPlayerIdForm(parts[1]) || !IsCustomerIdForm(parts[2])) return std::nullopt;
    return std::pair(std::move(parts[1]), std::move(parts[2]));
}

// The time at the head of a token's first part (Cloud::NewRefreshToken).
int64_t SealedAtIn(std::string_view first) {
    int64_t sealedAt = 0;
    std::from_chars(first.data(), first.data() + std::min<size_t>(first.size(), 16), sealedAt, 16);
    return sealedAt;
}

struct Account {
    std::string type;
    std::string user;
};

// There is no network to ask: the device's stand-ins seal each token they give (network_tokens.h).
Account ReadAccount(const Json& network) {
    const std::string& type = network.At("type").AsString();
    std::string token = network.At("credentials").AsString();
    if (type == NetworkName(NetworkProvider::ProviderSignInWithApple)) {
        token = std::string(Json::Parse(token).At("identityToken").AsString());
    } else if (type != NetworkName(NetworkProvider::ProviderFacebook)) {
        throw HttpError(400, "The network is not supported");
    }
    std::optional<std::string> user = UserOfNetworkToken(type, token);
    if (!user) throw HttpError(400, "The credentials are not valid");
    return {type, std::move(*user)};
}

}  // namespace

Json Cloud::ReadSignedBody(const HttpRequest& request) const {
    Json body = Json::Parse(request.body);
    if (!SecretsEqual(body.At("signature").AsString(), Sign(request, body.At("env").AsString()))) {
        throw HttpError(403, "The signature does not match");
    }
    return body;
}

HttpResponse Cloud::Register(const HttpRequest& request) {
    const Json body = ReadSignedBody(request);
    const std::string playerId = NewUuid();
    m_database.Run("INSERT INTO players (id, customer_id) VALUES (?, ?)", {playerId, ToHex(RandomBytes(5))});
    RememberDevice(playerId, DeviceKeyOf(body));
    return OpenSession(playerId, NewRefreshToken(playerId), request);
}

// The token names its player and the customer id that the player is shown, and is sealed with a key of the cloud's own
// that lies beside its database, so that a player whom a damaged database has lost can be taken back, as they were, on
// the token that the device still holds. Its first part begins with the time at which it was sealed, later than that of
// any token before it, by which a database put back from an earlier day, or begun again, tells a token that it gave
// since from one that it forgot. That of a token of an earlier build is random throughout, and its seal says which it
// is.
std::string Cloud::NewRefreshToken(const std::string& playerId) {
    const std::string customerId = m_database.Find("SELECT customer_id FROM players WHERE id = ?", {playerId})->Text(0);
    const int64_t sealedAt = std::max(Now(), LatestSealOf(playerId) + 1);
    m_database.Run("INSERT OR REPLACE INTO latest_seals VALUES (?, ?)", {playerId, sealedAt});
    const std::string named = fmt::format("{:016x}{}.{}.{}", sealedAt, ToHex(RandomBytes(24)), playerId, customerId);
    return fmt::format("{}.{}", named, SealOf(named, true));
}

// When the newest token that the database knows of was sealed for the player; 0 if it knows of none.
int64_t Cloud::LatestSealOf(const std::string& playerId) {
    const auto row = m_database.Find("SELECT sealed_at FROM latest_seals WHERE player = ?", {playerId});
    return row ? row->Integer(0) : 0;
}

std::string Cloud::SealOf(std::string_view named, bool isDated) const {
    return ToHex(HmacSha256(m_sealKey, isDated ? fmt::format("dated.{}", named) : std::string(named)));
}

// Nothing for a token that it did not seal.
std::optional<Cloud::Sealed> Cloud::Unseal(const std::string& refreshToken) const {
    const size_t sealAt = refreshToken.rfind('.');
    if (sealAt == std::string::npos) return std::nullopt;
    const std::string named = refreshToken.substr(0, sealAt);
    std::vector<std::string> parts = Split(named, '.');
    if (parts.size() != 3) return std::nullopt;
    const std::string seal = refreshToken.substr(sealAt + 1);
    std::optional<int64_t> sealedAt;
    if (SecretsEqual(seal, SealOf(named, true))) {
        sealedAt = SealedAtIn(parts[0]);
    } else if (!SecretsEqual(seal, SealOf(named, false))) {
        return std::nullopt;
    }
    return Sealed{std::move(parts[1]), std::move(parts[2]), sealedAt};
}

// A token that the database does not hold. A player whom the cloud knows is taken back on a token that its key sealed
// and that comes from a device that the cloud knows for them, however old the token: the player's own backup put back,
// or their folder copied to a second machine, holds a token that was replaced since, and the key of the device that it
// was given to. The player goes on there, and every other token of theirs is forgotten, as is every device that the
// cloud came to know for them after this one, with the sessions open on them: a token that somebody took from the
// device, and used from a device of their own, never outlives its owner's. Without a known device a token is taken
// only if it is the newest that the cloud ever sealed for them, as far as the database knows: one put back from an
// earlier day never held the tokens given since, and forgets those that it held then. One that is older was replaced
// and is forgotten once its successor is used, and stays dead, since a token that it did not seal may be made up by
// anybody who read the player's ids, and a device's key alone is no password. A cloud that had to make its key after
// the newest token that it knows of for the player (it lost the one that sealed their tokens, or found another key in
// its place) cannot check any of their tokens, and takes one of its form on a device that it knows for them. A player
// of whom it knows nothing is taken back on a token that its key sealed. A cloud whose database remembers that it had
// to make its key (it lost the one before, found another in its place, or began with this database) cannot tell a
// token that it never sealed from one that its lost key did, and has nothing left to check: it takes such a token for
// a player whom it does not know only with a device's key, which it knows for them from then on. An erased player stays
// erased.
std::optional<std::string> Cloud::TakeBackLostPlayer(const std::string& refreshToken,
                                                     const std::optional<std::string>& deviceKey) {
    const std::optional<Sealed> sealed = Unseal(refreshToken);
    const auto named = sealed ? std::optional(std::pair(sealed->playerId, sealed->customerId)) : NamedIn(refreshToken);
    if (!named) return std::nullopt;
    const auto& [playerId, customerId] = *named;
    if (m_database.Find("SELECT 1 FROM players WHERE id = ?", {playerId})) {
        // A token that it cannot unseal may still be one that the key before its own sealed.
        const bool mayHaveSealed = sealed || HasMadeKeySince(LatestSealOf(playerId));
        if (mayHaveSealed && IsDeviceOf(playerId, deviceKey)) {
            Log::Warning("The cloud takes player {} back on their device, with a token that it does not hold",
                         playerId);
            ForgetTokensOf(playerId, LatestSealOf(playerId));
            ForgetDevicesAfter(playerId, *deviceKey);
            return playerId;
        }
        if (!sealed || !sealed->sealedAt || *sealed->sealedAt < LatestSealOf(playerId)) return std::nullopt;
        Log::Warning("The cloud takes player {} back on a token newer than its database, and forgets those before it",
                     playerId);
        ForgetTokensOf(playerId, *sealed->sealedAt);
        return playerId;
    }
    if (!sealed && (!deviceKey || !m_database.Find("SELECT 1 FROM made_keys"))) return std::nullopt;
    if (sealed) {
        Log::Warning("The cloud takes back player {}, whom it had lost", playerId);
    } else {
        Log::Warning("The cloud takes back player {}, whom it had lost with the key of their token", playerId);
    }
    m_database.Run("INSERT INTO players (id, customer_id) VALUES (?, ?)", {playerId, customerId});
    if (sealed && sealed->sealedAt) ForgetTokensOf(playerId, *sealed->sealedAt);
    return playerId;
}

// Whether the key that seals the tokens was made after that time: none that it sealed before is one that it can check.
bool Cloud::HasMadeKeySince(int64_t time) {
    return m_database.Find("SELECT 1 FROM made_keys WHERE made > ?", {time}).has_value();
}

// The devices that the cloud came to know for the player after this one (their rows stand in the order in which they
// came), and the sessions that are open now, which may be theirs.
void Cloud::ForgetDevicesAfter(const std::string& playerId, const std::string& deviceKey) {
    const int forgotten = m_database.Run(
        "DELETE FROM devices WHERE player = ?1 AND rowid > (SELECT rowid FROM devices WHERE player = ?1 AND "
        "key_digest = ?2)",
        {playerId, DigestOf(deviceKey)});
    if (forgotten == 0) return;
    Log::Warning("The cloud forgets {} devices that it came to know for player {} since, and their sessions", forgotten,
                 playerId);
    m_database.Run("DELETE FROM access_tokens WHERE player = ?", {playerId});
}

// The tokens that the database held for the player are older than one that it never held, which is their newest now.
void Cloud::ForgetTokensOf(const std::string& playerId, int64_t sealedAt) {
    m_database.Run("DELETE FROM refresh_tokens WHERE player = ?", {playerId});
    m_database.Run("DELETE FROM replaced_tokens WHERE player = ?", {playerId});
    m_database.Run("INSERT OR REPLACE INTO latest_seals VALUES (?, ?)", {playerId, sealedAt});
}

void Cloud::RememberDevice(const std::string& playerId, const std::optional<std::string>& deviceKey) {
    if (deviceKey) m_database.Run("INSERT OR IGNORE INTO devices VALUES (?, ?)", {playerId, DigestOf(*deviceKey)});
}

bool Cloud::IsDeviceOf(const std::string& playerId, const std::optional<std::string>& deviceKey) {
    return deviceKey && m_database.Find("SELECT 1 FROM devices WHERE player = ? AND key_digest = ?",
                                        {playerId, DigestOf(*deviceKey)});
}

HttpResponse Cloud::Login(const HttpRequest& request) {
    const Json body = ReadSignedBody(request);
    const Account account = ReadAccount(body.At("network"));
    const std::optional<std::string> owner = OwnerOf(account.type, account.user);
    if (!owner) throw HttpError(404, "No player has this account");
    RememberDevice(*owner, DeviceKeyOf(body));
    return OpenSession(*owner, NewRefreshToken(*owner), request);
}

// Each refresh gives a new token in place of the one it took. The one it took stays good only until the new one is
// used: a device whose answer was lost tries again with the old one, and is answered with another new one.
HttpResponse Cloud::Refresh(const HttpRequest& request) {
    const Json body = ReadSignedBody(request);
    const std::string token = body.At("refreshToken").AsString();
    const std::optional<std::string> deviceKey = DeviceKeyOf(body);
    const std::string digest = DigestOf(token);
    std::optional<Database::Row> row = m_database.Find("SELECT player FROM refresh_tokens WHERE digest = ?", {digest});
    if (row) {
        m_database.Run("DELETE FROM replaced_tokens WHERE successor = ?", {digest});
    } else if ((row = m_database.Find("SELECT player, successor FROM replaced_tokens WHERE digest = ?", {digest}))) {
        m_database.Run("DELETE FROM refresh_tokens WHERE digest = ?", {row->Text(1)});
    }
    // A token that this database does not hold may still name a player whom it lost, or knows only as they were.
    const std::optional<std::string> playerId =
        row ? std::optional(row->Text(0)) : TakeBackLostPlayer(token, deviceKey);
    if (!playerId) throw HttpError(404, "No player has this token, and the cloud cannot take its player back");
    if (IsErased(*playerId)) throw HttpError(410, "The player has been erased");
    // The device's key is the player's from now on, so that the device's own backup of its files, put back later, takes
    // the player back. Every token let in proves whose device it is: one that the database holds, even once the key
    // that sealed it is lost, or that its key sealed; one that it could not check only on a device that it knew for
    // the player already, or for a player whom it had lost with its key, where that device is the only one left.
    RememberDevice(*playerId, deviceKey);
    // The successor is sealed, so that it too can take its player back; a token of an earlier build is replaced the
    // same way.
    const std::string successor = NewRefreshToken(*playerId);
    m_database.Run("DELETE FROM refresh_tokens WHERE digest = ?", {digest});
    m_database.Run("INSERT OR REPLACE INTO replaced_tokens VALUES (?, ?, ?)", {digest, DigestOf(successor), *playerId});
    return OpenSession(*playerId, successor, request);
}

HttpResponse Cloud::OpenSession(const std::string& playerId, std::string refreshToken, const HttpRequest& request) {
    const int64_t now = Now();
    if (const auto ban =
            m_database.Find("SELECT banned_until FROM players WHERE id = ? AND banned_until > ?", {playerId, now})) {
        const Json details = Json::MakeObject(
            {{"reasonCode", "BANNED"}, {"message", "The player is banned"}, {"bannedUntil", ban->Integer(0)}});
        return {.status = BANNED, .body = details.Dump()};
    }

    const std::string accessToken = NewToken();
    m_database.Run("DELETE FROM access_tokens WHERE expiry < ?", {now});
    m_database.Run("INSERT INTO access_tokens VALUES (?, ?, ?)",
                   {DigestOf(accessToken), playerId, now + ACCESS_TOKEN_SECONDS * 1000});
    m_database.Run("INSERT OR IGNORE INTO refresh_tokens VALUES (?, ?)", {DigestOf(refreshToken), playerId});

    return HttpResponse::Ok(Json::MakeObject({
        {"accessToken", accessToken},
        {"accessTokenExpiresIn", ACCESS_TOKEN_SECONDS},
        {"refreshToken", std::move(refreshToken)},
        {"sessionId", std::stoll(ToHex(RandomBytes(6)), nullptr, 16)},
        {"player", PlayerRecord(playerId)},
        {"sdkConfiguration", Json::MakeObject({{"parameters", Json::MakeArray()}})},
        {"sdkDebugLoggingEnabled", false},
        {"timeSeconds", now / 1000},
        {"timeSignature", Sign(request, std::to_string(now / 1000))},
    }));
}

Json Cloud::PlayerRecord(const std::string& playerId) {
    const std::string customerId = m_database.Find("SELECT customer_id FROM players WHERE id = ?", {playerId})->Text(0);
    Json record = Json::MakeObject(
        {{"id", playerId}, {"customerId", customerId}, {"migrated", false}, {"data", Json::MakeObject()}});
    for (const Database::Row& row : m_database.Query("SELECT type, user FROM networks WHERE player = ?", {playerId})) {
        for (const NetworkProvider provider : AllValues<NetworkProvider>()) {
            if (NetworkName(provider) == row.Text(0)) record[NetworkIdKey(provider)] = row.Text(1);
        }
    }
    return record;
}

std::optional<std::string> Cloud::OwnerOf(const std::string& type, const std::string& user) {
    const auto row = m_database.Find("SELECT player FROM networks WHERE type = ? AND user = ?", {type, user});
    return row && !IsErased(row->Text(0)) ? std::optional(row->Text(0)) : std::nullopt;
}

HttpResponse Cloud::AddNetwork(const std::string& playerId, const HttpRequest& request) {
    const Account account = ReadAccount(Json::Parse(request.body));
    if (OwnerOf(account.type, account.user).value_or(playerId) != playerId) {
        throw HttpError(409, "The account belongs to another player");
    }
    if (m_database.Find("SELECT 1 FROM networks WHERE player = ? AND type = ? AND user <> ?",
                        {playerId, account.type, account.user})) {
        throw HttpError(DUPLICATE_NETWORK, "The player has another account of this network");
    }
    m_database.Run("INSERT OR REPLACE INTO networks VALUES (?, ?, ?)", {account.type, account.user, playerId});
    return HttpResponse::Ok(Json::MakeObject({{"networkId", account.user}}));
}

HttpResponse Cloud::RemoveNetwork(const std::string& playerId, const HttpRequest& request) {
    const int removed = m_database.Run("DELETE FROM networks WHERE player = ? AND type = ?",
                                       {playerId, request.parameters.at("network")});
    if (removed == 0) throw HttpError(404, "The player has no account of this network");
    return HttpResponse::Ok(Json::MakeObject());
}

std::optional<std::string> Cloud::HolderOfToken(const std::string& accessToken) {
    const auto row = m_database.Find("SELECT player FROM access_tokens WHERE digest = ? AND expiry >= ?",
                                     {DigestOf(accessToken), Now()});
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

std::optional<std::string> Cloud::PlayerOfToken(const std::string& accessToken) {
    const std::optional<std::string> playerId = HolderOfToken(accessToken);
    return playerId && !IsErased(*playerId) ? playerId : std::nullopt;
}

void Cloud::ExpireAccessTokens() {
    m_database.Run("DELETE FROM access_tokens");
}

void Cloud::BanPlayer(const std::string& playerId, DateTime until) {
    m_database.Run("UPDATE players SET banned_until = ? WHERE id = ?", {until.UnixMilliseconds(), playerId});
    m_database.Run("DELETE FROM access_tokens WHERE player = ?", {playerId});
}

std::vector<std::string> Cloud::PlayerIds() {
    std::vector<std::string> ids;
    for (const Database::Row& row : m_database.Query("SELECT id FROM players ORDER BY rowid")) {
        ids.push_back(row.Text(0));
    }
    return ids;
}

}  // namespace quillby::standins
