// Files that a screen needs, fetched on demand behind a spinner.

#include <fmt/ranges.h>

#include "base/log.h"
#include "base/text.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/common/answer.h"
#include "game/content/asset_update_system.h"
#include "game/content/content_database.h"
#include "game/content/downloads/asset_requests.h"
#include "game/content/downloads/download_switches.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/story_data.h"
#include "shared/config/levels/level_id.h"

namespace quillby::game {
namespace {

// Each Ensure call below first looks for its content on the device and answers at once if it is
// there. Otherwise it describes the download in one of these, and Start runs CoDownload on the
// database. That routine requests the files, passes them to `store`, and after a failed request
// shows an error and may try again. The caller hears true only if `store` reports that the files
// were sound.
struct FileDownload {
    AssetNames names;
    std::string subject;                        // For the log.
    std::optional<std::string> spinnerMessage;  // None for no spinner.
    // If false, the error popup offers no way out and another try follows it.
    bool canCancel = true;
    // Asked again before each try. While it answers true no request is sent, and the error popup
    // comes up directly.
    bool (*isDisabled)() = [] { return false; };
    // Puts the files to use, and answers whether they were sound.
    std::function<void(const AssetPaths&, Callback<bool>)> store;
};

Steps CoAskToRetry(bool canCancel, bool& shouldRetry) {
    using Message = Prompts::NetworkMessage;
    const Answer<bool> choice;
    co_yield Co::Wait(canCancel ? GameServerRequestPolicy::ShowNetworkErrorPopup(Message::LevelPackDownloadError, false,
                                                                                 choice.Receiver())
                                : GameServerRequestPolicy::ShowNetworkErrorPopup(Message::ChapterDownloadError, false));
    // A popup that cannot be cancelled is given no receiver, so its end alone means another try.
    // For the other kind, closing without a choice means giving up.
    shouldRetry = !canCancel || choice.ValueOr(false);
}

Steps CoDownload(FileDownload download, Callback<bool> callback) {
    const Ref<Popup> spinner =
        download.spinnerMessage ? Prompts::ShowSpinner(*download.spinnerMessage, Prompts::SpinnerLayer::TopOfCritical)
                                : nullptr;
    const Answer<bool> isStored;
    for (bool shouldTry = true; shouldTry;) {
        if (!download.isDisabled()) {
            const auto request = RequestAssets(download.names);
            co_yield Co::Wait(request);
            if (request->result) {
                download.store(*request->result, isStored.Receiver());
                // `store` may answer later, so the routine waits for it. Any answer ends the loop:
                // files that arrived but proved unsound are not requested again.
                co_yield isStored.Wait();
                break;
            }
            Log::Error("Failed to download {}: {} - {}", download.subject, NameOf(*request->errorCode),
                       request->message);
            // Another try would not find the asset either, so this ends the loop even where the
            // player cannot cancel.
            if (request->errorCode == Vantor::Assets::ErrorCode::ErrorAssetNotFound) break;
        }
        co_yield CoAskToRetry(download.canCancel, shouldTry);
    }
    // If `store` never ran, the answer is false. The spinner stays up until the callback has
    // returned.
    Guarded([&] { callback(isStored.ValueOr(false)); });
    if (spinner) spinner->Close();
}

void Start(FileDownload download, Callback<bool> callback) {
    // The routine runs on the database, so it does not depend on the screen that asked.
    RunRoutine(ContentDatabase::Instance(), CoDownload(std::move(download), std::move(callback)));
}

void StoreChapter(const AssetPaths& files, Callback<bool> done) {
    AssetUpdateSystem::Instance()->ProcessChapterAssetsAsync(files, [done](bool areSound) {
        // Applied before `done`, so that the caller's callback already finds the new
        // configurations in use.
        if (areSound) Guarded([] { Player::Instance()->ApplyAvailableChapterConfigurations(); });
        done(areSound);
    });
}

void EnsureStoryContent(int id, bool hasConfig, Callback<bool> callback, bool showSpinner) {
    // Has to come before the check below, which would otherwise miss localization that is on the
    // device but not loaded yet.
    QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalization(id);
    // The configuration alone is not enough: without its texts the chapter is downloaded again.
    if (hasConfig && Localizer::HasGroup(ChapterData::GetLocalizationRoot(id))) return callback(true);

    FileDownload download{
        .canCancel = false, .isDisabled = DownloadSwitches::AreChapterDownloadsDisabled, .store = StoreChapter};
    // The asset names depend on the current locale as well as on the id.
    AssetUpdateSystem::AddChapterAssets(download.names, id, Localizer::Instance()->CurrentLocale());
    download.subject = Join(download.names, ", ");
    if (showSpinner) download.spinnerMessage = fmt::format("Downloading Chapter {}...", id);
    Start(std::move(download), std::move(callback));
}

bool IsComplete(const StoryContent* content) {
    // Missing content counts as incomplete, which leads to a download.
    return content && content->IsLoaded();
}

}  // namespace

void ContentDatabase::EnsureChapterExists(int chapterNumber, Callback<bool> callback, bool showSpinner) {
    const auto story = GameData::Get()->GetProgressionConfig();
    const int id = story->GetChapterId(chapterNumber);
    // The number is a place in the chapter order, not an id. One that yields no positive id is
    // logged and answered with false, without a request or a popup.
    if (id > 0) return EnsureStoryContent(id, IsComplete(story->FindChapter(id)), callback, showSpinner);
    Log::Error("Invalid chapter id {} for chapter number {}, chapter order: {}", id, chapterNumber,
               fmt::join(story->chapterOrder, ", "));
    callback(false);
}

void ContentDatabase::EnsureSecretReportExists(int chapterNumber, Callback<bool> callback, bool showSpinner) {
    const auto story = GameData::Get()->GetProgressionConfig();
    const int id = story->GetSecretReportId(chapterNumber);
    if (id > 0) return EnsureStoryContent(id, IsComplete(story->FindSecretReport(id)), callback, showSpinner);
    Log::Error("Invalid chapter id {} for chapter number {}, secret report order: {}", id, chapterNumber,
               fmt::join(story->secretReportOrder.value_or(std::vector<int>()), ", "));
    callback(false);
}

void ContentDatabase::EnsureLevelExists(int levelId, Callback<bool> callback) {
    if (FileCache::Instance()->GetLevel(levelId)) return callback(true);
    ForceEnsureLevelExists(levelId, std::move(callback));
}

// Does not look in the cache first, so the pack is requested even if the level is already there.
void ContentDatabase::ForceEnsureLevelExists(int levelId, Callback<bool> callback) {
    const std::string pack = LevelId::GetLevelPackName(levelId);
    const std::string asset = LevelId::GetLevelPackAssetName(pack);
    // Captures by value, because it runs after this function has returned.
    const auto store = [=](const AssetPaths& files, Callback<bool> done) {
        Log::Info("Downloaded level pack: {}", asset);
        Guarded([&] { FileCache::Instance()->CacheLevelPack(pack, files.at(asset), DownloadedChecksum(asset)); });
        // Success is judged by looking the level up, not by the caching itself, so a pack that
        // arrives without this level answers false.
        done(FileCache::Instance()->GetLevel(levelId) != nullptr);
    };
    Start({.names = {asset},
           .subject = "level pack " + pack,
           .spinnerMessage = "Downloading " + pack + "...",
           .isDisabled = DownloadSwitches::AreLevelDownloadsDisabled,
           .store = store},
          std::move(callback));
}

void ContentDatabase::EnsureSecretsLevelPool(Callback<bool> callback) {
    if (FileCache::Instance()->GetSecretsLevelPool()) return callback(true);
    const std::string asset(AssetUpdateSystem::SECRETS_POOL_ASSET);
    const auto store = [=](const AssetPaths& files, Callback<bool> done) {
        Log::Info("Downloaded {}", asset);
        Guarded([&] { FileCache::Instance()->CacheSecretsLevelPool(files.at(asset), DownloadedChecksum(asset)); });
        done(FileCache::Instance()->GetSecretsLevelPool() != nullptr);
    };
    // Sets no isDisabled, so the default applies and the request is always sent.
    Start({.names = {asset}, .subject = asset, .spinnerMessage = "Downloading " + asset + "...", .store = store},
          std::move(callback));
}

}  // namespace quillby::game
