// The whole game against its cloud and game server over real HTTP: launches, lost connections and tokens, lost
// saves, and answers that go astray.

#include <climits>
#include <thread>

#include "base/crypto.h"
#include "base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "game/backend/accounts/account_popups.h"
#include "game/backend/backend_settings.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/save_files.h"
#include "game/backend/sdk/vantor/analytics.h"
#include "game/backend/sdk/vantor/runtime.h"
#include "game/backend/sdk/vantor/session.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/server/game_server.h"
#include "game/backend/server/messages.h"
#include "game/backend/social/facebook_manager.h"
#include "game/common/answer.h"
#include "game/common/developer_hooks.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/file_cache.h"
#include "game/launch.h"
#include "game/popups/network_error_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "game/services/game_events.h"
#include "game/widgets/message_popup.h"
#include "shared/meta/meta_game.h"
#include "standins/device/accounts.h"
#include "standins/device/dialogs.h"
#include "standins/host/http_library.h"
#include "standins/host/network_tokens.h"
#include "tests/support/folders.h"
#include "tests/support/game/game_test.h"
#include "tools/dev/level_run.h"

namespace quillby::test {
namespace {

using namespace game;
using standins::HttpHost;
using standins::HttpRequest;
using standins::HttpResponse;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using RequestType = ClientOperationManager::RequestType;

constexpr std::string_view TOKEN_HEADER = "Korvel-Access-Token";

class BackendTest : public GameTest {
protected:
    ~BackendTest() override { EndApplication(); }

    static int64_t Coins() { return GetMetaGame().GetConsumables(ConsumableType::Coins); }
    static void Earn(int64_t coins) {
        GetMetaGame().GainConsumables(ConsumableType::Coins, coins, ConsumableGainType::Free);
    }
    static int QueueSize() { return ClientOperationManager::Instance()->QueueSize(); }

    static standins::GameServer::PlayerRecord ServerRecord() {
        return Servers().gameServer.Record(GetPlayer().UserId());
    }
    static std::optional<int64_t> ServerCoins() {
        const auto record = ServerRecord();
        return record.state ? std::optional(record.state->GetAmount(ConsumableType::Coins)) : std::nullopt;
    }

    // A quiet send of the queue, which reports a lost connection instead of asking the player.
    ServerRequestStatus Sync() {
        const Answer<ServerRequestStatus> status;
        ClientOperationManager::Instance()->Flush(status.Receiver(), RequestType::Optional);
        Reach("the server's answer", [&] { return status.HasCome(); });
        return *status;
    }

    // The game and the server agree, and the server has every operation once.
    void ExpectInStep(int64_t coins) {
        EXPECT_EQ(Sync(), ServerRequestStatus::Success);
        // An answer may set up events, whose clean-up goes in the next send.
        for (int send = 0; send < 2 && QueueSize() > 0; ++send) EXPECT_EQ(Sync(), ServerRequestStatus::Success);
        EXPECT_EQ(QueueSize(), 0);
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(ServerCoins(), coins);
        EXPECT_EQ(ServerRecord().lastOperationId, GetPlayer().Data().clientOperations.index - 1);
    }

    // Notes the game's access tokens, and hands each request to `tamper` when there is one.
    void Watch(std::function<HttpResponse(const HttpRequest&, const HttpHost::Handler&)> tamper = {}) {
        Servers().host.Intercept([this, tamper](const HttpRequest& request, const HttpHost::Handler& serve) {
            {
                const std::scoped_lock lock(m_mutex);
                if (const std::string token = request.Header(TOKEN_HEADER); !token.empty()) m_tokens.insert(token);
            }
            return tamper ? tamper(request, serve) : serve(request);
        });
    }

    std::set<std::string> Tokens() {
        const std::scoped_lock lock(m_mutex);
        return m_tokens;
    }

    // Signs in with the social network's user, as the settings' button does.
    static void ConnectSocialAccount(const std::string& user) {
        Device().socialNetwork->userId = user;
        Device().dialogs->scriptedAnswers["social-login"] = standins::SIGN_IN_CONTINUE;
        FacebookManager::Instance()->ConnectToFacebook(LoginEntryPoint::Settings, [] {}, [] {});
    }

    // Until the session that a sign-in may restart is playable again.
    void ReachPlayable(std::string_view what, const std::function<bool()>& condition = [] { return true; }) {
        Reach(what, [&] {
            return PlayerLoginSystem::HasFinished() && !GetPlayer().IsRestartingSession() && GetPlayer().MetaGame() &&
                   GameServer::Instance()->IsLoggedIn() && condition();
        });
    }

    // Boots to the map as BootToWorld does, and stays on it for that long: how many messages the player was shown on
    // the way, each of which they read and closed.
    int BootToWorldCountingMessages(double seconds) {
        int told = 0;
        // Each popup once, though the next may open in the frame after the last closed.
        Ref<MessagePopup> last;
        const auto count = [&] {
            if (!PopupHost::IsOpen<MessagePopup>()) return;
            const Ref<MessagePopup> open = PopupHost::Get<MessagePopup>();
            if (!(open == last)) ++told;
            last = open;
            open->Close();
        };
        Launch();
        Reach("the play button", [&] {
            count();
            return PlayerLoginSystem::HasFinished() && !GetPlayer().IsRestartingSession() &&
                   SceneManager::IsIn<SplashScene>() && !SceneManager::Instance()->IsChangingScene() &&
                   SceneObject::Find("PlayButton");
        });
        SceneManager::Instance()->CurrentSceneView().As<SplashScene>()->StartGame();
        Reach("the map", [&] {
            count();
            return SceneManager::IsIn<WorldScene>() && !SceneManager::Instance()->IsChangingScene();
        });
        std::ignore = StepUntil(
            [&] {
                count();
                return false;
            },
            seconds);
        return told;
    }

    // Another phone: nothing of this one's files but what the services keep.
    void ForgetDevice() {
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (entry.path().filename() != "standins") std::filesystem::remove_all(entry.path());
        }
    }

    void DeleteSaves() {
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("player_") || name.starts_with("temp_") || name.starts_with("copy_")) {
                std::filesystem::remove(entry.path());
            }
        }
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_tokens;
};

TEST_F(BackendTest, AFirstLaunchRegistersAndALaterOneGoesOn) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    EXPECT_NE(id, Player::GUEST_ID);
    EXPECT_THAT(Servers().cloud.PlayerIds(), Contains(id));
    const int64_t start = Coins();
    Earn(25);
    ExpectInStep(start + 25);
    EXPECT_TRUE(std::filesystem::exists(SaveFiles::PlayerPath(id)));

    Restart();
    BootToWorld();
    EXPECT_EQ(GetPlayer().UserId(), id);
    EXPECT_EQ(Servers().cloud.PlayerIds().size(), 1);
    Earn(5);
    ExpectInStep(start + 30);
}

TEST_F(BackendTest, AnOfflineFirstLaunchPlaysAsAGuestWhoIsAdoptedLater) {
    BootToWorld({.isOffline = true});
    EXPECT_EQ(GetPlayer().UserId(), Player::GUEST_ID);
    const int64_t start = Coins();
    Earn(40);
    Wait(5);
    EXPECT_GT(QueueSize(), 0);

    engine::Device::OverrideReachability(engine::NetworkReachability::ViaLocalArea);
    Reach("a registration", [] { return GetPlayer().UserId() != Player::GUEST_ID; }, 600);
    EXPECT_EQ(Coins(), start + 40);
    ExpectInStep(start + 40);

    Restart();
    BootToWorld();
    EXPECT_NE(GetPlayer().UserId(), Player::GUEST_ID);
    EXPECT_EQ(Coins(), start + 40);
}

// The game stopped while the account's first save was being written: the temporary file is cut short, and the list of
// players does not name the account yet. The guest's file is the only one that holds the player's progress.
TEST_F(BackendTest, AGuestAdoptionCutOffInItsFirstSaveKeepsTheGuestsProgress) {
    BootToWorld({.isOffline = true});
    GetPlayer().SetHighscore("Level1", 1234);
    Earn(40);
    Wait(5);
    engine::Device::OverrideReachability(engine::NetworkReachability::ViaLocalArea);
    Reach("a registration", [] { return GetPlayer().UserId() != Player::GUEST_ID; }, 600);
    const std::string id = GetPlayer().UserId();

    Restart();
    const std::string save = ReadFile(SaveFiles::PlayerPath(id));
    for (const Path& file : {SaveFiles::PlayerPath(id), SaveFiles::CopyPath(id), DataFolder() / "players.json"}) {
        std::filesystem::remove(file);
    }
    WriteFile(SaveFiles::TempPath(id), save.substr(0, save.size() / 2));
    BootToWorld();
    TakeErrors();
    EXPECT_EQ(GetPlayer().UserId(), id);
    EXPECT_EQ(GetPlayer().GetHighscore("Level1"), 1234);
}

TEST_F(BackendTest, AnExpiredTokenIsRenewedAndTheSendGoesThrough) {
    BootToWorld();
    Watch();
    const int64_t start = Coins();
    Earn(3);
    ExpectInStep(start + 3);
    const std::set<std::string> before = Tokens();

    Servers().cloud.ExpireAccessTokens();
    Earn(4);
    ExpectInStep(start + 7);
    EXPECT_GT(Tokens().size(), before.size());
}

