/*
 * Compares the quest ids of a case or report with the ids that their places call for, and joins
 * all the mismatches in one message.
 */
#include "tools/pack/game/story_check.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace quillby::pack {

std::optional<std::string> CheckQuestOrder(const StoryContent& story, bool isReport, std::string_view bundle) {
    const int firstNumber = isReport ? StoryId::SECRET_REPORT_START_ID + 1 : 1;
    std::vector<std::string> misplaced;
    int number = firstNumber;
    for (const Quest& quest : story.Quests()) {
        // The number goes by place, whatever id stands there: 3002 and 3003 swapped give two
        // entries, while a gap misplaces every later quest.
        const int expected = StoryId::MakeId(story.id, number++);
        if (quest.id != expected) misplaced.push_back(fmt::format("{} stands where {} belongs", quest.id, expected));
    }
    if (misplaced.empty()) return std::nullopt;
    return fmt::format("{}: {} {} must list its quests in number order, as the game finds a quest by its place: {}",
                       bundle, isReport ? "secret report" : "case", story.id, fmt::join(misplaced, ", "));
}

}  // namespace quillby::pack
