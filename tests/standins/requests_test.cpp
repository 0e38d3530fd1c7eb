// The cloud and the game server under requests that are large, many or out of range: what they take, and that one
// player's request does not hold up another's.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"
#include "game/backend/sdk/vantor/signature.h"
#include "game/backend/server/messages.h"
#include "standins/cloud/cloud.h"
#include "standins/game_server/game_server.h"
#include "standins/host/http_library.h"
#include "tests/support/folders.h"

namespace quillby::standins {
namespace {

constexpr char SECRET[] = "a secret of the tests";
constexpr char TOKEN_HEADER[] = "Korvel-Access-Token";
constexpr char EVENTS[] = "/analytics/2/apps/quillby/events/player";

struct Session {
    std::string token;
    std::string playerId;
    std::string refreshToken;
};

class Requests : public testing::Test {
protected:
    Requests()
        : cloud(host, {.databaseFile = folder / "cloud.db", .servedFolder = folder / "served", .settings = Settings()}),
          gameServer(host, {.databaseFile = folder / "game_server.db",
                            .playerOfToken = [this](const std::string& token) { return cloud.PlayerOfToken(token); }}) {
        std::filesystem::create_directories(folder / "served");
    }

    ~Requests() override { host.Stop(); }

    static game::ServiceSettings Settings() {
        game::ServiceSettings settings;
        settings.development = {"quillby", SECRET};
        return settings;
    }

    Session Register() { return *Identify("register", Json::MakeObject()); }

    // The session that the identity step opens, if it answers 200.
    std::optional<Session> Identify(const std::string& step, Json body) {
        body["env"] = "dev";
        body["signature"] = game::Vantor::Sign("dev", SECRET, 32);
        const auto answer =
            Client().Post(fmt::format("/session/1/apps/quillby/sessions/{}", step), body.Dump(), "application/json");
        EXPECT_TRUE(answer) << step;
        if (!answer || answer->status != 200) return std::nullopt;
        const Json session = Json::Parse(answer->body);
        return Session{std::string(session.At("accessToken").AsString()),
                       std::string(session.At("player").At("id").AsString()),
                       std::string(session.At("refreshToken").AsString())};
    }

    // A refresh of that token, or a registration where there is none, with the device's key if one is given.
    std::optional<Session> Identify(const std::string& refreshToken, const char* deviceKey) {
        Json body = Json::MakeObject();
        if (!refreshToken.empty()) body["refreshToken"] = refreshToken;
        if (deviceKey) body["deviceKey"] = deviceKey;
        return Identify(refreshToken.empty() ? "register" : "refresh", body);
    }

    // The session that the device had, as its own backup of its files holds it, once the device has refreshed twice
    // since on a key that it made later: the backup's token, replaced since, takes the player back on the key that
    // the backup holds, and stays dead on a device that the cloud never saw.
    void ExpectBackupTakesThePlayerBack(const Session& backedUp, const char* deviceKey, const std::string& playerId) {
        std::optional<Session> newest = backedUp;
        for (int refresh = 0; refresh < 2; ++refresh) {
            newest = Identify(newest->refreshToken, "a key that the device made later");
            ASSERT_TRUE(newest);
        }
        EXPECT_FALSE(Identify(backedUp.refreshToken, "a key that the cloud never saw"))
            << "The replaced token, on a device that the cloud never saw";
        const std::optional<Session> takenBack = Identify(backedUp.refreshToken, deviceKey);
        ASSERT_TRUE(takenBack) << "The replaced token, on the device that the backup holds";
        EXPECT_EQ(takenBack->playerId, playerId);
        EXPECT_TRUE(Identify(takenBack->refreshToken, deviceKey));
    }

    Path BackUpCloud() const {
        const Path backup = folder / "backup.db";
        std::filesystem::remove(backup);
        Database(folder / "cloud.db", "").Run("VACUUM INTO ?", {backup.string()});
        return backup;
    }