// Each refresh replaces the refresh token, and an old one dies once its successor has been used: the list of known
// players follows, so that the next start still restores the player.
TEST_F(BackendTest, APlayerWhoseRefreshTokenWasReplacedIsRestoredOnTheNextStart) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const int64_t start = Coins();
    for (const int coins : {1, 2}) {
        Servers().cloud.ExpireAccessTokens();
        Earn(coins);
        ExpectInStep(Coins());
    }
    ASSERT_EQ(Coins(), start + 3);

    Restart();
    BootToWorld();
    EXPECT_EQ(GetPlayer().UserId(), id);
    EXPECT_EQ(Coins(), start + 3);
}

TEST_F(BackendTest, ALostSaveIsRestoredFromTheServer) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Earn(60);
    const int64_t coins = Coins();
    ExpectInStep(coins);

    // The game is not yet launched, so nothing saves over the gap.
    Restart();
    DeleteSaves();
    BootToWorld();
    EXPECT_EQ(GetPlayer().UserId(), id);
    Reach("the server's state", [&] { return Coins() == coins; });
    Earn(1);
    ExpectInStep(coins + 1);
}

// The social account belongs to a player of another phone, whose game this one's player chooses to load.
TEST_F(BackendTest, LinkingAnAccountThatHasAnotherGameLoadsThatGame) {
    BootToWorld();
    const std::string first = GetPlayer().UserId();
    Earn(300);
    const int64_t firstCoins = Coins();
    ExpectInStep(firstCoins);
    ConnectSocialAccount("robin");
    Reach("the linked account", [] { return PopupHost::IsOpen<AccountLoginPopup>(); });
    PopupHost::Get<AccountLoginPopup>()->Close();
    ReachPlayable("the linked session", [] { return GetPlayer().IsLoggedInToFacebook(); });
    EXPECT_EQ(GetPlayer().UserId(), first);

    Restart();
    ForgetDevice();
    BootToWorld();
    const std::string second = GetPlayer().UserId();
    ASSERT_NE(second, first);
    EXPECT_EQ(Coins(), firstCoins - 300);
    ConnectSocialAccount("robin");
    Reach("the conflict", [] { return PopupHost::IsOpen<AccountConflictPopup>(); });
    PopupHost::Get<AccountConflictPopup>()->LoadGame();
    Reach("the confirmation", [] { return PopupHost::IsOpen<AccountConflictConfirmPopup>(); });
    PopupHost::Get<AccountConflictConfirmPopup>()->Confirm();

    ReachPlayable("the other game", [&] { return GetPlayer().UserId() == first && Coins() == firstCoins; });
    EXPECT_TRUE(GetPlayer().IsLoggedInToFacebook());
    Earn(1);
    ExpectInStep(firstCoins + 1);
    // The player of this phone has kept their own.
    EXPECT_TRUE(SaveFiles::HasPlayer(second));
}

// The server took the steps, though the game cannot read its answer: the next send counts each of them once.
TEST_F(BackendTest, AnAnswerThatCannotBeTakenInFailsItsSendAndTheNextGoesThrough) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    Earn(8);
    Watch([](const HttpRequest& request, const HttpHost::Handler& serve) {
        HttpResponse response = serve(request);
        if (!request.path.starts_with("/gameserver/") || response.status != 200) return response;
        Json body = Json::Parse(response.body);
        body["state"] = "no state at all";
        response.body = body.Dump();
        return response;
    });
    EXPECT_NE(Sync(), ServerRequestStatus::Success);
    EXPECT_EQ(ServerCoins(), start + 8);
    Watch();
    TakeErrors();
    Earn(1);
    ExpectInStep(start + 9);
}

// A send that waits behind another tells of its own success only.
TEST_F(BackendTest, ASendBehindOneThatFailedFailsToo) {
    BootToWorld();
    ExpectInStep(Coins());
    Watch([](const HttpRequest& request, const HttpHost::Handler& serve) {
        return request.path.starts_with("/gameserver/") ? HttpResponse::Dropped() : serve(request);
    });
    const Answer<ServerRequestStatus> first;
    const Answer<ServerRequestStatus> second;
    ClientOperationManager::Instance()->Flush(first.Receiver(), RequestType::Optional);
    ClientOperationManager::Instance()->Flush(second.Receiver(), RequestType::Optional);
    Reach("both answers", [&] { return first.HasCome() && second.HasCome(); });
    EXPECT_NE(*first, ServerRequestStatus::Success);
    EXPECT_NE(*second, ServerRequestStatus::Success);
    TakeErrors();

    Watch();
    Earn(2);
    ExpectInStep(Coins());
}

// A failure of the service behind the terms is shown, and not asked about again at once, for ever, unseen.
TEST_F(BackendTest, TermsThatCannotBeFetchedShowTheErrorBeforeTheyAreAskedAgain) {
    // The terms fail on the first two tries.
    std::atomic<int> asked = 0;
    Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
        const bool isConsents = request.method == "GET" && request.path.ends_with("/player/consents");
        return isConsents && asked <= 2 ? HttpResponse::Error(500, "The service failed") : serve(request);
    });
    const LogListener listener([&](LogLevel, std::string_view line) {
        if (line.starts_with("Initializing ToS dialog")) ++asked;
    });
    Launch();
    for (int failure = 1; failure <= 2; ++failure) {
        Reach("the error", [] { return PopupHost::IsOpen<NetworkErrorPopup>(); });
        Wait(5);
        EXPECT_EQ(asked, failure);
        PopupHost::Get<NetworkErrorPopup>()->Close();
        Reach("the error's end", [] { return !PopupHost::IsOpen<NetworkErrorPopup>(); });
    }
    BootToWorld();
    EXPECT_EQ(asked, 3);
    TakeErrors();
}

// Each write of a round of play fails in turn, as on a full disk: the save on the disk stays readable and holds at
// least what the last save that went through held, and the server learns of every change once.
TEST_F(BackendTest, AFailureAtEachWriteOfPlayLosesNothingThatWasSaved) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    int64_t expected = Coins();
    ExpectInStep(expected);
    int64_t saved = expected;
    int failing = 0;
    for (;; ++failing) {
        SCOPED_TRACE(failing);
        int step = 0;
        {
            const FileFaults faults([&](FileFaults::Step, const Path&) { return step++ == failing; });
            Earn(1);
            Step();
            try {
                GetPlayer().Save();
                saved = Coins();
            } catch (const FileError&) {
            }
            Sync();
            Earn(1);
            Wait(1);
        }
        expected += 2;
        TakeErrors();
        const std::optional<PlayerData> onDisk = SaveFiles::ReadPlayer(id);
        ASSERT_TRUE(onDisk);
        EXPECT_GE(onDisk->metaGameState.GetAmount(ConsumableType::Coins), saved);
        ExpectInStep(expected);
        saved = expected;
        if (step <= failing) break;
    }
    std::cout << failing << " writes failed in turn\n";
    // The save's own four steps, and the writes of the answer.
    EXPECT_GT(failing, 4);
}

