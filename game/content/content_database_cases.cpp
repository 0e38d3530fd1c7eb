// The bundles that a case needs: which are missing, the player's leave to fetch them, and loading them as a set.

#include <ranges>

#include "base/log.h"
#include "base/text.h"
#include "engine/platform/device.h"
#include "engine/scene/frame_time.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/common/answer.h"
#include "game/content/bundle_updates.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/content_database.h"
#include "game/content/data/configuration_data.h"
#include "game/content/game_data.h"

namespace quillby::game {
namespace {

using BundleNames = ContentDatabase::BundleNames;
using LoadBundleMethod = ContentDatabase::LoadBundleMethod;
using BundleSizes = std::map<std::string, int64_t>;

// A variant of a chapter has the chapter's id plus a multiple of this, and uses its bundles too.
constexpr int CHAPTER_VARIANT_OFFSET = 10000;

// What loading a set cost: the growth of memory in use, and the time it took.
constexpr char LOAD_COST_LINE[] = "MEM: {} MB\nDuration: {:.1f} s";

// Leaves the popup open, to show the progress, only if the player agrees.
Steps CoAskToDownload(int64_t size, bool askAnyway, Ref<Popup>& popup) {
    const Answer<bool> choice;
    popup = Prompts::AskToDownload(size, askAnyway, choice.Receiver());
    // The wait also ends when the popup has gone without an answer, which then counts as a
    // refusal.
    co_yield Co::WaitUntil([&] { return choice.HasCome() || !popup; });
    if (choice.ValueOr(false)) co_return;
    if (popup) popup->Close();
    // Null is how callers learn that the player did not agree.
    popup = nullptr;
}

Steps CoDownloadMissingAssets(BundleNames requiredBundles, Callback<bool> callback) {
    using States = DownloadingOperation::States;
    const auto plan = ContentDatabase::GetBundlesToDownload(requiredBundles);
    // No plan means that a size is unknown, which answers false. An empty plan means that nothing
    // is missing, which answers true without a popup.
    if (!plan || plan->bundles.empty()) co_return callback(plan.has_value());
    Ref<Popup> popup;
    co_yield CoAskToDownload(plan->size, true, popup);
    if (!popup) co_return callback(false);

    const auto download = AssetBundleManager::Downloader()->DownloadFiles("ContentDownload", plan->bundles);
    while (download->state == States::Active) {
        // Progress is a fraction of the whole plan: 0.25 of 80,000,000 bytes shows 20,000,000. The
        // product is taken in double because a float cannot hold large byte counts exactly.
        Prompts::SetDownloadedBytes(popup, static_cast<int64_t>(double{download->progress} * plan->size));
        co_yield {};
    }
    // Without a popup the callback is not called at all. CoLoadBundles allows for this: it waits
    // for the routine, not for the answer, and reads a missing answer as false.
    if (!popup) co_return;
    const bool isComplete = download->state == States::Complete;
    isComplete ? Prompts::SetDownloadFinished(popup) : Prompts::SetDownloadFailed(popup);
    co_yield Co::Wait(popup);
    callback(isComplete);
}

BundleSizes UpdateSizes(const BundleNames& bundles) {
    BundleSizes sizes;
    for (const std::string& name : bundles) {
        // Bundles without an update size are left out, so being in the map is what marks a bundle
        // as having an update. CoLoadAll relies on that.
        if (const std::optional<int64_t> size = BundleUpdateSize(name)) sizes[name] = *size;
    }
    return sizes;
}

// The loads of one set of bundles, which run side by side.
struct SetLoad : std::enable_shared_from_this<SetLoad> {
    Routine Load(const std::string& name, int64_t size, bool allowDownload) {
        // The callbacks share ownership of the set, since they can run after Load has returned.
        // shared_from_this needs the set to be held by a shared_ptr already, as CoLoadBundles
        // does.
        const auto onLoaded = [self = shared_from_this(), name, size](bool isLoaded) {
            if (!isLoaded) Log::Warning("Failing with bundle: {}", name);
            self->hasFailed |= !isLoaded;
            // The full size is added even after a failure, so that the shown progress moves past
            // this bundle.
            self->downloadedBytes += size;
        };
        const auto onProgress = [self = shared_from_this(), size](float progress) {
            // With 30,000,000 bytes finished and a bundle of 20,000,000 at 0.5, the popup gets
            // 40,000,000. CoLoadBundle reports progress only while it downloads, so a set loaded
            // with LoadFromCache, which has no popup, does not come here.
            Prompts::SetDownloadedBytes(self->popup,
                                        self->downloadedBytes + static_cast<int64_t>(double{progress} * size));
        };
        return ContentDatabase::LoadBundle(name, allowDownload, onLoaded, onProgress);
    }

