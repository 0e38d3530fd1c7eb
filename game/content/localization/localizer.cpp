/*
 * Chooses the game's locale from the device, loads its table of texts and answers lookups by key,
 * with English as an optional fallback. `OnAwake` detects the locale, loads English and activates
 * the choice; later changes of locale also end in `SetActiveLocalization`, which swaps the table,
 * the asset bundle and the fallback fonts and then fires `LocalizationChanged`. Loaded tables stay
 * in `m_loadedLocalizations`, and the active one is a pointer to one of them. Static lookups go
 * through the single instance and cope with its absence, except for the default font.
 */
#include "game/content/localization/localizer.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/animation/random.h"
#include "engine/platform/device.h"
#include "engine/text/font.h"
#include "framework/runtime/korvel_config.h"
#include "framework/runtime/korvel_events.h"
#include "framework/util/formatting.h"
#include "game/content/data/asset_lists.h"
#include "shared/config/lookup.h"

namespace quillby::game {
namespace {

// Each has a locale of its own name: "de-DE".
constexpr std::string_view PLAIN_LANGUAGES[] = {"id", "pl", "es", "it", "tr", "ru", "fr", "de", "fi", "nl"};

Localizer::LocaleParameters NotFound(std::string_view key, bool exists) {
    // With cheats on, a missing text shows up as its key in braces, "{MESSAGES/ok}"; otherwise the
    // label stays empty. `exists` is true for a key that is there but has a blank text.
    return {.translation = KorvelConfig::cheats ? fmt::format("{{{}}}", key) : "", .found = exists};
}

std::optional<Localizer::LoadedLocalization> LoadOwnFiles(const Localizer::LocalizationData& data) {
    if (!data.localizationFile) return std::nullopt;
    // The id comes from the settings, not from the file, so it matches the one that the table is
    // looked up by.
    Localizer::LoadedLocalization loaded{.localeId = data.locale.ToString()};
    try {
        loaded.localization = FromJson<Localization>(data.localizationFile->Text());
    } catch (const JsonError& error) {
        Log::Error("Failed to load localization: {}\n{}", data.localizationFile->Name(), error.what());
        return std::nullopt;
    }
    try {
        if (data.localizationMetaFile) loaded.localizationMeta = {Json::Parse(data.localizationMetaFile->Text())};
    } catch (const JsonError& error) {
        // Broken meta data costs only the settings of the texts; the table itself is still used.
        Log::Error("Failed to load localization meta: {}\n{}", data.localizationMetaFile->Name(), error.what());
    }
    return loaded;
}

}  // namespace

COMPONENT(Localizer);

Localizer::Localizer() = default;
Localizer::~Localizer() = default;
ASSET(LocalizationBundle);

void Localizer::Locale::Describe(Fields<Locale>& fields) {
    FIELD(languageCode);
    FIELD(localeCode);
}

Localizer::Locale Localizer::Locale::Parse(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '-');
    // A language alone, such as "de", gets an empty `localeCode`.
    return {parts.front(), parts.size() > 1 ? parts[1] : ""};
}

void Localizer::LocalizationData::Describe(Fields<LocalizationData>& fields) {
    FIELD(locale);
    FIELD(localizationFile);
    FIELD(localizationMetaFile);
    FIELD(assetBundle);
    FIELD(lqaTrackerSheet);
    FIELD(gridlyConfig);
}

void Localizer::LQATrackerConfig::Describe(Fields<LQATrackerConfig>& fields) {
    FIELD(titleRow);
    FIELD(idColumn);
    FIELD(valueColumn);
}

std::string Localizer::LocaleParameters::InsertArguments(const ContentTable& arguments) const {
    std::string text = translation;
    // Replaces every place that holds the name in braces: with level = 5, "Level {level}" becomes
    // "Level 5". A placeholder without an argument stays as it is.
    for (const auto& [name, value] : arguments.All()) text = ReplaceAll(text, "{" + name + "}", value.ToText());
    return text;
}

void Localizer::Describe(Fields<Localizer>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_defaultFont);
    FIELD(m_localizations);
    FIELD(m_baseFonts);
    FIELD(m_lqaTrackerConfig);
    FIELD(m_gridlyConfig);
    FIELD(m_gameLocales);
    FIELD(m_useEnglishAsFallback);
}

