// The game killed at random moments while a player makes progress and the game server's answers go astray: each run
// takes up the files and the servers' state that the one before left, and none of them may be unreadable, behind a save
// that had finished, or counted twice. And the game started over files that are damaged, lost or put back from an
// earlier start, one or two at a time: the player stays who they were, with all that they had.
//
// The player is played by a copy of this program, which runs the worker below in a folder of the test's choice.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "base/crypto.h"
#include "base/text.h"
#include "game/backend/backend_settings.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/save_files.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/server/game_server.h"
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
    // What only the device keeps from the first start on, to the second as a save holds it, a score that only the
    // device keeps, and the levels won.
    Report(folder, fmt::format("started {} {} {} {}", player.UserId(),
                               player.Data().localData.analytics.firstStartTime.UnixMilliseconds() / 1000,
                               player.GetHighscore("Level1").value_or(0), player.Data().localData.levelsCompleted));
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
        Report(folder, fmt::format("saved {} {} {} {}", player.UserId(), coins(), levels(),
                                   GameServer::Instance()->IsLoggedIn() ? "heard" : "unheard"));
        if (sync(false) && ClientOperationManager::Instance()->QueueSize() == 0) {
            const auto record = standins::StandIns::Start().GetServers()->gameServer.Record(player.UserId());
            const int64_t onServer = record.state ? record.state->GetAmount(ConsumableType::Coins) : -1;
            Report(folder, fmt::format("synced {} {} {}", player.UserId(), coins(), onServer));
        }
        StepFrame(application);
    }
}

// "started ID FIRST_START HIGH_SCORE LEVELS", "saved ID COINS LEVELS heard|unheard" or "synced ID COINS
// COINS_ON_THE_SERVER", where the server's coins are -1 while it holds nothing of the player, and a save is heard once
// the game server has answered in this run.
struct Line {
    std::string kind;
    std::string id;
    int64_t local = 0;
    int64_t server = 0;    // Of a save, the levels; of a start, the high score.
    int64_t levels = 0;    // Of a start.
    bool isHeard = false;  // Of a save.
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
                         .server = words.size() > 3 ? ParseNumber<int64_t>(words[3]).value_or(-1) : 0,
                         .levels = words.size() > 4 ? ParseNumber<int64_t>(words[4]).value_or(-1) : 0,
                         .isHeard = words.size() > 4 && words[4] == "heard"});
    }
    return lines;
}

