/*
 * Checks the cache that keeps downloaded configurations, level packs and texts on the disk, and
 * its fallback on built-in content. The tests store something through the cache, often spoil the
 * file or the index behind its back, and restart so that the next question is answered from the
 * disk and not from memory. A good file comes back with its hash. An unreadable one yields the
 * built-in content or nothing, and its hash is forgotten, which lets a later sync fetch it again.
 */
#include "game/content/file_cache.h"

#include "framework/data/build_info.h"
#include "game/content/chapter_configuration_loader.h"
#include "tests/game/content/level_packs.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

// Makes a path absolute and resolves its dots by text alone, without following links, so it works
// for files that do not exist too.
std::string Whole(const Path& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

class FileCacheTest : public EngineTest {
protected:
    FileCacheTest() : EngineTest(Content::Built) {}

    // Looked up at each call, since a test that restarts must not hold on to the cache of the
    // former run.
    static FileCache& Cache() { return *FileCache::Instance(); }
    static ChapterConfiguration FirstChapter() { return *ChapterConfigurationLoader::LoadBundledConfig(1); }

    // Stores a pack as a finished download, past the checks of the asset system, so that damaged
    // packs reach the cache too. The file goes into the download folder first, because the cache
    // refuses files from elsewhere.
    void Download(const std::string& pack) {
        WriteFile(FileCache::DownloadPath() / "SagaPack1.zip", pack);
        Cache().CacheLevelPack("SagaPack1", FileCache::DownloadPath() / "SagaPack1.zip", "downloaded");
    }
};

TEST_F(FileCacheTest, FindsLevelsAcrossPacks) {
    EXPECT_EQ(Cache().GetLevelName(SagaLevel(20)), "020");
    EXPECT_EQ(Cache().GetLevelPath(SagaLevel(21)), "021.json");
    EXPECT_FALSE(Cache().GetLevel(0));
    EXPECT_FALSE(Cache().GetLevel(SagaLevel(999)));
    EXPECT_EQ(Cache().GetLevelPackHash("SagaPack99"), std::nullopt);
    EXPECT_FALSE(Cache().LevelPackExists("../content/SagaPack1"));
}

TEST_F(FileCacheTest, PrefersADownloadedLevelUnlessItIsBroken) {
    const int builtInTurns = Cache().GetLevel(SagaLevel(1))->turns;
    Download(PackWithTurns(77));
    EXPECT_EQ(Cache().GetLevel(SagaLevel(1))->turns, 77);

    // Each pack is damaged in another place: the level, the manifest, its list, the names in that
    // list, the archive itself. The last is cut to 500 bytes, which loses the directory that a zip
    // file keeps at its end. The level then comes from the built-in pack, with exactly one error
    // to tell why.
    const struct {
        std::string pack;
        const char* error;
    } cases[] = {
        {EditedPack("001.json", [](Json& level) { level["width"] = 99; }), "001.json validation failed"},
        {EditedPack("levels.json", [](Json& manifest) { manifest = 7; }), "Could not load level pack manifest"},
        {EditedPack("levels.json", [](Json& manifest) { manifest.Erase("levels"); }), "outside levels array"},
        {EditedPack("levels.json", [](Json& manifest) { manifest["levels"].Items()[0] = "../SagaPack1.bytes"; }),
         "../SagaPack1.bytes is missing"},
        {EditedPack("levels.json", [](Json& manifest) { manifest["levels"].Items()[0] = "/etc/hostname"; }),
         "/etc/hostname is missing"},
        {PackWithTurns(77).substr(0, 500), "Could not read downloaded level pack"},
    };
    for (const auto& [pack, error] : cases) {
        Download(pack);
        EXPECT_EQ(Cache().GetLevel(SagaLevel(1))->turns, builtInTurns) << error;
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(error)));
    }
    EXPECT_NE(Cache().GetLevelPackHash("SagaPack1"), "downloaded") << "a damaged pack is to be fetched again";
}

