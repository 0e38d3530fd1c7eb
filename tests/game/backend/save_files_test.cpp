// The player's files on the device: what survives a failed write, a damaged file, and a name from the network.

#include <cstdio>

#include "base/crypto.h"
#include "base/files.h"
#include "game/backend/backend_settings.h"
#include "game/backend/save_files.h"
#include "game/backend/save_files_reading.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/launch.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;
using testing::HasSubstr;
using testing::Not;

// This id has to satisfy SaveFiles::IsUsableId, because WritePlayer and PlayerPath throw
// std::invalid_argument for one that does not.
constexpr std::string_view USER = "3f6c2a9e-5b1d-4c8e-9a77-1e2d3c4b5a69";

PlayerData Progress(int levels) {
    PlayerData data;
    data.localData.levelsCompleted = levels;
    return data;
}

// Goes through ReadPlayer, so the tests see what the game would load. The read itself can change
// the folder: it promotes a finished temporary file and sets damaged files aside, so checks on
// files belong after it. The result is nullopt when nothing readable is left, which keeps that
// apart from a save with zero levels.
std::optional<int> LevelsOnDisk() {
    const std::optional<PlayerData> data = SaveFiles::ReadPlayer(USER);
    return data ? std::optional(data->localData.levelsCompleted) : std::nullopt;
}

class SaveFilesTest : public GameTest {
protected:
    std::vector<std::string> FilesInDataFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives its entries in no specified order, so sorting makes the result
        // the same from run to run.
        std::ranges::sort(names);
        return names;
    }

    // Runs `write` with the `failing`th step of its file work failing, and tells whether it went through, and whether
    // it came as far as that step.
    static bool WriteFailingAt(int failing, const std::function<void()>& write, bool* cameThatFar = nullptr) {
        // Declared before the faults because their callback counts in it by reference. Steps are
        // numbered from 0: with failing at 2, steps 0 and 1 pass, the third fails, and step is
        // then 3.
        int step = 0;
        const FileFaults faults([&](FileFaults::Step, const Path&) { return step++ == failing; });
        bool wentThrough = true;
        try {
            write();
        } catch (const FileError&) {
            // A FileError counts as a write that did not go through. An exception of another type
            // is not caught here and fails the test.
            wentThrough = false;
        }
        // Reaching the step and failing as a whole are separate answers, since a write may get
        // over a failed step. For a write of three steps, failing at 2 leaves step at 3 and gives
        // true; failing at 3 also leaves it at 3 and gives false, which tells the caller that
        // there are no more steps to try.
        if (cameThatFar) *cameThatFar = step > failing;
        return wentThrough;
    }
};

// The save and its copy are written in turn: whichever step fails, the save holds the last save that went through, and
// its copy the same or the one before.
TEST_F(SaveFilesTest, AFailureAtAnyWriteKeepsTheLastFinishedSave) {
    int failing = 0;
    for (bool cameThatFar = true; cameThatFar; ++failing) {
        // Puts the save back to one level in each round, over the 3 that the round before left, so
        // that 1 and 2 tell the old save from the new.
        SaveFiles::WritePlayer(USER, Progress(1));
        const bool wentThrough =
            WriteFailingAt(failing, [] { SaveFiles::WritePlayer(USER, Progress(2)); }, &cameThatFar);

        SCOPED_TRACE(failing);
        EXPECT_EQ(LevelsOnDisk(), wentThrough ? 2 : 1);
        // The copy is decrypted by hand, since a read through SaveFiles would give the player's
        // file while that one is good. The settings hold the key and the initialization vector as
        // Base64, so both are decoded first.
        const std::string copy =
            AesDecrypt(ReadFile(SaveFiles::CopyPath(USER)), *FromBase64(BackendSettings::Get().encryptionKey),
                       *FromBase64(BackendSettings::Get().encryptionIv));
        // After a write that failed, both choices are 1, so the copy must still hold the old save.
        // After one that went through, the copy may hold 2, or still 1 if the failing step was in
        // writing the copy.
        EXPECT_THAT(FromJson<PlayerData>(copy).localData.levelsCompleted, testing::AnyOf(1, wentThrough ? 2 : 1));
        // The next save after the failure goes through, over whatever the failure left.
        SaveFiles::WritePlayer(USER, Progress(3));
        EXPECT_EQ(LevelsOnDisk(), 3);
        EXPECT_THAT(FilesInDataFolder(), Not(testing::Contains(HasSubstr("damaged"))));
    }
    // Open, write, flush and rename, of the save and of its copy: each was tried.
    EXPECT_GE(failing, 8);
}

