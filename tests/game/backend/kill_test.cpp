// The game killed at random moments while a player makes progress and the game server's answers go astray: each run
// takes up the files and the servers' state that the one before left, and none of them may be unreadable, behind a save
// that had finished, or counted twice. And the game started over files that are damaged, one at a time: the player
// stays who they were, with all that they had.
//
// The player is played by a copy of this program, which runs the worker below in a folder of the test's choice.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "base/crypto.h"
#include "base/text.h"
#include "game/backend/backend_settings.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/save_files.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/common/answer.h"
#include "game/launch.h"
#include "game/popups/network_error_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "game/widgets/message_popup.h"
#include "shared/meta/meta_game.h"
#include "standins/host/database.h"
#include "standins/stand_ins.h"
#include "tests/support/game/game_test.h"

extern char** environ;

namespace quillby::test {
namespace {

using namespace game;

constexpr const char* FOLDER_VARIABLE = "QUILLBY_KILLED_FOLDER";
constexpr std::string_view REPORT = "report.txt";

void Report(const Path& folder, const std::string& line) {
    // One write, so a kill never leaves half a line.
    AppendToFile(folder / REPORT, line + "\n");
}

// A frame, in which the player asks again after any lost connection, and reads on past what they are told.
void StepFrame(engine::Application& application) {
    if (PopupHost::IsOpen<NetworkErrorPopup>()) PopupHost::Get<NetworkErrorPopup>()->Close();
    if (PopupHost::IsOpen<MessagePopup>()) PopupHost::Get<MessagePopup>()->Close();
    application.StepFrame();
}

// Steps until the condition holds; false after that many frames.
bool StepUntil(engine::Application& application, const std::function<bool()>& condition, int frames = 60 * 600) {
    for (int frame = 0; frame < frames; ++frame) {
        if (condition()) return true;
        StepFrame(application);
    }
    return condition();
}

// Of the game server's answers, one in eight is dropped after it was served, one is served twice and one is delayed.
void TamperWithAnswers() {
    auto random = std::make_shared<std::mt19937>(std::random_device{}());
    auto mutex = std::make_shared<std::mutex>();
    standins::StandIns::Start().GetServers()->host.Intercept(
        [random, mutex](const standins::HttpRequest& request, const standins::HttpHost::Handler& serve) {
            if (!request.path.starts_with("/gameserver/")) return serve(request);
            int roll = 0;
            {
                const std::scoped_lock lock(*mutex);
                roll = std::uniform_int_distribution(0, 7)(*random);
            }
            switch (roll) {
                case 0: serve(request); return standins::HttpResponse::Dropped();
                case 1: serve(request); return serve(request);
                case 2: std::this_thread::sleep_for(std::chrono::milliseconds(300)); return serve(request);
                default: return serve(request);
            }
        });
}

// Not a test of its own: the killer runs it.
TEST(KilledPlayer, DISABLED_Plays) {
    const char* folder = std::getenv(FOLDER_VARIABLE);
    if (!folder) GTEST_SKIP() << "Run by the kill test";
    engine::Application application({.dataFolder = folder, .fixedStep = EngineTest::FRAME});
    standins::StandIns::Start().AcceptTermsUnseen();
    TamperWithAnswers();
    game::Launch();
    ASSERT_TRUE(StepUntil(application, [] {
        return PlayerLoginSystem::HasFinished() && !Player::Instance()->IsRestartingSession() &&
               SceneManager::IsIn<SplashScene>() && !SceneManager::Instance()->IsChangingScene() &&
               SceneObject::Find("PlayButton");
    }));
    SceneManager::Instance()->CurrentSceneView().As<SplashScene>()->StartGame();
    ASSERT_TRUE(StepUntil(
        application, [] { return SceneManager::IsIn<WorldScene>() && !SceneManager::Instance()->IsChangingScene(); }));

    Player& player = *Player::Instance();
    // What only the device keeps from the first start on, to the second as a save holds it, and a score that only the
    // device keeps.
    Report(folder, fmt::format("started {} {} {}", player.UserId(),
                               player.Data().localData.analytics.firstStartTime.UnixMilliseconds() / 1000,
                               player.GetHighscore("Level1").value_or(0)));
    const auto coins = [&] { return player.MetaGame()->GetConsumables(ConsumableType::Coins); };
    // What only the device keeps, as a won level leaves it.
    const auto levels = [&] { return player.Data().localData.levelsCompleted; };
    const auto sync = [&](bool playsOn) {
        const Answer<ServerRequestStatus> status;
        ClientOperationManager::Instance()->Flush(status.Receiver(), ClientOperationManager::RequestType::Optional);
        while (!status.HasCome()) {
            if (playsOn) player.MetaGame()->GainConsumables(ConsumableType::Coins, 1, ConsumableGainType::Free);
            StepFrame(application);
        }
        return *status == ServerRequestStatus::Success;
    };
    while (true) {
        // Progress goes on while the answer is under way.
        sync(true);
        player.MetaGame()->GainConsumables(ConsumableType::Coins, 1, ConsumableGainType::Free);
        ++player.Data().localData.levelsCompleted;
        player.SetHighscore("Level1", 100 * player.Data().localData.levelsCompleted);
        player.Save();
        Report(folder, fmt::format("saved {} {} {}", player.UserId(), coins(), levels()));
        if (sync(false) && ClientOperationManager::Instance()->QueueSize() == 0) {
            const auto record = standins::StandIns::Start().GetServers()->gameServer.Record(player.UserId());
            const int64_t onServer = record.state ? record.state->GetAmount(ConsumableType::Coins) : -1;
            Report(folder, fmt::format("synced {} {} {}", player.UserId(), coins(), onServer));
        }
        StepFrame(application);
    }
}

// "started ID FIRST_START HIGH_SCORE", "saved ID COINS LEVELS" or "synced ID COINS COINS_ON_THE_SERVER".
struct Line {
    std::string kind;
    std::string id;
    int64_t local = 0;
    int64_t server = 0;  // Of a save, the levels; of a start, the high score.
};

std::vector<Line> ReadReport(const Path& folder) {
    std::vector<Line> lines;
    const std::string text = TryReadFile(folder / REPORT).value_or("");
    for (const std::string& row : Split(text, '\n')) {
        const std::vector<std::string> words = Split(row, ' ');
        if (words.size() < 2) continue;
        lines.push_back({.kind = std::string(words[0]),
                         .id = std::string(words[1]),
                         .local = words.size() > 2 ? ParseNumber<int64_t>(words[2]).value_or(-1) : 0,
                         .server = words.size() > 3 ? ParseNumber<int64_t>(words[3]).value_or(-1) : 0});
    }
    return lines;
}

class KillTest : public GameTest {
protected:
    // Runs the worker, kills it after that long (or, with no life given, once it has synced), and gives its report.
    std::vector<Line> RunAndKill(std::optional<std::chrono::milliseconds> life) {
        std::filesystem::remove(m_folder.Path() / REPORT);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> arguments = {program, "--gtest_filter=KilledPlayer.DISABLED_Plays",
                                              "--gtest_also_run_disabled_tests"};
        std::vector<std::string> variables = {fmt::format("{}={}", FOLDER_VARIABLE, m_folder.Path().string())};
        // The worker is one test, which no shard of a sharded run may leave out.
        for (char** variable = environ; *variable; ++variable) {
            if (!std::string_view(*variable).starts_with("GTEST_")) variables.emplace_back(*variable);
        }
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (std::string& text : texts) list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        std::vector<char*> argv = pointers(arguments);
        std::vector<char*> envp = pointers(variables);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) throw std::runtime_error("Cannot start the worker");