TEST_F(FileCacheTest, TakesLabelsFromTheDownloadedPackAlone) {
    Download(EditedPack("levels.json", [](Json& manifest) { manifest["labels"] = Json::MakeArray({2}); }));
    // The downloaded manifest has a single label, so level 1 reads index 0 and gets 2, which is
    // Extreme. Level 20 would need index 19; it gets None and an error, not a label from the
    // built-in pack.
    EXPECT_EQ(Cache().GetLevelDifficultyLabel(SagaLevel(1)), LevelDifficultyLabel::Extreme);
    EXPECT_EQ(Cache().GetLevelDifficultyLabel(SagaLevel(20)), LevelDifficultyLabel::None);
    EXPECT_THAT(TakeErrors(), ElementsAre("Level 1000020 is outside labels array in SagaPack pack 1"));
}

TEST_F(FileCacheTest, ForgetsConfigurationsButNotLevelsWhenTheClientIsUpdated) {
    Cache().CacheMasterConfiguration({.abGroup = "B"}, "master");
    Cache().CacheChapterConfiguration(FirstChapter(), "chapter");
    Download(PackWithTurns(77));
    Restart();
    EXPECT_EQ(Cache().GetMasterConfiguration()->signature, "master");
    EXPECT_EQ(Cache().GetChapterConfigurationHash("chapter1.json"), "chapter");
    EXPECT_FALSE(Cache().GetLeanChapterConfiguration(1)->chapter.IsLoaded());

    Restart();
    // Set before the cache is first used after the restart, since that is when it reads the index
    // left by the other version.
    BuildInfo::Set({.buildVersion = "99.0"});
    EXPECT_FALSE(Cache().GetMasterConfiguration());
    EXPECT_EQ(Cache().GetMasterConfigurationHash(), Assets::Require<TextAsset>("MasterConfigurationHash")->Text());
    EXPECT_FALSE(Cache().GetLeanChapterConfiguration(1));
    EXPECT_EQ(Cache().GetLevel(SagaLevel(1))->turns, 77);
}

TEST_F(FileCacheTest, GetsOverDamagedFiles) {
    Cache().CacheChapterConfiguration(FirstChapter(), "chapter");
    // Without a readable lean file the full configuration answers, which shows in its chapter
    // being loaded.
    WriteFile(FileCache::GetLeanChapterConfigFile(1), "{");
    EXPECT_TRUE(Cache().GetLeanChapterConfiguration(1)->chapter.IsLoaded());
    WriteFile(FileCache::GetChapterConfigFile(1), "{");
    EXPECT_FALSE(Cache().GetChapterConfiguration(1));
    EXPECT_EQ(Cache().GetChapterConfigurationHash(1), std::nullopt);

    Cache().SetLevelTagMeta(LevelTagMeta{"Tag", "hash"});
    WriteFile(FileCache::CacheFile(), "[");
    Restart();
    EXPECT_EQ(Cache().LevelTagHash(), "NONE");
}

// A downloaded configuration that cannot be read is set aside and forgotten, whether it is read at once or on the
// side, so that the next sync fetches it again in place of passing it over as unchanged.
TEST_F(FileCacheTest, SetsAsideADownloadedConfigurationThatCannotBeRead) {
    // Both files are spoilt after their hashes are stored, and the restart drops what is in
    // memory, so the next read meets the garbage.
    const auto garble = [this] {
        Cache().CacheMasterConfiguration({.abGroup = "B"}, "master");
        Cache().CacheChapterConfiguration(FirstChapter(), "chapter");
        WriteFile(FileCache::MasterConfigFile(), "garbage");
        WriteFile(FileCache::GetChapterConfigFile(1), "garbage");
        Restart();
    };
    // The first damaged copy of a file is named .damaged and the second .damaged2, so the earlier
    // one is not overwritten. The hashes must be forgotten as well: the master configuration falls
    // back on the built-in hash, and the chapter has none.
    const auto expectSetAside = [](int times) {
        for (const Path& file : {FileCache::MasterConfigFile(), FileCache::GetChapterConfigFile(1)}) {
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
            const std::string aside = times == 1 ? ".damaged" : ".damaged" + std::to_string(times);
            EXPECT_EQ(TryReadFile(file.string() + aside), "garbage") << file;
        }
        EXPECT_EQ(Cache().GetMasterConfigurationHash(), Assets::Require<TextAsset>("MasterConfigurationHash")->Text());
        EXPECT_EQ(Cache().GetChapterConfigurationHash(1), std::nullopt);
    };

    garble();
    EXPECT_FALSE(Cache().GetMasterConfiguration());
    EXPECT_FALSE(Cache().GetChapterConfiguration(1));
    expectSetAside(1);

    // The same again through the asynchronous readers. Both have to answer, with nothing, within
    // 600 frames; a lost answer fails the test instead of hanging it.
    garble();
    int answers = 0;
    Cache().GetMasterConfigurationAsync([&](std::shared_ptr<MasterConfiguration> config) {
        EXPECT_FALSE(config);
        ++answers;
    });
    Cache().GetChapterConfigurationAsync(1, [&](std::shared_ptr<ChapterConfiguration> config) {
        EXPECT_FALSE(config);
        ++answers;
    });
    for (int frame = 0; frame < 600 && answers < 2; ++frame) Step();
    ASSERT_EQ(answers, 2);
    expectSetAside(2);
    // After a restart the result is the same, so the forgetting was written to the index and not
    // only done in memory.
    Restart();
    expectSetAside(2);
}

