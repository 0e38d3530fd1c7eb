/*
 * Finds the artwork of a season's chapters and checks it against the authored stories. Regular
 * chapters are matched by position, A/B test chapters by their id, and FindChapter tries the
 * latter first. Validate follows the same division and writes what it finds to the report, without
 * changing the season.
 */
#include "game/content/story/season_data.h"

#include <unordered_set>

#include "game/content/data/asset_lists.h"
#include "game/content/story/story_data.h"
#include "game/content/validation_report.h"
#include "shared/config/lookup.h"

namespace quillby::game {
namespace {

// A picture that is used twice is taken for a placeholder.
class UsedSprites {
public:
    // Also records the sprite, so the answer depends on the calls before: the first call with a
    // picture gives false, the second true. Null is tested first and never enters the set.
    bool IsMissingOrUsed(Ref<Sprite> sprite) { return !sprite || !m_used.insert(sprite).second; }

private:
    std::unordered_set<Ref<Sprite>> m_used;
};

}  // namespace

ASSET(SeasonData);

void SeasonData::ChapterConfig::Describe(Fields<ChapterConfig>& fields) {
    FIELD(background);
    FIELD(foreground);
    FIELD(keyItems);
}

void SeasonData::ABTestChapterConfig::Describe(Fields<ABTestChapterConfig>& fields) {
    // Brings in the three picture fields of the base, which would otherwise be absent from a
    // variant's description.
    fields.Base<ChapterConfig>();
    FIELD(id);
}

void SeasonData::Describe(Fields<SeasonData>& fields) {
    FIELD(m_id);
    FIELD(m_chapters);
    FIELD(m_abTestChapters);
}

const SeasonData::ChapterConfig* SeasonData::FindChapter(int id) const {
    const ChapterConfig* variant = m_abTestChapters ? FindBy(*m_abTestChapters, &ABTestChapterConfig::id, id) : nullptr;
    // Chapter 1 is element 0. The id is widened before the subtraction, so even the smallest int
    // cannot overflow. The pointer leads into the season's own vectors and must not be kept across
    // TrimToChapterCount.
    return variant ? variant : ElementAt(m_chapters, int64_t{id} - 1);
}

void SeasonData::TrimToChapterCount(int maxChapter) {
    // Only ever shortens: of 10 chapters a maximum of 4 leaves 4, 12 leaves all 10, and a negative
    // one leaves none. The A/B test chapters stay as they are.
    if (maxChapter < std::ssize(m_chapters)) m_chapters.resize(std::max(maxChapter, 0));
}

void SeasonData::Validate(ValidationReport& report, Stories chapters, Stories abTestChapters) const {
    ValidateChapters(report, chapters);
    if (m_abTestChapters) ValidateABTestChapters(report, abTestChapters);
}

void SeasonData::ValidateChapters(ValidationReport& report, Stories chapters) const {
    if (chapters.size() != m_chapters.size()) report.LogError("Season chapter count mismatch: " + Name(), this);
    // One set for each kind, kept across the whole season. A picture is reported when two chapters
    // share it as background, but not when it serves once as background and once as foreground.
    UsedSprites backgrounds, foregrounds, keyItems;
    // Stops at the shorter list, so a mismatch in count still lets the common part be checked.
    // With 5 stories and 3 entries of art, the first 3 are compared.
    for (size_t i = 0; i < std::min(chapters.size(), m_chapters.size()); ++i) {
        const ChapterConfig& art = m_chapters[i];
        const auto expectOwn = [&](UsedSprites& used, Ref<Sprite> sprite, std::string_view what) {
            if (!used.IsMissingOrUsed(sprite)) return;
            report.LogWarning(fmt::format("Missing or placeholder season chapter #{} {}: {}", i + 1, what, Name()),
                              this);
        };
        expectOwn(backgrounds, art.background, "background");
        expectOwn(foregrounds, art.foreground, "foreground");
        if (std::ssize(art.keyItems) != chapters[i]->KeyItemCount()) {
            report.LogWarning(fmt::format("Season chapter #{} key item count mismatch: {}", i + 1, Name()), this);
        }
        for (const Ref<Sprite>& item : art.keyItems) expectOwn(keyItems, item, "key item");
    }
}

void SeasonData::ValidateABTestChapters(ValidationReport& report, Stories stories) const {
    // The check runs both ways: this loop finds stories without art, the next one art without a
    // story.
    for (const Ref<StoryData>& story : Present(stories)) {
        if (FindBy(*m_abTestChapters, &ABTestChapterConfig::id, story->Id())) continue;
        report.LogError(fmt::format("Missing A/B test chapter {} from season: {}", story->Id(), Name()), this);
    }
    for (const ABTestChapterConfig& art : *m_abTestChapters) {
        // Unlike in ValidateChapters, a picture that is repeated passes here; only a missing one
        // is reported.
        const auto expect = [&](Ref<Sprite> sprite, std::string_view what) {
            if (sprite) return;
            report.LogWarning(fmt::format("Missing season A/B test chapter {} {}: {}", art.id, what, Name()), this);
        };
        expect(art.background, "background");
        expect(art.foreground, "foreground");
        // The story stays in scope for the else branch, where it is known not to be null.
        if (const Ref<StoryData> story = FindAsset(stories, &StoryData::Id, art.id); !story) {
            report.LogError(fmt::format("Missing A/B test chapter data: {}", art.id), this);
        } else if (std::ssize(art.keyItems) != story->KeyItemCount()) {
            report.LogWarning(fmt::format("Season A/B test chapter {} key item count mismatch: {}", art.id, Name()),
                              this);
        }
        for (const Ref<Sprite>& item : art.keyItems) expect(item, "key item");
    }
}

}  // namespace quillby::game