// On a full disk the server hears of no step that the save lacks: the game that starts after a crash gives out the
// same ids again, for other steps, and the server must count those.
TEST_F(BackendTest, AStepThatCouldNotBeSavedWaitsForASaveBeforeTheServerHearsOfIt) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    {
        const FileFaults fullDisk(
            [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
        Earn(1);
        Wait(1);
        Sync();
        EXPECT_EQ(ServerCoins(), start);
        EXPECT_EQ(QueueSize(), 1);
        EndApplication();
    }
    TakeErrors();

    Restart();
    BootToWorld();
    EXPECT_EQ(Coins(), start);
    Earn(2);
    ExpectInStep(start + 2);

    // Once the disk has room again, a held step goes with the next send.
    Earn(3);
    {
        const FileFaults fullDisk(
            [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
        Wait(1);
        Sync();
        EXPECT_EQ(ServerCoins(), start + 2);
    }
    TakeErrors();
    ExpectInStep(start + 5);
}

// A disk that is full from the launch on: the player is told once, the game still opens and plays, the server learns
// of what the save on the disk held, and what was earned meanwhile is saved and sent once there is room again.
TEST_F(BackendTest, AFullDiskFromTheLaunchOnStopsNothingAndLosesNothing) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const int64_t start = Coins();
    ExpectInStep(start);
    Restart();
    {
        const FileFaults fullDisk(
            [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
        BootToWorld();
        EXPECT_EQ(Coins(), start);
        Earn(1);
        Wait(1);
        Sync();
        EXPECT_EQ(ServerCoins(), start);
        const auto popups = PopupHost::VisiblePopups();
        EXPECT_EQ(std::ranges::count_if(
                      popups, [](const Ref<Popup>& popup) { return static_cast<bool>(popup.As<MessagePopup>()); }),
                  1);
        ASSERT_TRUE(PopupHost::IsOpen<MessagePopup>());
        PopupHost::Get<MessagePopup>()->Close();
    }
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
    ExpectInStep(start + 1);
    EXPECT_EQ(SaveFiles::ReadPlayer(id)->metaGameState.GetAmount(ConsumableType::Coins), start + 1);
}

// The caches of the live events and of the bundles' configuration, which a full disk refuses: the files written before
// stay whole and no draft is left behind, each is told of once, and the game plays on with what the server sent.
TEST_F(BackendTest, CachesThatAFullDiskRefusesKeepTheirOldFilesAndStopNothing) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    const Path events = FileCache::GameEventConfigFile();
    const Path bundles = Folders::PersistentData() / AssetBundleDownloader::ASSET_BUNDLE_CONFIG_FILE_NAME;
    const std::string eventsBefore = ReadFile(events);
    const std::string bundlesBefore = ReadFile(bundles);
    Restart();

    std::mutex mutex;
    std::vector<std::string> warnings;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        const std::scoped_lock lock(mutex);
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    const auto told = [&](std::string_view what) {
        const std::scoped_lock lock(mutex);
        return std::ranges::count_if(warnings,
                                     [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    {
        const FileFaults fullDisk([=](FileFaults::Step step, const Path& path) {
            return step == FileFaults::Step::Write &&
                   (path.string().starts_with(events.string()) || path.string().starts_with(bundles.string()));
        });
        BootToWorld();
        Reach("the bundles' configuration", [&] { return told("assetBundleConfig could not be stored") > 0; });
        // Each answer brings the events again, with the server's time.
        Earn(1);
        ExpectInStep(start + 1);
        Earn(2);
        ExpectInStep(start + 3);
    }
    EXPECT_EQ(told("live events could not be cached"), 1);
    EXPECT_EQ(told("assetBundleConfig could not be stored"), 1);
    EXPECT_EQ(ReadFile(events), eventsBefore);
    EXPECT_EQ(ReadFile(bundles), bundlesBefore);
    EXPECT_THAT(ListFiles(events.parent_path(), ".tmp"), IsEmpty());
    EXPECT_THAT(ListFiles(bundles.parent_path(), ".tmp"), IsEmpty());
    // With room again the next answer is cached.
    Earn(4);
    ExpectInStep(start + 7);
    EXPECT_NE(ReadFile(events), eventsBefore);
}

// A failed save's message that a change of scene swept away before the player closed it comes back with the next
// scene; once the player has closed it, neither the next scene nor the next failed save shows it, until a save has
// succeeded.
TEST_F(BackendTest, AFailedSaveIsToldAgainWhenItsMessageWasSweptAwayUnread) {
    BootToWorld();
    const FileFaults fullDisk(
        [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
    GetPlayer().TrySave();
    ASSERT_TRUE(PopupHost::IsOpen<MessagePopup>());
    PopupHost::CloseAll();
    Step();
    EventManager::Fire<GameEvents::SceneStarted>();
    ASSERT_TRUE(PopupHost::IsOpen<MessagePopup>());
    PopupHost::Get<MessagePopup>()->Close();
    Wait(1);
    EventManager::Fire<GameEvents::SceneStarted>();
    GetPlayer().TrySave();
    EXPECT_FALSE(PopupHost::IsOpen<MessagePopup>());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
}

// A data folder that takes no write, full or read-only: the player is told, and a bot's level, which nobody watches and
// whose changes of scene sweep the unread message away, ends all the same.
TEST_F(BackendTest, AFolderThatTakesNoWriteIsToldAndTheBotsLevelStillEnds) {
    BootToWorld();
    ExpectInStep(Coins());
    Restart();
    const FileFaults unwritable(
        [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
    BootToWorld();
    dev::LevelRun::Start({.number = 1, .useBot = true});
    int told = 0;
    bool wasOpen = false;
    Reach(
        "the end of the bot's level",
        [&] {
            const bool isOpen = PopupHost::IsOpen<MessagePopup>();
            told += isOpen && !wasOpen;
            wasOpen = isOpen;
            return Application::Current().IsQuitRequested();
        },
        300);
    EXPECT_GE(told, 1);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
}

TEST_F(BackendTest, TheGameServerHearsNothingBeforeTheSignedConfigurationHasCome) {
    std::atomic<bool> holdsConfiguration = true;
    std::atomic<int> heldConfigurations = 0;
    std::atomic<int> gameServerRequests = 0;
    Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
        if (request.path.starts_with("/gameserver/")) ++gameServerRequests;
        if (!request.path.starts_with("/configuration/") || !holdsConfiguration) return serve(request);
        ++heldConfigurations;
        return HttpResponse::Dropped();
    });
    Launch();
    Reach("a request for the configuration", [&] { return heldConfigurations > 1; });
    Wait(30);
    EXPECT_EQ(gameServerRequests, 0);
    holdsConfiguration = false;
    Reach(
        "the game server's login",
        [&] {
            for (const Ref<Popup>& popup : PopupHost::VisiblePopups()) popup->Close();
            return GameServer::Instance()->IsLoggedIn();
        },
        300);
    EXPECT_GT(gameServerRequests, 0);
    TakeErrors();
}

// Each way an answer can go astray, while the player goes on playing.
TEST_F(BackendTest, AnswersThatAreDroppedRepeatedOrDelayedApplyEachOperationOnce) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    const struct {
        std::string_view what;
        std::function<HttpResponse(const HttpRequest&, const HttpHost::Handler&)> tamper;
    } faults[] = {
        {"dropped after it was served",
         [](const HttpRequest& request, const HttpHost::Handler& serve) {
             serve(request);
             return HttpResponse::Dropped();
         }},
        {"served twice",
         [](const HttpRequest& request, const HttpHost::Handler& serve) { return serve(request), serve(request); }},
        {"delayed",
         [](const HttpRequest& request, const HttpHost::Handler& serve) {
             std::this_thread::sleep_for(std::chrono::milliseconds(600));
             return serve(request);
         }},
        {"answered with an error after it was served",
         [](const HttpRequest& request, const HttpHost::Handler& serve) {
             serve(request);
             return HttpResponse::Error(500, "The service failed");
         }},
    };
    int64_t earned = 0;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
            return request.path.starts_with("/gameserver/operation") ? fault.tamper(request, serve) : serve(request);
        });
        Earn(2);
        const Answer<ServerRequestStatus> status;
        ClientOperationManager::Instance()->Flush(status.Receiver(), RequestType::Optional);
        Step();
        // What is earned while the answer is on its way goes in a later send.
        Earn(3);
        Reach("the server's answer", [&] { return status.HasCome(); });
        earned += 5;
        TakeErrors();

        Watch();
        ExpectInStep(start + earned);
    }
}

TEST_F(BackendTest, NoTokenReachesTheLog) {
    std::mutex mutex;
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(line);
    });
    // A developer build logs the most.
    Launch({.cheats = true});
    Watch();
    BootToWorld();
    Earn(1);
    ExpectInStep(Coins());
    Servers().cloud.ExpireAccessTokens();
    Earn(1);
    ExpectInStep(Coins());
    // The next session starts with the social token in the player's data.
    ConnectSocialAccount("robin");
    Reach("the linked account", [] { return PopupHost::IsOpen<AccountLoginPopup>(); });
    PopupHost::Get<AccountLoginPopup>()->Close();
    ReachPlayable("the linked session", [] { return GetPlayer().IsLoggedInToFacebook(); });
    const std::string socialToken = GetPlayer().Data().facebookAccessToken;
    Restart();
    Launch({.cheats = true});
    Watch();
    BootToWorld();
    ExpectInStep(Coins());

    std::set<std::string> secrets = Tokens();
    ASSERT_THAT(secrets, Not(IsEmpty()));
    secrets.insert(socialToken);
    for (const PlayerListItem& player : SaveFiles::ReadPlayers()) secrets.insert(player.refreshToken);
    secrets.insert(Vantor::Runtime::Get().DeviceKey());
    const std::scoped_lock lock(mutex);
    for (const std::string& secret : secrets) {
        ASSERT_GE(secret.size(), 16);
        EXPECT_THAT(lines, Not(Contains(HasSubstr(secret)))) << secret;
    }
}

// The game's own send, and then the same by hand with the token changed, missing or beside a broken body.
TEST_F(BackendTest, TheGameServerRefusesBadTokensAndBodiesAndChangesNothing) {
    BootToWorld();
    Watch();
    Earn(1);
    ExpectInStep(Coins());
    const std::string token = *Tokens().begin();
    const auto before = ServerRecord();

    const auto deposit = [](int64_t id) {
        return R"({"operations": [{"type": "InventoryDeposit", "id": )" + std::to_string(id) +
               R"(, "consumable": "Coins", "amount": 1000}]})";
    };
    const int next = GetPlayer().Data().clientOperations.index;
    const struct {
        std::string_view what;
        std::string token;
        std::string body;
        int status;
    } requests[] = {
        {"no token", "", deposit(next), 401},
        {"a token that was never given out", std::string(64, 'a'), deposit(next), 401},
        {"a token of another kind", "Bearer " + token, deposit(next), 401},
        // Answered as a rejection, so that the client takes the server's state and numbers on from its last id.
        {"an id that leaves one out", token, deposit(next + 1), 200},
        {"the largest id", token, deposit(INT_MAX), 200},
        {"no JSON", token, "{\"operations\": [", 400},
        {"no list", token, R"({"operations": 5})", 400},
        {"an unknown operation", token, R"({"operations": [{"type": "Nothing", "id": 99}]})", 400},
    };
    httplib::Client client(Servers().host.Url());
    for (const auto& request : requests) {
        SCOPED_TRACE(request.what);
        httplib::Headers headers;
        if (!request.token.empty()) headers.emplace(TOKEN_HEADER, request.token);
        const auto answer = client.Post("/gameserver/operation/apply", headers, request.body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, request.status);
        const auto after = ServerRecord();
        EXPECT_EQ(after.lastOperationId, before.lastOperationId);
        EXPECT_EQ(ToJson(after.state), ToJson(before.state));
    }
    const auto other = client.Get("/gameserver/player/profile");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 401);
    // None of them stopped the game's own sends.
    Earn(2);
    ExpectInStep(Coins());
}

// A count that ran ahead of the server's, as a send that was refused used to leave: the server takes no id past its
// next, and the game takes its state and numbers on from there.
TEST_F(BackendTest, AnIdPastTheServersNextIsRefusedAndTheGameNumbersOnFromThere) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    GetPlayer().Data().clientOperations.index += 5;
    Earn(1);
    EXPECT_EQ(Sync(), ServerRequestStatus::Success);
    EXPECT_EQ(ClientOperationManager::Instance()->LastPlayerResponse(),
              ClientOperationManager::PlayerResponseStatus::PartialReject);
    EXPECT_EQ(Coins(), start);
    Earn(2);
    ExpectInStep(start + 2);
}

