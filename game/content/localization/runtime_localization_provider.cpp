/*
 * Looks for a table in the file cache first and then in the zip that ships with the app, for a
 * locale's base table as well as for those of its chapters. The localiser asks for the base table
 * through `LoadLocalization`. Chapter tables are requested through static functions, which find
 * the provider on the localiser's own object and merge what they load into the localiser. One set
 * holds the chapters being loaded asynchronously, another those merged so far, which are loaded
 * again when the locale changes. The bundle manager at the end passes requests for fonts on to
 * `AssetBundleManager`.
 */
#include "game/content/localization/runtime_localization_provider.h"

#include "base/log.h"
#include "base/text.h"
#include "framework/data/json_processor.h"
#include "framework/runtime/korvel_events.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/file_cache.h"
#include "game/content/story/story_data.h"

namespace quillby::game {
namespace {

using Provider = QuillbyRuntimeLocalizationProvider;

// Each locale has one archive with an entry for each table: "base.json" for "en-EN" is read from
// "Localizations/en-EN.bytes".
std::optional<std::string> ReadBundledTable(const std::string& locale, std::string_view entry) {
    return FileCache::LoadTextFileFromAppAssetsZip(fmt::format("Localizations/{}.bytes", locale), entry);
}

std::optional<std::string> ReadBundledChapter(const std::string& locale, int chapterId) {
    std::optional<std::string> json = ReadBundledTable(locale, fmt::format("chapter{}.json", chapterId));
    if (!json) Log::Error("Chapter {} localization not found in provider: {}", chapterId, locale);
    return json;
}

// Asks the active table rather than `m_loadedChapterLocalizations`, since that set also keeps
// chapters merged under an earlier locale.
bool IsChapterPresent(int chapterId) {
    return Localizer::HasGroup(ChapterData::GetLocalizationRoot(chapterId));
}

}  // namespace

COMPONENT(QuillbyRuntimeLocalizationProvider);
COMPONENT(QuillbyLocalizerAssetBundleManager);

std::string Provider::GetBaseLocalizationId(std::string_view locale) {
    return fmt::format("{}.base", locale);
}

// For example "en-EN.chapter3", beside "en-EN.base" for the base table. Whatever stores tables in
// the cache has to use the same ids, or they are not found here.
std::string Provider::GetChapterLocalizationId(std::string_view locale, int chapterId) {
    return fmt::format("{}.chapter{}", locale, chapterId);
}

void Provider::TryLoadChapterLocalization(int chapterId) {
    if (!IsChapterPresent(chapterId)) LoadChapterLocalization(chapterId);
}

void Provider::TryLoadChapterLocalizationAsync(int chapterId, Callback<bool> callback) {
    // The callback runs before this returns if the texts are there already, so callers can't count
    // on it coming later.
    if (IsChapterPresent(chapterId)) return callback(true);
    LoadChapterLocalizationAsync(chapterId, std::move(callback));
}

void Provider::LoadChapterLocalization(int chapterId) {
    const Ref<Localizer> localizer = Localizer::Instance();
    if (const Ref<Provider> provider = localizer->GetComponent<Provider>()) {
        provider->LoadChapterLocalization(localizer->CurrentLocale(), chapterId);
    }
}

void Provider::LoadChapterLocalizationAsync(int chapterId, Callback<bool> callback) {
    const Ref<Localizer> localizer = Localizer::Instance();
    const Ref<Provider> provider = localizer->GetComponent<Provider>();
    // Without a provider there is no separate chapter table to wait for, so this counts as
    // success.
    if (!provider) return callback(true);
    provider->LoadChapterLocalizationAsync(localizer->CurrentLocale(), chapterId, std::move(callback));
}

void Provider::OnAwake() {
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &Provider::OnLocalizationChanged);
}

// Fails in two ways. A locale with no bundled base table throws, which sends the localiser to the
// locale's own files, while a bundled table that can't be parsed is logged and gives nothing.
std::optional<Localizer::LoadedLocalization> Provider::LoadLocalization(const Localizer::Locale& locale) {
    Localizer::LoadedLocalization loaded{.localeId = locale.ToString()};
    if (const auto cached = FileCache::Instance()->GetLocalization(GetBaseLocalizationId(loaded.localeId))) {
        loaded.localization = std::move(*cached);
    } else {
        const std::optional<std::string> json = ReadBundledTable(loaded.localeId, "base.json");
        if (!json) throw std::runtime_error("The locale has no base table");
        try {
            loaded.localization = FromJson<Localization>(*json);
        } catch (const JsonError& error) {
            Log::Error("Failed to load base localization in provider: {}\n{}", loaded.localeId, error.what());
            return std::nullopt;
        }
    }
    // Only the first table loaded sets this. `OnLocalizationChanged` compares it with the current
    // locale, so a table loaded later for another locale must not overwrite it.
    if (m_loadedLocale.empty()) m_loadedLocale = loaded.localeId;
    Log::Info("Loaded base localization for locale: {}", loaded.localeId);
    return loaded;
}

