// The whole game against a content server whose files change, break and go missing.

#include "base/crypto.h"
#include "engine/platform/folders.h"
#include "framework/ui/popup.h"
#include "game/common/answer.h"
#include "game/content/asset_update_system.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/content_database.h"
#include "game/content/downloads/asset_requests.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/story_data.h"
#include "game/popups/network_error_popup.h"
#include "game/widgets/asset_download_popup.h"
#include "game/widgets/spinner_popup.h"
#include "tests/game/content/level_packs.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;
using standins::HttpHost;
using standins::HttpRequest;
using standins::HttpResponse;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;

// Each test changes files under m_content/Served, launches the game with Relaunch and looks at
// what the game then knows. Relaunch notes the files taken from /cdn/ in m_downloads, which tells
// fetched content from kept content. An offline launch after an online one shows what has reached
// the disk.
class DownloadsTest : public GameTest {
protected:
    using Tamper = std::function<void(HttpResponse&)>;

    // Ends the application while m_mutex and m_downloads still exist: the interceptor set in
    // Relaunch reaches them through this, and members are destroyed only after this body.
    ~DownloadsTest() override { EndApplication(); }

    Path Served(const std::string& name) const { return m_content / "Served/assets" / name; }

    static void EditJson(const Path& file, const std::function<void(Json&)>& edit) {
        Json json = Json::Parse(ReadFile(file));
        edit(json);
        WriteFile(file, json.Dump());
    }

    // A new run, in which each download is noted and may be tampered with.
    void Relaunch(LaunchOptions options = {}, Tamper tamper = {}) {
        Restart();
        m_downloads.clear();
        if (m_shipsWithoutSecrets) LeaveOutSecretsBundle();
        // The real handler answers first, then the file name is noted and the answer perhaps
        // spoiled, so even a dropped download is listed. Requests outside /cdn/, such as the asset
        // listing under /assets/, pass untouched and uncounted. The tamper function is captured by
        // copy because the interceptor outlives this call.
        Servers().host.Intercept([this, tamper](const HttpRequest& request, const HttpHost::Handler& serve) {
            HttpResponse response = serve(request);
            if (!request.path.starts_with("/cdn/")) return response;
            const std::scoped_lock lock(m_mutex);
            m_downloads.push_back(Path(request.path).filename());
            if (tamper) tamper(response);
            return response;
        });
        BootToSplash(options);
    }

    // Registers a text asset under the name of the built-in list, holding that list without the
    // names that begin with secrets. The game then takes those bundles for ones it has to
    // download.
    static void LeaveOutSecretsBundle() {
        Json list = Json::Parse(Assets::Require<TextAsset>("IncludedAssetBundles")->Text());
        std::erase_if(list["included"].Items(),
                      [](const Json& name) { return name.AsString().starts_with("secrets"); });
        AssetBundle::FromEntries("test", {{"TextAsset", "IncludedAssetBundles", {}, list.Dump()}});
    }

    // Announces a new hash for the secrets bundle and stores its bytes next to the configuration.
    // Only the last part of the hash goes into the file name: for x/../../escape the configuration
    // holds the whole text, while the file ends in _escape and stays in the served folder.
    void PublishSecretsBundle(const std::string& hash, const std::string& bytes) {
        const std::string builtName = AssetBundleManager::Instance()->GetAssetBundleNameWithHash("secrets2");
        EditJson(Served("assetBundleConfig.json"), [&](Json& hashes) { hashes[builtName] = hash; });
        WriteFile(Served(builtName + "_" + Path(hash).filename().string()), bytes);
    }

    // Plays the player's part in the download popup.
    bool LoadSecrets(bool agrees = true) {
        const Answer<bool> isLoaded;
        ContentDatabase::LoadSecretReportAssets(2, isLoaded.Receiver());
        // The popup is clicked only once it has stopped moving. After the wait it is tested again,
        // since the click may already have closed it. If no popup opens, the value of agrees plays
        // no part.
        Reach("an answer", [&] {
            const auto popup = PopupHost::Get<AssetDownloadPopup>();
            if (popup && !popup->IsAppearing() && !popup->IsDisappearing()) {
                agrees ? popup->YesClicked() : popup->NoClicked();
                Wait(1);
                if (popup) popup->Close();
            }
            return isLoaded.HasCome();
        });
        for (const std::string& error : TakeErrors()) EXPECT_THAT(error, HasSubstr("asset bundle"));
        return *isLoaded;
    }

