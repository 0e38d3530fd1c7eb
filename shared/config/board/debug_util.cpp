/*
 * Formats the message of a failed check and throws it as a RulesError, so control does not return
 * to the caller.
 */
#include "shared/config/board/debug_util.h"

namespace quillby {

void DebugUtil::ThrowRulesError(fmt::string_view message, fmt::format_args arguments) {
    throw RulesError(fmt::vformat(message, arguments));
}

}  // namespace quillby