Localizer::LocaleParameters Localizer::GetLocalization(std::string_view key) {
    const Ref<Localizer> localizer = Instance();
    // Without an instance the key comes back in braces whatever the cheat setting, since there is
    // no table to ask.
    return localizer ? localizer->Resolve(key) : LocaleParameters{.translation = fmt::format("{{{}}}", key)};
}

std::string Localizer::Localize(std::string_view key, const ContentTable& arguments) {
    return GetLocalization(key).InsertArguments(arguments);
}

const Localization* Localizer::ActiveTable() {
    const Ref<Localizer> localizer = Instance();
    return localizer && localizer->m_activeLocalization ? &localizer->m_activeLocalization->localization : nullptr;
}

bool Localizer::HasLocalization(std::string_view key) {
    // Asks the active table alone, so a text that only the English fallback has counts as absent.
    const std::string* text = ActiveTable() ? ActiveTable()->GetString(key) : nullptr;
    return text && !text->empty();
}

bool Localizer::HasGroup(std::string_view path) {
    return ActiveTable() && ActiveTable()->FindGroup(path);
}

std::optional<std::string> Localizer::GetRandomChildKey(std::string_view path) {
    const Json* group = ActiveTable() ? ActiveTable()->FindGroup(path) : nullptr;
    if (!group || group->Members().empty()) return std::nullopt;
    // The upper bound has to be exclusive, as the result is used as an index. An empty group has
    // already returned above.
    const int index = Random::Range(0, static_cast<int>(group->Members().size()));
    // The result is a full key again: a child `a` of "TIPS" gives "TIPS/a". The child may itself
    // be a group.
    return fmt::format("{}/{}", path, group->Members()[index].name);
}

Ref<Font> Localizer::GetDefaultFont() {
    // Needs a live instance, unlike the lookups above.
    return Instance()->m_defaultFont;
}

std::string Localizer::GameLocaleFor(const Locale& systemLocale) {
    const auto& [language, country] = systemLocale;
    // The country is ignored here, so "de-AT" becomes "de-DE" and "es-MX" becomes "es-ES".
    if (std::ranges::count(PLAIN_LANGUAGES, language) > 0) return language + "-" + ToUpper(language);
    // "in" is the old code for Indonesian, which some systems still report.
    if (language == "in") return "id-ID";
    if (language == "ko") return "ko-KR";
    if (language == "sv") return "sv-SE";
    if (language == "ja") return "ja-JP";
    // Chinese from anywhere but "CN" gets the "zh-TW" texts, "zh-HK" for one.
    if (language == "zh") return country == "CN" ? "zh-CN" : "zh-TW";
    // Only the Brazilian form has a locale; "pt-PT" goes on to English.
    if (language == "pt" && country == "BR") return "pt-BR";
    return ENGLISH_LOCALE_ID;
}

std::string Localizer::DetectLocale() const {
    // Some devices write "pt_BR", and `Parse` splits only at the hyphen.
    const Locale system = Locale::Parse(ReplaceAll(Device::Locale(), "_", "-"));
    Log::Info("Found locale {}", system.ToString());
    std::string locale = GameLocaleFor(system);
    // The mapping knows locales that this game may not be configured with, so the result is
    // checked against the configured ones.
    if (!FindLocalizationData(locale)) {
        Log::Info("No localization for {}, switching to en-EN", locale);
        locale = ENGLISH_LOCALE_ID;
    }
    Log::Info("Engine system language: {}, using game locale: {}", Device::SystemLanguage(), locale);
    return locale;
}

std::vector<Localizer::Locale> Localizer::AvailableLocales() const {
    std::vector<Locale> locales;
    for (const LocalizationData& data : m_localizations) locales.push_back(data.locale);
    return locales;
}

void Localizer::OnAwake() {
    m_runtimeLocalizationProvider = GetComponent<IRuntimeLocalizationProvider>();
    m_assetBundleManager = GetComponent<ILocalizationAssetBundleManager>();
    // The fonts' own fallbacks must be noted before the first activation below, which adds to
    // them.
    for (const Ref<Font>& font : Present(m_baseFonts)) m_defaultFallbackFonts[font] = font->Fallbacks();
    // Without a list of its own the game offers every configured locale, in the order of
    // `m_localizations`.
    if (m_gameLocales.empty()) {
        for (const Locale& locale : AvailableLocales()) m_gameLocales.push_back(locale.ToString());
    }
    // The provider may be called after this component is gone, so it tests its reference and then
    // answers English.
    Formatting::SetLocaleProvider([self = Ref(this)] { return self ? self->m_currentLocale : ENGLISH_LOCALE_ID; });

    m_currentLocale = DetectLocale();
    // `Resolve` only looks among the tables already loaded, so without this line the English
    // fallback would find nothing.
    FindOrLoad(ENGLISH_LOCALE_ID);
    SetActiveLocalization(m_currentLocale);
}

