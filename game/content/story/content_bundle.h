/*
 * Declares the roots of story bundles: a base with the shared lists, and one subclass each for a
 * chapter and a secret report. The asset bundle side reaches them through `IAssetBundleRoot`,
 * whose loaded and unloading calls are virtual, so the subclass's version runs and passes the call
 * on to the base.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/prelude.h"

namespace quillby::game {

class ChapterData;
class CharacterData;
class LocationData;
class SeasonData;
class SecretReportData;

// The root of a bundle of story content. What it lists is in the `ContentDatabase` while the bundle is loaded.
class ContentBundle : public Asset, public IAssetBundleRoot {
public:
    static void Describe(Fields<ContentBundle>& fields);

    const std::string& Id() const { return m_id; }
    const std::vector<Ref<LocationData>>& Locations() const { return m_locations; }
    bool HasSeason() const { return !m_seasons.empty(); }

    void BundleLoaded() override;
    void BundleUnloading() override;

private:
    std::string m_id;
    std::vector<Ref<LocationData>> m_locations;
    std::vector<Ref<CharacterData>> m_characters;
    std::vector<Ref<SeasonData>> m_seasons;
};

class ChapterContentBundle : public ContentBundle {
public:
    static void Describe(Fields<ChapterContentBundle>& fields);

    // The type needs its `game::` prefix because this method has the same name and hides the class
    // within this scope.
    Ref<game::ChapterData> ChapterData() const { return m_chapterData; }
    int ChapterId() const;

    void BundleLoaded() override;
    void BundleUnloading() override;

private:
    Ref<game::ChapterData> m_chapterData;
};

class SecretReportContentBundle : public ContentBundle {
public:
    static void Describe(Fields<SecretReportContentBundle>& fields);

    Ref<game::SecretReportData> SecretReportData() const { return m_secretReportData; }
    int ChapterId() const;

    void BundleLoaded() override;
    void BundleUnloading() override;

private:
    // May be null; `ChapterId` then gives 0 and no boards are loaded.
    Ref<game::SecretReportData> m_secretReportData;
};

}  // namespace quillby::game
