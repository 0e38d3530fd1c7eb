/*
 * Answers which phase of a case owns a board and which phase is still open. Each query finds the
 * story content by board id, then FindPhase cuts its flat list of boards into one run per phase
 * and applies a test to each run. Nothing is cached, so answers follow the current state of the
 * boards.
 */
#include "game/widgets/base_case_popup.h"

#include "game/backend/case_collections.h"
#include "game/backend/player.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Walks the case's phases over their runs of boards, and gives the first phase for which the test holds.
template <class Test>
const ChapterPhase* FindPhase(const StoryContent& content, Test test) {
    const std::span<const Collection> collections = content.Collections();
    size_t start = 0;
    for (const ChapterPhase& phase : content.phases) {
        // With phases of 3 and 2 over 4 boards the runs are [0, 3) and [3, 4). A negative count is
        // taken as 0, and the clamp keeps subspan within the list.
        const size_t end = std::min(collections.size(), start + static_cast<size_t>(std::max(phase.collections, 0)));
        // Both tests below use any_of, which is false for an empty run, so a phase without boards
        // is never returned.
        if (test(collections.subspan(start, end - start))) return &phase;
        start = end;
    }
    return nullptr;
}

}  // namespace

COMPONENT(BaseCasePopup);

void BaseCasePopup::Describe(Fields<BaseCasePopup>& fields) {
    fields.Base<Popup>();
}

// A secret report's boards are numbered from 900 within its chapter's thousand.
const StoryContent* BaseCasePopup::FindStoryContent(int collectionId) {
    return Player::Instance()->MasterConfiguration()->progressionConfig.FindStoryContent(collectionId);
}

const ChapterPhase* BaseCasePopup::GetCurrentPhase(int collectionId) {
    const StoryContent* content = FindStoryContent(collectionId);
    if (!content) return nullptr;
    return FindPhase(*content, [](std::span<const Collection> run) {
        return std::ranges::any_of(
            run, [](const Collection& board) { return !CaseCollections::IsCollectionCombined(board.id); });
    });
}

const ChapterPhase* BaseCasePopup::GetCollectionPhase(int collectionId) {
    const StoryContent* content = FindStoryContent(collectionId);
    if (!content) return nullptr;
    return FindPhase(*content, [collectionId](std::span<const Collection> run) {
        return std::ranges::any_of(run, [collectionId](const Collection& board) { return board.id == collectionId; });
    });
}

bool BaseCasePopup::IsCollectionPhaseCompleted(int collectionId) {
    // For an unknown board both sides are null and the answer is false. Once every board in the
    // phases is combined, the current phase is null, and a board that has a phase gives true.
    return GetCurrentPhase(collectionId) != GetCollectionPhase(collectionId);
}

}  // namespace quillby::game
