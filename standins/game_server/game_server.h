#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/time.h"
#include "game/backend/sdk/vantor/billing.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/state/player_profile.h"
#include "shared/meta/state/synced_save_data.h"
#include "standins/host/database.h"
#include "standins/host/http_host.h"

namespace quillby::meta {
struct MetaGameOperation;
}

namespace quillby::standins {

// Stands in for the game server, which holds the state that counts. It applies each of a player's operations once, by
// its id and under the same rules as the client, and stops at the first that fails.
//
// Every week has a Secrets event, as the game expects. It credits what the store has sold: at login and on a wallet
// request, each of the player's purchases that it has not yet granted becomes, once, a bundle waiting to be claimed,
// named after the product.
//
// TODO: schedule the other live events and keep their leaderboards once the game has them.
class GameServer {
public:
    struct Options {
        Path databaseFile;
        // With every chapter in full.
        MasterConfiguration configuration;
        // None for a token that is not good.
        std::function<std::optional<std::string>(const std::string& accessToken)> playerOfToken;
        std::function<DateTime()> now = [] { return SystemClock().UtcNow(); };
        bool allowsCheats = false;
        // The purchases that the store has charged to a player, oldest first; none when there is no store.
        std::function<std::vector<game::Vantor::Billing::Consumable>(const std::string& playerId)> purchasesOf;
    };

    struct PlayerRecord {
        int lastOperationId = -1;
        std::optional<meta::MetaGameSyncedSaveData> state;  // None until their first operation.
        std::string nick;
        int avatar = 0;
    };

    static constexpr std::string_view BASE_PATH = "/gameserver";

    GameServer(HttpHost& host, Options options);

    // An empty record for a player whom it does not know. It may be called while requests are being served.
    PlayerRecord Record(const std::string& playerId);
    // The purchases that it has turned into bundles.
    std::vector<std::string> GrantedPurchases(const std::string& playerId);

    // What a test may make go wrong, each for that many requests from now: wallet requests that fail before anything
    // is applied, and logins or wallet requests that credit no purchase yet.
    std::atomic<int> failingWalletRequests = 0;
    std::atomic<int> lateGrants = 0;

private:
    using Serve = HttpResponse (GameServer::*)(const std::string& playerId, const HttpRequest&);

    void Route(HttpHost& host, std::string method, std::string_view path, Serve serve);
    HttpResponse ApplyOperations(const std::string& playerId, const HttpRequest& request);
    HttpResponse ApplyWalletOperations(const std::string& playerId, const HttpRequest& request);
    HttpResponse Apply(const std::string& playerId, const HttpRequest& request, bool grantsPurchases);
    void GrantPurchases(const std::string& playerId, meta::MetaGameSyncedSaveData& state);
    HttpResponse GetProfile(const std::string& playerId, const HttpRequest& request);
    HttpResponse SetProfile(const std::string& playerId, const HttpRequest& request);

    bool Apply(meta::MetaGameOperation& operation, meta::MetaGameSyncedSaveData& state) const;
    void Store(const std::string& playerId, const PlayerRecord& record);

    Options m_options;
    Database m_database;
};

}  // namespace quillby::standins