    // The identities as the backup holds them, put back while the cloud runs on.
    void PutBack(const Path& backup) const {
        Database database(folder / "cloud.db", "");
        database.Run("ATTACH ? AS backup", {backup.string()});
        database.Run("DELETE FROM refresh_tokens");
        database.Run("INSERT INTO refresh_tokens SELECT * FROM backup.refresh_tokens");
        database.Run("DELETE FROM replaced_tokens");
        database.Run("INSERT INTO replaced_tokens SELECT * FROM backup.replaced_tokens");
        database.Run("DELETE FROM latest_seals");
        database.Run("INSERT INTO latest_seals SELECT * FROM backup.latest_seals");
        // In the order in which the cloud came to know them, as a file put back holds them.
        database.Run("DELETE FROM devices");
        database.Run("INSERT INTO devices (rowid, player, key_digest) SELECT rowid, * FROM backup.devices");
        database.Run("DETACH backup");
    }

    // A cloud started again over the files of the one before, which the identity steps then ask.
    struct StartedAgain {
        explicit StartedAgain(const Path& folder)
            : cloud(host,
                    {.databaseFile = folder / "cloud.db", .servedFolder = folder / "served", .settings = Settings()}) {}
        ~StartedAgain() { host.Stop(); }

        HttpHost host;
        Cloud cloud;
    };
    void Ask(const StartedAgain& startedAgain) { asked = &startedAgain.host; }

    httplib::Client Client() const {
        httplib::Client client(asked->Url());
        client.set_read_timeout(5);
        return client;
    }

    int Post(const Session& session, const std::string& path, const std::string& body) {
        const auto answer = Client().Post(path, {{TOKEN_HEADER, session.token}}, body, "application/json");
        return answer ? answer->status : 0;
    }

    static std::string EventsBody(size_t count, size_t valueBytes) {
        Json events = Json::MakeArray();
        for (size_t index = 0; index < count; ++index) {
            events.Push(Json::MakeObject(
                {{"type", "level_end"}, {"parameters", Json::MakeObject({{"note", std::string(valueBytes, 'x')}})}}));
        }
        const Json batch = Json::MakeObject({{"events", std::move(events)}});
        return Json::MakeObject({{"batches", Json::MakeArray({batch})}}).Dump();
    }

    test::TemporaryFolder folder;
    HttpHost host;
    Cloud cloud;
    GameServer gameServer;
    const HttpHost* asked = &host;
};

TEST_F(Requests, AnalyticsTakeOnlyPostsWhoseEventsFit) {
    const Session player = Register();
    const struct {
        const char* what;
        std::string body;
        int status;
    } posts[] = {
        {"an event larger than an event may be", EventsBody(1, Cloud::MAX_EVENT_BYTES), 400},
        {"more events than a post may hold", EventsBody(Cloud::MAX_EVENTS_A_POST + 1, 1), 400},
        {"a post larger than a post may be", EventsBody(1, 1) + std::string(Cloud::MAX_EVENT_POST_BYTES, ' '), 400},
    };
    for (const auto& [what, body, status] : posts) {
        EXPECT_EQ(Post(player, EVENTS, body), status) << what;
    }
    EXPECT_THAT(cloud.Events(), testing::IsEmpty());

    // What the game sends at most, and the largest event.
    EXPECT_EQ(Post(player, EVENTS, EventsBody(Cloud::MAX_EVENTS_A_POST, 100)), 200);
    EXPECT_EQ(Post(player, EVENTS, EventsBody(1, Cloud::MAX_EVENT_BYTES - 100)), 200);
    EXPECT_EQ(cloud.Events().size(), Cloud::MAX_EVENTS_A_POST + 1);
}

// The configuration comes from a pipe that the test holds open, so that its request waits in the middle of its work.
TEST_F(Requests, APlayerWhoseRequestIsSlowHoldsUpNobodyElse) {
    const Session slow = Register();
    const Session other = Register();
    const Path pipe = folder / "served/appConfig.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    auto configuration =
        std::async(std::launch::async, [&] { return Post(slow, "/configuration/1/apps/quillby/config", "{}"); });
    // Opens once the cloud has begun to read it.
    const int writer = open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);