TEST_F(SaveFilesTest, AFailureAtAnyWriteKeepsTheListOfPlayersAndItsTokens) {
    const std::vector<PlayerListItem> before = {{"first", "refresh-1", false}};
    const std::vector<PlayerListItem> after = {{"second", "refresh-2", true}, {"first", "refresh-1", false}};
    int failing = 0;
    // Ends with the first write that goes through, so here each step that fails has to make the
    // whole write fail. A step whose failure was swallowed would end the loop early and show in
    // the count below.
    for (bool wentThrough = false; !wentThrough; ++failing) {
        SaveFiles::WritePlayers(before);
        wentThrough = WriteFailingAt(failing, [&] { SaveFiles::WritePlayers(after); });

        SCOPED_TRACE(failing);
        const std::vector<PlayerListItem> read = SaveFiles::ReadPlayers();
        ASSERT_EQ(read.size(), wentThrough ? 2 : 1);
        // The player "first" is the last item of both lists, so this one check covers the old list
        // and the new.
        EXPECT_EQ(read.back().refreshToken, "refresh-1");
    }
    EXPECT_GE(failing, 4);
}

// Each kind of damage must read as no save, and the next write must leave the damaged bytes,
// unchanged, under the ".damaged" name.
TEST_F(SaveFilesTest, ADamagedSaveIsSetAsideAndNeverOverwritten) {
    const std::string encrypted = AesEncrypt(ToJson(Progress(5)), *FromBase64(BackendSettings::Get().encryptionKey),
                                             *FromBase64(BackendSettings::Get().encryptionIv));
    // The cases fail at different stages: decryption, parsing, and conversion to PlayerData. Seven
    // bytes less leaves a length that is no multiple of the 16-byte AES block. The trailing bytes
    // are given with their length, 4, because the zero byte among them would otherwise end the
    // string.
    const struct {
        std::string_view what;
        std::string bytes;
    } damages[] = {
        {"cut short", encrypted.substr(0, encrypted.size() - 7)},
        {"plain text, which a build without cheats never writes", ToJson(Progress(5))},
        {"encrypted with another key", AesEncrypt(ToJson(Progress(5)), std::string(32, 'k'), std::string(16, 'i'))},
        {"not JSON inside", AesEncrypt("{\"localData\": [", *FromBase64(BackendSettings::Get().encryptionKey),
                                       *FromBase64(BackendSettings::Get().encryptionIv))},
        {"more after the document",
         AesEncrypt(ToJson(Progress(5)) + std::string("\0{{{", 4), *FromBase64(BackendSettings::Get().encryptionKey),
                    *FromBase64(BackendSettings::Get().encryptionIv))},
        {"a value of the wrong type",
         AesEncrypt("{\"localData\": 7}", *FromBase64(BackendSettings::Get().encryptionKey),
                    *FromBase64(BackendSettings::Get().encryptionIv))},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        const Path player = SaveFiles::PlayerPath(USER);
        WriteFile(player, damage.bytes);

        EXPECT_EQ(LevelsOnDisk(), std::nullopt);
        TakeErrors();
        SaveFiles::WritePlayer(USER, Progress(1));
        EXPECT_EQ(ReadFile(player.string() + ".damaged"), damage.bytes);
        EXPECT_EQ(LevelsOnDisk(), 1);
        // Clears the name, so that the next case is compared with its own bytes.
        std::filesystem::remove(player.string() + ".damaged");
        // The copy would stand in for the damaged file.
        std::filesystem::remove(SaveFiles::CopyPath(USER));
    }
}

// Whatever befalls the player's file, its copy holds the same save.
TEST_F(SaveFilesTest, ADamagedSaveIsTakenFromItsCopy) {
    // An empty file counts as damage too, and is not taken for a first start.
    for (const char* damage : {"", "garbage", "{\"localData\": ["}) {
        SCOPED_TRACE(damage);
        SaveFiles::WritePlayer(USER, Progress(8));
        WriteFile(SaveFiles::PlayerPath(USER), damage);
        const SaveFiles::Reading reading = SaveFiles::LoadPlayer(USER);
        ASSERT_TRUE(reading.data);
        EXPECT_EQ(reading.data->localData.levelsCompleted, 8);
        EXPECT_TRUE(reading.wasDamaged);
        EXPECT_EQ(ReadFile(SaveFiles::PlayerPath(USER).string() + ".damaged"), damage);
        std::filesystem::remove(SaveFiles::PlayerPath(USER).string() + ".damaged");
    }
    // A first start has nothing to restore, and nothing to tell.
    std::filesystem::remove(SaveFiles::CopyPath(USER));
    const SaveFiles::Reading none = SaveFiles::LoadPlayer("nobody");
    EXPECT_FALSE(none.data);
    EXPECT_FALSE(none.wasDamaged);
}

