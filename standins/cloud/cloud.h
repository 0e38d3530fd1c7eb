#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/time.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/vantor/billing.h"
#include "game/backend/sdk/vantor/game_logs.h"
#include "standins/host/database.h"
#include "standins/host/http_host.h"

namespace quillby::standins {

// Stands in for the maker's cloud: players and their accounts, consents, erasure, the configuration, assets, the
// catalogue, logs and analytics, and the maker's site. What it knows lasts from one run to the next; of a token, and of
// the key by which a device proves that it is the device of its players, it keeps only a digest.
class Cloud {
public:
    struct Options {
        Path databaseFile;
        // What the content builder made for download: the master configurations and the folder "assets".
        Path servedFolder;
        // The master configuration that it publishes, of those in the served folder.
        std::string configurationFile = "appConfig.json";
        // Where the terms and the privacy notice are published, without a slash at the end.
        std::string pagesUrl;
        // The pages of the maker's site, which it serves under "/site": "/site/oss" is "oss.html", and "/site/" the
        // front page, "index.html".
        Path siteFolder;
        game::ServiceSettings settings;
    };

    struct Event {
        std::string playerId;
        std::string type;
        std::map<std::string, std::string> parameters;
    };

    // Of the game logs, it keeps the latest, each no larger than this.
    static constexpr int64_t KEPT_GAME_LOGS = 20;
    static constexpr size_t MAX_GAME_LOG_BYTES = game::Vantor::GameLogs::MAX_BODY_BYTES;
    // Of the analytics events, it keeps the latest, and takes a post only if it and each of its events fit. The game
    // sends at most 500 events a post, each a few hundred bytes.
    static constexpr int64_t KEPT_EVENTS = 20'000;
    static constexpr size_t MAX_EVENT_BYTES = 4 << 10;
    static constexpr size_t MAX_EVENTS_A_POST = 1'000;
    static constexpr size_t MAX_EVENT_POST_BYTES = 4 << 20;

    // Its address is the host's.
    Cloud(HttpHost& host, Options options);

    // For the game server: whose token it is, or none if it is unknown or has expired. This is their account id too.
    std::optional<std::string> PlayerOfToken(const std::string& accessToken);

    // What the maker's staff, or time, would do. All of it may be called while requests are being served.
    void ExpireAccessTokens();
    void ScheduleErasure(const std::string& playerId, DateTime when);
    void ErasePlayer(const std::string& playerId);
    void BanPlayer(const std::string& playerId, DateTime until);
    // "YES", "NO" or "OBSOLETE".
    void SetConsentAnswer(const std::string& playerId, const std::string& consentId, const std::string& answer);

    std::vector<std::string> PlayerIds();
    // What the store has charged to the player, oldest first: the ledger that the game server credits from.
    std::vector<game::Vantor::Billing::Consumable> Purchases(const std::string& playerId);
    // In the order of arrival; of any type when none is named.
    std::vector<Event> Events(const std::string& type = {});
    // An uploaded log as it came, with its description and items; null when there is none of that id.
    Json GameLog(int64_t id);

private:
    using Serve = HttpResponse (Cloud::*)(const HttpRequest&);
    using ServePlayer = HttpResponse (Cloud::*)(const std::string& playerId, const HttpRequest&);
    // Whether a request is served as one transaction, or takes the database only for each of its own statements. One
    // that reads a large body or many files does that second way, so that no other player waits for it meanwhile.
    enum class Isolation { Transaction, Statements };

    void Route(HttpHost& host, std::string method, std::string_view service, std::string_view path, Serve serve);
    void Route(HttpHost& host, std::string method, std::string_view service, std::string_view path, ServePlayer serve,
               Isolation isolation = Isolation::Transaction);
    static int64_t Now();
    // The player whose token the request carries; throws the answer for anybody else.
    std::string Authenticate(const HttpRequest& request);
    std::string Sign(const HttpRequest& request, std::string_view text) const;

    HttpResponse Register(const HttpRequest& request);
    HttpResponse Login(const HttpRequest& request);
    HttpResponse Refresh(const HttpRequest& request);
    HttpResponse AddNetwork(const std::string& playerId, const HttpRequest& request);
    HttpResponse RemoveNetwork(const std::string& playerId, const HttpRequest& request);
    Json ReadSignedBody(const HttpRequest& request) const;
    HttpResponse OpenSession(const std::string& playerId, std::string refreshToken, const HttpRequest& request);
    std::string NewRefreshToken(const std::string& playerId);
    int64_t LatestSealOf(const std::string& playerId);
    std::string SealOf(std::string_view named, bool isDated) const;
    // What a token that this cloud sealed names, and when it was sealed, which a token of an earlier build does not
    // say.
    struct Sealed {
        std::string playerId;
        std::string customerId;
        std::optional<int64_t> sealedAt;
    };
    std::optional<Sealed> Unseal(const std::string& refreshToken) const;
    std::optional<std::string> TakeBackLostPlayer(const std::string& refreshToken,
                                                  const std::optional<std::string>& deviceKey);
    void ForgetTokensOf(const std::string& playerId, int64_t sealedAt);
    bool HasMadeKeySince(int64_t time);
    void ForgetDevicesAfter(const std::string& playerId, const std::string& deviceKey);
    void RememberDevice(const std::string& playerId, const std::optional<std::string>& deviceKey);
    bool IsDeviceOf(const std::string& playerId, const std::optional<std::string>& deviceKey);
    Json PlayerRecord(const std::string& playerId);
    std::optional<std::string> HolderOfToken(const std::string& accessToken);
    std::optional<std::string> OwnerOf(const std::string& type, const std::string& user);
    bool IsErased(const std::string& playerId);

    HttpResponse GetConsents(const std::string& playerId, const HttpRequest& request);
    HttpResponse AnswerConsent(const std::string& playerId, const HttpRequest& request);
    HttpResponse GetErasure(const std::string& playerId, const HttpRequest& request);
    HttpResponse CancelErasure(const std::string& playerId, const HttpRequest& request);

    std::string ReadConfiguration() const;
    HttpResponse GetConfiguration(const std::string& playerId, const HttpRequest& request);
    HttpResponse ListAssets(const std::string& playerId, const HttpRequest& request);
    HttpResponse DownloadAsset(const HttpRequest& request);
    HttpResponse GetSitePage(const HttpRequest& request);
    HttpResponse GetCatalog(const std::string& playerId, const HttpRequest& request);
    HttpResponse GetWallet(const std::string& playerId, const HttpRequest& request);
    HttpResponse RedeemPurchase(const std::string& playerId, const HttpRequest& request);
    HttpResponse StoreGameLog(const std::string& playerId, const HttpRequest& request);
    HttpResponse StoreEvents(const std::string& playerId, const HttpRequest& request);

    Options m_options;
    std::string m_url;
    Database m_database;
    std::string m_sealKey;  // Of the refresh tokens.
};

}  // namespace quillby::standins
