#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shared/config/story/chapter.h"

namespace quillby::pack {

// The game finds a quest by its number alone, as the place in its case's or report's list: 3007 is the seventh of
// case 3, 3902 the second of report 3. Gives what is wrong with a list that is not in that order, naming the bundle
// and the quests that stand out of place.
std::optional<std::string> CheckQuestOrder(const StoryContent& story, bool isReport, std::string_view bundle);

}  // namespace quillby::pack
