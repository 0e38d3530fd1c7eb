#include "standins/cloud/cloud.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "game/backend/sdk/vantor/signature.h"

namespace quillby::standins {
namespace {

// Times are milliseconds since 1970.
constexpr char SCHEMA[] = R"(
    CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, customer_id TEXT, erasure_time INTEGER,
                                        banned_until INTEGER);
    CREATE TABLE IF NOT EXISTS refresh_tokens (digest TEXT PRIMARY KEY, player TEXT);
    CREATE TABLE IF NOT EXISTS replaced_tokens (digest TEXT PRIMARY KEY, successor TEXT, player TEXT);
    CREATE TABLE IF NOT EXISTS access_tokens (digest TEXT PRIMARY KEY, player TEXT, expiry INTEGER);
    CREATE TABLE IF NOT EXISTS devices (player TEXT, key_digest TEXT, PRIMARY KEY (player, key_digest));
    CREATE TABLE IF NOT EXISTS made_keys (made INTEGER);
    CREATE TABLE IF NOT EXISTS seal_keys (digest TEXT PRIMARY KEY);
    CREATE TABLE IF NOT EXISTS latest_seals (player TEXT PRIMARY KEY, sealed_at INTEGER);
    CREATE TABLE IF NOT EXISTS networks (type TEXT, user TEXT, player TEXT, PRIMARY KEY (type, user));
    CREATE TABLE IF NOT EXISTS consents (player TEXT, id TEXT, answer TEXT, modified INTEGER, PRIMARY KEY (player, id));
    CREATE TABLE IF NOT EXISTS purchases (store_purchase_id TEXT PRIMARY KEY, player TEXT, consumable TEXT);
    CREATE TABLE IF NOT EXISTS game_logs (id INTEGER PRIMARY KEY, player TEXT, body TEXT);
    CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, player TEXT, type TEXT, parameters TEXT);
)";

constexpr size_t SEAL_KEY_BYTES = 32;

// The file holds the key and its digest, so that a key that the disk changed is not taken for another; that of an
// earlier build holds the key alone.
std::optional<std::string> ReadSealKey(const std::string& bytes) {
    if (bytes.size() == SEAL_KEY_BYTES) return bytes;
    const std::string key = bytes.substr(0, SEAL_KEY_BYTES);
    if (bytes.size() == 2 * SEAL_KEY_BYTES && SecretsEqual(bytes.substr(SEAL_KEY_BYTES), Sha256(key))) return key;
    return std::nullopt;
}

// What the database keeps of a key that seals the tokens: a digest that no seal and no check of the file is, and from
// which the key cannot be read back.
std::string DigestOfSealKey(const std::string& key) {
    return ToHex(HmacSha256(key, "the digest by which the database knows this key"));
}

// The database keeps a digest of each key that has sealed its tokens, in the order in which they came into use. A key
// that had to be made, or one other than the newest of them (another cloud's key, or an older copy of the file), cannot
// check the tokens that the key before it sealed, and is noted as made now (Cloud::TakeBackLostPlayer). A database that
// keeps none yet, of an earlier build or begun now, takes the key as the one that sealed what it holds.
void RecordSealKey(Database& database, const Path& file, const std::string& key, bool isMade) {
    const std::string digest = DigestOfSealKey(key);
    database.Transaction([&] {
        const auto newest = database.Find("SELECT digest FROM seal_keys ORDER BY rowid DESC LIMIT 1");
        const bool isNewest = newest && newest->Text(0) == digest;
        const bool isAnother = newest && !isNewest;
        if (isAnother && !isMade) {
            Log::Warning(
                "{} holds another key than the one that sealed the newest tokens of the database: a token that it "
                "cannot check takes its player back only on a device's key",
                file.string());
        }
        if (isMade || isAnother) {
            database.Run("INSERT INTO made_keys VALUES (?)", {SystemClock().UtcNow().UnixMilliseconds()});
        }
        if (isNewest) return;
        database.Run("DELETE FROM seal_keys WHERE digest = ?", {digest});
        database.Run("INSERT INTO seal_keys VALUES (?)", {digest});
    });
}

