#pragma once

#include <string_view>
#include <vector>

namespace quillby {

// A 32-bit decimal number with an optional sign and surrounding white space. Anything else is a RulesError.
int ParseInt(std::string_view text);

// Such numbers, separated by commas.
std::vector<int> ParseInts(std::string_view text);

}  // namespace quillby