        if (life) {
            std::this_thread::sleep_for(*life);
        } else {
            // A loaded machine can take longer than any random life to start the worker and reach its first sync.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (std::chrono::steady_clock::now() < giveUp &&
                   std::ranges::none_of(ReadReport(m_folder.Path()),
                                        [](const Line& line) { return line.kind == "synced"; })) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A worker that ended by itself failed.
        EXPECT_TRUE(WIFSIGNALED(status)) << "The worker ended with " << status;
        return ReadReport(m_folder.Path());
    }

    // What the files hold now, read as the game would read them, by a program that changes nothing.
    std::optional<PlayerData> ReadSave(const std::string& id) const {
        const std::string key = *FromBase64(BackendSettings::Get().encryptionKey);
        const std::string iv = *FromBase64(BackendSettings::Get().encryptionIv);
        for (const char* prefix : {"player", "temp"}) {
            const auto bytes = TryReadFile(m_folder.Path() / fmt::format("{}_{}.json", prefix, id));
            if (!bytes) continue;
            try {
                return FromJson<PlayerData>(AesDecrypt(*bytes, key, iv));
            } catch (const std::exception& error) {
                ADD_FAILURE() << prefix << " file of " << id << " is unreadable: " << error.what();
            }
        }
        return std::nullopt;
    }