    const auto profile = Client().Get("/gameserver/player/profile", {{TOKEN_HEADER, other.token}});
    EXPECT_TRUE(profile);
    EXPECT_EQ(profile ? profile->status : 0, 404);

    const std::string_view text = R"({"clientConfig": {}})";
    EXPECT_EQ(write(writer, text.data(), text.size()), std::ssize(text));
    close(writer);
    EXPECT_EQ(configuration.get(), 200);
}

TEST_F(Requests, AProfileTakesOnlyTheNumberOfAPortrait) {
    const Session player = Register();
    const struct {
        int avatar;
        int status;
    } changes[] = {{0, 200}, {999, 200}, {1000, 200}, {1999, 200}, {-1, 400}, {2000, 400}, {2147483647, 400}};
    for (const auto& [avatar, status] : changes) {
        const std::string body = fmt::format(R"({{"nick": "Mira", "avatar": {}}})", avatar);
        const auto answer =
            Client().Post("/gameserver/player/profile", {{TOKEN_HEADER, player.token}}, body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status) << avatar;
        if (status == 200) EXPECT_THAT(answer->body, testing::HasSubstr(fmt::format(R"("avatar":{})", avatar)));
    }
}

// Each refresh gives a new token in place of the one it took. The old one is taken once more while the new one has not
// been used, for a device whose answer went astray, and never after.
TEST_F(Requests, ARefreshTokenIsReplacedAtEachRefreshAndDiesOnceItsSuccessorIsUsed) {
    const Session first = Register();
    const auto refresh = [&](const Session& session) {
        return Identify("refresh", Json::MakeObject({{"refreshToken", session.refreshToken}}));
    };
    const std::optional<Session> lost = refresh(first);
    ASSERT_TRUE(lost);
    EXPECT_NE(lost->refreshToken, first.refreshToken);
    EXPECT_EQ(lost->playerId, first.playerId);

    const std::optional<Session> second = refresh(first);
    ASSERT_TRUE(second);
    EXPECT_NE(second->refreshToken, lost->refreshToken);
    EXPECT_FALSE(refresh(*lost));

    const std::optional<Session> third = refresh(*second);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->playerId, first.playerId);
    EXPECT_FALSE(refresh(first));
    EXPECT_TRUE(refresh(*third));
    EXPECT_FALSE(refresh(*second));
}

