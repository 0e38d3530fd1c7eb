#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Digests, the cipher, and the text forms of bytes. Everything takes and gives raw bytes: ToHex(Md5(text)).

namespace quillby {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
// Quick rather than strong, for caches: it names what a cache holds and tells when that was damaged, and is no
// defence against anyone who changes it on purpose.
std::uint64_t QuickHash(std::string_view bytes, std::uint64_t seed = 0);

// AES-256 in CBC mode with PKCS#7 padding: a key of 32 bytes, an IV of 16. Both throw a CipherError.
std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);
// What survives of a damaged cipher text: every whole block, its padding left unchecked and in place. A damaged block
// spoils itself and the one after it, and no other.
std::string AesDecryptWholeBlocks(std::string_view cipher, std::string_view key, std::string_view iv);

// From the system's secure generator, for tokens and ids.
std::string RandomBytes(size_t count);
// A random UUID in its hyphenated text form.
std::string NewUuid();
// Takes as long wherever the two differ.
bool SecretsEqual(std::string_view left, std::string_view right);

std::string ToHex(std::string_view bytes);  // Lower case.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace quillby