// Kept apart from the database, so that it outlives a database that is damaged.
std::string LoadOrMakeSealKey(const Path& file, Database& database) {
    const std::optional<std::string> bytes = TryReadFile(file);
    if (const std::optional<std::string> key = bytes ? ReadSealKey(*bytes) : std::nullopt) {
        RecordSealKey(database, file, *key, false);
        return *key;
    }
    std::string key;
    try {
        if (std::filesystem::exists(file)) {
            Log::Error(
                "{} is damaged: it is set aside, and tokens sealed with it take back on their devices only players "
                "whom the database lost",
                file.string());
            SetAside(file);
        }
        key = RandomBytes(SEAL_KEY_BYTES);
        WriteFileAtomically(file, key + Sha256(key));
    } catch (const FileError& error) {
        // As for the database: a disk that keeps nothing.
        throw DatabaseError(error.what());
    }
    RecordSealKey(database, file, key, true);
    return key;
}

std::string Pattern(std::string_view service, std::string_view path) {
    return fmt::format("/{}/apps/{{app}}/{}", service, path);
}

}  // namespace

Cloud::Cloud(HttpHost& host, Options options)
    : m_options(std::move(options)),
      m_url(host.Url()),
      m_database(m_options.databaseFile, SCHEMA),
      m_sealKey(LoadOrMakeSealKey(Path(m_options.databaseFile).replace_extension(".key"), m_database)) {
    Route(host, "POST", "session/1", "sessions/register", &Cloud::Register);
    Route(host, "POST", "session/1", "sessions/login", &Cloud::Login);
    Route(host, "POST", "session/1", "sessions/refresh", &Cloud::Refresh);
    Route(host, "POST", "session/1", "players/{player}/networks", &Cloud::AddNetwork);
    Route(host, "DELETE", "session/1", "players/{player}/networks/{network}", &Cloud::RemoveNetwork);
    Route(host, "GET", "consent/1", "player/consents", &Cloud::GetConsents);
    Route(host, "POST", "consent/2", "players/{player}/consents", &Cloud::AnswerConsent);
    Route(host, "GET", "erasure/1", "player", &Cloud::GetErasure);
    Route(host, "PUT", "erasure/1", "player/cancel", &Cloud::CancelErasure);
    Route(host, "POST", "configuration/1", "config", &Cloud::GetConfiguration, Isolation::Statements);
    Route(host, "POST", "assets/2", "assets", &Cloud::ListAssets, Isolation::Statements);
    Route(host, "POST", "catalog/1", "player/catalog/match", &Cloud::GetCatalog);
    Route(host, "GET", "payment/1", "player/wallet", &Cloud::GetWallet);
    Route(host, "POST", "payment/1", "player/purchases", &Cloud::RedeemPurchase);
    Route(host, "POST", "gamelogs/1", "player/logs", &Cloud::StoreGameLog, Isolation::Statements);
    Route(host, "POST", "analytics/2", "events/player", &Cloud::StoreEvents, Isolation::Statements);
    host.Route("GET", "/cdn/{name}", std::bind_front(&Cloud::DownloadAsset, this));
    host.Route("GET", "/site/{page}", std::bind_front(&Cloud::GetSitePage, this));
    // The services' privacy page is the privacy notice of the site, with its style and links beside it.
    host.Route("GET", "/privacyweb/{page}", [this](HttpRequest request) {
        std::string& page = request.parameters["page"];
        if (page.empty() || page == "index.html") page = "privacy.html";
        return GetSitePage(request);
    });
}

void Cloud::Route(HttpHost& host, std::string method, std::string_view service, std::string_view path, Serve serve) {
    host.Route(std::move(method), Pattern(service, path), [this, serve](const HttpRequest& request) {
        HttpResponse response;
        m_database.Transaction([&] { response = (this->*serve)(request); });
        return response;
    });
}

void Cloud::Route(HttpHost& host, std::string method, std::string_view service, std::string_view path,
                  ServePlayer serve, Isolation isolation) {
    host.Route(
        std::move(method), Pattern(service, path),
        [this, serve, isolation](const HttpRequest& request) {
            if (isolation == Isolation::Statements) return (this->*serve)(Authenticate(request), request);
            HttpResponse response;
            m_database.Transaction([&] { response = (this->*serve)(Authenticate(request), request); });
            return response;
        },
        [this](const HttpRequest& request) {
            Authenticate(request);
            return std::optional<HttpResponse>();
        });
}