// The same while the save cannot be written: the refusal numbers the game on from an id below those that wait for a
// save, and the step that takes it waits too, for the game that starts after a crash would give it out again.
TEST_F(BackendTest, AStepAfterARefusalOnAFullDiskWaitsForASaveBeforeTheServerHearsOfIt) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    GetPlayer().Data().clientOperations.index += 5;
    Earn(1);
    Step();
    {
        const FileFaults saveRefused([](FileFaults::Step, const Path& path) {
            const std::string name = path.filename().string();
            return name.starts_with("player_") || name.starts_with("temp_") || name.starts_with("copy_");
        });
        EXPECT_EQ(Sync(), ServerRequestStatus::Success);
        EXPECT_EQ(ClientOperationManager::Instance()->LastPlayerResponse(),
                  ClientOperationManager::PlayerResponseStatus::PartialReject);
        Earn(2);
        Wait(1);
        Sync();
        EXPECT_EQ(ServerCoins(), start);
        EndApplication();
    }
    TakeErrors();

    Restart();
    BootToWorld();
    EXPECT_EQ(Coins(), start);
    Earn(4);
    ExpectInStep(start + 4);
}

// An answer that lacks the server's time or the id of the last operation that it took says neither "none" nor "the
// year 1970": it fails its send, and the game neither numbers its steps again nor moves its clock.
TEST_F(BackendTest, AnAnswerWithoutTheLastIdOrTheTimeFailsItsSendAndLosesNothing) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    const TimeSpan offset = GameServer::ServerTimeOffset();
    for (const char* member : {"lastOperationId", "serverTime"}) {
        SCOPED_TRACE(member);
        Watch([member](const HttpRequest& request, const HttpHost::Handler& serve) {
            HttpResponse response = serve(request);
            if (!request.path.starts_with("/gameserver/") || response.status != 200) return response;
            Json body = Json::Parse(response.body);
            body.Erase(member);
            response.body = body.Dump();
            return response;
        });
        Earn(1);
        EXPECT_NE(Sync(), ServerRequestStatus::Success);
        GameServer::Instance()->ResetSystem();
        EXPECT_NE(Sync(), ServerRequestStatus::Success);
        TakeErrors();
        Watch();
    }
    EXPECT_LT(std::abs((GameServer::ServerTimeOffset() - offset).TotalSeconds()), 60);
    Earn(2);
    ExpectInStep(start + 4);
}

// The answer lists each kind of event under the server's name for it (the league's races are its collection
// events), and the player's tag, which the server does not send, comes from the player.
TEST(LoginAnswer, CarriesEachKindOfEventUnderTheServersName) {
    const LoginResponse answer = FromJson<LoginResponse>(R"({"serverTime": 5, "lastOperationId": 2,
        "playerTag": "not sent", "secretsEvents": [], "winStreakEvents": [{"id": "streak-1", "resetToZero": true}],
        "collectionEvents": [{"id": "league-1"}], "zudezIzadEvents": [{"id": "not sent either"}],
        "doubleTokenEvents": [{"id": "double-1", "tokenMultiplier": 3}], "eventGracePeriodSeconds": 600})");
    const meta::MetaGameEventManager::Configuration events = answer.AnnouncedEvents("me");
    EXPECT_EQ(events.playerTag, "me");
    EXPECT_EQ(events.serverTime, 5);
    EXPECT_EQ(events.eventGracePeriodSeconds, 600);
    EXPECT_TRUE(events.secretsEvents.empty());
    ASSERT_EQ(events.winStreakEvents.size(), 1u);
    EXPECT_TRUE(events.winStreakEvents[0].resetToZero);
    ASSERT_EQ(events.zudezIzadEvents.size(), 1u);
    EXPECT_EQ(events.zudezIzadEvents[0].id, "league-1");
    ASSERT_EQ(events.doubleTokenEvents.size(), 1u);
    EXPECT_EQ(events.doubleTokenEvents[0].tokenMultiplier, 3);

    const Json json = ToJsonValue(answer);
    std::vector<std::string> written;
    for (const Json::Member& member : json.Members()) written.push_back(member.name);
    EXPECT_EQ(written, (std::vector<std::string>{"serverTime", "lastOperationId", "playerProfile", "state",
                                                 "secretsEvents", "winStreakEvents", "collectionEvents",
                                                 "doubleTokenEvents", "eventGracePeriodSeconds"}));
}

TEST_F(BackendTest, TheCloudRefusesBadTokensAndBodiesAndChangesNothing) {
    BootToWorld();
    Watch();
    Earn(1);
    ExpectInStep(Coins());
    const std::string token = *Tokens().begin();
    const std::string mine = fmt::format("/consent/2/apps/quillby/players/{}/consents", GetPlayer().UserId());
    const std::string answer = R"({"id": "personalisedAds", "version": "1", "answer": "NO"})";
    const std::string networks = fmt::format("/session/1/apps/quillby/players/{}/networks", GetPlayer().UserId());
    const std::string_view facebook = Vantor::NetworkName(Vantor::NetworkProvider::ProviderFacebook);
    const std::string logs = "/gamelogs/1/apps/quillby/player/logs";
    httplib::Client client(Servers().host.Url());
    const auto consents = [&] {
        const auto read = client.Get("/consent/1/apps/quillby/player/consents", {{std::string(TOKEN_HEADER), token}});
        return read ? read->body : std::string();
    };
    const std::string before = consents();
    ASSERT_THAT(before, Not(IsEmpty()));

    const struct {
        std::string_view what;
        std::string path;
        std::string token;
        std::string body;
        int status;
    } requests[] = {
        {"no token", mine, "", answer, 401},
        {"a token that was never given out", mine, std::string(64, 'b'), answer, 401},
        {"the token of another player", "/consent/2/apps/quillby/players/someone-else/consents", token, answer, 401},
        {"no JSON", mine, token, "{\"id\": ", 400},
        {"members of the wrong type", mine, token, R"({"id": 1, "version": [], "answer": {}})", 400},
        {"a social sign-in that the network never gave", networks, token,
         fmt::format(R"({{"type": "{}", "credentials": "{}.anything"}})", facebook, Device().socialNetwork->userId),
         400},
        {"a game log larger than a log may be", logs, token,
         R"({"logItems": [], "description": ")" + std::string(standins::Cloud::MAX_GAME_LOG_BYTES, 'x') + "\"}", 413},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(request.what);
        httplib::Headers headers;
        if (!request.token.empty()) headers.emplace(TOKEN_HEADER, request.token);
        const auto reply = client.Post(request.path, headers, request.body, "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, request.status);
        EXPECT_EQ(consents(), before);
    }
    // The token that the network gives does sign in.
    const auto linked = client.Post(networks, {{std::string(TOKEN_HEADER), token}},
                                    fmt::format(R"({{"type": "{}", "credentials": "{}"}})", facebook,
                                                standins::NetworkToken(facebook, Device().socialNetwork->userId)),
                                    "application/json");
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->status, 200);
}

TEST_F(BackendTest, TheCloudKeepsOnlyTheLatestGameLogs) {
    BootToWorld();
    Watch();
    Earn(1);
    ExpectInStep(Coins());
    httplib::Client client(Servers().host.Url());
    for (int log = 0; log < standins::Cloud::KEPT_GAME_LOGS + 5; ++log) {
        const auto stored =
            client.Post("/gamelogs/1/apps/quillby/player/logs", {{std::string(TOKEN_HEADER), *Tokens().begin()}},
                        R"({"description": "a log", "logItems": []})", "application/json");
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->status, 200);
    }
    standins::Database cloud(DataFolder() / "standins/cloud.db", "");
    EXPECT_EQ(cloud.Find("SELECT count(*) FROM game_logs")->Integer(0), standins::Cloud::KEPT_GAME_LOGS);
}

// Files that the servers left cut short, that something overwrote, or that another program left in a layout of its own:
// they are kept aside, as a damaged save is, and the servers begin again, so that the game does not play offline from
// then on. The player stays who they were: the cloud takes them back on the token that the device holds, and the game
// server's progress, or the save's where the game server lost it, is theirs still.
TEST_F(BackendTest, DamagedServerFilesAreSetAsideAndThePlayerGoesOnOnline) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const auto customerId = GetPlayer().Data().customerId;
    Earn(5);
    ExpectInStep(Coins());
    const Path folder = DataFolder() / "standins";
    const auto rewrite = [&](const char* file, const std::function<void(standins::Database&)>& change) {
        standins::Database database(folder / file, "");
        change(database);
    };
    const struct {
        const char* what;
        const char* file;
        std::function<void()> damage;
    } cases[] = {
        {"a cloud overwritten", "cloud.db", [&] { WriteFile(folder / "cloud.db", std::string(4096, 'x')); }},
        {"a cloud of another layout", "cloud.db",
         [&] {
             rewrite("cloud.db", [](standins::Database& database) {
                 database.Run("DROP TABLE refresh_tokens");
                 database.Run("CREATE TABLE refresh_tokens (token TEXT, player TEXT, created INTEGER)");
             });
         }},
        {"a game server state that is not JSON", "game_server.db",
         [&] {
             rewrite("game_server.db",
                     [](standins::Database& database) { database.Run("UPDATE players SET state = '{\"coins\": ['"); });
         }},
        {"a game server cut short", "game_server.db",
         [&] {
             const std::string bytes = ReadFile(folder / "game_server.db");
             WriteFile(folder / "game_server.db", bytes.substr(0, bytes.size() / 2));
         }},
        {"a game server of another layout", "game_server.db",
         [&] {
             rewrite("game_server.db",
                     [](standins::Database& database) { database.Run("ALTER TABLE players DROP COLUMN avatar"); });
         }},
    };
    for (const auto& [what, file, damage] : cases) {
        SCOPED_TRACE(what);
        Earn(1);
        const int64_t coins = Coins();
        GetPlayer().Save();
        Restart();
        damage();

        BootToWorld();
        ReachPlayable("a login to the new servers");
        EXPECT_EQ(GetPlayer().UserId(), id);
        EXPECT_EQ(GetPlayer().Data().customerId, customerId);
        EXPECT_EQ(Coins(), coins);
        EXPECT_TRUE(std::filesystem::exists(folder / fmt::format("{}.damaged", file)));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("is damaged")));
        for (const Path& aside : ListFiles(folder, ".damaged")) std::filesystem::remove(aside);
        // The game server that began again takes the player's state from the device.
        ExpectInStep(coins);
    }
}

