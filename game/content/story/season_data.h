/*
 * Declares a season's artwork: a list ordered by chapter, and an optional list of variants that
 * carry their own ids. FindChapter hides the difference from callers, and Validate compares both
 * lists with the stories.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "game/prelude.h"

namespace quillby::game {

class StoryData;
class ValidationReport;

// The artwork that a season's cases show while they are still locked.
class SeasonData : public Asset {
public:
    struct ChapterConfig {
        static void Describe(Fields<ChapterConfig>& fields);

        Ref<Sprite> background;
        Ref<Sprite> foreground;
        std::vector<Ref<Sprite>> keyItems;
    };

    // Needs an explicit id because its place in the list says nothing about the chapter it belongs
    // to.
    struct ABTestChapterConfig : ChapterConfig {
        static void Describe(Fields<ABTestChapterConfig>& fields);

        int id = 0;
    };

    using Stories = std::span<const Ref<StoryData>>;

    static void Describe(Fields<SeasonData>& fields);

    const std::string& Id() const { return m_id; }
    // Goes by the asset's name and not by m_id, so renaming the asset can change the answer.
    bool IsSecrets() const { return Name().starts_with("Secrets"); }
    // From chapter id 1 on.
    const std::vector<ChapterConfig>& Chapters() const { return m_chapters; }
    const std::optional<std::vector<ABTestChapterConfig>>& AbTestChapters() const { return m_abTestChapters; }
    const ChapterConfig* FindChapter(int id) const;
    void TrimToChapterCount(int maxChapter);

    void Validate(ValidationReport& report, Stories chapters, Stories abTestChapters) const;

private:
    void ValidateChapters(ValidationReport& report, Stories chapters) const;
    void ValidateABTestChapters(ValidationReport& report, Stories stories) const;

    std::string m_id;
    std::vector<ChapterConfig> m_chapters;
    // When unset, FindChapter uses the regular list alone and Validate skips the variant checks.
    std::optional<std::vector<ABTestChapterConfig>> m_abTestChapters;
};

}  // namespace quillby::game
