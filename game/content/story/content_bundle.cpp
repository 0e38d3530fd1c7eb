/*
 * Puts a story bundle's content into the `ContentDatabase` when the bundle loads and withdraws it
 * on unloading. The base class deals with the shared lists; the chapter and secret report bundles
 * call it first, then handle their own story record and that record's evidence boards. The boards'
 * bundle is told of both events from here.
 */
#include "game/content/story/content_bundle.h"

#include "game/content/content_database.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/content/story/season_data.h"
#include "game/content/story/story_data.h"

namespace quillby::game {
namespace {

// Takes the common `StoryData`, so chapters and secret reports share one null check. The result is
// null without a story, or when the story has no boards.
Ref<CollectionBundle> CollectionsOf(Ref<StoryData> story) {
    return story ? story->CollectionBundle() : nullptr;
}

}  // namespace

ASSET(ContentBundle);
ASSET(ChapterContentBundle);
ASSET(SecretReportContentBundle);

void ContentBundle::Describe(Fields<ContentBundle>& fields) {
    FIELD(m_id);
    FIELD(m_locations);
    FIELD(m_characters);
    FIELD(m_seasons);
}

void ContentBundle::BundleLoaded() {
    ContentDatabase::AddLocations(m_locations);
    ContentDatabase::AddCharacters(m_characters);
    ContentDatabase::AddSeasons(m_seasons);
}

void ContentBundle::BundleUnloading() {
    ContentDatabase::RemoveLocations(m_locations);
    ContentDatabase::RemoveCharacters(m_characters);
}

// `Describe` is static and so not virtual: the base's fields are described only because `Base`
// asks for them.
void ChapterContentBundle::Describe(Fields<ChapterContentBundle>& fields) {
    fields.Base<ContentBundle>();
    FIELD(m_chapterData);
}

// 0 stands for a bundle with no chapter set.
int ChapterContentBundle::ChapterId() const {
    return m_chapterData ? m_chapterData->Id() : 0;
}

// This override replaces the base's, so the explicit base call is what registers the locations,
// characters and seasons.
void ChapterContentBundle::BundleLoaded() {
    ContentBundle::BundleLoaded();
    ContentDatabase::AddChapter(m_chapterData);
    if (const auto collections = CollectionsOf(m_chapterData)) collections->BundleLoaded();
}

void ChapterContentBundle::BundleUnloading() {
    ContentBundle::BundleUnloading();
    ContentDatabase::RemoveChapter(m_chapterData);
    if (const auto collections = CollectionsOf(m_chapterData)) collections->BundleUnloading();
}

void SecretReportContentBundle::Describe(Fields<SecretReportContentBundle>& fields) {
    fields.Base<ContentBundle>();
    FIELD(m_secretReportData);
}

// Gives the id held by the secret report's own record, or 0 when none is set.
int SecretReportContentBundle::ChapterId() const {
    return m_secretReportData ? m_secretReportData->Id() : 0;
}

void SecretReportContentBundle::BundleLoaded() {
    ContentBundle::BundleLoaded();
    ContentDatabase::AddSecretReport(m_secretReportData);
    if (const auto collections = CollectionsOf(m_secretReportData)) collections->BundleLoaded();
}

// Follows the same order as loading: shared content, the report, then its boards.
void SecretReportContentBundle::BundleUnloading() {
    ContentBundle::BundleUnloading();
    ContentDatabase::RemoveSecretReport(m_secretReportData);
    if (const auto collections = CollectionsOf(m_secretReportData)) collections->BundleUnloading();
}

}  // namespace quillby::game
