/*
 * Signs text with a shared secret and converts between raw bytes and the URL form of Base64.
 */
#include "game/backend/sdk/vantor/signature.h"

#include <algorithm>

#include "base/crypto.h"

namespace quillby::game::Vantor {

std::string Sign(std::string_view text, std::string_view secret, int minimumKeyLength) {
    // "abc" with a minimum of 8 becomes "abcabcab". An empty secret stays empty, as the remainder
    // by its size would divide by zero.
    std::string key(secret);
    while (!secret.empty() && std::ssize(key) < minimumKeyLength) key += secret[key.size() % secret.size()];
    return ToBase64Url(HmacSha256(key, text));
}

std::string ToBase64Url(std::string_view bytes) {
    std::string text = ToBase64(bytes);
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text;
}

// Restores the padding that ToBase64Url removed: six characters get two "=" to reach a multiple of
// four.
std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string standard(text);
    std::ranges::replace(standard, '-', '+');
    std::ranges::replace(standard, '_', '/');
    while (standard.size() % 4 != 0) standard += '=';
    return FromBase64(standard);
}

}  // namespace quillby::game::Vantor
