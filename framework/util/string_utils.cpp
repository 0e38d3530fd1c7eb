/*
 * Counts lines and gives hash digests as hex text.
 */
#include "framework/util/string_utils.h"

#include <algorithm>
#include <iterator>

#include "base/crypto.h"

namespace quillby::korvel::StringUtils {

int CountLines(std::string_view text) {
    // Counts line breaks plus one, so an empty text has 1 line and "a\n" has 2.
    return static_cast<int>(std::ranges::count(text, '\n')) + 1;
}
std::string MD5(std::string_view bytes) {
    return ToHex(Md5(bytes));
}
std::string MD5(std::istream& stream) {
    // Reads the rest of the stream into memory first.
    return MD5(std::string(std::istreambuf_iterator(stream), {}));
}
std::string SHA256(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

}  // namespace quillby::korvel::StringUtils