class KillTest : public GameTest {
protected:
    // Runs the worker, kills it after that long (or, with no life given, once it has synced with a server that holds
    // the player), and gives its report.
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
                                        [](const Line& line) { return line.kind == "synced" && line.server >= 0; })) {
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

    // What a start may find damaged, lost or put back: the player's own files as an earlier start left them (the list
    // of players, the save, its copy and the services' folder, as the player's own backup holds them), each of the
    // files that keep the player, the cloud's key, the device's key, the stand-ins' whole folder, and the cloud's
    // database as an earlier start left it. The player's files come first, since a damage that comes with them is to
    // what was put back, and the stand-ins' folder last, since a damage that comes with it is to what it holds.
    enum class Target { OwnFiles, Cloud, GameServer, Save, Copy, Players, CloudKey, DeviceKey, OlderCloud, StandIns };
    static constexpr int TARGETS = 10;

    struct Damages {
        std::string how;
        bool areBothSaves = false;
        // Of the player's own files put back, the levels that they held, or one more, the score read back from a
        // damaged save before them, and the first start that they name.
        std::optional<int64_t> putBackLevels;
        int64_t putBackScore = 0;
        int64_t putBackFirstStart = 0;
    };

    // Damages one or two of them, or an older cloud's database with the device's key, or with the save and its copy
    // (and at times the cloud's key), or with all three; says how, whether both the save and its copy were damaged, and
    // what was put back.
    Damages DamageSome(std::mt19937& random, const std::string& id) {
        const auto pick = [&] { return static_cast<Target>(std::uniform_int_distribution(0, TARGETS - 1)(random)); };
        const auto isPair = [](Target one, Target other, Target first, Target second) {
            return std::ranges::is_permutation(std::array{one, other}, std::array{first, second});
        };
        std::vector<Target> targets = {pick()};
        if (m_cloudBackups.size() >= 2 && std::uniform_int_distribution(0, 3)(random) == 0) {
            const int with = std::uniform_int_distribution(0, 2)(random);
            targets = {Target::OlderCloud};
            if (with != 1) targets.push_back(Target::DeviceKey);
            if (with != 0) targets.insert(targets.end(), {Target::Save, Target::Copy});
            // The database put back without the key that it knew: lost, damaged, or another whole key in its place.
            if (with == 1 && std::uniform_int_distribution(0, 1)(random) == 0) targets.push_back(Target::CloudKey);
        } else if (std::uniform_int_distribution(0, 1)(random) == 1) {
            const Target other = pick();
            // Alone, the save and its copy are the only copies of the device's own data; the server keeps the rest.
            // The player's own files put back hold an older copy of it, which only the server's copy makes up for.
            // Their token is without its device's key no more than what anybody who took it from the folder holds,
            // and a database from before a device that the cloud came to know later knows nothing of it.
            const bool isExcluded =
                isPair(targets.front(), other, Target::Save, Target::Copy) ||
                std::ranges::any_of(
                    std::array{Target::GameServer, Target::StandIns, Target::DeviceKey, Target::OlderCloud},
                    [&](Target with) { return isPair(targets.front(), other, Target::OwnFiles, with); });
            if (other != targets.front() && !isExcluded) targets.push_back(other);
        }
        std::ranges::sort(targets);
        Damages damages{.areBothSaves =
                            std::ranges::count(targets, Target::Save) + std::ranges::count(targets, Target::Copy) == 2};
        std::vector<std::string> hows;
        for (const Target target : targets) {
            if (target == Target::OwnFiles && !m_deviceBackups.empty()) {
                const size_t earlier = std::uniform_int_distribution<size_t>(0, m_deviceBackups.size() - 1)(random);
                const DeviceBackup backup = m_deviceBackups[earlier];
                PutBack(backup);
                damages.putBackLevels = backup.levels;
                damages.putBackScore = backup.salvagedScore;
                damages.putBackFirstStart = backup.firstStart;
                hows.emplace_back("the player's files of an earlier start");
                // The cloud that takes the player back on that device forgets those that it came to know after it.
                std::erase_if(m_deviceBackups, [&](const DeviceBackup& other) {
                    return other.files.at(DEVICE_KEY) != backup.files.at(DEVICE_KEY);
                });
            } else if (target == Target::CloudKey) {
                // Another whole key is told from the cloud's own only by a database that remembers its keys, which
                // one begun again does not.
                hows.push_back(DamageCloudKey(random, std::ranges::count(targets, Target::Cloud) == 0));
            } else {
                // A cloud that lost its key and went back to an older database can tell the player's token from
                // one that anybody made up only by the device, which that database must know.
                const bool ofAKnownDevice = std::ranges::count(targets, Target::CloudKey) > 0;
                hows.push_back(Damage(random, target, id, ofAKnownDevice));
            }
            // A database begun again or put back from before, or a key made again, leaves the cloud nothing by which
            // to tell the tokens and devices of files put back from before from those that anybody could have taken.
            const bool isCloudsMemory = target == Target::Cloud || target == Target::CloudKey ||
                                        target == Target::OlderCloud || target == Target::StandIns;
            if (isCloudsMemory) m_deviceBackups.clear();
        }
        damages.how = Join(hows, " and ");
        return damages;
    }

    std::string Damage(std::mt19937& random, Target target, const std::string& id, bool ofAKnownDevice = false) const {
        const Path folder = m_folder.Path() / "standins";
        switch (target) {
            // Put back by DamageSome, which keeps the backups; before there is one, the list is what is damaged.
            case Target::OwnFiles: return Damage(random, Target::Players, id);
            case Target::Cloud: return DamageFile(random, folder / "cloud.db", "cloud.db");
            case Target::GameServer: return DamageFile(random, folder / "game_server.db", "game_server.db");
            case Target::Save:
                return DamageFile(random, m_folder.Path() / fmt::format("player_{}.json", id), "the save");
            case Target::Copy:
                return DamageFile(random, m_folder.Path() / fmt::format("copy_{}.json", id), "the save's copy");
            case Target::Players: return DamageFile(random, m_folder.Path() / "players.json", "players.json");
            case Target::CloudKey: return DamageCloudKey(random, false);
            case Target::DeviceKey: {
                const Path file = m_folder.Path() / "Korvel/Quillby/device.bin";
                if (std::filesystem::is_directory(file)) std::filesystem::remove_all(file);
                switch (std::uniform_int_distribution(0, 2)(random)) {
                    case 0: std::filesystem::remove(file); return "device.bin removed";
                    case 1:
                        std::filesystem::remove(file);
                        std::filesystem::create_directories(file / "inside");
                        return "device.bin a folder";
                    default: return DamageFile(random, file, "device.bin");
                }
            }
            case Target::OlderCloud: {
                // Not the last, which is what the folder holds now.
                std::vector<size_t> earlierOnes;
                for (size_t index = 0; index + 1 < m_cloudBackups.size(); ++index) {
                    if (!ofAKnownDevice || KnowsDevice(m_cloudBackups[index], id)) earlierOnes.push_back(index);
                }
                if (earlierOnes.empty()) return Damage(random, Target::CloudKey, id);
                const size_t earlier =
                    earlierOnes[std::uniform_int_distribution<size_t>(0, earlierOnes.size() - 1)(random)];
                std::filesystem::create_directories(folder);
                for (const char* part : {"cloud.db-wal", "cloud.db-shm"}) std::filesystem::remove(folder / part);
                WriteFile(folder / "cloud.db", m_cloudBackups[earlier].database);
                if (m_cloudBackups[earlier].log) WriteFile(folder / "cloud.db-wal", *m_cloudBackups[earlier].log);
                return "cloud.db of an earlier start";
            }
            case Target::StandIns:
                std::filesystem::remove_all(folder);
                if (std::uniform_int_distribution(0, 1)(random) == 0) return "the stand-ins' folder removed";
                WriteFile(folder, "not a folder");
                return "the stand-ins' folder a file";
        }
        return "nothing";
    }

    // Removes or damages the cloud's key, or puts another whole key in its place, as another cloud's or a backup of
    // another day holds.
    std::string DamageCloudKey(std::mt19937& random, bool mayReplace) const {
        const Path file = m_folder.Path() / "standins" / "cloud.key";
        switch (std::uniform_int_distribution(0, mayReplace ? 2 : 1)(random)) {
            case 0: std::filesystem::remove(file); return "cloud.key removed";
            case 1: return DamageFile(random, file, "cloud.key");
            default: {
                if (!std::filesystem::is_directory(file.parent_path())) return "cloud.key removed";
                const std::string key = RandomBytes(32);
                WriteFile(file, key + Sha256(key));
                return "cloud.key another whole key";
            }
        }
    }

    // Damages the file as a failing disk or another program may, and says how.
    std::string DamageFile(std::mt19937& random, const Path& file, const std::string& name) const {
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
        // Another program's tables, or a state that the game server did not write.
        if (isDatabase && std::filesystem::exists(file) && std::uniform_int_distribution(0, 5)(random) == 0) {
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
        if (std::filesystem::is_directory(file.parent_path())) WriteFile(file, bytes);
        return fmt::format("{} {}", name, how);
    }

    // The cloud's database as the start just ended left it, to be put back later. A few are kept, any of them as
    // likely as another.
    void BackUpCloud(std::mt19937& random) {
        const Path folder = m_folder.Path() / "standins";
        if (!std::filesystem::is_directory(folder) || !std::filesystem::is_regular_file(folder / "cloud.db")) return;
        std::optional<std::string> database = TryReadFile(folder / "cloud.db");
        if (!database) return;
        CloudBackup backup{.database = std::move(*database), .log = TryReadFile(folder / "cloud.db-wal")};
        constexpr size_t KEPT = 8;
        if (m_cloudBackups.size() < KEPT) return m_cloudBackups.push_back(std::move(backup));
        m_cloudBackups.erase(m_cloudBackups.begin() + std::uniform_int_distribution<size_t>(0, KEPT - 2)(random));
        m_cloudBackups.push_back(std::move(backup));
    }

    struct CloudBackup {
        std::string database;
        std::optional<std::string> log;
    };
    std::vector<CloudBackup> m_cloudBackups;

    // The player's own files, as a backup of theirs holds them: the list of players, the save, its copy, the drafts
    // that a save cut short left of them, and the services' folder, by their paths in the data folder, and the levels
    // that the save held, or one more.
    struct DeviceBackup {
        std::map<std::string, std::string> files;
        int64_t levels = 0;
        int64_t salvagedScore = 0;
        int64_t firstStart = 0;
    };
    static constexpr const char* DEVICE_KEY = "Korvel/Quillby/device.bin";
    static constexpr const char* SERVICES = "Korvel";

    std::vector<std::string> PlayersFiles(const std::string& id) const {
        return {"players.json", fmt::format("player_{}.json", id), fmt::format("copy_{}.json", id),
                fmt::format("temp_{}.json", id), fmt::format("copy_{}.json.next", id)};
    }

    // As the start just ended left them; only files whose device has a key that it keeps, which a backup of a device
    // that keeps none would not hold, and a few of them, any as likely as another.
    void BackUpPlayersFiles(std::mt19937& random, const std::string& id, const DeviceBackup& state) {
        const Path folder = m_folder.Path();
        DeviceBackup backup = state;
        for (const std::string& name : PlayersFiles(id)) {
            if (std::optional<std::string> bytes = TryReadFile(folder / name)) backup.files[name] = std::move(*bytes);
        }
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(folder / SERVICES, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (!entry->is_regular_file()) continue;
            if (std::optional<std::string> bytes = TryReadFile(entry->path())) {
                backup.files[std::filesystem::relative(entry->path(), folder).string()] = std::move(*bytes);
            }
        }
        if (!backup.files.contains(DEVICE_KEY)) return;
        constexpr size_t KEPT = 8;
        if (m_deviceBackups.size() == KEPT) {
            m_deviceBackups.erase(m_deviceBackups.begin() + std::uniform_int_distribution<size_t>(0, KEPT - 1)(random));
        }
        m_deviceBackups.push_back(std::move(backup));
    }

    void PutBack(const DeviceBackup& backup) const {
        const Path folder = m_folder.Path();
        std::filesystem::remove_all(folder / SERVICES);
        for (const std::string& name : PlayersFiles(m_player)) std::filesystem::remove_all(folder / name);
        for (const auto& [name, bytes] : backup.files) {
            std::filesystem::create_directories((folder / name).parent_path());
            WriteFile(folder / name, bytes);
        }
    }

    std::vector<DeviceBackup> m_deviceBackups;

    // Whether that database of the cloud's knows, for the player, the device whose key the folder holds now.
    bool KnowsDevice(const CloudBackup& backup, const std::string& id) const {
        const std::optional<std::string> stored = TryReadFile(m_folder.Path() / DEVICE_KEY);
        if (!stored) return false;
        std::string key;
        try {
            key = AesDecrypt(*stored, *FromBase64(BackendSettings::Get().encryptionKey),
                             *FromBase64(BackendSettings::Get().encryptionIv));
        } catch (const std::exception&) {
            return false;
        }
        const TemporaryFolder probe;
        WriteFile(probe.Path() / "cloud.db", backup.database);
        if (backup.log) WriteFile(probe.Path() / "cloud.db-wal", *backup.log);
        try {
            standins::Database database(probe.Path() / "cloud.db", "");
            return database.Find("SELECT 1 FROM devices WHERE player = ? AND key_digest = ?", {id, ToHex(Sha256(key))})
                .has_value();
        } catch (const std::exception&) {
            return false;
        }
    }
    std::string m_player;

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

// Each start finds one or two of the files that keep the player damaged, lost or put back as an earlier start left
// them, or an older database of the cloud's with the device's key lost, or with the save and its copy damaged (and at
// times the cloud's key lost, damaged or replaced by another whole key). The player is who they were, the levels they
// won are theirs still while a save or its copy holds them, the coins are those of the last save or the server's,
// whichever came later, and the game server holds the player again once the game has synced.
TEST_F(KillTest, NoDamagedFileLosesThePlayerOrWhatTheyHad) {
    const char* count = std::getenv("QUILLBY_DAMAGED_STARTS");
    const int starts = count ? ParseNumber<int>(count).value_or(0) : Rounds(24, 1000);
    std::mt19937 random(std::random_device{}());
    std::string player;
    int64_t coins = 0;
    int64_t levels = 0;
    int64_t firstStart = 0;
    // The high score that a save and its copy both damaged left, read from what could still be read of them, where the
    // count of levels could not be: the worker's scores never go below it.
    int64_t salvagedScore = 0;
    // What the game server held at the last sync, which is all that is left of the coins once both saves are gone.
    int64_t synced = 0;
    std::map<std::string, int> damages;
    for (int start = 0; start <= starts; ++start) {
        const auto [damage, areBothSaves, putBackLevels, putBackScore, putBackFirstStart] =
            start == 0 ? Damages{.how = "nothing"} : DamageSome(random, player);
        ++damages[damage];
        // What the device kept since the files put back is gone with them; what the game server holds comes back once
        // it answers. Until then the device plays on with what it holds, older coins than the server's.
        const bool awaitsServersCoins = areBothSaves || putBackLevels;
        if (awaitsServersCoins) coins = synced;
        if (putBackLevels) {
            levels = *putBackLevels;
            salvagedScore = putBackScore;
            firstStart = putBackFirstStart;
        }
        SCOPED_TRACE(fmt::format("start {}, {} damaged", start, damage));
        const std::vector<Line> lines = RunAndKill(std::nullopt);
        BackUpCloud(random);
        bool isHeldByServer = false;
        for (const Line& line : lines) {
            if (player.empty()) player = line.id;
            ASSERT_EQ(line.id, player) << "Another player: the one before is lost";
            if (line.kind == "started" && areBothSaves) {
                // What only the device kept is gone with both its copies, but for what may be read of them still.
                EXPECT_LE(line.levels, levels + 1);
                firstStart = line.local;
                levels = line.levels;
                salvagedScore = line.server;
            } else if (line.kind == "started") {
                if (firstStart == 0) firstStart = line.local;
                EXPECT_EQ(line.local, firstStart) << "The first start is forgotten";
                // A level counts once the game reports it, and the worker may have been killed after a save and
                // before its report.
                EXPECT_THAT(line.levels, testing::AnyOf(levels, levels + 1)) << "Levels are lost";
                levels = std::max(levels, line.levels);
                EXPECT_EQ(line.server, std::max(salvagedScore, 100 * line.levels)) << "The high score is lost";
            }
            if (line.kind == "saved") {
                if (line.isHeard || !awaitsServersCoins) {
                    EXPECT_GT(line.local, coins) << "Coins are lost";
                    coins = line.local;
                }
                EXPECT_GT(line.server, levels) << "Levels are lost";
                levels = line.server;
            }
            if (line.kind == "synced") {
                // The first answer of a game server that lost its file may find it holding nothing of the player.
                isHeldByServer = line.server >= 0;
                if (isHeldByServer) EXPECT_EQ(line.local, line.server);
                synced = std::max(synced, line.server);
            }
        }
        ASSERT_FALSE(player.empty()) << "The game never reached the map";
        EXPECT_TRUE(isHeldByServer) << "The game server no longer holds the player after the sync";
        m_player = player;
        BackUpPlayersFiles(random, player,
                           {.levels = levels, .salvagedScore = salvagedScore, .firstStart = firstStart});
        if (HasFatalFailure()) return;
    }
    std::cout << starts << " damaged starts:";
    for (const auto& [damage, times] : damages) std::cout << "\n  " << damage << ": " << times;
    std::cout << "\nThe player kept " << coins << " coins and " << levels << " levels\n";
}

}  // namespace
}  // namespace quillby::test