    // Null unless the player was asked and agreed.
    Ref<Popup> popup;
    int64_t downloadedBytes = 0;
    bool hasFailed = false;
};

Steps CoLoadAll(std::shared_ptr<SetLoad> set, BundleNames bundles, BundleSizes sizes, bool onlyUpdates) {
    const int64_t memoryBefore = Device::UsedMemoryBytes();
    const double startTime = FrameTime::Realtime();
    std::vector<Routine> loads;
    for (const std::string& name : bundles) {
        // With onlyUpdates, bundles outside the size map are skipped and the rest may download.
        // Otherwise every bundle is loaded without downloading, and sizes[name] adds a zero for
        // those that have no update, which is why the map is taken by value.
        if (!onlyUpdates || sizes.contains(name)) loads.push_back(set->Load(name, sizes[name], onlyUpdates));
    }
    co_yield Co::Wait(loads);
    // The difference is signed, so it is negative if memory use fell meanwhile. A growth of
    // 52,428,800 bytes is logged as 50 MB.
    const float megabytes = static_cast<float>(Device::UsedMemoryBytes() - memoryBefore) / 1024 / 1024;
    Log::Warning(LOAD_COST_LINE, megabytes, FrameTime::Realtime() - startTime);
}

Steps CoLoadBundles(BundleNames bundles, Callback<bool> callback, LoadBundleMethod method) {
    const Answer<bool> hasAll;
    co_yield Co::Wait(RunRoutine(AssetBundleManager::Instance(), CoDownloadMissingAssets(bundles, hasAll.Receiver())));
    // Has to finish before UpdateSizes, so that the sizes take account of what was just
    // downloaded.
    co_yield Co::Wait(CheckBundleUpdates());
    if (!hasAll.ValueOr(false)) co_return callback(false);

    const BundleSizes sizes = UpdateSizes(bundles);
    int64_t totalSize = 0;
    for (const auto& [name, size] : sizes) totalSize += size;
    Log::Warning("Assets: {} Size: {}", sizes.size(), totalSize);

    const bool onlyUpdates = method == LoadBundleMethod::DownloadUpdates;
    const auto set = std::make_shared<SetLoad>();
    // Without updates there is no second question and no popup. In DownloadUpdates mode an empty
    // size map also leaves nothing to load, and the set succeeds.
    if (onlyUpdates && totalSize > 0) {
        co_yield CoAskToDownload(totalSize, false, set->popup);
        // A refusal fails the whole set before any of its bundles is loaded.
        if (!set->popup) co_return callback(false);
    }
    co_yield CoLoadAll(set, bundles, sizes, onlyUpdates);

    // On failure the popup closes at once. On success it shows the end state, and the callback
    // waits for it.
    if (set->popup && set->hasFailed) {
        set->popup->Close();
    } else if (set->popup) {
        Prompts::SetDownloadFinished(set->popup);
        co_yield Co::Wait(set->popup);
    }
    // One failed bundle fails the set, but those that did load stay loaded.
    callback(!set->hasFailed);
}

Routine LoadBundles(const StoryContent* content, Callback<bool> callback, LoadBundleMethod method) {
    // Null content counts as ready too, so an id that FullChapter or FullSecretReport cannot find
    // answers true, before this call returns.
    if (!content || content->requiredBundles.empty()) {
        callback(true);
        return {};
    }
    // The list is copied into the routine, which therefore does not need the content to outlive
    // this call.
    return RunRoutine(ContentDatabase::Instance(), CoLoadBundles(content->requiredBundles, callback, method));
}

const StoryContent* FullChapter(int id) {
    const auto master = GameData::Get()->GetMasterConfiguration();
    return master ? master->progressionConfig.FindChapter(id) : nullptr;
}

const StoryContent* FullSecretReport(int id) {
    const auto master = GameData::Get()->GetMasterConfiguration();
    return master ? master->progressionConfig.FindSecretReport(id) : nullptr;
}

}  // namespace

Routine ContentDatabase::DownloadChapterAssets(int chapterId, Callback<bool> callback) {
    return DownloadStoryContentAssets(FullChapter(chapterId), std::move(callback));
}

// The id is looked up among the secret reports, whatever the parameter is called. The same goes
// for the other two secret report calls below.
Routine ContentDatabase::DownloadSecretReportAssets(int chapterId, Callback<bool> callback) {
    return DownloadStoryContentAssets(FullSecretReport(chapterId), std::move(callback));
}

Routine ContentDatabase::DownloadStoryContentAssets(const StoryContent* storyContent, Callback<bool> callback) {
    return LoadBundles(storyContent, std::move(callback), LoadBundleMethod::DownloadUpdates);
}

Routine ContentDatabase::LoadChapterAssets(int chapterId, Callback<bool> callback) {
    return LoadStoryContentAssets(FullChapter(chapterId), std::move(callback));
}

Routine ContentDatabase::LoadSecretReportAssets(int chapterId, Callback<bool> callback) {
    return LoadStoryContentAssets(FullSecretReport(chapterId), std::move(callback));
}

Routine ContentDatabase::LoadStoryContentAssets(const StoryContent* storyContent, Callback<bool> callback) {
    return LoadBundles(storyContent, std::move(callback), LoadBundleMethod::LoadFromCache);
}

void ContentDatabase::DownloadMandatoryChapterAssets(int chapterId, Callback<> onSuccess, Callback<> onFailure) {
    DownloadMandatoryStoryContentAssets(FullChapter(chapterId), std::move(onSuccess), std::move(onFailure));
}

void ContentDatabase::DownloadMandatorySecretReportAssets(int chapterId, Callback<> onSuccess, Callback<> onFailure) {
    DownloadMandatoryStoryContentAssets(FullSecretReport(chapterId), std::move(onSuccess), std::move(onFailure));
}

void ContentDatabase::DownloadMandatoryStoryContentAssets(const StoryContent* storyContent, Callback<> onSuccess,
                                                          Callback<> onFailure) {
    // Without leave to download, what the app carries is enough, and onSuccess runs before this
    // returns. If even one bundle is not carried, the usual path follows and may ask the player.
    if (!Player::Instance()->HasAllowedDownloads() && HasBundledStoryContentAssets(storyContent)) return onSuccess();
    DownloadStoryContentAssets(storyContent, [=](bool isReady) { isReady ? onSuccess() : onFailure(); });
}

bool ContentDatabase::HasBundledStoryContentAssets(const StoryContent* storyContent) {
    // A name that is not a plain file name gives an empty path, which does not exist, so it counts
    // as not bundled.
    const auto isBundled = [](const std::string& name) { return exists(GetAppAssetBundlePath(name)); };
    return !storyContent || std::ranges::all_of(storyContent->requiredBundles, isBundled);
}

Path ContentDatabase::GetAppAssetBundlePath(const std::string& name) {
    if (!IsPlainFileName(name)) return {};
    return AssetBundleManager::InternalBundlesPath() / AssetBundleManager::Instance()->GetAssetBundleNameWithHash(name);
}

std::optional<ContentDatabase::DownloadPlan> ContentDatabase::GetBundlesToDownload(const BundleNames& requiredBundles) {
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    // While progress is within the included chapters, required bundles that are all carried by the
    // app give an empty plan, and so no popup. If one is not carried, that is logged and planning
    // goes on as usual.
    if (Player::Instance()->ChapterProgress() <= IncludedChapterCount()) {
        BundleNames notCarried = requiredBundles;
        std::erase_if(notCarried, [&](const std::string& name) { return manager->IsAssetBundleIncluded(name); });
        if (notCarried.empty()) return DownloadPlan();
        Log::Error("Required to download asset bundles while still within bundled chapter count\n{}",
                   Join(notCarried, ", "));
    }

    const BundleNames allBundles = manager->Manifest() ? manager->Manifest()->AllBundles() : BundleNames();
    // The first pass looks no chapters ahead and decides whether a download is needed at all.
    // Later chapters are only added to a download that has to happen anyway.
    const std::optional<DownloadPlan> needed = GetBundlesToDownload(allBundles, requiredBundles, 0);
    const int chaptersAhead = GameData::Get()->GetClientConfiguration()->chaptersToPreDownload;
    if (!needed || needed->bundles.empty() || chaptersAhead < 1) return needed;
    // With progress 5 and two chapters ahead, this pass covers the first 7 entries of the chapter
    // order. If it meets an unknown size, the smaller plan still stands.
    return GetBundlesToDownload(allBundles, requiredBundles, chaptersAhead).value_or(*needed);
}

std::optional<ContentDatabase::DownloadPlan> ContentDatabase::GetBundlesToDownload(const BundleNames& allBundles,
                                                                                   const BundleNames& requiredBundles,
                                                                                   int preLoadCount) {
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    std::set<std::string> wanted;
    // The wanted names are turned into built names because they are compared with allBundles,
    // which comes from the manifest.
    for (const auto& name : GetRelevantChapterBundleNames(preLoadCount))
        wanted.insert(manager->GetAssetBundleNameWithHash(name));
    for (const auto& name : requiredBundles) wanted.insert(manager->GetAssetBundleNameWithHash(name));

    DownloadPlan plan;
    for (const std::string& name : allBundles) {
        // Only chapter bundles can be unwanted. Any other bundle that is not on the device joins
        // the plan, even if nobody required it.
        if (IsChapterBundle(name) && !wanted.contains(name)) continue;
        if (manager->IsAssetBundleIncluded(name) || manager->Downloader()->GetDowloadedFilePath(name)) continue;
        const std::optional<int64_t> size = BundleUpdateSize(name);
        if (!size) {
            Log::Warning("Null assetupdateinfo for {}", name);
            // One unknown size drops the whole plan, as the total shown to the player would be
            // wrong.
            return std::nullopt;
        }
        plan.bundles.push_back(name);
        plan.size += *size;
    }
    return plan;
}

// Counts the unbroken run of included chapters at the start of the order, not all of them. With 2
// included chapters, 10003 in the test list and the order 1, 2, 10003, 4, the run stops at 4 and
// the result is 3.
int ContentDatabase::IncludedChapterCount() {
    const Ref<ProgressionData> builtIn = GameData::Get()->progressionConfig;
    const auto story = GameData::Get()->GetProgressionConfig();
    const auto isIncluded = [&](int id) {
        return id <= builtIn->IncludedChapters() || std::ranges::count(builtIn->ABTestChapters(), id) > 0;
    };
    return static_cast<int>(std::ranges::find_if_not(story->chapterOrder, isIncluded) - story->chapterOrder.begin());
}

std::set<std::string> ContentDatabase::GetRelevantChapterBundleNames(int preLoadCount) {
    const auto story = GameData::Get()->GetProgressionConfig();
    // The sum is 64-bit so that it cannot overflow, and a negative one is raised to 0 below
    // because take needs a count of at least 0. A count past the end takes the whole order.
    const int64_t last = int64_t{Player::Instance()->ChapterProgress()} + preLoadCount;
    std::set<std::string> names;
    for (const int id : story->chapterOrder | std::views::take(std::max<int64_t>(last, 0))) {
        if (id >= 1) AddRelevantChapterBundleNames(id, names);
        // Id 10003 adds the bundles of 10003 and those of 3.
        if (id >= CHAPTER_VARIANT_OFFSET) AddRelevantChapterBundleNames(id % CHAPTER_VARIANT_OFFSET, names);
    }
    return names;
}

void ContentDatabase::AddRelevantChapterBundleNames(int chapterId, std::set<std::string>& names) {
    // Chapter 7 gives case7, secrets7, locations7 and characters7. Whether they exist is not
    // checked: planning walks the manifest's list, so a name missing there has no effect.
    for (const std::string_view kind : CHAPTER_BUNDLE_TYPES) names.insert(fmt::format("{}{}", kind, chapterId));
}

bool ContentDatabase::IsChapterBundle(std::string_view name) {
    // Only the prefix is compared, so built names match as well as plain ones. A shared bundle
    // whose name began with one of these words would be taken for a chapter's and fetched only
    // when wanted.
    return std::ranges::any_of(CHAPTER_BUNDLE_TYPES, [&](std::string_view kind) { return name.starts_with(kind); });
}

}  // namespace quillby::game