// A cloud that knows the player but not the token that comes, as one put back from a backup does, takes them back on
// a token that it sealed for them and that comes from a device that it knows for them, however old: the player's own
// backup of their files, or a copy of their folder, holds a token that was replaced since. Anywhere else it takes
// only the newest that it sealed for them, and forgets those that it held; a token that it gave and forgot since, or
// one that it never sealed, stays dead on any other device, and a token that it never sealed on the player's own too.
TEST_F(Requests, AKnownPlayerIsTakenBackOnTheirOwnDeviceWhateverTheTokensAgeAndElsewhereOnlyOnTheNewest) {
    constexpr char OWN[] = "the device's own key";
    constexpr char OTHER[] = "a key of somebody's choice";
    constexpr char NEW[] = "a new key";
    constexpr char UNSEEN[] = "a key that the cloud never saw";
    const std::optional<Session> first = Identify(std::string(), OWN);
    ASSERT_TRUE(first);
    // A token that the cloud holds takes any key that comes with it.
    const std::optional<Session> second = Identify(first->refreshToken, OTHER);
    ASSERT_TRUE(second);
    // The backup: it holds the second token as the newest, and the first as replaced.
    const Path backup = BackUpCloud();
    const std::optional<Session> third = Identify(second->refreshToken, OWN);
    ASSERT_TRUE(third);
    const std::optional<Session> newest = Identify(third->refreshToken, OWN);
    ASSERT_TRUE(newest);
    const std::vector<std::string> parts = Split(newest->refreshToken, '.');
    ASSERT_EQ(parts.size(), 4u);
    const std::string madeUp =
        fmt::format("{}.{}.{}.{}", std::string(64, 'a'), parts[1], parts[2], std::string(64, 'b'));

    struct Case {
        const char* what;
        std::string token;
        const char* deviceKey;
        bool isTakenBack;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const auto& [what, token, deviceKey, isTakenBack] : cases) {
            const std::optional<Session> session = Identify(token, deviceKey);
            EXPECT_EQ(session.has_value(), isTakenBack) << what;
            if (!session) continue;
            EXPECT_EQ(session->playerId, first->playerId) << what;
            // Its successor's use forgets it.
            const std::optional<Session> successor = Identify(session->refreshToken, nullptr);
            ASSERT_TRUE(successor) << what;
            EXPECT_TRUE(Identify(successor->refreshToken, nullptr)) << what;
        }
    };
    check({
        {"a made-up token with a key that came with a real one", madeUp, OTHER, false},
        {"a made-up token on the device", madeUp, OWN, false},
        {"a replaced token on a device that the cloud never saw", second->refreshToken, UNSEEN, false},
    });
    PutBack(backup);
    check({
        {"a made-up token on the device", madeUp, OWN, false},
        {"the newest token on a device that lost its key", newest->refreshToken, NEW, true},
        {"the newest token again, once its successor is used, on a device that the cloud never saw",
         newest->refreshToken, UNSEEN, false},
        // What the backup held as the newest was replaced since, and the newest forgot it.
        {"the backup's newest on a device that the cloud never saw", second->refreshToken, UNSEEN, false},
        // The device's own backup of its files put back: the cloud forgets the devices that it came to know since.
        {"the backup's replaced token on the device", first->refreshToken, OWN, true},
        {"the newest token on the device that the cloud knew since", newest->refreshToken, NEW, false},
        // A copy of the device's folder, played in turn with it.
        {"the newest token again on the device", newest->refreshToken, OWN, true},
        {"the backup's newest again on the device", second->refreshToken, OWN, true},
    });
    EXPECT_THAT(cloud.PlayerIds(), testing::ElementsAre(first->playerId));
}

// The cloud's database remembers the keys that sealed its tokens. Started again beside another whole key, as another
// cloud's file or an old copy put back holds, it cannot check what its own key sealed, and takes a token that it cannot
// unseal from a device that it knows for the player, as it does when it lost its key; anywhere else that token stays
// dead. A database of an earlier build, which remembers no key, takes the key beside it as its own, and checks with it.
TEST_F(Requests, ACloudStartedBesideAnotherKeyTakesThePlayerBackOnTheirOwnDevice) {
    constexpr char OWN[] = "the device's own key";
    constexpr char UNSEEN[] = "a key that the cloud never saw";
    const std::optional<Session> first = Identify(std::string(), OWN);
    ASSERT_TRUE(first);
    const Path backup = BackUpCloud();
    std::optional<Session> newest = first;
    for (int refresh = 0; refresh < 2; ++refresh) {
        newest = Identify(newest->refreshToken, OWN);
        ASSERT_TRUE(newest);
    }
    const std::vector<std::string> parts = Split(newest->refreshToken, '.');
    ASSERT_EQ(parts.size(), 4u);
    const std::string madeUp =
        fmt::format("{}.{}.{}.{}", std::string(64, 'a'), parts[1], parts[2], std::string(64, 'b'));

    Database(folder / "cloud.db", "").Run("DROP TABLE IF EXISTS seal_keys");
    {
        StartedAgain earlierBuilds(folder.Path());
        Ask(earlierBuilds);
        EXPECT_FALSE(Identify(madeUp, OWN)) << "A made-up token, on a database of an earlier build";
        newest = Identify(newest->refreshToken, OWN);
        ASSERT_TRUE(newest);
    }

    const std::string otherKey = RandomBytes(32);
    WriteFile(folder / "cloud.key", otherKey + Sha256(otherKey));
    PutBack(backup);
    StartedAgain besideAnotherKey(folder.Path());
    Ask(besideAnotherKey);
    EXPECT_FALSE(Identify(newest->refreshToken, UNSEEN))
        << "A token that it cannot check, on a device that it never saw";
    const std::optional<Session> takenBack = Identify(newest->refreshToken, OWN);
    ASSERT_TRUE(takenBack) << "The device's own token, beside another key";
    EXPECT_EQ(takenBack->playerId, first->playerId);
    EXPECT_TRUE(Identify(takenBack->refreshToken, OWN));
    EXPECT_THAT(besideAnotherKey.cloud.PlayerIds(), testing::ElementsAre(first->playerId));
}

