#include "standins/game_server/game_server.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "base/crypto.h"
#include "base/log.h"
#include "base/text.h"
#include "game/backend/server/messages.h"
#include "shared/config/meta_game_exception.h"
#include "shared/meta/operations/operation.h"
#include "shared/meta/steps/login_bonuses.h"

namespace quillby::standins {
namespace {

using meta::MetaGameOperation;
using meta::OperationType;
using Operations = std::vector<std::unique_ptr<MetaGameOperation>>;

constexpr size_t MAX_NICK_BYTES = 64;
constexpr size_t TAG_LENGTH = 8;
// The game numbers its portraits from 0 and its elite ones from 1000, and adds to each list at its end; a number past
// both can be no portrait.
constexpr int ELITE_AVATARS = 1000;
constexpr int AVATAR_NUMBERS = 2 * ELITE_AVATARS;

constexpr Database::Sql GAME_SCHEMA = R"(
    CREATE TABLE IF NOT EXISTS players (
        id TEXT PRIMARY KEY,
        last_operation_id INTEGER NOT NULL,
        state TEXT NOT NULL,
        nick TEXT NOT NULL,
        avatar INTEGER NOT NULL
    );
    CREATE TABLE IF NOT EXISTS granted_purchases (purchase_id TEXT PRIMARY KEY, player TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS settled_events (player TEXT NOT NULL, event TEXT NOT NULL, PRIMARY KEY (player, event));
    CREATE TABLE IF NOT EXISTS granted_bundles (player TEXT NOT NULL, bundle TEXT NOT NULL, PRIMARY KEY (player, bundle));
)";

// Bundles that operations create, and that no claim may bring back.
constexpr std::array ONCE_ONLY_SOURCES = {ItemBundle::SourceType::GiftBox, ItemBundle::SourceType::SecretsTokenTrack,
                                          ItemBundle::SourceType::SecretsLeaderboardUnlocked,
                                          ItemBundle::SourceType::ZudezIzadPersonalGoal};

// The rules' complaints are about the client, and no fault of this program.
class ServerLogger : public meta::MetaGameLogger {
protected:
    void Write(LogLevel level, std::string_view message) override {
        if (level != LogLevel::Info) Log::Warning("Game server: {}", message);
    }
};

struct ProfileChange {
    static void Describe(Fields<ProfileChange>& fields) {
        FIELD(nick).Required();
        FIELD(avatar).Required();
    }