// The cloud that lost its database takes back only whom its own key sealed: a token whose seal was changed, or that
// names another player under the same seal, takes nobody back, and the game registers nobody in place of the player
// whom its list names.
TEST_F(BackendTest, TheCloudTakesNobodyBackOnATokenThatItDidNotSeal) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Restart();
    std::vector<PlayerListItem> players = SaveFiles::ReadPlayers();
    ASSERT_EQ(players.size(), 1u);
    const std::string token = players.front().refreshToken;
    const std::string other = "00000000-0000-4000-8000-000000000000";
    const std::string forgeries[] = {
        token.substr(0, token.size() - 1) + (token.back() == '0' ? '1' : '0'),
        std::string(token).replace(token.find(id), id.size(), other),
    };
    for (const std::string& forgery : forgeries) {
        SCOPED_TRACE(forgery);
        players.front().refreshToken = forgery;
        SaveFiles::WritePlayers(players);
        WriteFile(DataFolder() / "standins/cloud.db", std::string(4096, 'x'));
        Launch();
        Reach("the refusal", [] { return PopupHost::IsOpen<MessagePopup>(); });
        EXPECT_THAT(Servers().cloud.PlayerIds(), IsEmpty()) << "A forged token was taken, or a player registered";
        EXPECT_EQ(SaveFiles::ReadPlayers().front().refreshToken, forgery);
        TakeErrors();
        Restart();
        for (const Path& aside : ListFiles(DataFolder() / "standins", ".damaged")) std::filesystem::remove(aside);
    }
}

// A device's key file that the disk changed may still decrypt, to something that is no key of the device's making: one
// far longer than a key, which the cloud refuses, or bytes that are no text. It is unreadable, a new key is made, and
// the player logs in as they were.
TEST_F(BackendTest, ADeviceKeyFileThatDecryptsToNoKeyOfTheDevicesIsMadeAgain) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const Path file = DataFolder() / "Korvel/Quillby/device.bin";
    const std::string key = *FromBase64(BackendSettings::Get().encryptionKey);
    const std::string iv = *FromBase64(BackendSettings::Get().encryptionIv);
    for (const std::string& stored : {std::string(300, 'a'), std::string(64, '\xFF')}) {
        SCOPED_TRACE(stored.size());
        Restart();
        WriteFile(file, AesEncrypt(stored, key, iv));
        Servers().cloud.ExpireAccessTokens();
        BootToWorld();
        Reach("the game server", [] { return GameServer::Instance()->IsLoggedIn(); });
        EXPECT_EQ(GetPlayer().UserId(), id);
        const std::string made = Vantor::Runtime::Get().DeviceKey();
        EXPECT_THAT(made, testing::MatchesRegex("[0-9a-f]{64}"));
        EXPECT_EQ(AesDecrypt(ReadFile(file), key, iv), made);
        TakeErrors();
    }
}

// A cloud put back from a backup knows the player but not their newest token, and takes them back on it, as they were,
// whether or not the device still has its key, and whether or not the device can read its save: what the device cannot
// read, the game server holds.
TEST_F(BackendTest, ACloudPutBackFromABackupTakesThePlayerBackOnTheirNewestToken) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const Path folder = DataFolder() / "standins";
    const auto loseDeviceKey = [&] { std::filesystem::remove(DataFolder() / "Korvel/Quillby/device.bin"); };
    const struct {
        const char* what;
        std::function<void()> damage;
        int told;
    } cases[] = {
        {"nothing else", [] {}, 0},
        {"the device's key lost", loseDeviceKey, 0},
        {"the device's key lost, and the save and its copy overwritten",
         [&] {
             loseDeviceKey();
             WriteFile(SaveFiles::PlayerPath(id), RandomBytes(3000));
             WriteFile(SaveFiles::CopyPath(id), RandomBytes(3000));
         },
         1},
    };
    for (const auto& [what, damage, told] : cases) {
        SCOPED_TRACE(what);
        Restart();
        const std::string backup = ReadFile(folder / "cloud.db");
        ASSERT_FALSE(std::filesystem::exists(folder / "cloud.db-wal"));
        BootToWorld();
        for (const int coins : {1, 2}) {
            Servers().cloud.ExpireAccessTokens();
            Earn(coins);
            ExpectInStep(Coins());
        }
        const int64_t coins = Coins();
        Restart();
        WriteFile(folder / "cloud.db", backup);
        damage();

        // What the device tells of a save restored from the server.
        EXPECT_EQ(BootToWorldCountingMessages(1), told);
        ReachPlayable("a login");
        EXPECT_EQ(GetPlayer().UserId(), id);
        Reach("the server's state", [&] { return Coins() == coins; });
        EXPECT_THAT(Servers().cloud.PlayerIds(), testing::ElementsAre(id));
        Earn(1);
        ExpectInStep(coins + 1);
        TakeErrors();
        for (const Path& aside : ListFiles(DataFolder(), ".damaged")) std::filesystem::remove_all(aside);
    }
}

// What a player's own backup of their device holds: the list of players, the save, its copy and the services' folder.
// The stand-ins stay as they are, as a cloud that is not on the player's machine would.
void CopyPlayersFiles(const Path& from, const Path& to, const std::string& id) {
    for (const Path& name : {Path("players.json"), SaveFiles::PlayerPath(id).filename(),
                             SaveFiles::CopyPath(id).filename(), Path("Korvel")}) {
        std::filesystem::remove_all(to / name);
        if (std::filesystem::exists(from / name)) {
            std::filesystem::copy(from / name, to / name, std::filesystem::copy_options::recursive);
        }
    }
}

// A whole data folder, in place of what was there, but for the stand-ins, which machines that share a cloud share.
void CopyFolder(const Path& from, const Path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(to)) {
        if (entry.path().filename() != "standins") std::filesystem::remove_all(entry.path());
    }
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.path().filename() == "standins") continue;
        std::filesystem::copy(entry.path(), to / entry.path().filename(), std::filesystem::copy_options::recursive);
    }
}

// The player's own backup of their files put back while the cloud went on without it: the cloud takes them back on
// their device, however old its token, and what the game server holds comes back to the device, whether or not the
// save and its copy can be read. And the cloud's database put back from two starts before, with its key lost,
// overwritten, or replaced by another whole key: the cloud cannot check the device's token, and takes the player back
// on their device.
TEST_F(BackendTest, APlayersOwnBackupPutBackKeepsThemOnline) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const Path folder = DataFolder() / "standins";
    // Of the key files that the cases leave, one that the cloud used before others.
    const std::string firstKey = ReadFile(folder / "cloud.key");
    const auto loseSaves = [&] {
        for (const Path& file : {SaveFiles::PlayerPath(id), SaveFiles::CopyPath(id)})
            WriteFile(file, RandomBytes(3000));
    };
    const struct {
        const char* what;
        bool putsBackFiles;
        bool putsBackCloud;
        std::function<void()> damage;
    } cases[] = {
        {"the player's files", true, false, [] {}},
        {"the player's files, the save and its copy unreadable", true, false, loseSaves},
        {"the cloud's database, its key lost", false, true, [&] { std::filesystem::remove(folder / "cloud.key"); }},
        {"the cloud's database, its key overwritten, the save and its copy unreadable", false, true,
         [&] {
             WriteFile(folder / "cloud.key", RandomBytes(64));
             loseSaves();
         }},
        {"the cloud's database, its key replaced by another cloud's", false, true,
         [&] {
             const std::string key = RandomBytes(32);
             WriteFile(folder / "cloud.key", key + Sha256(key));
         }},
        {"the cloud's database, with the key that it had first, the save and its copy unreadable", false, true,
         [&] {
             WriteFile(folder / "cloud.key", firstKey);
             loseSaves();
         }},
    };
    for (const auto& [what, putsBackFiles, putsBackCloud, damage] : cases) {
        SCOPED_TRACE(what);
        Earn(1);
        int64_t coins = Coins();
        ExpectInStep(coins);
        Restart();
        const TemporaryFolder backup;
        CopyPlayersFiles(DataFolder(), backup.Path(), id);
        const std::string cloud = ReadFile(folder / "cloud.db");
        ASSERT_FALSE(std::filesystem::exists(folder / "cloud.db-wal"));
        for (int start = 0; start < 2; ++start) {
            BootToWorld();
            ReachPlayable("a login");
            // A refresh in the middle of play, as an hour of it brings.
            Servers().cloud.ExpireAccessTokens();
            Earn(1);
            ExpectInStep(++coins);
            Restart();
        }
        if (putsBackFiles) CopyPlayersFiles(backup.Path(), DataFolder(), id);
        if (putsBackCloud) WriteFile(folder / "cloud.db", cloud);
        damage();

        BootToWorldCountingMessages(1);
        ReachPlayable("a login");
        EXPECT_EQ(GetPlayer().UserId(), id);
        Reach("the server's state", [&] { return Coins() == coins; });
        EXPECT_THAT(Servers().cloud.PlayerIds(), testing::ElementsAre(id));
        Earn(1);
        ExpectInStep(coins + 1);
        TakeErrors();
        for (const Path& aside : ListFiles(DataFolder(), ".damaged")) std::filesystem::remove_all(aside);
    }
}