// A cloud that lost its key still holds the tokens that it gave, though it can no longer check their seals: a device
// that comes with one of them is the player's, as on any token of the cloud's. A backup of that device's files, put
// back once its token was replaced, takes the player back there; the token stays dead on a device that the cloud
// never saw.
TEST_F(Requests, ADeviceThatComesWithAHeldTokenOnceTheKeyIsLostIsThePlayersFromThenOn) {
    constexpr char OWN[] = "the device's own key";
    constexpr char MADE_AGAIN[] = "the key that the device made again";
    const std::optional<Session> first = Identify(std::string(), OWN);
    ASSERT_TRUE(first);
    std::filesystem::remove(folder / "cloud.key");
    StartedAgain withANewKey(folder.Path());
    Ask(withANewKey);
    const std::optional<Session> backedUp = Identify(first->refreshToken, MADE_AGAIN);
    ASSERT_TRUE(backedUp) << "The token that the database holds";
    ExpectBackupTakesThePlayerBack(*backedUp, MADE_AGAIN, first->playerId);
    EXPECT_THAT(withANewKey.cloud.PlayerIds(), testing::ElementsAre(first->playerId));
}

// A cloud that lost its database and its key takes a player whom it no longer knows back on a token of its form and a
// device's key, and knows that device for them from then on: a backup of the device's files, put back once its token
// was replaced, takes the player back there, and on a device that the cloud never saw the token stays dead.
TEST_F(Requests, TheDeviceThatACloudWhichLostAllTakesThePlayerBackOnIsTheirsFromThenOn) {
    constexpr char OWN[] = "the device's own key";
    const std::optional<Session> first = Identify(std::string(), OWN);
    ASSERT_TRUE(first);
    for (const char* file : {"cloud.db", "cloud.db-wal", "cloud.db-shm", "cloud.key"}) {
        std::filesystem::remove(folder / file);
    }
    StartedAgain begunAgain(folder.Path());
    Ask(begunAgain);
    const std::optional<Session> backedUp = Identify(first->refreshToken, OWN);
    ASSERT_TRUE(backedUp) << "The device's token, which no key of the cloud's checks";
    ExpectBackupTakesThePlayerBack(*backedUp, OWN, first->playerId);
    EXPECT_THAT(begunAgain.cloud.PlayerIds(), testing::ElementsAre(first->playerId));
}

// A token taken from the player's folder, whose successors have been used since, is brought back to life by an older
// database put back, and takes the player on another device while the owner's device is away. Once the owner's
// device comes back with its own token, the owner plays on, and the other device's session and tokens end.
TEST_F(Requests, AStolenTokenThatARestoreBringsBackEndsOnceTheOwnersDeviceComesBack) {
    constexpr char OWN[] = "the device's own key";
    constexpr char THIEFS[] = "the thief's key";
    const std::optional<Session> first = Identify(std::string(), OWN);
    ASSERT_TRUE(first);
    const Path backup = BackUpCloud();
    const std::optional<Session> stolen = Identify(first->refreshToken, OWN);
    ASSERT_TRUE(stolen);
    std::optional<Session> owner = stolen;
    for (int level = 0; level < 2; ++level) {
        owner = Identify(owner->refreshToken, OWN);
        ASSERT_TRUE(owner);
    }
    EXPECT_FALSE(Identify(stolen->refreshToken, THIEFS)) << "Without a restore";

    PutBack(backup);
    const std::optional<Session> thief = Identify(stolen->refreshToken, THIEFS);
    ASSERT_TRUE(thief);
    EXPECT_EQ(thief->playerId, first->playerId);
    const std::optional<Session> thiefLater = Identify(thief->refreshToken, THIEFS);
    ASSERT_TRUE(thiefLater);
    EXPECT_EQ(cloud.PlayerOfToken(thiefLater->token), first->playerId);

    const std::optional<Session> ownerBack = Identify(owner->refreshToken, OWN);
    ASSERT_TRUE(ownerBack);
    EXPECT_EQ(ownerBack->playerId, first->playerId);
    EXPECT_EQ(cloud.PlayerOfToken(ownerBack->token), first->playerId);
    EXPECT_EQ(cloud.PlayerOfToken(thiefLater->token), std::nullopt) << "The thief's session goes on";
    for (const Session& session : {*stolen, *thief, *thiefLater}) {
        EXPECT_FALSE(Identify(session.refreshToken, THIEFS)) << "The thief is taken back";
    }
    const std::optional<Session> ownerLater = Identify(ownerBack->refreshToken, OWN);
    ASSERT_TRUE(ownerLater);
    EXPECT_TRUE(Identify(ownerLater->refreshToken, OWN));
}