// The index names its files relative to its folders, so a data folder moved or copied reads its own cache. What it
// names outside them, as an index written elsewhere or edited would, is forgotten and left as it is.
TEST_F(FileCacheTest, NamesOnlyTheFilesOfItsOwnFolders) {
    const auto index = [] { return Json::Parse(ReadFile(FileCache::CacheFile())); };
    // Changes one path in the index on the disk and restarts, as if something else had written it.
    // The master configuration is a single entry, while level packs are keyed by name.
    const auto pointAt = [&](const std::string& key, const std::string& path) {
        Json edited = index();
        if (key == "masterConfig") {
            edited[key]["path"] = path;
        } else {
            edited[key]["SagaPack1"]["path"] = path;
        }
        WriteFile(FileCache::CacheFile(), edited.Dump());
        Restart();
        Cache();  // Which reads the index.
    };
    Cache().CacheMasterConfiguration({.abGroup = "B"}, "master");
    Download(PackWithTurns(77));
    EXPECT_EQ(index()["masterConfig"]["path"].AsString(), "masterConfig.json");
    EXPECT_EQ(index()["levelPacks"]["SagaPack1"]["path"].AsString(), "SagaPack1.zip");

    // An index of the older form, with whole paths inside this folder, is read, and written again in the new form.
    pointAt("masterConfig", Whole(FileCache::MasterConfigFile()));
    pointAt("levelPacks", Whole(FileCache::DownloadPath() / "SagaPack1.zip"));
    EXPECT_EQ(Cache().GetMasterConfiguration()->abGroup, "B");
    EXPECT_EQ(Cache().GetLevel(SagaLevel(1))->turns, 77);
    Cache().SetLevelTagMeta(std::nullopt);
    EXPECT_EQ(index()["masterConfig"]["path"].AsString(), "masterConfig.json");
    EXPECT_EQ(index()["levelPacks"]["SagaPack1"]["path"].AsString(), "SagaPack1.zip");

    const test::TemporaryFolder elsewhere;
    const Path players = DataFolder() / "players.json";
    const Path outside = elsewhere / "masterConfig.json";
    const std::string playersBefore = R"({"players": []})";
    WriteFile(players, playersBefore);
    // Holds a real configuration, so it can only be refused for where it lies and not for what it
    // says.
    WriteFile(outside, ReadFile(FileCache::MasterConfigFile()));
    const std::string paths[] = {
        Whole(players), players.string(), "../../players.json", Whole(outside), "/etc/hostname", "", "."};
    for (const std::string& key : {"masterConfig", "levelPacks"}) {
        for (const std::string& path : paths) {
            Cache().CacheMasterConfiguration({.abGroup = "B"}, "master");
            Download(PackWithTurns(77));
            pointAt(key, path);
            const bool isForgotten = key == "masterConfig" ? index()[key].IsNull() : !index()[key].Find("SagaPack1");
            EXPECT_TRUE(isForgotten) << key << " at " << path;
            if (key == "masterConfig") {
                EXPECT_FALSE(Cache().GetMasterConfiguration()) << path;
            } else {
                EXPECT_NE(Cache().GetLevel(SagaLevel(1))->turns, 77) << path;
            }
            // An unreadable file of the cache's own is renamed to .damaged, but a file outside its
            // folders must be neither changed nor renamed, even when the index names it.
            EXPECT_EQ(ReadFile(players), playersBefore) << path;
            EXPECT_TRUE(std::filesystem::exists(outside)) << path;
            EXPECT_THAT(ListFiles(DataFolder(), ".damaged"), testing::IsEmpty()) << path;
            EXPECT_THAT(ListFiles(elsewhere.Path(), ".damaged"), testing::IsEmpty()) << path;
        }
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    // Whatever hands it a download from elsewhere is refused as well.
    Cache().CacheLevelPack("SagaPack2", players, "stolen");
    Cache().CacheLocalization("en.base", players.string());
    Cache().CacheSecretsLevelPool(players.string(), "stolen");
    EXPECT_NE(Cache().GetLevelPackHash("SagaPack2"), "stolen");
    EXPECT_FALSE(Cache().GetLocalization("en.base"));
    EXPECT_FALSE(Cache().GetSecretsLevelPool());
    EXPECT_EQ(ReadFile(players), playersBefore);
}

TEST_F(FileCacheTest, KeepsTheOldConfigurationWhenTheDiskIsFull) {
    Cache().CacheMasterConfiguration({.abGroup = "old"}, "old");
    {
        const FileFaults fullDisk([](FileFaults::Step step, const Path&) { return step == FileFaults::Step::Write; });
        EXPECT_THROW(Cache().CacheMasterConfiguration({.abGroup = "new"}, "new"), FileError);
    }
    // The restart makes the cache read from the disk, where the old configuration and the old hash
    // must still belong together after the failed write.
    Restart();
    EXPECT_EQ(Cache().GetMasterConfiguration()->abGroup, "old");
    EXPECT_EQ(Cache().GetMasterConfigurationHash(), "old");
}

// What is downloaded can be fetched again, so the launch does not wait for the disk to hold it.
TEST_F(FileCacheTest, KeepsDownloadsWithoutWaitingForTheDisk) {
    {
        const FileFaults noFlush([](FileFaults::Step step, const Path&) { return step == FileFaults::Step::Flush; });
        Cache().CacheChapterConfiguration(FirstChapter(), "chapter");
    }
    Restart();
    EXPECT_EQ(Cache().GetChapterConfigurationHash(1), "chapter");
    EXPECT_TRUE(Cache().GetChapterConfiguration(1));
}

TEST_F(FileCacheTest, ReadsTheConfigurationOnceAndGivesEachCallerACopy) {
    // Stores through the asynchronous path and steps until the callback comes, so that the lines
    // after a call see the finished file.
    const auto cacheLater = [this](MasterConfiguration config, const std::string& hash) {
        bool isStored = false;
        Cache().CacheMasterConfigurationAsync(std::make_shared<MasterConfiguration>(std::move(config)), hash,
                                              {[&isStored] { isStored = true; }});
        EXPECT_TRUE(StepUntil([&isStored] { return isStored; })) << hash;
    };
    const auto written = [] { return ReadFile(FileCache::MasterConfigFile()); };
    cacheLater({.abGroup = "B"}, "master");
    const auto prepared = Cache().GetMasterConfiguration();
    prepared->abGroup = "changed by the one who asked";
    EXPECT_EQ(Cache().GetMasterConfiguration()->abGroup, "B");
    EXPECT_EQ(Cache().GetMasterConfiguration()->signature, "master");

    // The same text again leaves the file alone; other text replaces it, and so does the same over a damaged file.
    const std::string stored = written();
    // The added space means nothing in JSON but would vanish if the file were written again, so
    // its survival proves that the second store wrote nothing.
    WriteFile(FileCache::MasterConfigFile(), stored + " ");
    cacheLater({.abGroup = "B"}, "master");
    EXPECT_EQ(written(), stored + " ");
    cacheLater({.abGroup = "C"}, "other");
    EXPECT_EQ(Cache().GetMasterConfiguration()->abGroup, "C");
    EXPECT_EQ(Cache().GetMasterConfiguration()->signature, "other");
    WriteFile(FileCache::MasterConfigFile(), "{");
    // This read finds the damage, after which the same text as before has to be written again.
    EXPECT_FALSE(Cache().GetMasterConfiguration());
    cacheLater({.abGroup = "C"}, "other");
    EXPECT_EQ(Cache().GetMasterConfiguration()->abGroup, "C");
}

TEST_F(FileCacheTest, GivesTheWholeConfigurationBackEachTime) {
    auto builtIn = FromJson<MasterConfiguration>(Assets::Require<TextAsset>("MasterConfiguration")->Text());
    Cache().CacheMasterConfiguration(builtIn, "master");
    // Caching puts the hash into the signature, so the expected text needs it too.
    builtIn.signature = "master";
    const std::string expected = ToJson(builtIn);
    EXPECT_EQ(ToJson(*Cache().GetMasterConfiguration()), expected) << "as read from the file";
    EXPECT_EQ(ToJson(*Cache().GetMasterConfiguration()), expected) << "as kept from the last read";
}

TEST_F(FileCacheTest, TheLoaderNumbersItemsAndCombinesTriggersInOrderOfLoading) {
    // A copy of chapter 1 under the number 2, so both have the same quests and items, and their
    // item levels differ only by where the chapter starts.
    ChapterConfiguration second = FirstChapter();
    second.chapter.id = 2;
    second.ftueTriggers = {{.id = "second"}};
    Cache().CacheChapterConfiguration(second, "hash");
    const auto master = std::make_shared<MasterConfiguration>(MasterConfiguration{.version = "1.9.0"});
    master->progressionConfig.chapterOrder = {1, 2};
    master->clientConfig.ftueTriggers = {{.id = "client"}};
    master->ApplyChapterConfigurations(std::vector{FirstChapter().CreateLeanConfig(), second.CreateLeanConfig()});
    ChapterConfigurationLoader loader(master, nullptr);

    std::shared_ptr<ChapterConfiguration> later;
    loader.LoadChapterConfigAsync(2, [&](std::shared_ptr<ChapterConfiguration> config) { later = config; });
    // The chapter is asked for a second time without waiting for the first request. Both must end
    // with the same object, not with two separately loaded ones.
    const auto atOnce = loader.GetChapterConfig(2);
    ASSERT_TRUE(StepUntil([&] { return later != nullptr; }));
    EXPECT_EQ(later, atOnce);

    // An item is numbered by the levels of the quests up to the one that reveals it.
    const int firstItemLevel = loader.LoadChapter(1)->Collections()[0].items[0].level;
    const ChapterConfiguration first = FirstChapter();
    // If the first two quests had 3 and 4 levels and the second revealed the item, its level would
    // be 3 + 4 = 7.
    int levelsToReveal = 0;
    for (const Quest& quest : first.chapter.Quests()) {
        levelsToReveal += quest.LevelCount();
        if (quest.id == first.chapter.Collections()[0].items[0].questId) break;
    }
    EXPECT_EQ(firstItemLevel, levelsToReveal);
    // The same item in chapter 2 comes after the levels of chapter 1: with an endProgress of 50 it
    // would be at 50 + 7 = 57.
    EXPECT_EQ(later->chapter.Collections()[0].items[0].level, first.chapter.endProgress + firstItemLevel);
    // The client's own triggers come first, then those of the chapters as they were loaded.
    // Chapter 2 was loaded before chapter 1 here, so its trigger follows directly.
    EXPECT_EQ(master->clientConfig.combinedFTUETriggers.at(0).id, "client");
    EXPECT_EQ(master->clientConfig.combinedFTUETriggers.at(1).id, "second");

    EXPECT_FALSE(loader.LoadChapter(5));
    EXPECT_THAT(TakeErrors(), ElementsAre("Could not load bundled chapter config: 5"));
}

}  // namespace
}  // namespace quillby::test