    static int FirstLevelTurns() { return FileCache::Instance()->GetLevel(SagaLevel(1))->turns; }

    const Path m_content = UseOwnContent();
    bool m_shipsWithoutSecrets = false;
    std::mutex m_mutex;
    std::vector<std::string> m_downloads;
};

TEST_F(DownloadsTest, WhatChangesOnTheServerIsFetchedOnceAndKept) {
    Relaunch();
    EXPECT_THAT(m_downloads, Each(testing::Not(HasSubstr("SagaPack"))));
    EXPECT_EQ(AssetUpdateSystem::Instance()->AppConfigStatus(), AppConfigStatus::Fetched);

    WriteFile(Served("SagaPack1.zip"), PackWithTurns(77));
    remove(Served("SagaPack2.zip"));
    EditJson(Served("chapter1.json"), [](Json& file) { file["chapter"]["quests"].Items()[0]["hotspot"] = "Lamp"; });
    EditJson(Served("localization_en-EN.json"), [](Json& file) { file["strings"]["NEWS"] = "Extra!"; });
    // This file lies outside the assets folder. Its change takes effect below, yet it is missing
    // from the expected downloads, as those count /cdn/ alone.
    EditJson(m_content / "Served/appConfig.json", [](Json& file) { file["abGroup"] = "B"; });
    const auto expectChanges = [] {
        EXPECT_EQ(FirstLevelTurns(), 77);
        EXPECT_EQ(GameData::Get()->GetProgressionConfig()->FindQuest(1001)->hotspot, "Lamp");
        EXPECT_EQ(Localizer::Localize("NEWS"), "Extra!");
        EXPECT_EQ(GameData::Get()->GetMasterConfiguration()->abGroup, "B");
    };
    Relaunch();
    expectChanges();
    EXPECT_THAT(m_downloads,
                testing::UnorderedElementsAre("SagaPack1.zip", "chapter1.json", "localization_en-EN.json"));

    Relaunch();
    // The files were kept with their hashes, so an unchanged server gives nothing to fetch, and
    // the offline launch has to find the changes on the disk.
    EXPECT_THAT(m_downloads, IsEmpty());
    Relaunch({.isOffline = true});
    expectChanges();
}

TEST_F(DownloadsTest, ADamagedDownloadLeavesTheBuiltInContent) {
    const int builtInTurns = FirstLevelTurns();
    WriteFile(Served("SagaPack1.zip"), PackWithTurns(77));
    EditJson(Served("chapter1.json"), [](Json& file) { file["chapter"]["quests"].Items()[0]["hotspot"] = "Lamp"; });
    EditJson(Served("localization_en-EN.json"), [](Json& file) { file["strings"]["NEWS"] = "Extra!"; });
    // A body cut in half, a body with one bit flipped, and a connection that breaks. The flipped
    // bit leaves the length as it was, so only a check of the contents can catch it.
    const Tamper tamperings[] = {
        [](HttpResponse& response) { response.body.resize(response.body.size() / 2); },
        [](HttpResponse& response) { response.body.back() ^= 1; },
        [](HttpResponse& response) { response = HttpResponse::Dropped(); },
    };
    for (const Tamper& tamper : tamperings) {
        Relaunch({}, tamper);
        EXPECT_EQ(FirstLevelTurns(), builtInTurns);
        EXPECT_NE(GameData::Get()->GetProgressionConfig()->FindQuest(1001)->hotspot, "Lamp");
        EXPECT_FALSE(Localizer::HasLocalization("NEWS"));
        EXPECT_EQ(Localizer::Localize("CONSUMABLES/Coins/name"), "Coins");
    }
}