    // Damages one of the files that keep the player, as a failing disk or another program may, and says how.
    std::string DamageOneFile(std::mt19937& random, const std::string& id) const {
        const Path files[] = {m_folder.Path() / "standins/cloud.db", m_folder.Path() / "standins/game_server.db",
                              m_folder.Path() / fmt::format("player_{}.json", id)};
        const Path& file = files[std::uniform_int_distribution<size_t>(0, std::size(files) - 1)(random)];
        std::string bytes = TryReadFile(file).value_or("");
        const auto garbage = [&](size_t count) {
            std::string made(count, '\0');
            for (char& byte : made) byte = static_cast<char>(std::uniform_int_distribution(0, 255)(random));
            return made;
        };
        // A disk fails by the block, 4096 bytes.
        constexpr size_t BLOCK = 4096;
        const size_t blocks = std::max<size_t>(1, (bytes.size() + BLOCK - 1) / BLOCK);
        const size_t block = std::uniform_int_distribution<size_t>(0, blocks - 1)(random) * BLOCK;
        const bool isDatabase = file.extension() == ".db";
        const std::string name = isDatabase ? file.filename().string() : "the save";
        // Another program's tables, or a state that the game server did not write.
        if (isDatabase && std::uniform_int_distribution(0, 5)(random) == 0) {
            standins::Database database(file, "");
            const bool isCloud = file.filename() == "cloud.db";
            if (isCloud || std::uniform_int_distribution(0, 1)(random) == 0) {
                if (isCloud) {
                    database.Run("ALTER TABLE refresh_tokens ADD COLUMN created INTEGER");
                } else {
                    database.Run("ALTER TABLE players DROP COLUMN avatar");
                }
                return fmt::format("{} of another layout", name);
            }
            database.Run("UPDATE players SET state = '{\"coins\": ['");
            return fmt::format("{} with a state that is not JSON", name);
        }
        std::string how;
        switch (std::uniform_int_distribution(0, isDatabase ? 4 : 5)(random)) {
            case 0:
                how = "cut short";
                bytes.resize(std::uniform_int_distribution<size_t>(0, std::max<size_t>(bytes.size(), 1) - 1)(random));
                break;
            case 1:
                how = "a block of garbage";
                bytes.replace(std::min(block, bytes.size()), BLOCK, garbage(std::min(BLOCK, bytes.size() - block)));
                break;
            case 2:
                how = "a block of zeros";
                bytes.replace(std::min(block, bytes.size()), BLOCK,
                              std::string(std::min(BLOCK, bytes.size() - block), '\0'));
                break;
            case 3:
                how = "emptied";
                bytes.clear();
                break;
            case 4:
                how = "overwritten";
                bytes = garbage(std::uniform_int_distribution<size_t>(1, 2 * BLOCK)(random));
                break;
            default: {
                how = "stored as UTF-16";
                std::string wide = "\xFF\xFE";
                for (const char byte : bytes) wide += std::string{byte, '\0'};
                bytes = wide;
            }
        }
        WriteFile(file, bytes);
        return fmt::format("{} {}", name, how);
    }

    std::vector<std::string> DamagedFiles() const {
        std::vector<std::string> damaged;
        for (const Path& file : ListFiles(m_folder.Path())) {
            if (file.string().find(".damaged") != std::string::npos) damaged.push_back(file.string());
        }
        return damaged;
    }