// While every connection that may be served at once is taken, those that come meanwhile wait in the queue: none is
// turned away to try again a second later.
TEST_F(Requests, ManyConnectionsAtOnceAllArriveInTheQueue) {
    const auto port = static_cast<uint16_t>(std::stoi(host.Url().substr(host.Url().rfind(':') + 1)));
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto connectTo = [&](bool waits) {
        const int socket = ::socket(AF_INET, SOCK_STREAM | (waits ? 0 : SOCK_NONBLOCK), 0);
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        return socket;
    };
    std::vector<int> served;
    for (size_t index = 0; index < HttpHost::MAX_CONNECTIONS; ++index) served.push_back(connectTo(true));

    constexpr int WAITING = 100;
    std::vector<pollfd> waiting;
    for (int index = 0; index < WAITING; ++index) waiting.push_back({.fd = connectTo(false), .events = POLLOUT});
    int arrived = 0;
    // Well short of the second after which a connection that was turned away tries again.
    for (int round = 0; round < 10 && arrived < WAITING; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        poll(waiting.data(), waiting.size(), 0);
        arrived = static_cast<int>(std::ranges::count_if(waiting, [](const pollfd& entry) {
            int error = -1;
            socklen_t size = sizeof error;
            return (entry.revents & POLLOUT) && getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
                   error == 0;
        }));
    }
    EXPECT_EQ(arrived, WAITING);
    for (const pollfd& entry : waiting) close(entry.fd);
    for (const int socket : served) close(socket);
}

