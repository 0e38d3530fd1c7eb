#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/content/localization/localizer.h"

namespace quillby::game {

// Gives the localiser its tables: the downloaded one from the file cache, or else the one that ships with the game.
// Each chapter has a table of its own, which is merged in on demand and loaded again when the locale changes.
class QuillbyRuntimeLocalizationProvider : public Behaviour, public IRuntimeLocalizationProvider {
public:
    // The ids under which the file cache keeps tables.
    static std::string GetBaseLocalizationId(std::string_view locale);
    static std::string GetChapterLocalizationId(std::string_view locale, int chapterId);

    // `Try...` does nothing for a chapter whose texts are there already.
    static void TryLoadChapterLocalization(int chapterId);
    static void TryLoadChapterLocalizationAsync(int chapterId, Callback<bool> callback = {});
    static void LoadChapterLocalization(int chapterId);
    static void LoadChapterLocalizationAsync(int chapterId, Callback<bool> callback = {});

    bool IsEnabled() const override { return true; }
    std::optional<Localizer::LoadedLocalization> LoadLocalization(const Localizer::Locale& locale) override;

protected:
    void OnAwake() override;

private:
    void LoadChapterLocalization(const std::string& locale, int chapterId);
    void LoadChapterLocalizationAsync(const std::string& locale, int chapterId, Callback<bool> callback);
    void LoadBundledChapterAsync(const std::string& locale, int chapterId, Callback<bool> callback);
    Steps CoWaitForChapter(int chapterId, Callback<bool> callback);
    void MergeChapter(int chapterId, const Localization& table);
    void OnLocalizationChanged();

    std::set<int> m_loadedChapterLocalizations;
    std::set<int> m_chaptersLoading;
    std::string m_loadedLocale;
};

// Loads a locale's bundle of fonts for the localiser.
class QuillbyLocalizerAssetBundleManager : public Behaviour, public ILocalizationAssetBundleManager {
public:
    Ref<LocalizationBundle> LoadAssetBundle(const std::string& bundleName) override;
    void UnloadAssetBundle(const std::string& bundleName) override;
};

}  // namespace quillby::game