    TemporaryFolder m_folder;
};

TEST_F(KillTest, NoKillLosesAFinishedSaveOrCountsAnOperationTwice) {
    // QUILLBY_KILLS splits a long run among programs that run side by side.
    const char* count = std::getenv("QUILLBY_KILLS");
    const int kills = count ? ParseNumber<int>(count).value_or(0) : Rounds(20, 1000);
    std::mt19937 random(std::random_device{}());
    // From the moment the program starts to well into play.
    std::uniform_int_distribution<int> life(50, 9000);
    std::map<std::string, int64_t> savedCoins;
    int syncs = 0;
    // The last worker is killed only once it has synced, so that the check below has a sync to look at.
    for (int kill = 0; kill <= kills; ++kill) {
        SCOPED_TRACE(kill);
        const auto lifetime = kill < kills ? std::optional(std::chrono::milliseconds(life(random))) : std::nullopt;
        for (const Line& line : RunAndKill(lifetime)) {
            if (line.kind == "saved") savedCoins[line.id] = std::max(savedCoins[line.id], line.local);
            if (line.kind == "saved") EXPECT_GT(line.server, 0) << "The levels of " << line.id << " are gone";
            if (line.kind == "synced") {
                ++syncs;
                EXPECT_EQ(line.local, line.server) << "The game and the server disagree";
                // Whatever was saved before has reached the server.
                EXPECT_GE(line.server, savedCoins[line.id]);
            }
        }
        ASSERT_THAT(DamagedFiles(), testing::IsEmpty());
        for (const auto& [id, coins] : savedCoins) {
            const std::optional<PlayerData> save = ReadSave(id);
            ASSERT_TRUE(save) << "The save of " << id << " is gone";
            EXPECT_GE(save->metaGameState.GetAmount(ConsumableType::Coins), coins) << id;
        }
    }
    RecordProperty("syncs", syncs);
    std::cout << kills << " kills, " << syncs << " syncs checked, players: " << savedCoins.size() << "\n";
    EXPECT_GT(syncs, 0);
}

// Each start finds one of the servers' databases or the player's save damaged. The player is who they were, the levels
// they completed are theirs still, and the coins are those of the last save or the server's, whichever came later.
TEST_F(KillTest, NoDamagedFileLosesThePlayerOrWhatTheyHad) {
    const char* count = std::getenv("QUILLBY_DAMAGED_STARTS");
    const int starts = count ? ParseNumber<int>(count).value_or(0) : Rounds(24, 1000);
    std::mt19937 random(std::random_device{}());
    std::string player;
    int64_t coins = 0;
    int levels = 0;
    int64_t firstStart = 0;
    std::map<std::string, int> damages;
    for (int start = 0; start <= starts; ++start) {
        const std::string damage = start == 0 ? "nothing" : DamageOneFile(random, player);
        ++damages[damage];
        SCOPED_TRACE(fmt::format("start {}, {} damaged", start, damage));
        const std::vector<Line> lines = RunAndKill(std::nullopt);
        for (const Line& line : lines) {
            if (player.empty()) player = line.id;
            ASSERT_EQ(line.id, player) << "Another player: the one before is lost";
            if (line.kind == "started") {
                if (firstStart == 0) firstStart = line.local;
                EXPECT_EQ(line.local, firstStart) << "The first start is forgotten";
                // The worker may have been killed after a save and before its report.
                EXPECT_THAT(line.server, testing::AnyOf(100 * levels, 100 * (levels + 1))) << "The high score is lost";
            }
            if (line.kind == "saved") {
                EXPECT_GT(line.local, coins) << "Coins are lost";
                EXPECT_GT(line.server, levels) << "Levels are lost";
                coins = line.local;
                levels = static_cast<int>(line.server);
            }
            // A game server that lost its file knows nothing of the player; it never answers with less.
            if (line.kind == "synced" && line.server >= 0) EXPECT_EQ(line.local, line.server);
        }
        ASSERT_FALSE(player.empty()) << "The game never reached the map";
        if (HasFatalFailure()) return;
    }
    std::cout << starts << " damaged starts:";
    for (const auto& [damage, times] : damages) std::cout << "\n  " << damage << ": " << times;
    std::cout << "\nThe player kept " << coins << " coins and " << levels << " levels\n";
}

}  // namespace
}  // namespace quillby::test
