/*
 * Checks that a story whose quests stand in number order yields no message, and that any other
 * yields a text naming the label, the story and each misplaced quest. The flag beside the label
 * chooses between secret reports and cases, in the numbers expected as well as in the wording.
 */
#include <gmock/gmock.h>

#include "tools/pack/game/story_check.h"

namespace quillby::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Optional;

StoryContent StoryOf(int id, std::vector<int> questIds) {
    StoryContent story;
    story.id = id;
    // Makes the optional list present, so a story given no ids has an empty list, not a missing
    // one.
    story.quests.emplace();
    for (const int questId : questIds) story.quests->push_back({.id = questId});
    return story;
}

TEST(StoryCheckTest, QuestsInNumberOrderPass) {
    EXPECT_EQ(pack::CheckQuestOrder(StoryOf(4, {4901, 4902, 4903}), true, "secrets4"), std::nullopt);
    EXPECT_EQ(pack::CheckQuestOrder(StoryOf(2, {2001, 2002}), false, "case2"), std::nullopt);
    EXPECT_EQ(pack::CheckQuestOrder(StoryOf(2, {}), true, "secrets2"), std::nullopt);
}

// Each of these the game would read wrongly: it would take the quest in a place for the one that the place numbers.
TEST(StoryCheckTest, QuestsOutOfPlaceAreNamedWithTheReport) {
    EXPECT_THAT(pack::CheckQuestOrder(StoryOf(4, {4902, 4901, 4903}), true, "secrets4"),
                Optional(AllOf(HasSubstr("secrets4: secret report 4"), HasSubstr("4902 stands where 4901 belongs"),
                               HasSubstr("4901 stands where 4902 belongs"), testing::Not(HasSubstr("4903")))));
    EXPECT_THAT(pack::CheckQuestOrder(StoryOf(4, {4901, 4903}), true, "secrets4"),
                Optional(HasSubstr("4903 stands where 4902 belongs")));
    // Place and story decide the expected number: the second place of report 4 wants 4902, the
    // first place of case 2 wants 2001.
    EXPECT_THAT(pack::CheckQuestOrder(StoryOf(4, {4901, 3902}), true, "secrets4"),
                Optional(HasSubstr("3902 stands where 4902 belongs")));
    EXPECT_THAT(pack::CheckQuestOrder(StoryOf(2, {2002, 2001}), false, "case2"),
                Optional(AllOf(HasSubstr("case2: case 2"), HasSubstr("2002 stands where 2001 belongs"))));
}

}  // namespace
}  // namespace quillby::test