TEST_F(DownloadsTest, NonsenseWithTheRightChecksumLeavesTheBuiltInContent) {
    const int builtInTurns = FirstLevelTurns();
    for (const Path& file : ListFiles(Served(""))) {
        // The game server reads the chapters too.
        const std::string name = file.filename().string();
        if (!name.starts_with("chapter") || !name.ends_with(".json")) WriteFile(file, "nonsense");
    }
    Relaunch();
    EXPECT_EQ(FirstLevelTurns(), builtInTurns);
    EXPECT_EQ(Localizer::Localize("CONSUMABLES/Coins/name"), "Coins");

    // The chapters were spared above, so bad ones are handed straight to the processing step. The
    // first file is valid JSON without a chapter in it and fails when deserialized; the second is
    // never written and fails when read.
    WriteFile(DataFolder() / "empty.json", "{}");
    const Path missing = DataFolder() / "missing.json";
    const struct {
        AssetPaths files;
        const char* error;
    } cases[] = {
        {{{"chapter1.json", DataFolder() / "empty.json"}}, "Failed to deserialize chapter data"},
        {{{"chapter1.json", missing}}, "Failed to read chapter data"},
        {{{"localization_chapter1_en-EN.json", missing}}, "Failed to load external localization"},
    };
    for (const auto& [files, error] : cases) {
        const Answer<bool> isSound;
        // Emptied before each case, so that no configuration cached earlier can stand in for the
        // bad file.
        FileCache::Instance()->Clear();
        AssetUpdateSystem::Instance()->ProcessChapterAssetsAsync(files, isSound.Receiver());
        Reach("an answer", [&] { return isSound.HasCome(); });
        EXPECT_FALSE(*isSound) << error;
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr(error)));
    }
}

TEST_F(DownloadsTest, ADeletedCacheAndAFullDiskLeaveTheBuiltInContent) {
    const int builtInTurns = FirstLevelTurns();
    WriteFile(Served("SagaPack1.zip"), PackWithTurns(77));
    Relaunch();
    const Path cache = Folders::TemporaryCache();
    remove_all(cache);
    Relaunch({.isOffline = true});
    EXPECT_EQ(FirstLevelTurns(), builtInTurns);

    remove_all(cache);
    {
        // Fails each write for as long as it lives; the braces end it before the last launch,
        // which has to fetch the pack anew.
        const FileFaults fullDisk([](FileFaults::Step step, const Path&) { return step == FileFaults::Step::Write; });
        Relaunch();
        EXPECT_TRUE(GameData::Get()->GetProgressionConfig()->FindChapter(1)->IsLoaded());
        TakeErrors();
    }
    Relaunch();
    EXPECT_EQ(FirstLevelTurns(), 77);
}

TEST_F(DownloadsTest, NamesFromTheServerStayInTheirFolder) {
    Relaunch();
    const Path outside = DataFolder() / "outside.zip";
    const std::string pack = ReadFile(Served("SagaPack1.zip"));
    // A cloud that offers whatever name is asked for, with the bytes and checksum of a real file.
    Servers().host.Intercept([pack](const HttpRequest& request, const HttpHost::Handler& serve) {
        HttpResponse response = serve(request);
        if (!request.path.starts_with("/assets/")) return response;
        Json listing = Json::Parse(response.body);
        const Json asked = Json::Parse(request.body);
        for (const Json& name : asked.At("names").Items()) {
            // Each name asked for is listed with a matching checksum, size and address, so that
            // the name is the only ground for turning it down.
            listing["assets"].Push(Json::MakeObject({{"name", name},
                                                     {"hash", ToHex(Md5(pack))},
                                                     {"url", Servers().host.Url() + "/cdn/SagaPack1.zip"},
                                                     {"size", std::ssize(pack)},
                                                     {"modified", 0}}));
        }
        response.body = listing.Dump();
        return response;
    });
    // Three ways out of a folder: a step up, a step up hidden behind a subfolder
    // (x/../../outside.zip comes to ../outside.zip) and a whole path.
    for (const std::string& name :
         {std::string("../outside.zip"), std::string("x/../../outside.zip"), outside.string()}) {
        const auto request = RequestAssets({name});
        Reach("an answer", [&] { return request->IsDone(); });
        EXPECT_EQ(request->errorCode, Vantor::Assets::ErrorCode::ErrorAssetNotFound) << name;
    }
    EXPECT_FALSE(exists(outside));
    EXPECT_FALSE(exists(Folders::PersistentData() / "outside.zip"));
}