void Localizer::OnApplicationPause(bool isPaused) {
    // The device's language can change while the game is in the background, so it is compared on
    // return.
    if (!isPaused && DetectLocale() != m_currentLocale) RefreshLocalization();
}

void Localizer::OnDestroyed() {
    // An empty list puts the base fonts back to the fallbacks noted in `OnAwake`.
    SetFallbackFonts({});
    SingletonBehaviour::OnDestroyed();
}

const Localizer::LocalizationData* Localizer::FindLocalizationData(std::string_view localeId) const {
    return FindBy(m_localizations, [](const LocalizationData& data) { return data.locale.ToString(); }, localeId);
}

Localizer::LoadedLocalization* Localizer::FindOrLoad(const std::string& localeId) {
    if (LoadedLocalization* loaded = FindValue(m_loadedLocalizations, localeId)) return loaded;
    const LocalizationData* data = FindLocalizationData(localeId);
    std::optional<LoadedLocalization> loaded = data ? LoadLocalization(*data) : std::nullopt;
    // A failed load is not stored, so the next request tries again.
    return loaded ? &(m_loadedLocalizations[localeId] = std::move(*loaded)) : nullptr;
}

std::optional<Localizer::LoadedLocalization> Localizer::LoadLocalization(const LocalizationData& data) const {
    Log::Info("Loading localization: {}", data.locale.ToString());
    if (m_runtimeLocalizationProvider && m_runtimeLocalizationProvider->IsEnabled()) {
        try {
            // What the provider returns is final. Only an exception leads on to the configured
            // files.
            return m_runtimeLocalizationProvider->LoadLocalization(data.locale);
        } catch (const std::exception& error) {
            Log::Error("Failed to load localization with provider: {}\n{}", data.locale.ToString(), error.what());
        }
    }
    return LoadOwnFiles(data);
}

void Localizer::SetActiveLocalization(std::string localeId) {
    // A locale is usable if it has a loaded table, even one that came from outside without any
    // configured data, or data to load one from. Otherwise English takes its place, while
    // `m_currentLocale` keeps its value.
    if (!m_loadedLocalizations.contains(localeId) && !FindLocalizationData(localeId)) localeId = ENGLISH_LOCALE_ID;
    m_activeLocalization = FindOrLoad(localeId);
    const LocalizationData* data = FindLocalizationData(localeId);
    // A locale without a bundle passes an empty name, which also unloads the bundle of the one
    // before.
    const Ref<LocalizationBundle> bundle = LoadAssetBundle(data ? data->assetBundle : "");
    SetFallbackFonts(bundle ? bundle->FallbackFonts() : std::vector<Ref<Font>>());
    // Fired last, because listeners look up their texts at once and need the new table and fonts.
    EventManager::Fire<KorvelEvents::LocalizationChanged>();
}

Localizer::LocaleParameters Localizer::Resolve(std::string_view key) const {
    // The pointer is null when the table could not be loaded; then each lookup logs an error and
    // gives the not-found result.
    if (m_activeLocalization) return Resolve(*m_activeLocalization, key);
    Log::Error("Localization error: no texts are loaded to look up {} in", key);
    return NotFound(key, false);
}

Localizer::LocaleParameters Localizer::Resolve(const LoadedLocalization& table, std::string_view key) const {
    const std::string* text = table.localization.GetString(key);
    // A text of nothing but blanks is treated like a missing one and goes on to the fallback.
    if (text && !Trim(*text).empty()) {
        LocaleParameters result{.translation = *text, .found = true};
        // The settings come from the table that supplied the text, so an English fallback is set
        // with the English factors.
        if (table.localizationMeta) result.parameters = table.localizationMeta->GetStringParameters(key);
        return result;
    }
    // A blank key is no mistake worth a warning and gets no fallback.
    if (!Trim(key).empty()) {
        Log::Warning("LOCALIZATION KEY MISSING OR EMPTY: {}", key);
        const LoadedLocalization* english = FindValue(m_loadedLocalizations, ENGLISH_LOCALE_ID);
        // The comparison with `table` ends the recursion: a key that English lacks too is not
        // looked up there again.
        if (m_useEnglishAsFallback && english && english != &table) return Resolve(*english, key);
    }
    return NotFound(key, text != nullptr);
}

