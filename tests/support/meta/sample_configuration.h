#pragma once

#include <functional>
#include <memory>

#include "shared/config/master_configuration.h"

namespace quillby::test {

// A small game with one of everything. Its four chapters, with the ids 1, 2, 7 and 4, have nine levels each and the
// same quests by number:
//
//     1 click > 2 level > 3 group of the levels 4 and 5 > 6 grind of three > 7 choice of 8 (> level 10) and
//     9 (> level 11) > 12 level > 13 click
//
// Quests 2, 4, 5 and 6 reveal the items of a first phase, and 12 the killer. The chapters 2 and 7 have a secret report:
//
//     901 click > 902 trail of two steps > 903 dig of one > 904 key
ChapterConfiguration SampleChapter(int id);

// The chapters are lean, and load on demand. `adjust` runs before they are merged in.
std::shared_ptr<MasterConfiguration> SampleConfiguration(const std::function<void(MasterConfiguration&)>& adjust = {});

}  // namespace quillby::test
