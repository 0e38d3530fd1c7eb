#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace quillby::korvel::StringUtils {

int CountLines(std::string_view text);

// Digests in lower-case hex. base/crypto.h has them as raw bytes.
std::string MD5(std::string_view bytes);
std::string MD5(std::istream& stream);
std::string SHA256(std::string_view bytes);

}  // namespace quillby::korvel::StringUtils
