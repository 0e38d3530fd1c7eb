#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/time.h"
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
// Every week has a Secrets event, as the game expects.
//
// TODO: schedule the other live events and keep their leaderboards once the game has them, and credit the wallet's
// purchases once the shop sells for money.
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

private:
    using Serve = HttpResponse (GameServer::*)(const std::string& playerId, const HttpRequest&);

    void Route(HttpHost& host, std::string method, std::string_view path, Serve serve);
    HttpResponse ApplyOperations(const std::string& playerId, const HttpRequest& request);
    HttpResponse GetProfile(const std::string& playerId, const HttpRequest& request);
    HttpResponse SetProfile(const std::string& playerId, const HttpRequest& request);

    bool Apply(meta::MetaGameOperation& operation, meta::MetaGameSyncedSaveData& state) const;
    void Store(const std::string& playerId, const PlayerRecord& record);

    Options m_options;
    Database m_database;
};

}  // namespace quillby::standins
