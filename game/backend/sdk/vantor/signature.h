#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the SDK and the cloud vouch for what they send each other.
namespace quillby::game::Vantor {

// HMAC-SHA-256, in Base64 for URLs. A secret shorter than `minimumKeyLength` is repeated up to that length.
std::string Sign(std::string_view text, std::string_view secret, int minimumKeyLength);

// Without padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

}  // namespace quillby::game::Vantor
