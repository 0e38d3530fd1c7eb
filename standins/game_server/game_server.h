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
#include "standins/game_server/live_events.h"
#include "standins/host/database.h"
#include "standins/host/http_host.h"

namespace quillby::meta {
struct MetaGameOperation;
}

namespace quillby::standins {

// Stands in for the game server, which holds the state that counts. It applies each of a player's operations once, by
// its id and under the same rules as the client, and stops at the first that fails.
//
// It runs the live events of `LiveEvents` and announces them with every answer. After the operations of any request it
// settles each event that the player joined and that has ended, once, in that same answer; a result that the game
// sends late for an event that has ended is taken before the settlement. Bundles that operations create from gift
// boxes, the token track, the leaderboard's unlock and the league's personal goals are granted once each: one made
// again under the same name, after the first was claimed, is dropped.
//
// It credits what the store has sold: at login and on a wallet request, each of the player's purchases that it has not
// yet granted becomes, once, a bundle waiting to be claimed, named after the product, unless the state holds that
// purchase's bundle already.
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
    // Changes a player's state as no operation could, for tests that start a player further on. Nothing for a player
    // whom it does not know.
    void EditState(const std::string& playerId, const std::function<void(meta::MetaGameSyncedSaveData&)>& edit);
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

    bool Apply(const std::string& playerId, meta::MetaGameOperation& operation, meta::MetaGameSyncedSaveData& state);
    void DropRegrantedBundles(const std::string& playerId, const meta::MetaGameSyncedSaveData& before,
                              meta::MetaGameSyncedSaveData& after);
    void SettleEndedEvents(const std::string& playerId, int64_t now, meta::MetaGameSyncedSaveData& state,
                           const LiveEvents::Entrant& self);
    bool IsSettled(const std::string& playerId, const std::string& eventId);
    void Store(const std::string& playerId, const PlayerRecord& record);

    Options m_options;
    Database m_database;
    LiveEvents m_events;
};

}  // namespace quillby::standins