    std::string nick;
    int avatar = 0;
};

Operations ReadOperations(const std::string& body) {
    const Json request = Json::Parse(body);
    Operations operations;
    try {
        for (const Json& entry : request.At("operations").Items())
            operations.push_back(MetaGameOperation::FromDictionary(entry));
    } catch (const MetaGameException& unknownType) {
        throw HttpError(400, unknownType.what());
    }
    return operations;
}

struct DeviceState {
    meta::MetaGameSyncedSaveData state;
    int lastOperationId = -1;
};

// The state that a device sends once it has heard that the server holds nothing of its player.
std::optional<DeviceState> ReadDeviceState(const std::string& body) {
    const Json request = Json::Parse(body);
    const Json* sent = request.Find("deviceState");
    if (!sent || sent->IsNull()) return std::nullopt;
    const int64_t lastOperationId = sent->At("lastOperationId").AsInteger();
    if (lastOperationId < -1 || lastOperationId >= INT_MAX) throw HttpError(400, "The operation id is out of range");
    return DeviceState{FromJsonValue<meta::MetaGameSyncedSaveData>(sent->At("state"), "deviceState"),
                       static_cast<int>(lastOperationId)};
}

// What in a state that a device sends lies beyond the content and the rules, which its own play can never reach; none
// when all of it lies within. Levels won stop at the end of the story, amounts at the most that an operation may
// bring, counts at the most that it may count.
bool IsPlausibleCount(int count) {
    return count >= 0 && count <= MetaGameOperation::MAX_COUNT;
}

std::optional<std::string> FindUnreachable(const meta::MetaGameSyncedSaveData& state,
                                           const MasterConfiguration& configuration) {
    const ProgressionConfiguration& progression = configuration.progressionConfig;
    const auto isInStory = [&](int progress) {
        return progress == 0 || (progress > 0 && progression.GetChapterLevel(progress));
    };
    const bool isSagaReachable =
        progression.useStarSystem ? IsPlausibleCount(state.sagaProgress) : isInStory(state.sagaProgress);
    if (!isSagaReachable) return fmt::format("{} levels won", state.sagaProgress);
    if (!IsPlausibleCount(state.storyProgress) || !isInStory(state.storyProgress))
        return fmt::format("{} levels of the story", state.storyProgress);

    const auto isAmount = [](int64_t amount) { return amount >= 0 && amount <= MetaGameOperation::MAX_AMOUNT; };
    for (const ConsumableState& held : state.Consumables()) {
        if (!isAmount(held.amountFree) || !isAmount(held.amountPaid) || !isAmount(held.Amount()))
            return fmt::format("{} {} and {} paid for", held.amountFree, held.type, held.amountPaid);
    }
    for (const ItemBundle& bundle : state.bundles) {
        for (const ConsumableBalance& item : bundle.consumables) {
            if (!isAmount(item.amount)) return fmt::format("{} {} in bundle {}", item.amount, item.type, bundle.id);
        }
    }

    // Older games counted the week's levels below zero, which the game reads as none.
    const auto isCount = [](int count) { return count <= MetaGameOperation::MAX_COUNT; };
    const struct {
        const char* name;
        int count;
        bool isAtLeastZero;
    } counts[] = {
        {"levels of experience", state.xpLevel, true},
        {"steps of the Secrets mode", state.secrets.progress, true},
        {"levels of the Secrets mode", state.secrets.levelsPlayed, false},
        {"as the last Secrets reward box", state.secrets.lastClaimedRewardBoxLevel, true},
        {"as the last progression reward box", state.lastClaimedProgressionRewardBoxLevel, true},
        {"as the league", state.leagueSaveData.currentLeague, true},
        {"as the last league", state.leagueSaveData.previousLeague, true},
        {"showings of the like button", state.facebookLikeState.timesShown, true},
        {"as the like button's last level", state.facebookLikeState.lastShownLevel, true},
    };
    for (const auto& [name, count, isAtLeastZero] : counts) {
        if (!isCount(count) || (isAtLeastZero && count < 0)) return fmt::format("{} {}", count, name);
    }
    for (const meta::GameEventState& event : state.gameEventStates) {
        if (!IsPlausibleCount(event.progress) || !IsPlausibleCount(event.level))
            return fmt::format("progress {} at level {} in event {}", event.progress, event.level, event.id);
    }
    return std::nullopt;
}

bool IsOfType(const MetaGameOperation& operation, OperationType type) {
    return operation.type == NameOf(type);
}

bool IsAcceptableNick(std::string_view nick) {
    const auto isForbidden = [](unsigned char letter) { return letter < ' ' || letter == '<' || letter == '>'; };
    return !Trim(nick).empty() && nick.size() <= MAX_NICK_BYTES && std::ranges::none_of(nick, isForbidden);
}

meta::PlayerProfile ProfileOf(const std::string& playerId, const GameServer::PlayerRecord& record) {
    meta::PlayerProfile profile{
        .tag = ToUpper(ToHex(Sha256(playerId)).substr(0, TAG_LENGTH)), .nick = record.nick, .avatar = record.avatar};
    if (record.state) {
        profile.coins = record.state->GetAmount(ConsumableType::Coins);
        profile.sagaProgress = record.state->sagaProgress;
        profile.competitionEventLeague = record.state->leagueSaveData.currentLeague;
    }
    return profile;
}

LiveEvents::Entrant EntrantOf(const std::string& playerId, const GameServer::PlayerRecord& record) {
    const meta::PlayerProfile profile = ProfileOf(playerId, record);
    return {.tag = profile.tag, .nick = profile.nick, .avatar = profile.avatar};
}

std::optional<meta::MetaGameSyncedSaveData> ReadState(const std::string& playerId, const std::string& text) {
    try {
        return FromJson<std::optional<meta::MetaGameSyncedSaveData>>(text, "state");
    } catch (const JsonError& error) {
        // The fault is this program's file, and no fault of the client's request.
        throw DatabaseError(fmt::format("The state of {} is not readable: {}", playerId, error.what()));
    }
}

// A state that cannot be read would fail its player's every login.
std::optional<std::string> FindUnreadableState(Database& database) {
    for (const Database::Row& row : database.Query("SELECT id, state FROM players")) {
        try {
            ReadState(row.Text(0), row.Text(1));
        } catch (const DatabaseError& error) {
            return error.what();
        }
    }
    return std::nullopt;
}

// Counts one down from a number that a test set; false once it is spent.
bool TakeOne(std::atomic<int>& count) {
    int left = count.load();
    while (left > 0 && !count.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

}  // namespace

GameServer::GameServer(HttpHost& host, Options options)
    : m_options(std::move(options)),
      m_database(m_options.databaseFile, GAME_SCHEMA, FindUnreadableState),
      m_events(m_options.configuration) {
    host.Route("GET", fmt::format("{}/ping", BASE_PATH),
               [](const HttpRequest&) { return HttpResponse{.body = "ok", .contentType = "text/plain"}; });
    Route(host, "POST", "login", &GameServer::ApplyWalletOperations);
    Route(host, "POST", "operation/apply", &GameServer::ApplyOperations);
    Route(host, "POST", "operation/wallet", &GameServer::ApplyWalletOperations);
    Route(host, "GET", "player/profile", &GameServer::GetProfile);
    Route(host, "POST", "player/profile", &GameServer::SetProfile);
}

void GameServer::Route(HttpHost& host, std::string method, std::string_view path, Serve serve) {
    const auto playerOf = [this](const HttpRequest& request) {
        return m_options.playerOfToken(request.Header("Korvel-Access-Token"));
    };
    const auto refusal = [] { return HttpResponse::Error(401, "Invalid access token"); };
    host.Route(
        std::move(method), fmt::format("{}/{}", BASE_PATH, path),
        [this, serve, playerOf, refusal](const HttpRequest& request) {
            const std::optional<std::string> playerId = playerOf(request);
            return playerId ? (this->*serve)(*playerId, request) : refusal();
        },
        [playerOf, refusal](const HttpRequest& request) {
            return playerOf(request) ? std::nullopt : std::optional(refusal());
        });
}

HttpResponse GameServer::ApplyOperations(const std::string& playerId, const HttpRequest& request) {
    return Apply(playerId, request, false);
}

HttpResponse GameServer::ApplyWalletOperations(const std::string& playerId, const HttpRequest& request) {
    if (request.path.ends_with("/wallet") && TakeOne(failingWalletRequests))
        return HttpResponse::Error(503, "The wallet cannot be reached");
    return Apply(playerId, request, !TakeOne(lateGrants));
}

HttpResponse GameServer::Apply(const std::string& playerId, const HttpRequest& request, bool grantsPurchases) {
    const Operations operations = ReadOperations(request.body);
    std::optional<DeviceState> deviceState = ReadDeviceState(request.body);
    const int64_t now = m_options.now().UnixMilliseconds();
    PlayerRecord record;
    // Two sends of one player at once must not each store what the other has not seen.
    m_database.Transaction([&] {
        record = Record(playerId);
        // A history that lacks its beginning would make a state that takes the device's progress away.
        const bool begins = !operations.empty() && IsOfType(*operations.front(), OperationType::GameInit);
        if (!record.state && begins) record.state.emplace();
        // A server that lost the player takes their state again from their device, which holds the only copy left,
        // and a new player's first state may be their play offline. It never replaces a state that it holds, nor
        // takes one that no play could have reached: the device keeps it, and the player plays on offline.
        if (!record.state && deviceState) {
            if (const std::optional<std::string> beyond =
                    FindUnreachable(deviceState->state, m_options.configuration)) {
                Log::Warning("Game server: refused the state of {} from their device: {}", playerId, *beyond);
                throw HttpError(400, fmt::format("The device's state is beyond what the game can reach: {}", *beyond));
            }
            Log::Warning("Game server: takes the state of {} from their device, up to operation {}", playerId,
                         deviceState->lastOperationId);
            record.state = std::move(deviceState->state);
            record.lastOperationId = deviceState->lastOperationId;
        }
        if (!record.state) return;
        ServerLogger logger;
        meta::GameServerLogic::OnBeforeOperationsApplied({m_options.configuration, *record.state, logger}, now);
        for (const std::unique_ptr<MetaGameOperation>& operation : operations) {
            if (operation->id <= record.lastOperationId) continue;
            // Taking an id past the next would pass every later operation up to it over as one already applied. The
            // answer names the last id taken, which the client reads as a rejection, and it numbers on from there.
            if (operation->id != int64_t{record.lastOperationId} + 1) {
                Log::Warning("Game server: refused operation {} ({}): the next is {}", operation->id, operation->type,
                             int64_t{record.lastOperationId} + 1);
                break;
            }
            if (!Apply(playerId, *operation, *record.state)) break;
            record.lastOperationId = operation->id;
        }
        // After the operations, whose claims are of bundles that the client already had.
        if (grantsPurchases) GrantPurchases(playerId, *record.state);
        SettleEndedEvents(playerId, now, *record.state, EntrantOf(playerId, record));
        Store(playerId, record);
    });
    const meta::MetaGameSyncedSaveData noState;
    game::LoginResponse answer =
        m_events.Announce(now, record.state ? *record.state : noState, EntrantOf(playerId, record),
                          [&](const std::string& eventId) { return IsSettled(playerId, eventId); });
    answer.serverTime = now;
    answer.lastOperationId = record.lastOperationId;
    answer.playerProfile = ProfileOf(playerId, record);
    answer.state = record.state;
    answer.eventGracePeriodSeconds = LiveEvents::EVENT_GRACE_PERIOD_SECONDS;
    return HttpResponse::Ok(ToJsonValue(answer));
}

// Within the transaction that stores the state, so that a settlement is never recorded without its bundle.
void GameServer::SettleEndedEvents(const std::string& playerId, int64_t now, meta::MetaGameSyncedSaveData& state,
                                   const LiveEvents::Entrant& self) {
    for (const std::string& eventId : m_events.EndedEventsOf(now, state)) {
        if (IsSettled(playerId, eventId)) continue;
        m_events.Settle(eventId, now, state, self);
        m_database.Run("INSERT INTO settled_events VALUES (?, ?)", {playerId, eventId});
    }
}

bool GameServer::IsSettled(const std::string& playerId, const std::string& eventId) {
    return m_database.Find("SELECT 1 FROM settled_events WHERE player = ? AND event = ?", {playerId, eventId})
        .has_value();
}

void GameServer::DropRegrantedBundles(const std::string& playerId, const meta::MetaGameSyncedSaveData& before,
                                      meta::MetaGameSyncedSaveData& after) {
    std::erase_if(after.bundles, [&](const ItemBundle& bundle) {
        const bool isOnceOnly = std::ranges::find(ONCE_ONLY_SOURCES, bundle.source) != ONCE_ONLY_SOURCES.end();
        if (!isOnceOnly || before.GetBundle(bundle.id)) return false;
        if (m_database.Find("SELECT 1 FROM granted_bundles WHERE player = ? AND bundle = ?", {playerId, bundle.id})) {
            Log::Warning("Game server: bundle {} was granted before, and is not granted again", bundle.id);
            return true;
        }
        m_database.Run("INSERT INTO granted_bundles VALUES (?, ?)", {playerId, bundle.id});
        return false;
    });
}

// Leaves the state as it was unless the operation succeeds.
bool GameServer::Apply(const std::string& playerId, MetaGameOperation& operation, meta::MetaGameSyncedSaveData& state) {
    meta::MetaGameSyncedSaveData draft = state;
    ServerLogger logger;
    const meta::OperationContext context{m_options.configuration, draft, logger};
    try {
        if (IsOfType(operation, OperationType::Cheat) && !m_options.allowsCheats)
            throw MetaGameException("no cheats here");
        operation.Sanitize(context, &m_events);
        if (operation.Apply(context) != meta::OperationResult::Success) throw MetaGameException("it failed");
    } catch (const std::exception& error) {
        Log::Warning("Game server: refused operation {} ({}): {}", operation.id, operation.type, error.what());
        return false;
    }
    DropRegrantedBundles(playerId, state, draft);
    state = std::move(draft);
    return true;
}

HttpResponse GameServer::GetProfile(const std::string& playerId, const HttpRequest&) {
    const PlayerRecord record = Record(playerId);
    // Not "Player not found", which tells the client that its token is bad.
    if (!record.state) return HttpResponse::Error(404, "The player has no profile");
    return HttpResponse::Ok(ToJsonValue(ProfileOf(playerId, record)));
}

HttpResponse GameServer::SetProfile(const std::string& playerId, const HttpRequest& request) {
    const auto change = FromJson<ProfileChange>(request.body);
    if (change.avatar < 0 || change.avatar >= AVATAR_NUMBERS)
        return HttpResponse::Error(400, "There is no such avatar");

    // The client knows a refusal by the name that comes back.
    PlayerRecord record;
    m_database.Transaction([&] {
        record = Record(playerId);
        if (!IsAcceptableNick(change.nick)) return;
        record.nick = change.nick;
        record.avatar = change.avatar;
        Store(playerId, record);
    });
    return HttpResponse::Ok(ToJsonValue(ProfileOf(playerId, record)));
}

// Within the transaction that stores the state, so that a grant is never recorded without its bundle.
void GameServer::GrantPurchases(const std::string& playerId, meta::MetaGameSyncedSaveData& state) {
    if (!m_options.purchasesOf) return;
    for (const game::Vantor::Billing::Consumable& purchase : m_options.purchasesOf(playerId)) {
        const std::string& purchaseId = purchase.Details.PurchaseId;
        if (m_database.Find("SELECT 1 FROM granted_purchases WHERE purchase_id = ?", {purchaseId})) continue;
        // A state that the device gave back to a server that had lost the player may hold the bundle already.
        const auto isOfPurchase = [&](const ItemBundle& held) {
            return held.source == ItemBundle::SourceType::HardIAP && held.sourceId == purchaseId;
        };
        if (!std::ranges::any_of(state.bundles, isOfPurchase)) {
            ItemBundle bundle{
                .id = purchase.VirtualProductName, .source = ItemBundle::SourceType::HardIAP, .sourceId = purchaseId};
            for (const auto& item : purchase.Items) {
                bundle.consumables.push_back({.type = item.Name, .amount = static_cast<int64_t>(item.Amount)});
            }
            state.bundles.push_back(std::move(bundle));
        }
        m_database.Run("INSERT INTO granted_purchases VALUES (?, ?)", {purchaseId, playerId});
    }
}

void GameServer::EditState(const std::string& playerId,
                           const std::function<void(meta::MetaGameSyncedSaveData&)>& edit) {
    m_database.Transaction([&] {
        PlayerRecord record = Record(playerId);
        if (!record.state) return;
        edit(*record.state);
        Store(playerId, record);
    });
}

std::vector<std::string> GameServer::GrantedPurchases(const std::string& playerId) {
    std::vector<std::string> granted;
    for (const Database::Row& row :
         m_database.Query("SELECT purchase_id FROM granted_purchases WHERE player = ? ORDER BY rowid", {playerId})) {
        granted.push_back(row.Text(0));
    }
    return granted;
}

GameServer::PlayerRecord GameServer::Record(const std::string& playerId) {
    const auto row =
        m_database.Find("SELECT last_operation_id, state, nick, avatar FROM players WHERE id = ?", {playerId});
    if (!row) return {};
    return {.lastOperationId = static_cast<int>(row->Integer(0)),
            .state = ReadState(playerId, row->Text(1)),
            .nick = row->Text(2),
            .avatar = static_cast<int>(row->Integer(3))};
}

// One statement, so the state never parts from the id of the last operation in it.
void GameServer::Store(const std::string& playerId, const PlayerRecord& record) {
    m_database.Run("INSERT OR REPLACE INTO players (id, last_operation_id, state, nick, avatar) VALUES (?, ?, ?, ?, ?)",
                   {playerId, record.lastOperationId, ToJson(record.state), record.nick, record.avatar});
}

}  // namespace quillby::standins