// With its copy damaged too, what only the device keeps comes from what the damaged file still holds: the whole of its
// local data when that survived, or else the scores, the count of levels and the first start.
TEST_F(SaveFilesTest, ASaveDamagedWithItsCopyKeepsWhatItStillHoldsOfTheDevicesData) {
    // Each value set here differs from an empty save, so a value that was rescued can be told from
    // one that was left at its default.
    PlayerData saved = Progress(7);
    saved.localData.highscores = {{"Level3", 4200}};
    saved.localData.analytics.firstStartTime = DateTime::FromUnixMilliseconds(1'700'000'000'000);
    saved.localData.hasSeenIntro = true;
    const std::string json = ToJson(saved);
    constexpr size_t BLOCK = 16;
    // Gives the start of the AES block that holds the text: offset 70 becomes 70 / 16 * 16 = 64.
    // Offsets in the JSON also hold in the encrypted file, because CBC keeps the order and size of
    // the blocks and adds padding only at the end. The text must occur in the JSON.
    const auto blockOf = [&](std::string_view text) { return json.find(text) / BLOCK * BLOCK; };
    // The local data ends before the key that follows it, which is "player" if the JSON has one
    // and "clientOperations" otherwise.
    const size_t localEnd =
        json.find("\"player\"") != std::string::npos ? json.find("\"player\"") : json.find("\"clientOperations\"");
    // The first cut keeps 17 to 32 bytes past the local data: with localEnd at 1000 it falls at
    // 992 + 32 = 1024. Overwriting a CBC block garbles that block and the matching bytes of the
    // next, and the text after them decrypts as before. The last cut loses the count of levels as
    // well as the scores, but not the first start, which is stored ahead of them.
    const struct {
        const char* what;
        std::function<std::string(std::string)> damage;
        int levels;
        bool hasScores;
        bool hasFirstStart;
        bool isWhole;
    } cases[] = {
        {"cut short after its local data",
         [&](std::string bytes) { return bytes.substr(0, localEnd / BLOCK * BLOCK + 2 * BLOCK); }, 7, true, true, true},
        {"a block overwritten inside its local data",
         [&](std::string bytes) { return bytes.replace(blockOf("\"loadingHintIndex\""), BLOCK, BLOCK, 'x'); }, 7, true,
         true, false},
        {"cut short before its scores", [&](std::string bytes) { return bytes.substr(0, blockOf("\"highscores\"")); },
         0, false, true, false},
    };
    for (const auto& [what, damage, levels, hasScores, hasFirstStart, isWhole] : cases) {
        SCOPED_TRACE(what);
        SaveFiles::WritePlayer(USER, saved);
        WriteFile(SaveFiles::PlayerPath(USER), damage(ReadFile(SaveFiles::PlayerPath(USER))));
        // With a good copy, LoadPlayer would return the whole save and there would be nothing to
        // salvage.
        WriteFile(SaveFiles::CopyPath(USER), "garbage");
        const SaveFiles::Reading reading = SaveFiles::LoadPlayer(USER);
        // Rescued pieces come back in salvaged and data stays empty, so a caller can't mistake
        // them for a complete save.
        EXPECT_FALSE(reading.data);
        EXPECT_TRUE(reading.wasDamaged);
        ASSERT_TRUE(reading.salvaged);
        EXPECT_EQ(reading.salvaged->levelsCompleted, levels);
        EXPECT_EQ(reading.salvaged->highscores,
                  hasScores ? saved.localData.highscores : decltype(saved.localData.highscores){});
        // Compares two truths, so where the first start is expected to be lost, this also checks
        // that the value does not match.
        EXPECT_EQ(reading.salvaged->analytics.firstStartTime == saved.localData.analytics.firstStartTime,
                  hasFirstStart);
        // This flag is not among the values picked out one by one, so it survives only where the
        // local data could be read whole.
        EXPECT_EQ(reading.salvaged->hasSeenIntro, isWhole);
        TakeErrors();
        // Both the save and its copy were set aside, so everything with that ending is removed
        // before the next case.
        for (const Path& aside : ListFiles(DataFolder(), ".damaged")) std::filesystem::remove(aside);
    }
    // Nothing of it is left to read.
    WriteFile(SaveFiles::PlayerPath(USER), "garbage");
    EXPECT_FALSE(SaveFiles::LoadPlayer(USER).salvaged);
    TakeErrors();
}

