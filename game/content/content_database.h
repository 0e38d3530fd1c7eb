#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "game/prelude.h"

namespace quillby {
struct StoryContent;
}

namespace quillby::game {

class ChapterData;
class CharacterData;
class CollectionData;
class CollectionItemData;
class ConsumableData;
class EventTypeData;
class IAssetBundleRoot;
class LocationData;
class SeasonData;
class SecretReportData;

// Where content is found by id, and what brings it onto the device. A bundle's root registers what it carries while
// the bundle is loaded; consumables and event types are built in. Every lookup gives null for what is not there.
class ContentDatabase : public SingletonBehaviour<ContentDatabase> {
public:
    ContentDatabase();
    ~ContentDatabase() override;

    template <class T>
    using List = std::span<const Ref<T>>;
    using BundleNames = std::vector<std::string>;

    enum class LoadBundleMethod { DownloadUpdates, LoadFromCache };

    struct DownloadPlan {
        BundleNames bundles;
        int64_t size = 0;  // Bytes.
    };

    static constexpr std::array<std::string_view, 4> CHAPTER_BUNDLE_TYPES = {"case", "secrets", "locations",
                                                                             "characters"};

    // The registry. Removal goes by id, whoever registered it.
    static void AddCollectionItems(List<CollectionItemData> items);
    static void RemoveCollectionItems(List<CollectionItemData> items);
    static Ref<CollectionItemData> FindCollectionItem(int id);
    static void AddCollections(List<CollectionData> collections);
    static void RemoveCollections(List<CollectionData> collections);
    static Ref<CollectionData> FindCollection(int id);
    static void AddConsumables(List<ConsumableData> consumables);
    static Ref<ConsumableData> FindConsumable(const std::string& id);
    static void AddLocations(List<LocationData> locations);
    static void RemoveLocations(List<LocationData> locations);
    static Ref<LocationData> FindLocation(const std::string& id);
    static void AddCharacters(List<CharacterData> characters);
    static void RemoveCharacters(List<CharacterData> characters);
    static Ref<CharacterData> FindCharacter(const std::string& id);
    static void AddChapter(Ref<ChapterData> chapter);
    static void RemoveChapter(Ref<ChapterData> chapter);
    static Ref<ChapterData> FindChapter(int id);
    static void AddSecretReport(Ref<SecretReportData> report);
    static void RemoveSecretReport(Ref<SecretReportData> report);
    static Ref<SecretReportData> FindSecretReport(int id);
    static void AddEventTypes(List<EventTypeData> eventTypes);
    static void RemoveEventType(List<EventTypeData> eventTypes);
    static Ref<EventTypeData> FindEventType(const std::string& type);
    static void AddSeasons(List<SeasonData> seasons);
    static Ref<SeasonData> FindSeason(const std::string& id);

    // Single bundles, by plain name. One that is loaded already is answered at once, without a routine.
    static bool IsBundleLoaded(const std::string& name);
    static Routine LoadBundle(const std::string& name, bool allowDownload, Callback<bool> callback = {},
                              Callback<float> onProgress = {});
    static Routine GetBundle(const std::string& name, bool allowDownload, Callback<Ref<AssetBundle>> callback = {},
                             Callback<float> onProgress = {});
    static void UnloadBundle(const std::string& name);
    // The bundles that hold a case's and a secret report's own content.
    static std::string CaseBundleName(int chapterId);
    static std::string SecretsBundleName(int reportId);

    // Files. Each answers once, with whether the content is on the device, after a download if need be.
    static void EnsureChapterExists(int chapterNumber, Callback<bool> callback, bool showSpinner);
    static void EnsureSecretReportExists(int chapterNumber, Callback<bool> callback, bool showSpinner);
    static void EnsureLevelExists(int levelId, Callback<bool> callback);
    static void ForceEnsureLevelExists(int levelId, Callback<bool> callback);
    static void EnsureSecretsLevelPool(Callback<bool> callback);

    // The bundles of one case. All fetch those that are missing, if the player agrees. `Download...` then loads only
    // what it updated, and `Load...` loads them all.
    static Routine DownloadChapterAssets(int chapterId, Callback<bool> callback);
    static Routine DownloadSecretReportAssets(int chapterId, Callback<bool> callback);
    static Routine DownloadStoryContentAssets(const StoryContent* storyContent, Callback<bool> callback);
    static Routine LoadChapterAssets(int chapterId, Callback<bool> callback);
    static Routine LoadSecretReportAssets(int chapterId, Callback<bool> callback);
    static Routine LoadStoryContentAssets(const StoryContent* storyContent, Callback<bool> callback);
    static void DownloadMandatoryChapterAssets(int chapterId, Callback<> onSuccess, Callback<> onFailure);
    static void DownloadMandatorySecretReportAssets(int chapterId, Callback<> onSuccess, Callback<> onFailure);
    static void DownloadMandatoryStoryContentAssets(const StoryContent* storyContent, Callback<> onSuccess,
                                                    Callback<> onFailure);
    static bool HasBundledStoryContentAssets(const StoryContent* storyContent);

    // Planning. A plan lists built names, and there is none while the size of a wanted bundle is unknown.
    static std::optional<DownloadPlan> GetBundlesToDownload(const BundleNames& requiredBundles);
    static std::optional<DownloadPlan> GetBundlesToDownload(const BundleNames& allBundles,
                                                            const BundleNames& requiredBundles, int preLoadCount);
    static int IncludedChapterCount();
    static std::set<std::string> GetRelevantChapterBundleNames(int preLoadCount);
    static void AddRelevantChapterBundleNames(int chapterId, std::set<std::string>& names);
    static bool IsChapterBundle(std::string_view name);
    static Path GetAppAssetBundlePath(const std::string& name);

protected:
    void OnAwake() override;

private:
    template <class Key, class T>
    using Registry = std::map<Key, Ref<T>>;
    // The registry's lists, one for each kind of content. They stand with its calls, so that the many files that
    // include the database do not compile a map for each.
    struct Registries;

    struct LoadedAssetBundle {
        Ref<AssetBundle> bundle;
        Ref<IAssetBundleRoot> root;
    };

    // Unless it replaces, the first one stays.
    enum class OnDuplicate { Replace, Ignore, Warn, Error };

    template <class Key, class T>
    static void Add(Registry<Key, T> Registries::* registry, std::type_identity_t<List<T>> assets,
                    OnDuplicate onDuplicate);
    template <class Key, class T>
    static void Remove(Registry<Key, T> Registries::* registry, std::type_identity_t<List<T>> assets);
    template <class Key, class T>
    static Ref<T> Find(Registry<Key, T> Registries::* registry, const Key& id);

    Steps CoLoadBundle(std::string name, bool allowDownload, Callback<Ref<AssetBundle>> callback,
                       Callback<float> onProgress);
    Steps CoWaitLoading(std::string name, Routine loading, Callback<Ref<AssetBundle>> callback);
    void LoadBundleRoot(Ref<AssetBundle> bundle);

    std::unique_ptr<Registries> m_registries;
    std::map<std::string, LoadedAssetBundle> m_assetBundles;
    std::map<std::string, Routine> m_loadingAssetBundles;
};

}  // namespace quillby::game