// A server that lost the player takes their state from the device. A purchase whose bundle waits there is not granted a
// second time.
TEST(GameServerPurchases, APurchaseThatWaitsOnTheDeviceIsNotGrantedAgainByAServerThatLostThePlayer) {
    const test::TemporaryFolder folder;
    HttpHost host;
    game::Vantor::Billing::Consumable purchase{.VirtualProductName = "CoinsSmall", .Details = {.PurchaseId = "bought"}};
    purchase.Items.push_back({.Name = "Coins", .Amount = 100});
    GameServer server(host, {.databaseFile = folder / "game_server.db",
                             .playerOfToken = [](const std::string&) { return std::optional<std::string>("buyer"); },
                             .purchasesOf = [&](const std::string&) { return std::vector{purchase}; }});
    const auto login = [&](const std::string& body) {
        const auto answer =
            httplib::Client(host.Url()).Post("/gameserver/login", {{TOKEN_HEADER, "any"}}, body, "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? FromJson<game::LoginResponse>(answer->body) : game::LoginResponse();
    };
    const auto isOfPurchase = [](const ItemBundle& bundle) { return bundle.sourceId == "bought"; };
    const game::LoginResponse first = login(R"({"operations": [{"type": "GameInit", "id": 0}]})");
    ASSERT_TRUE(first.state);
    ASSERT_EQ(std::ranges::count_if(first.state->bundles, isOfPurchase), 1);

    Database(folder / "game_server.db", "").Run("DELETE FROM players");
    Database(folder / "game_server.db", "").Run("DELETE FROM granted_purchases");
    const Json device = Json::MakeObject({{"state", ToJsonValue(*first.state)}, {"lastOperationId", 0}});
    const game::LoginResponse again =
        login(Json::MakeObject({{"operations", Json::MakeArray()}, {"deviceState", device}}).Dump());
    ASSERT_TRUE(again.state);
    EXPECT_EQ(std::ranges::count_if(again.state->bundles, isOfPurchase), 1);
    EXPECT_EQ(server.GrantedPurchases("buyer"), std::vector<std::string>{"bought"});
    host.Stop();
}

// A new player's first state may be their play offline, and is taken as it is, but only within what the content and
// the rules let play reach; beyond that it is refused, and nothing is stored.
TEST(GameServerFirstState, IsTakenOnlyWithinWhatPlayCanReach) {
    const test::TemporaryFolder folder;
    HttpHost host;
    MasterConfiguration configuration;
    configuration.progressionConfig.chapterOrder = {1, 2};
    configuration.progressionConfig.chapterEndProgress = {10, 10};
    GameServer server(host, {.databaseFile = folder / "game_server.db",
                             .configuration = configuration,
                             .playerOfToken = [](const std::string& token) { return std::optional(token); }});
    const auto coins = [](int64_t amount) {
        return std::vector<ConsumableState>{{.type = std::string(ConsumableType::Coins), .amountFree = amount}};
    };
    using State = meta::MetaGameSyncedSaveData;
    const struct {
        const char* player;
        std::function<void(State&)> play;
        int status;
    } cases[] = {
        {"offline", [&](State& state) { state.sagaProgress = 12, state.consumables = coins(5000); }, 200},
        {"at the end", [&](State& state) { state.sagaProgress = 20; }, 200},
        {"rich", [&](State& state) { state.consumables = coins(INT64_MAX); }, 400},
        {"ahead", [&](State& state) { state.sagaProgress = 57; }, 400},
        {"behind", [&](State& state) { state.sagaProgress = -1; }, 400},
        {"owed", [&](State& state) { state.bundles = {{.id = "Gift", .consumables = {{"Coins", INT64_MAX / 2}}}}; },
         400},
        {"seasoned", [&](State& state) { state.xpLevel = 2'000'000'000; }, 400},
        {"leagued", [&](State& state) { state.leagueSaveData.currentLeague = -5; }, 400},
    };
    for (const auto& [player, play, status] : cases) {
        State state;
        play(state);
        const Json device = Json::MakeObject({{"state", ToJsonValue(state)}, {"lastOperationId", 3}});
        const auto login = [&](const std::string& path, const std::string& body) {
            httplib::Client client(host.Url());
            return body.empty() ? client.Get(path, {{TOKEN_HEADER, player}})
                                : client.Post(path, {{TOKEN_HEADER, player}}, body, "application/json");
        };
        const auto answer = login(
            "/gameserver/login", Json::MakeObject({{"operations", Json::MakeArray()}, {"deviceState", device}}).Dump());
        ASSERT_TRUE(answer) << player;
        EXPECT_EQ(answer->status, status) << player;
        const auto profile = login("/gameserver/player/profile", "");
        ASSERT_TRUE(profile) << player;
        if (status == 200) {
            const auto taken = FromJson<game::LoginResponse>(answer->body);
            ASSERT_TRUE(taken.state) << player;
            EXPECT_EQ(ToJson(*taken.state), ToJson(state)) << player;
            EXPECT_EQ(taken.lastOperationId, 3) << player;
            EXPECT_EQ(profile->status, 200) << player;
        } else {
            EXPECT_THAT(answer->body, testing::HasSubstr("beyond what the game can reach")) << player;
            EXPECT_EQ(profile->status, 404) << player << " has nothing stored";
        }
    }
    host.Stop();
}

}  // namespace
}  // namespace quillby::standins