bool Localizer::LoadExternalLocalization(const Path& file) {
    Log::Info("Loading external localization: {}", file.string());
    try {
        LoadExternalLocalization(FromJson<Localization>(ReadFile(file)));
        return true;
    } catch (const std::runtime_error& error) {
        Log::Error("Failed to load external localization: {}\n{}", file.string(), error.what());
        return false;
    }
}

void Localizer::LoadExternalLocalization(const Localization& table) {
    try {
        // Creates the table if the locale has none yet, which is enough for
        // `SetActiveLocalization` to accept it.
        LoadedLocalization& loaded = m_loadedLocalizations[table.localeId];
        loaded.localeId = table.localeId;
        loaded.localization.Merge(table);
        // Activating the same locale again fires the event, so that labels already on screen pick
        // up the merged texts.
        if (table.localeId == m_currentLocale) SetActiveLocalization(m_currentLocale);
    } catch (const std::runtime_error& error) {
        Log::Error("Failed to load external localization: {}", error.what());
    }
}

void Localizer::RefreshLocalization() {
    Log::Info("Relocalize all texts");
    m_currentLocale = DetectLocale();
    SetActiveLocalization(m_currentLocale);
}

void Localizer::NextLocale() {
    // After the last locale it starts over: with three of them, index 2 is followed by 0.
    SelectGameLocale(m_currentGameLocale + 1 < m_gameLocales.size() ? m_currentGameLocale + 1 : 0);
}

void Localizer::SetLocale(std::string_view locale) {
    // A name that is not in the list gives the index past its end, which `SelectGameLocale`
    // refuses.
    SelectGameLocale(std::ranges::find(m_gameLocales, locale) - m_gameLocales.begin());
}

void Localizer::SelectGameLocale(size_t index) {
    // `at` throws for an index out of range, and as it comes first, nothing has changed by then.
    m_currentLocale = m_gameLocales.at(index);
    m_currentGameLocale = index;
    Log::Info("Relocalize all texts: {}", m_currentLocale);
    SetActiveLocalization(m_currentLocale);
}

Ref<LocalizationBundle> Localizer::LoadAssetBundle(const std::string& bundleName) {
    if (!m_assetBundleManager) return nullptr;
    // Also covers two empty names, where there is nothing to unload or load.
    if (bundleName == m_loadedAssetBundleName) return m_loadedAssetBundle;
    if (!m_loadedAssetBundleName.empty()) m_assetBundleManager->UnloadAssetBundle(m_loadedAssetBundleName);
    // The name is cleared before loading and set again only on success, so a failed bundle is
    // neither unloaded later nor taken for loaded at the next request.
    m_loadedAssetBundleName.clear();
    if (Trim(bundleName).empty()) return m_loadedAssetBundle = nullptr;

    m_loadedAssetBundle = m_assetBundleManager->LoadAssetBundle(bundleName);
    if (m_loadedAssetBundle) {
        m_loadedAssetBundleName = bundleName;
    } else {
        Log::Error("Localization asset bundle loading failed: {}", bundleName);
    }
    return m_loadedAssetBundle;
}

void Localizer::SetFallbackFonts(const std::vector<Ref<Font>>& fonts) {
    // The pair is a copy on purpose: the noted defaults must stay unchanged, or the fonts of each
    // locale would pile up. With defaults [A], a bundle with [B] gives [A, B], and the next one
    // with [C] gives [A, C].
    for (auto [font, fallbacks] : m_defaultFallbackFonts) {
        fallbacks.insert(fallbacks.end(), fonts.begin(), fonts.end());
        // Fonts whose list would stay the same are left alone.
        if (font && fallbacks != font->Fallbacks()) font->SetFallbacks(std::move(fallbacks));
    }
}

void LocalizationBundle::Describe(Fields<LocalizationBundle>& fields) {
    FIELD(m_fallbackFonts);
}

}  // namespace quillby::game