TEST_F(SaveFilesTest, ASaveThatWasCutOffIsFinishedFromItsTemporaryFile) {
    SaveFiles::WritePlayer(USER, Progress(4));
    const Path player = SaveFiles::PlayerPath(USER);
    const Path temporary = SaveFiles::TempPath(USER);
    for (const bool playerIsDamaged : {false, true}) {
        SCOPED_TRACE(playerIsDamaged ? "beside a damaged file" : "alone");
        // The second round relies on the first: reading has moved the temporary file back to the
        // player's name, from where it is renamed again.
        std::filesystem::rename(player, temporary);
        if (playerIsDamaged) WriteFile(player, "garbage");

        EXPECT_EQ(LevelsOnDisk(), 4);
        // Promoted, so that the next save cannot truncate the only copy.
        EXPECT_FALSE(std::filesystem::exists(temporary));
        // The second read finds the save under the player's own name, now that the temporary file
        // is gone.
        EXPECT_EQ(LevelsOnDisk(), 4);
        EXPECT_EQ(std::filesystem::exists(player.string() + ".damaged"), playerIsDamaged);
        // For the round without a damaged file this does nothing, as remove reports a missing file
        // by its result and does not throw.
        std::filesystem::remove(player.string() + ".damaged");
    }
}

// Each file is set aside under its own name plus ".damaged", so neither replaces the other.
TEST_F(SaveFilesTest, ReadsNoTemporaryFileThatIsDamagedToo) {
    WriteFile(SaveFiles::PlayerPath(USER), "garbage");
    WriteFile(SaveFiles::TempPath(USER), "more garbage");
    EXPECT_EQ(LevelsOnDisk(), std::nullopt);
    TakeErrors();
    EXPECT_EQ(ReadFile(SaveFiles::PlayerPath(USER).string() + ".damaged"), "garbage");
    EXPECT_EQ(ReadFile(SaveFiles::TempPath(USER).string() + ".damaged"), "more garbage");
}

// The id becomes part of a file name, so separators of either kind, dot names, control characters
// and an empty id are refused. IsUsableId answers with false, while the functions that build a
// path or write throw before they touch a file.
TEST_F(SaveFilesTest, RefusesIdsThatAreNotAPlainFileName) {
    for (const std::string_view id : {"", ".", "..", "../players", "a/b", "a\\b", "line\nbreak"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SaveFiles::IsUsableId(id));
        EXPECT_THROW(SaveFiles::PlayerPath(id), std::invalid_argument);
        EXPECT_THROW(SaveFiles::WritePlayer(id, Progress(1)), std::invalid_argument);
    }
    EXPECT_FALSE(SaveFiles::IsUsableId(std::string(129, 'a')));
    EXPECT_TRUE(SaveFiles::IsUsableId(USER));
    EXPECT_TRUE(SaveFiles::IsUsableId("guest"));
}

TEST_F(SaveFilesTest, TheListOfPlayersDropsIdsThatAreNotAPlainFileName) {
    SaveFiles::WritePlayers({{"../../evil", "t1", false}, {std::string(USER), "t2", true}});
    const std::vector<PlayerListItem> players = SaveFiles::ReadPlayers();
    ASSERT_EQ(players.size(), 1);
    EXPECT_EQ(players[0].id, USER);
}

// Holds the file format to plain AES-256-CBC with the usual padding and nothing in front of the
// encrypted bytes. The test needs the openssl program on the machine.
TEST_F(SaveFilesTest, TheCommandLineCipherReadsASaveWithTheConfiguredKey) {
    SaveFiles::WritePlayer(USER, Progress(6));
    // openssl takes -K and -iv as hexadecimal digits, while the settings hold Base64.
    const std::string key = ToHex(*FromBase64(BackendSettings::Get().encryptionKey));
    const std::string iv = ToHex(*FromBase64(BackendSettings::Get().encryptionIv));
    const Path plain = DataFolder() / "plain.json";
    const std::string command = fmt::format("openssl enc -d -aes-256-cbc -K {} -iv {} -in '{}' -out '{}'", key, iv,
                                            SaveFiles::PlayerPath(USER).string(), plain.string());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(FromJson<PlayerData>(ReadFile(plain)).localData.levelsCompleted, 6);
}

