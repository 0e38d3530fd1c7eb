#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/files.h"
#include "engine/assets/asset.h"
#include "framework/ui/content_table.h"
#include "game/content/localization/gridly_tools.h"
#include "game/content/localization/localization.h"
#include "game/prelude.h"

namespace quillby::game {

class ILocalizationAssetBundleManager;
class IRuntimeLocalizationProvider;
class LocalizationBundle;

// Turns keys into texts in the player's language, and into English where that has none. A key that is missing
// everywhere shows in braces in a build with cheats, and as nothing in any other. Every change of the texts is
// announced with `KorvelEvents::LocalizationChanged`.
//
//     label->SetText(Localizer::Localize("LEVELSTARTFLOW/topBarLevelNumber", {{"level", 12}}));
class Localizer : public SingletonBehaviour<Localizer> {
public:
    Localizer();
    ~Localizer() override;

    struct Locale {
        static void Describe(Fields<Locale>& fields);
        static Locale Parse(std::string_view text);

        std::string ToString() const { return languageCode + "-" + localeCode; }
        bool operator==(const Locale&) const = default;

        std::string languageCode = "en";
        std::string localeCode = "EN";
    };

    // One supported locale. The files serve only where the runtime provider does not.
    struct LocalizationData {
        static void Describe(Fields<LocalizationData>& fields);

        Locale locale;
        Ref<TextAsset> localizationFile;
        Ref<TextAsset> localizationMetaFile;
        std::string assetBundle;
        std::string lqaTrackerSheet;
        GridlyTools::LocaleConfig gridlyConfig;
    };

    struct LQATrackerConfig {
        static void Describe(Fields<LQATrackerConfig>& fields);

        int titleRow = 0;
        int idColumn = 0;
        int valueColumn = 0;
    };

    struct LoadedLocalization {
        std::string localeId;
        Localization localization;
        std::optional<LocalizationMeta> localizationMeta;
    };

    struct LocaleParameters {
        // Replaces each "{name}", one argument after the other.
        std::string InsertArguments(const ContentTable& arguments) const;

        std::string translation;
        LocalizationMeta::Parameters parameters;
        bool found = false;
    };

    static constexpr char ENGLISH_LOCALE_ID[] = "en-EN";

    static void Describe(Fields<Localizer>& fields);

    static LocaleParameters GetLocalization(std::string_view key);
    static std::string Localize(std::string_view key) { return GetLocalization(key).translation; }
    static std::string Localize(std::string_view key, const ContentTable& arguments);
    // These three look at the active table alone.
    static bool HasLocalization(std::string_view key);
    static bool HasGroup(std::string_view path);
    static std::optional<std::string> GetRandomChildKey(std::string_view path);
    static Ref<Font> GetDefaultFont();

    // The game's locale for one of the system's, whether or not the game has its texts.
    static std::string GameLocaleFor(const Locale& systemLocale);

    const std::string& CurrentLocale() const { return m_currentLocale; }
    const std::vector<std::string>& Locales() const { return m_gameLocales; }
    std::vector<Locale> AvailableLocales() const;
    LocaleParameters Resolve(std::string_view key) const;

    // Merges a table into that of its locale. A file that is no table is logged, and gives false.
    bool LoadExternalLocalization(const Path& file);
    void LoadExternalLocalization(const Localization& table);

    // Goes back to the system's language.
    void RefreshLocalization();
    void NextLocale();
    // Throws unless it is one of `Locales()`.
    void SetLocale(std::string_view locale);

protected:
    void OnAwake() override;
    void OnApplicationPause(bool isPaused) override;
    void OnDestroyed() override;

private:
    static const Localization* ActiveTable();

    std::string DetectLocale() const;
    const LocalizationData* FindLocalizationData(std::string_view localeId) const;
    LoadedLocalization* FindOrLoad(const std::string& localeId);
    std::optional<LoadedLocalization> LoadLocalization(const LocalizationData& data) const;
    void SetActiveLocalization(std::string localeId);
    void SelectGameLocale(size_t index);
    LocaleParameters Resolve(const LoadedLocalization& table, std::string_view key) const;
    Ref<LocalizationBundle> LoadAssetBundle(const std::string& bundleName);
    void SetFallbackFonts(const std::vector<Ref<Font>>& fonts);

    Ref<Font> m_defaultFont;
    std::vector<LocalizationData> m_localizations;
    std::vector<Ref<Font>> m_baseFonts;
    LQATrackerConfig m_lqaTrackerConfig;
    GridlyTools::ViewConfig m_gridlyConfig;
    std::vector<std::string> m_gameLocales;
    bool m_useEnglishAsFallback = true;

    std::map<std::string, LoadedLocalization> m_loadedLocalizations;
    std::unordered_map<Ref<Font>, std::vector<Ref<Font>>> m_defaultFallbackFonts;
    const LoadedLocalization* m_activeLocalization = nullptr;
    std::string m_loadedAssetBundleName;
    Ref<LocalizationBundle> m_loadedAssetBundle;
    std::string m_currentLocale;
    size_t m_currentGameLocale = 0;
    Ref<IRuntimeLocalizationProvider> m_runtimeLocalizationProvider;
    Ref<ILocalizationAssetBundleManager> m_assetBundleManager;
};

// The root of a locale's bundle: the fonts that its script needs.
class LocalizationBundle : public Asset {
public:
    static void Describe(Fields<LocalizationBundle>& fields);

    const std::vector<Ref<Font>>& FallbackFonts() const { return m_fallbackFonts; }

private:
    std::vector<Ref<Font>> m_fallbackFonts;
};

// The localiser finds these two on its own scene object.
class IRuntimeLocalizationProvider {
public:
    virtual ~IRuntimeLocalizationProvider() = default;
    virtual bool IsEnabled() const = 0;
    // Throws to have the localiser use the locale's own files.
    virtual std::optional<Localizer::LoadedLocalization> LoadLocalization(const Localizer::Locale& locale) = 0;
};

class ILocalizationAssetBundleManager {
public:
    virtual ~ILocalizationAssetBundleManager() = default;
    virtual Ref<LocalizationBundle> LoadAssetBundle(const std::string& bundleName) = 0;
    virtual void UnloadAssetBundle(const std::string& bundleName) = 0;
};

// A last pass over a changed table, before a tool exports it.
class ILocalizationDiffPostProcessor {
public:
    virtual ~ILocalizationDiffPostProcessor() = default;
    virtual void PostProcessDiff(Json& strings, Callback<> callback) = 0;
};

}  // namespace quillby::game