// A whole data folder copied to a second machine, the two sharing one cloud and one game server, each played in turn:
// both stay online as the one player, each taking up what the other sent.
TEST_F(BackendTest, AFolderCopiedToASecondMachineAndPlayedInTurnKeepsBothOnline) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Earn(1);
    int64_t coins = Coins();
    ExpectInStep(coins);
    Restart();
    const TemporaryFolder first;
    const TemporaryFolder second;
    CopyFolder(DataFolder(), first.Path());
    CopyFolder(DataFolder(), second.Path());
    for (int turn = 0; turn < 6; ++turn) {
        SCOPED_TRACE(turn);
        const Path& machine = (turn % 2 == 0 ? second : first).Path();
        CopyFolder(machine, DataFolder());
        BootToWorld();
        ReachPlayable("a login");
        EXPECT_EQ(GetPlayer().UserId(), id);
        Reach("what the other machine sent", [&] { return Coins() == coins; });
        Servers().cloud.ExpireAccessTokens();
        Earn(1);
        ExpectInStep(++coins);
        Restart();
        CopyFolder(DataFolder(), machine);
    }
    EXPECT_THAT(Servers().cloud.PlayerIds(), testing::ElementsAre(id));
}

// The list of players copied from the player's folder holds a token that the next starts replace, and the cloud's
// database put back from before brings it back to life: a machine that holds only that list, started first, plays as
// the player. Once the owner's machine comes back it is the owner who plays on, online, and the other machine is
// refused from then on: it plays on offline, and the game server takes nothing from it.
TEST_F(BackendTest, AStolenTokenThatARestoreBringsBackNeverLocksTheOwnerOut) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Restart();
    const Path folder = DataFolder() / "standins";
    const std::string cloud = ReadFile(folder / "cloud.db");
    std::string stolen;
    int64_t coins = 0;
    for (int level = 0; level < 3; ++level) {
        BootToWorld();
        ReachPlayable("a login");
        Earn(1);
        coins = Coins();
        ExpectInStep(coins);
        Restart();
        if (level == 0) stolen = ReadFile(DataFolder() / "players.json");
    }
    WriteFile(folder / "cloud.db", cloud);
    const TemporaryFolder owner;
    const TemporaryFolder thief;
    CopyFolder(DataFolder(), owner.Path());
    WriteFile(thief.Path() / "players.json", stolen);
    const auto turnOf = [&](const TemporaryFolder& machine, std::string_view what) {
        CopyFolder(machine.Path(), DataFolder());
        SCOPED_TRACE(what);
        BootToWorldCountingMessages(5);
    };
    const auto endTurnOf = [&](const TemporaryFolder& machine) {
        Restart();
        CopyFolder(DataFolder(), machine.Path());
    };
    const auto ownersTurn = [&] {
        turnOf(owner, "the owner");
        ReachPlayable("the owner's login");
        EXPECT_EQ(GetPlayer().UserId(), id);
        Reach("the server's state", [&] { return Coins() == coins; });
        Servers().cloud.ExpireAccessTokens();
        Earn(1);
        ExpectInStep(++coins);
        endTurnOf(owner);
    };

    turnOf(thief, "the thief");
    ReachPlayable("the thief's login");
    ASSERT_EQ(GetPlayer().UserId(), id);
    endTurnOf(thief);
    ownersTurn();

    int refusals = 0;
    Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
        HttpResponse response = serve(request);
        if (request.path.ends_with("sessions/refresh") && response.status == 404) ++refusals;
        return response;
    });
    turnOf(thief, "the thief again");
    EXPECT_GE(refusals, 1);
    Earn(5);
    Step(300);
    EXPECT_FALSE(GameServer::Instance()->IsLoggedIn());
    EXPECT_EQ(Servers().gameServer.Record(id).state->GetAmount(ConsumableType::Coins), coins);
    TakeErrors();
    endTurnOf(thief);
    ownersTurn();
    EXPECT_THAT(Servers().cloud.PlayerIds(), testing::ElementsAre(id));
}

// The stand-ins' files lost while the saves name the player: the cloud takes the player back on their device, and a
// game server that lost them too takes their state from it.
TEST_F(BackendTest, ALostStandInsFolderLosesNeitherThePlayerNorTheirProgress) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const std::string customerId = GetPlayer().Data().customerId;
    const Path folder = DataFolder() / "standins";
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"the folder removed", [&] { std::filesystem::remove_all(folder); }},
        {"the folder a file",
         [&] {
             std::filesystem::remove_all(folder);
             WriteFile(folder, "not a folder");
         }},
        {"cloud.db damaged and cloud.key gone",
         [&] {
             WriteFile(folder / "cloud.db", std::string(4096, 'x'));
             std::filesystem::remove(folder / "cloud.key");
         }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        Earn(3);
        const int64_t coins = Coins();
        ExpectInStep(coins);
        Restart();
        damage();

        BootToWorld();
        ReachPlayable("a login to the new servers");
        EXPECT_EQ(GetPlayer().UserId(), id);
        EXPECT_EQ(GetPlayer().Data().customerId, customerId);
        EXPECT_EQ(Coins(), coins);
        ExpectInStep(coins);
        TakeErrors();
        for (const Path& aside : ListFiles(DataFolder(), ".damaged")) std::filesystem::remove_all(aside);
    }
}

// The cloud knows the player, but as one whose token the device holds no longer: it has sealed newer ones since, and
// knows the device no more.
void ForgetNewestToken(const Path& dataFolder) {
    standins::Database cloud(dataFolder / "standins/cloud.db", "");
    cloud.Run("DELETE FROM devices");
    cloud.Run("DELETE FROM refresh_tokens");
    cloud.Run("DELETE FROM replaced_tokens");
    cloud.Run("UPDATE latest_seals SET sealed_at = sealed_at + 1");
}

// A cloud that knows the player but not the token that the device holds cannot take them back: it says so, and the
// game keeps the player whom the device names, offline, tells them once and registers nobody.
TEST_F(BackendTest, ACloudThatCannotTakeThePlayerBackLeavesThemTheirGameOffline) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Earn(4);
    const int64_t coins = Coins();
    ExpectInStep(coins);
    Restart();
    ForgetNewestToken(DataFolder());

    EXPECT_EQ(BootToWorldCountingMessages(30), 1);
    EXPECT_EQ(GetPlayer().UserId(), id);
    EXPECT_EQ(Coins(), coins);
    EXPECT_THAT(Servers().cloud.PlayerIds(), testing::ElementsAre(id));
    ASSERT_EQ(SaveFiles::ReadPlayers().size(), 1u);
    EXPECT_EQ(SaveFiles::ReadPlayers().front().id, id);
    TakeErrors();
}

// Where the cloud cannot take the player back and the device cannot read their save either, nothing is left to play
// on with: the game says so once, starts a new player rather than asking again and again, and keeps the old player's
// files and their place in the list.
TEST_F(BackendTest, APlayerWhomNeitherTheCloudNorTheSaveHoldsMakesWayForANewOneAndKeepsTheOldFiles) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Earn(4);
    ExpectInStep(Coins());
    Restart();
    ForgetNewestToken(DataFolder());
    for (const Path& file : {SaveFiles::PlayerPath(id), SaveFiles::CopyPath(id)}) {
        WriteFile(file, RandomBytes(3000));
    }
    int refusals = 0;
    Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
        HttpResponse response = serve(request);
        if (request.path.ends_with("sessions/refresh") && response.status == 404) ++refusals;
        return response;
    });

    // The restored save's message, and that the account is lost.
    EXPECT_EQ(BootToWorldCountingMessages(5), 2);
    EXPECT_EQ(refusals, 1);
    ReachPlayable("a new player");
    const std::string newcomer = GetPlayer().UserId();
    EXPECT_NE(newcomer, id);
    EXPECT_THAT(Servers().cloud.PlayerIds(), testing::ElementsAre(id, newcomer));
    std::vector<std::string> listed;
    for (const PlayerListItem& player : SaveFiles::ReadPlayers()) listed.push_back(player.id);
    EXPECT_THAT(listed, testing::ElementsAre(newcomer, id));
    EXPECT_THAT(ListFiles(DataFolder(), ".damaged"), testing::SizeIs(2));
    TakeErrors();

    Restart();
    EXPECT_EQ(BootToWorldCountingMessages(1), 0);
    ReachPlayable("a login");
    EXPECT_EQ(GetPlayer().UserId(), newcomer);
    TakeErrors();
}