TEST_F(DownloadsTest, AMissingLevelIsFetchedWithRetryAndCancel) {
    WriteFile(Served("SagaPack9.zip"), PackWithTurns(77));
    Relaunch();
    // Asks for a level and hands each settled error popup to onError, which has to cancel or retry
    // for the answer to come. It also waits until the spinner is closed, so that the next call
    // starts with a clear screen.
    const auto ensure = [&](int level, const std::function<void(NetworkErrorPopup&)>& onError) {
        const Answer<bool> exists;
        ContentDatabase::EnsureLevelExists(SagaLevel(level), exists.Receiver());
        Reach("an answer", [&] {
            const auto popup = PopupHost::Get<NetworkErrorPopup>();
            if (popup && !popup->IsAppearing() && !popup->IsDisappearing()) onError(*popup);
            return exists.HasCome() && !PopupHost::IsOpen<SpinnerPopup>();
        });
        return *exists;
    };
    // Level 201 is in no served pack. That is a final answer and not a failure of the network, so
    // no popup may offer a retry.
    EXPECT_FALSE(ensure(201, [](NetworkErrorPopup&) { FAIL() << "no retry for what the server lacks"; }));
    Servers().host.SetOffline(true);
    EXPECT_FALSE(ensure(161, &NetworkErrorPopup::Cancel));
    EXPECT_TRUE(ensure(161, [](NetworkErrorPopup& popup) {
        Servers().host.SetOffline(false);
        popup.Retry();
    }));
    EXPECT_THAT(TakeErrors(), Each(HasSubstr("Failed to download level pack")));
}

TEST_F(DownloadsTest, ABundleRegistersItsContentForAsLongAsItIsLoaded) {
    Relaunch();
    for (int round = 0; round < 2; ++round) {
        std::mutex mutex;
        std::vector<std::string> warnings;
        // Declared after the mutex and the list that it writes to, and so destroyed before them.
        const LogListener listener([&](LogLevel level, std::string_view line) {
            const std::scoped_lock lock(mutex);
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        EXPECT_TRUE(LoadSecrets());
        // A set says, as warnings, what its updates weigh and what loading it cost.
        EXPECT_THAT(warnings, Contains("Assets: 0 Size: 0"));
        EXPECT_THAT(warnings, Contains(testing::ContainsRegex("^MEM: [-0-9.e+]+ MB\nDuration: [0-9]+[.][0-9] s$")));
        EXPECT_TRUE(ContentDatabase::FindCollectionItem(2901));
        EXPECT_TRUE(ContentDatabase::FindLocation("Harbour")) << "of the bundle that it depends on";
        ContentDatabase::UnloadBundle("secrets2");
        EXPECT_FALSE(ContentDatabase::FindSecretReport(2));
    }
    EXPECT_THAT(m_downloads, Each(testing::Not(HasSubstr("secrets2"))));

    const Path own = ContentDatabase::GetAppAssetBundlePath("secrets2");
    // Spoils the shipped file itself. Loading fails, but the file has to stay, as it belongs to
    // the application and is not a download.
    WriteFile(own, "nonsense");
    EXPECT_FALSE(LoadSecrets());
    EXPECT_TRUE(exists(own));
}

TEST_F(DownloadsTest, ABundleThatIsNotShippedIsFetchedWithLeaveAndAgainWhenItChanges) {
    m_shipsWithoutSecrets = true;
    Relaunch();
    EXPECT_FALSE(LoadSecrets(false));
    EXPECT_TRUE(LoadSecrets());
    EXPECT_TRUE(ContentDatabase::FindSecretReport(2));
    Relaunch();
    EXPECT_TRUE(LoadSecrets());
    EXPECT_THAT(m_downloads, IsEmpty());

    // A changed hash makes the kept copy stale. The new bytes are no bundle, so loading fails, and
    // the old copy is not used in their place.
    PublishSecretsBundle("broken", "nonsense");
    Relaunch();
    EXPECT_FALSE(LoadSecrets());

    // A well-formed bundle with nothing in it loads and counts as loaded, but registers no report.
    // The second round checks that it can be loaded again after unloading.
    PublishSecretsBundle("rootless", AssetBundle::Write("secrets2", {}));
    Relaunch();
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(LoadSecrets());
        EXPECT_TRUE(ContentDatabase::IsBundleLoaded("secrets2"));
        EXPECT_FALSE(ContentDatabase::FindSecretReport(2));
        ContentDatabase::UnloadBundle("secrets2");
    }

    // The hash is used in the remote file name, so one with path steps in it must not find its way
    // there.
    PublishSecretsBundle("x/../../escape", "nonsense");
    Relaunch();
    EXPECT_THAT(AssetBundleManager::Downloader()->GetRemoteFileName(
                    AssetBundleManager::Instance()->GetAssetBundleNameWithHash("secrets2")),
                testing::Not(HasSubstr("escape")));
}

}  // namespace
}  // namespace quillby::test