// Does all its work before it returns. A table that is missing or can't be parsed is logged and
// nothing is merged, so the texts already there stay as they are.
void Provider::LoadChapterLocalization(const std::string& locale, int chapterId) {
    try {
        auto table = FileCache::Instance()->GetLocalization(GetChapterLocalizationId(locale, chapterId));
        if (!table) {
            const std::optional<std::string> json = ReadBundledChapter(locale, chapterId);
            if (!json) return;
            table = std::make_shared<Localization>(FromJson<Localization>(*json));
        }
        MergeChapter(chapterId, *table);
        Log::Info("Loaded chapter {} localization for locale: {}", chapterId, locale);
    } catch (const JsonError& error) {
        Log::Error("Failed to load chapter {} localization in provider: {}", chapterId, error.what());
    }
}

void Provider::LoadChapterLocalizationAsync(const std::string& locale, int chapterId, Callback<bool> callback) {
    // A failed insert means that the chapter is already being loaded. The second caller then waits
    // for that load instead of starting another.
    if (!m_chaptersLoading.insert(chapterId).second) {
        RunRoutine(this, CoWaitForChapter(chapterId, std::move(callback)));
        return;
    }
    // Both the cached and the bundled path must end here, or the chapter stays marked as loading
    // and those who wait for it are never answered. The mark is cleared before the callback runs,
    // so the callback can request the chapter again.
    const Callback<bool> finish = {this, [this, chapterId, callback](bool isLoaded) {
                                       m_chaptersLoading.erase(chapterId);
                                       callback(isLoaded);
                                   }};
    const auto onCacheRead = [this, locale, chapterId, finish](std::shared_ptr<Localization> cached) {
        if (!cached) return LoadBundledChapterAsync(locale, chapterId, finish);
        MergeChapter(chapterId, *cached);
        finish(true);
    };
    FileCache::Instance()->GetLocalizationAsync(GetChapterLocalizationId(locale, chapterId), {this, onCacheRead});
}

// The zip is read before this returns; only the parsing reports back through a callback. A null
// table there means that the parsing failed.
void Provider::LoadBundledChapterAsync(const std::string& locale, int chapterId, Callback<bool> callback) {
    std::optional<std::string> json = ReadBundledChapter(locale, chapterId);
    if (!json) return callback(false);
    const auto onParsed = [this, locale, chapterId, callback](std::shared_ptr<Localization> table) {
        if (table) {
            MergeChapter(chapterId, *table);
            Log::Info("Loaded chapter {} localization for locale {}", chapterId, locale);
        } else {
            Log::Error("Failed to load chapter {} localization in provider: {}", chapterId, locale);
        }
        callback(table != nullptr);
    };
    JsonProcessor::Deserialize<Localization>(std::move(*json), {this, onParsed});
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// condition may refer to `chapterId`, as that copy lives as long as the routine.
Steps Provider::CoWaitForChapter(int chapterId, Callback<bool> callback) {
    co_yield Co::WaitUntil([&] { return !m_chaptersLoading.contains(chapterId); });
    // The first request hands no result to those who wait, so the answer comes from the set of
    // merged chapters.
    callback(m_loadedChapterLocalizations.contains(chapterId));
}

void Provider::MergeChapter(int chapterId, const Localization& table) {
    // The merge may announce a change of the texts and so call `OnLocalizationChanged` from
    // within, which returns at once while the locale is the same.
    Localizer::Instance()->LoadExternalLocalization(table);
    m_loadedChapterLocalizations.insert(chapterId);
}

void Provider::OnLocalizationChanged() {
    const std::string locale = Localizer::Instance()->CurrentLocale();
    // Stores the new locale before anything is reloaded. On a change from "en-EN" to "de-DE" the
    // old value differs and the chapters are loaded again; the announcements from those merges
    // then find "de-DE" on both sides and stop here. Without this order each merge would start the
    // reload anew.
    if (std::exchange(m_loadedLocale, locale) == locale) return;
    // Walks a copy, because each merge inserts into the member set.
    for (const int chapterId : std::set(m_loadedChapterLocalizations)) LoadChapterLocalization(locale, chapterId);
}

Ref<LocalizationBundle> QuillbyLocalizerAssetBundleManager::LoadAssetBundle(const std::string& bundleName) {
    Log::Info("Loading localization asset bundle: {}", bundleName);
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    if (const Ref<AssetBundle> bundle = manager->LoadAssetBundle(ToLower(bundleName))) {
        if (const auto root = bundle->Load<LocalizationBundle>(IAssetBundleRoot::ASSET_NAME)) return root;
        Log::Error("Localization asset bundle is missing BundleRoot, unloading: {}", bundleName);
        // A bundle without its root is of no use to the localiser, so it is not kept loaded. The
        // code then goes on to the general error below, so this case logs two errors and gives
        // null.
        manager->UnloadBundle(ToLower(bundleName), true);
    }
    Log::Error("Failed to load localization asset bundle: {}", bundleName);
    return nullptr;
}

void QuillbyLocalizerAssetBundleManager::UnloadAssetBundle(const std::string& bundleName) {
    Log::Info("Unloading localization asset bundle: {}", bundleName);
    // The name is put in lower case just as for loading, so that both calls mean the same bundle.
    AssetBundleManager::Instance()->UnloadBundle(ToLower(bundleName), true);
}

}  // namespace quillby::game