// The damaged save's word that it comes back from the records is taken back once the records turn out not to hold
// the player: the one word left up is that a new player begins.
TEST_F(BackendTest, APlayerLostWithTheirSaveIsNotLeftReadingThatItCameBack) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Restart();
    ForgetNewestToken(DataFolder());
    for (const Path& file : {SaveFiles::PlayerPath(id), SaveFiles::CopyPath(id)}) {
        WriteFile(file, RandomBytes(3000));
    }
    const auto titles = [] {
        std::vector<std::string> shown;
        for (const Ref<Popup>& popup : PopupHost::VisiblePopups()) {
            if (popup.As<MessagePopup>()) shown.push_back(popup->GetContentValue("title", std::string()));
        }
        return shown;
    };
    Launch();
    Reach("the word that the account is lost",
          [&] { return std::ranges::count(titles(), std::string("MESSAGES/accountLostTitle")) == 1; });
    Step(30);
    EXPECT_THAT(titles(), testing::ElementsAre("MESSAGES/accountLostTitle"));
    TakeErrors();
}

// A scheduled erasure asks for a login before play; a cloud that cannot take the player back allows none, and the game
// answers as it does without an erasure, instead of asking for a connection again and again: the player keeps their
// game offline, and one whose save is lost too makes way for a new one.
TEST_F(BackendTest, AScheduledErasureWaitsForNoLoginThatTheCloudRefuses) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Earn(4);
    const int64_t coins = Coins();
    ExpectInStep(coins);
    std::atomic<int> refusals = 0;
    const auto restartRefused = [&] {
        GetPlayer().Data().localData.isScheduledForErasure = true;
        GetPlayer().TrySave();
        Restart();
        ForgetNewestToken(DataFolder());
        refusals = 0;
        Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
            HttpResponse response = serve(request);
            if (request.path.ends_with("sessions/refresh") && response.status == 404) ++refusals;
            return response;
        });
    };

    restartRefused();
    EXPECT_EQ(BootToWorldCountingMessages(30), 1);
    EXPECT_EQ(GetPlayer().UserId(), id);
    EXPECT_EQ(Coins(), coins);
    // Tried again in the background, as after a lost connection, and not frame after frame.
    EXPECT_GE(refusals, 1);
    EXPECT_LE(refusals, 3);
    TakeErrors();

    restartRefused();
    // The save cut short after its local data, which still tells of the erasure, and its copy lost.
    const std::string json = ToJson(*SaveFiles::ReadPlayer(id));
    constexpr size_t BLOCK = 16;
    const size_t localEnd = json.find("\"player\"") / BLOCK * BLOCK + 2 * BLOCK;
    WriteFile(SaveFiles::PlayerPath(id), ReadFile(SaveFiles::PlayerPath(id)).substr(0, localEnd));
    WriteFile(SaveFiles::CopyPath(id), RandomBytes(3000));
    // The restored save's message, and that the account is lost.
    EXPECT_EQ(BootToWorldCountingMessages(5), 2);
    EXPECT_EQ(refusals, 1);
    ReachPlayable("a new player");
    EXPECT_NE(GetPlayer().UserId(), id);
    TakeErrors();
}

// A device that an earlier build set up holds a token that names nobody. Its next login exchanges it for one that the
// cloud can take its player back on, so that a cloud that loses its database later loses nobody.
TEST_F(BackendTest, ATokenOfAnEarlierBuildIsExchangedForOneThatOutlivesTheCloud) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    Restart();
    const std::string earlier = ToHex(RandomBytes(32));
    standins::Database(DataFolder() / "standins/cloud.db", "")
        .Run("INSERT INTO refresh_tokens VALUES (?, ?)", {ToHex(Sha256(earlier)), id});
    std::vector<PlayerListItem> players = SaveFiles::ReadPlayers();
    players.front().refreshToken = earlier;
    SaveFiles::WritePlayers(players);

    BootToWorld();
    ReachPlayable("a login");
    EXPECT_EQ(GetPlayer().UserId(), id);
    Restart();
    EXPECT_NE(SaveFiles::ReadPlayers().front().refreshToken, earlier);
    WriteFile(DataFolder() / "standins/cloud.db", std::string(4096, 'x'));
    BootToWorld();
    ReachPlayable("a login");
    EXPECT_EQ(GetPlayer().UserId(), id);
    TakeErrors();
}

// A state that something changed under the running server: the fault is the server's, and the game is not told that
// its request was malformed.
TEST_F(BackendTest, AStoredStateThatIsNotJsonIsAnsweredAsTheServersFault) {
    BootToWorld();
    ExpectInStep(Coins());
    std::mutex mutex;
    std::vector<int> statuses;
    Watch([&](const HttpRequest& request, const HttpHost::Handler& serve) {
        HttpResponse response = serve(request);
        const std::scoped_lock lock(mutex);
        if (request.path.starts_with("/gameserver/")) statuses.push_back(response.status);
        return response;
    });
    standins::Database(DataFolder() / "standins/game_server.db", "").Run("UPDATE players SET state = '{\"coins\": ['");
    Earn(1);
    EXPECT_NE(Sync(), ServerRequestStatus::Success);
    const std::scoped_lock lock(mutex);
    EXPECT_THAT(statuses, Contains(500));
    EXPECT_THAT(statuses, Not(Contains(400)));
    EXPECT_THAT(TakeErrors(), Not(Contains(HasSubstr("malformed"))));
}

// Nothing of the servers' is lost, so nothing is logged as an error, which would fail a developer's run of a level.
TEST_F(BackendTest, AFileWhereTheServersKeepTheirDataIsSetAsideAndTheGamePlaysOnline) {
    WriteFile(DataFolder() / "standins", "not a folder");
    BootToWorld();
    ReachPlayable("a login to the servers");
    EXPECT_NE(standins::StandIns::Start().GetServers(), nullptr);
    EXPECT_EQ(ReadFile(DataFolder() / "standins.damaged"), "not a folder");
    Earn(1);
    ExpectInStep(Coins());
}

// A save that something damaged: the game takes its copy, or else what the server holds with what the damaged file
// still holds of the device's own data, and tells the player once.
TEST_F(BackendTest, ADamagedSaveIsRestoredAndThePlayerIsToldOnce) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const DateTime firstStart = GetPlayer().Data().localData.analytics.firstStartTime;
    const struct {
        const char* what;
        std::function<void(const Path&)> damage;
        bool hasCopy;
        bool keepsLocalData;
    } cases[] = {
        {"cut short", [](const Path& file) { WriteFile(file, ReadFile(file).substr(0, 100)); }, true, true},
        {"emptied", [](const Path& file) { WriteFile(file, ""); }, true, true},
        {"overwritten", [](const Path& file) { WriteFile(file, std::string(8192, '\0')); }, true, true},
        {"cut short after its own data, with its copy",
         [](const Path& file) {
             const std::string bytes = ReadFile(file);
             WriteFile(file, bytes.substr(0, bytes.size() * 3 / 4));
         },
         false, true},
        {"overwritten with its copy", [](const Path& file) { WriteFile(file, "garbage"); }, false, false},
    };
    for (const auto& [what, damage, hasCopy, keepsLocalData] : cases) {
        SCOPED_TRACE(what);
        Earn(3);
        const int64_t coins = Coins();
        ExpectInStep(coins);
        GetPlayer().Data().localData.levelsCompleted = 3;
        GetPlayer().SetHighscore("Level1", 1200);
        GetPlayer().Save();
        Restart();
        damage(SaveFiles::PlayerPath(id));
        if (!hasCopy) damage(SaveFiles::CopyPath(id));

        EXPECT_EQ(BootToWorldCountingMessages(2), 1);
        ReachPlayable("the server's state", [&] { return Coins() == coins; });
        EXPECT_EQ(GetPlayer().UserId(), id);
        EXPECT_EQ(GetPlayer().Data().localData.levelsCompleted, keepsLocalData ? 3 : 0);
        EXPECT_EQ(GetPlayer().GetHighscore("Level1"), keepsLocalData ? std::optional<int64_t>(1200) : std::nullopt);
        if (keepsLocalData) EXPECT_EQ(GetPlayer().Data().localData.analytics.firstStartTime, firstStart);
        EXPECT_TRUE(std::filesystem::exists(SaveFiles::PlayerPath(id).string() + ".damaged"));
        TakeErrors();
        for (const Path& aside : ListFiles(DataFolder(), ".damaged")) std::filesystem::remove(aside);
        ExpectInStep(coins);
    }
}

// The count of a save at the end of its numbers: no id overflows, and the server's answer says where to go on.
TEST_F(BackendTest, ACountAtItsEndGivesNoIdPastIt) {
    BootToWorld();
    const int64_t start = Coins();
    ExpectInStep(start);
    GetPlayer().Data().clientOperations.index = INT_MAX;
    Earn(1);
    Earn(1);
    for (const Json& operation : GetPlayer().Data().clientOperations.operations) {
        EXPECT_GE(operation.At("id").AsInteger(), 0);
    }
    EXPECT_EQ(GetPlayer().Data().clientOperations.index, INT_MAX);
    EXPECT_EQ(Sync(), ServerRequestStatus::Success);
    Earn(2);
    ExpectInStep(start + 2);
}

// A save at any moment holds each change with its operation, so the server learns of all of them.
TEST_F(BackendTest, ASaveRightAfterAChangeHoldsItsOperation) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    const int64_t start = Coins();
    ExpectInStep(start);
    const auto operationsOnDisk = [&] { return SaveFiles::ReadPlayer(id).value().clientOperations.operations.size(); };

    Earn(9);
    GetPlayer().Save();
    EXPECT_EQ(operationsOnDisk(), 1);
    // A session restart drops the queue's own plans, but not its save.
    Earn(1);
    ClientOperationManager::Instance()->Reset();
    EXPECT_EQ(operationsOnDisk(), 2);

    Restart();
    BootToWorld();
    ExpectInStep(start + 10);
}