std::string Cloud::Authenticate(const HttpRequest& request) {
    const std::optional<std::string> playerId = HolderOfToken(request.Header("Korvel-Access-Token"));
    const std::string* named = FindValue(request.parameters, "player");
    if (!playerId || (named && *named != *playerId)) throw HttpError(401, "The access token is not valid");
    if (IsErased(*playerId)) throw HttpError(410, "The player has been erased");
    return *playerId;
}

std::string Cloud::Sign(const HttpRequest& request, std::string_view text) const {
    const game::ServiceSettings& settings = m_options.settings;
    for (const auto* client : {&settings.development, &settings.staging, &settings.production}) {
        if (client->id == request.parameters.at("app")) {
            return game::Vantor::Sign(text, client->secret, settings.minimumKeyLength);
        }
    }
    throw HttpError(403, "There is no such application");
}

int64_t Cloud::Now() {
    return SystemClock().UtcNow().UnixMilliseconds();
}

// The log is read and checked before the database is taken.
HttpResponse Cloud::StoreGameLog(const std::string& playerId, const HttpRequest& request) {
    if (request.body.size() > MAX_GAME_LOG_BYTES) throw HttpError(413, "The log is too large");
    if (!Json::Parse(request.body).At("logItems").IsArray()) throw HttpError(400, "The items are not a list");
    int64_t id = 0;
    m_database.Transaction([&] {
        id = m_database
                 .Find("INSERT INTO game_logs (player, body) VALUES (?, ?) RETURNING id", {playerId, request.body})
                 ->Integer(0);
        m_database.Run("DELETE FROM game_logs WHERE id <= ? - ?", {id, KEPT_GAME_LOGS});
    });
    return HttpResponse::Ok(Json::MakeObject({{"id", id}}));
}

// The events are read and checked before the database is taken. A post that the cloud will never take is answered
// 400, which the game takes for a batch to drop: any other refusal it would send again, ahead of all that follows.
HttpResponse Cloud::StoreEvents(const std::string& playerId, const HttpRequest& request) {
    if (request.body.size() > MAX_EVENT_POST_BYTES) throw HttpError(400, "The events are too large");
    const Json body = Json::Parse(request.body);
    std::vector<std::pair<std::string, std::string>> events;
    for (const Json& batch : body.At("batches").Items()) {
        for (const Json& event : batch.At("events").Items()) {
            if (events.size() == MAX_EVENTS_A_POST) throw HttpError(400, "The post holds too many events");
            std::string type(event.At("type").AsString());
            std::string parameters = ToJson(FromJsonValue<decltype(Event::parameters)>(event.At("parameters")));
            if (type.size() + parameters.size() > MAX_EVENT_BYTES) throw HttpError(400, "An event is too large");
            events.emplace_back(std::move(type), std::move(parameters));
        }
    }
    m_database.Transaction([&] {
        for (const auto& [type, parameters] : events) {
            m_database.Run("INSERT INTO events (player, type, parameters) VALUES (?, ?, ?)",
                           {playerId, type, parameters});
        }
        m_database.Run("DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?", {KEPT_EVENTS});
    });
    return HttpResponse::Ok(Json::MakeObject());
}

Json Cloud::GameLog(int64_t id) {
    const auto row = m_database.Find("SELECT body FROM game_logs WHERE id = ?", {id});
    return row ? Json::Parse(row->Text(0)) : Json();
}

std::vector<Cloud::Event> Cloud::Events(const std::string& type) {
    std::vector<Event> events;
    for (const Database::Row& row :
         m_database.Query("SELECT player, type, parameters FROM events WHERE ?1 IN ('', type) ORDER BY id", {type})) {
        events.push_back({row.Text(0), row.Text(1), FromJson<decltype(Event::parameters)>(row.Text(2))});
    }
    return events;
}

}  // namespace quillby::standins