TEST_F(SaveFilesTest, ADeveloperBuildWritesPlainTextAndReadsBothForms) {
    // Written before the switch to a developer build, so this save is encrypted and the next read
    // has to cope with that form.
    SaveFiles::WritePlayer(USER, Progress(2));
    UseDeveloperBuild();
    EXPECT_EQ(LevelsOnDisk(), 2);
    SaveFiles::WritePlayer(USER, Progress(3));
    EXPECT_THAT(ReadFile(SaveFiles::PlayerPath(USER)), HasSubstr("\"levelsCompleted\""));
    EXPECT_EQ(LevelsOnDisk(), 3);
}

// A developer who edits a save may store it with a byte-order mark, or as UTF-16.
TEST_F(SaveFilesTest, ADeveloperBuildReadsASaveThatAnEditorStoredInAnotherForm) {
    UseDeveloperBuild();
    const std::string json = ToJson(Progress(4));
    // Widens each byte to two, which is correct UTF-16 as long as the JSON is plain ASCII. After
    // the byte-order mark, '{' becomes 7B 00 in little-endian order and 00 7B in big-endian.
    const auto utf16 = [&](bool isLittleEndian) {
        std::string bytes = isLittleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (const char letter : json) {
            bytes += isLittleEndian ? std::string{letter, '\0'} : std::string{'\0', letter};
        }
        return bytes;
    };
    for (const std::string& bytes : {"\xEF\xBB\xBF" + json, utf16(true), utf16(false)}) {
        WriteFile(SaveFiles::PlayerPath(USER), bytes);
        const SaveFiles::Reading reading = SaveFiles::LoadPlayer(USER);
        ASSERT_TRUE(reading.data) << bytes.substr(0, 4);
        EXPECT_EQ(reading.data->localData.levelsCompleted, 4);
        // Another encoding is not damage, so the developer's edited file must not be reported as
        // such.
        EXPECT_FALSE(reading.wasDamaged);
    }
}

// All four tokens share one marker, so a single search finds whichever of them gets into the text.
TEST_F(SaveFilesTest, TheLoggedDataHoldsNoToken) {
    PlayerData data;
    data.facebookAccessToken = "social-s3cr3t";
    data.appleIdentityToken = "apple-s3cr3t";
    data.localData.sessionRollbackData.emplace().refreshToken = "rollback-s3cr3t";
    data.player.emplace().sessionToken = "session-s3cr3t";
    const std::string logged = SaveFiles::ToLogText(data);
    EXPECT_THAT(logged, Not(HasSubstr("s3cr3t")));
    // The field's name must still be there, which shows that the value was hidden and that the
    // text is not simply empty.
    EXPECT_THAT(logged, HasSubstr("facebookAccessToken"));
}

// The settings file beside the saves holds only what it changes: one environment's host leaves the others' alone.
TEST_F(SaveFilesTest, TheSettingsFileChangesOnlyWhatItNames) {
    WriteFile(DataFolder() / BackendSettings::FILE_NAME,
              R"({"gameServerHosts": {"Local": "127.0.0.1:9000"}, "services": {"bundleId": "example.changed"}})");
    // The settings were already loaded when the test began, so the game has to start again to take
    // up the file.
    Restart();
    EXPECT_EQ(GameServerRequestPolicy::GetServerUrl(BuildInfo::Environment::Local), "http://127.0.0.1:9000/gameserver");
    EXPECT_EQ(GameServerRequestPolicy::GetServerUrl(BuildInfo::Environment::Staging),
              "https://staging.game.quillby.example/gameserver");
    EXPECT_EQ(BackendSettings::Get().services.bundleId, "example.changed");
    // A neighbour of the changed bundleId keeps its value, so nested objects are merged key by key
    // and not replaced whole.
    EXPECT_EQ(BackendSettings::Get().services.cloudUrl, "https://cloud.korvel.example");
}

}  // namespace
}  // namespace quillby::test