// A save older than what the server has accepted, as an interrupted save may leave, gives out ids that the server
// already holds: the next answer moves the count past them, so that no later step is taken for one it has seen.
TEST_F(BackendTest, AnAnswerMovesTheIdsPastTheLastOneTheServerHolds) {
    BootToWorld();
    const int64_t start = Coins();
    Earn(1);
    ExpectInStep(start + 1);
    --GetPlayer().Data().clientOperations.index;
    EXPECT_EQ(Sync(), ServerRequestStatus::Success);
    EXPECT_EQ(GetPlayer().Data().clientOperations.index, ServerRecord().lastOperationId + 1);
    Earn(2);
    ExpectInStep(start + 3);
}

// The developers' check applies each operation to a copy of the player's state too. The server hands some bundles
// out by itself, as a purchase or the day's login reward, and they come with its answer and no operation: the copy
// takes the answer up, so claiming them agrees, while a change that no operation made is still caught.
TEST_F(BackendTest, TheOperationCheckTakesUpWhatTheServerHandsOut) {
    BootToWorld({.cheats = true});
    std::vector<std::string> mismatches;
    DeveloperHooks::Get().showDebugPopup = [&](const std::string&, const std::string& message) {
        mismatches.push_back(message);
    };
    ClientOperationManager::Instance()->SetCheatValidationEnabled(true);
    ExpectInStep(Coins());

    const ItemBundle bought{.id = "CoinsPack",
                            .source = ItemBundle::SourceType::HardIAP,
                            .sourceId = "order-1",
                            .consumables = {{"Coins", 700}}};
    Servers().gameServer.EditState(GetPlayer().UserId(),
                                   [&](meta::MetaGameSyncedSaveData& state) { state.bundles.push_back(bought); });
    EXPECT_EQ(Sync(), ServerRequestStatus::Success);
    ASSERT_TRUE(GetPlayer().Data().metaGameState.GetBundle(bought.id));
    const int64_t coins = Coins();
    GetMetaGame().ClaimBundle(bought.id);
    EXPECT_EQ(Coins(), coins + 700);
    EXPECT_THAT(mismatches, IsEmpty());
    ExpectInStep(coins + 700);
    EXPECT_THAT(mismatches, IsEmpty());

    GetPlayer()
        .Data()
        .metaGameState.GetOrCreateConsumableState(ConsumableType::Coins)
        .Gain(5, ConsumableGainType::Free);
    Earn(1);
    EXPECT_THAT(mismatches, Contains(HasSubstr("mismatch: Coins")));
}

// A data folder that takes no write at all, the servers' files with it, as when the game runs as a user who may only
// read it: the player is told once, and the game plays offline, tries no login again and again, and plays its levels.
// That is the device's setting and no fault of the game's, so nothing of it is logged as an error.
TEST_F(BackendTest, AFolderThatTakesNoWriteAtAllIsToldOnceAndPlaysOffline) {
    BootToWorld();
    ExpectInStep(Coins());
    Restart();
    const FileFaults readOnly([](FileFaults::Step, const Path&) { return true; }, EROFS);
    EXPECT_EQ(BootToWorldCountingMessages(2), 1);
    EXPECT_EQ(standins::StandIns::Start().GetServers(), nullptr);
    EXPECT_EQ(engine::Device::Reachability(), engine::NetworkReachability::NotReachable);
    // Offline, a login is tried again only after the one wait that they share.
    std::atomic<int> logins = 0;
    const LogListener listener([&](LogLevel, std::string_view message) {
        if (message.starts_with("### Vantor")) ++logins;
    });
    constexpr double MINUTE = 60;
    Wait(MINUTE);
    EXPECT_LE(logins, MINUTE / VantorLoginSystem::TIME_BETWEEN_RETRIES + 1);
    EXPECT_FALSE(PopupHost::IsOpen<MessagePopup>());
    dev::LevelRun::Start({.number = 3, .useBot = true});
    Reach("the end of the bot's level", [] { return Application::Current().IsQuitRequested(); }, 300);
    EndApplication();
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

// The restart tries again what the full disk refused, for there may be room by then.
TEST_F(BackendTest, ASessionRestartSavesTheOperationsThatAFailedSaveLeftBehind) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    ExpectInStep(Coins());
    Wait(1);
    {
        const FileFaults fullDisk(
            [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
        Earn(4);
        Wait(1);
    }
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
    ASSERT_TRUE(PopupHost::IsOpen<MessagePopup>());
    PopupHost::Get<MessagePopup>()->Close();
    EXPECT_EQ(SaveFiles::ReadPlayer(id).value().clientOperations.operations.size(), 0);

    ClientOperationManager::Instance()->Reset();
    EXPECT_EQ(SaveFiles::ReadPlayer(id).value().clientOperations.operations.size(), 1);
}

// What was earned while the disk was full waits in memory, and is written by itself once there is room again, with no
// further step of the player's and no server to answer.
TEST_F(BackendTest, WhatCouldNotBeSavedIsWrittenOnceThereIsRoom) {
    BootToWorld({.isOffline = true});
    const Path save = SaveFiles::PlayerPath(GetPlayer().UserId());
    const std::string before = ReadFile(save);
    {
        const FileFaults fullDisk([](FileFaults::Step step, const Path&) { return step == FileFaults::Step::Write; });
        Earn(25);
        Step(5);
    }
    EXPECT_EQ(ReadFile(save), before);
    Wait(12);
    EXPECT_NE(ReadFile(save), before);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
}

// A session restart on a full disk stops the try that was due, and its own save fails too: the game tries again all the
// same, and the progress is written once there is room, with no further step of the player's.
TEST_F(BackendTest, WhatCouldNotBeSavedBeforeASessionRestartIsWrittenOnceThereIsRoom) {
    BootToWorld({.isOffline = true});
    const std::string id = GetPlayer().UserId();
    const auto coinsOnDisk = [&] {
        return SaveFiles::ReadPlayer(id).value().metaGameState.GetAmount(ConsumableType::Coins);
    };
    const int64_t before = coinsOnDisk();
    {
        const FileFaults fullDisk([](FileFaults::Step step, const Path&) { return step == FileFaults::Step::Write; });
        Earn(25);
        Step(5);
        ClientOperationManager::Instance()->Reset();
    }
    EXPECT_EQ(coinsOnDisk(), before);
    Wait(12);
    EXPECT_EQ(coinsOnDisk(), before + 25);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
}

// An event that a full disk cut short in the file of those still to send costs none that came after it: the next start
// sends them all the same.
TEST_F(BackendTest, AnEventCutShortByAFullDiskLosesNoLaterOne) {
    BootToWorld({.isOffline = true});
    {
        std::atomic<bool> hasFailed = false;
        const FileFaults fullDisk([&](FileFaults::Step step, const Path& path) {
            const bool fails = step == FileFaults::Step::Write && path.filename() == "analytics.bin";
            if (fails) hasFailed = true;
            return fails;
        });
        Vantor::Analytics::LogSdkEvent("cut_short", {});
        while (!hasFailed) std::this_thread::yield();
    }
    Vantor::Analytics::LogSdkEvent("after_the_full_disk", {});
    Restart();
    BootToWorld();
    Reach("the later event", [] { return !Servers().cloud.Events("after_the_full_disk").empty(); });
    TakeErrors();
}

// An event that the cloud will never take, for it is larger than any it takes, is dropped alone: the events that went
// in the same post still arrive, and so do those after it.
TEST_F(BackendTest, AnEventTheCloudRefusesCostsNoneOfThoseSentBesideIt) {
    BootToWorld();
    Vantor::Analytics::LogSdkEvent("before_the_refused", {});
    Vantor::Analytics::LogSdkEvent("refused", {{"note", std::string(standins::Cloud::MAX_EVENT_BYTES, 'x')}});
    Vantor::Analytics::LogSdkEvent("after_the_refused", {});
    Reach(
        "the events beside the refused one",
        [] {
            return !Servers().cloud.Events("before_the_refused").empty() &&
                   !Servers().cloud.Events("after_the_refused").empty();
        },
        900);
    EXPECT_THAT(Servers().cloud.Events("refused"), IsEmpty());
    EXPECT_EQ(Servers().cloud.Events("before_the_refused").size(), 1U);
    Vantor::Analytics::LogSdkEvent("later", {});
    Reach("a later event", [] { return !Servers().cloud.Events("later").empty(); }, 120);
}

// Linking and unlinking an account on a full disk: each goes through, and the server hears of the player's steps again
// after.
TEST_F(BackendTest, AnAccountLinkedAndUnlinkedOnAFullDiskGoesThroughAndTheGameSyncsOn) {
    BootToWorld();
    const std::string id = GetPlayer().UserId();
    ExpectInStep(Coins());
    {
        const FileFaults fullDisk(
            [](FileFaults::Step, const Path& path) { return path.string().find("standins") == std::string::npos; });
        ConnectSocialAccount("robin");
        Reach("the linked account", [] { return PopupHost::IsOpen<AccountLoginPopup>(); });
        PopupHost::Get<AccountLoginPopup>()->Close();
        ReachPlayable("the linked session", [] { return GetPlayer().IsLoggedInToFacebook(); });
        const Answer<bool> unlinked;
        FacebookManager::Instance()->Disconnect(true, false, unlinked.Receiver());
        Reach("the unlinking", [&] { return unlinked.HasCome(); });
        EXPECT_TRUE(*unlinked);
        EXPECT_FALSE(GetPlayer().IsLoggedInToFacebook());
    }
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No space left on device")));
    EXPECT_EQ(GetPlayer().UserId(), id);
    Earn(1);
    ExpectInStep(Coins());
}

}  // namespace
}  // namespace quillby::test
