/*
 * Wraps OpenSSL's digests, AES-256 in CBC mode and random numbers in functions that take views and
 * return new strings of raw bytes, and adds hex, base64, UUIDs and a quick hash. The digests of
 * plain data go through Digest, and the AES functions choose a direction and padding for RunAes.
 * When OpenSSL fails at these, a CipherError is thrown; malformed base64 gives an empty optional
 * instead.
 */
#include "base/crypto.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace quillby {
namespace {

constexpr size_t AES_KEY_BYTES = 32;
constexpr size_t AES_BLOCK_BYTES = 16;

// An empty view may hold a null pointer, which a C function can take for an argument left out;
// this way it gets a valid pointer to no bytes.
const unsigned char* Input(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Output(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int Length(std::string_view bytes) {
    return static_cast<int>(bytes.size());
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (!EVP_Digest(Input(bytes), bytes.size(), Output(digest), nullptr, algorithm, nullptr)) {
        throw CipherError("The digest is not available");
    }
    return digest;
}

std::string RunAes(std::string_view input, std::string_view key, std::string_view iv, bool encrypt,
                   bool isPadded = true) {
    // OpenSSL gets bare pointers and reads as many bytes as the cipher needs, so wrong lengths
    // must be stopped here.
    if (key.size() != AES_KEY_BYTES || iv.size() != AES_BLOCK_BYTES) {
        throw CipherError("AES needs a key of 32 bytes and an IV of 16");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one block more is always enough: 20 bytes encrypt to 32, and
    // 32 to 48.
    std::string output(input.size() + AES_BLOCK_BYTES, '\0');
    int body = 0;
    int tail = 0;
    // The calls depend on each other in this order, and the first failure skips the rest. The
    // final call writes behind what the update wrote; when decrypting with padding, it also checks
    // and removes that padding.
    if (!EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Input(key), Input(iv), encrypt) ||
        !EVP_CIPHER_CTX_set_padding(context.get(), isPadded ? 1 : 0) ||
        !EVP_CipherUpdate(context.get(), Output(output), &body, Input(input), Length(input)) ||
        !EVP_CipherFinal_ex(context.get(), Output(output) + body, &tail)) {
        throw CipherError("The data is damaged, or was encrypted with another key");
    }
    // Decrypting 32 bytes that hold 20 gives a body of 16 and a tail of 4, and the spare room is
    // cut off.
    output.resize(body + tail);
    return output;
}

}  // namespace

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    if (!HMAC(EVP_sha256(), Input(key), Length(key), Input(bytes), bytes.size(), Output(digest), nullptr)) {
        throw CipherError("The digest is not available");
    }
    return digest;
}

std::string AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunAes(plain, key, iv, true);
}

std::string AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(cipher, key, iv, false);
}

// Bytes after the last whole block are left out, so 50 bytes are decrypted as 48. Padding is
// neither checked nor removed, and any there is stays in the result.
std::string AesDecryptWholeBlocks(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunAes(cipher.substr(0, cipher.size() / AES_BLOCK_BYTES * AES_BLOCK_BYTES), key, iv, false, false);
}

std::string RandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Output(bytes), Length(bytes)) != 1) throw CipherError("The system gives no random bytes");
    return bytes;
}

// CRYPTO_memcmp takes the same time wherever the bytes differ, unlike ==. It needs equal lengths,
// which are compared first.
bool SecretsEqual(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CRYPTO_memcmp(Input(left), Input(right), left.size()) == 0;
}

std::string NewUuid() {
    std::string bytes = RandomBytes(16);
    // The low half of the byte stays random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version 4.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // The standard variant.
    std::string text = ToHex(bytes);
    // Going from the back keeps the earlier positions valid while the text grows, and gives groups
    // of 8, 4, 4, 4 and 12 digits.
    for (const size_t position : {20, 16, 12, 8}) text.insert(position, 1, '-');
    return text;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string ToBase64(std::string_view bytes) {
    // Every 3 bytes, or part of them, become 4 characters, and the encoder also writes a closing
    // null. For 5 bytes that is 9, which the resize cuts to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Output(text), Input(bytes), Length(bytes)));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=');
    // An equals sign may stand only in the padding: in "A=B=" the first is at 1, before the
    // padding at 3, so the text is refused.
    if (text.size() % 4 != 0 || text.find('=') < text.size() - padding) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    // The decoder counts padding as zero bytes, so a good text always gives the full length, and
    // the zeros are cut off afterwards: "TQ==" decodes to 3 bytes, of which 1 is kept.
    if (EVP_DecodeBlock(Output(bytes), Input(text), Length(text)) != Length(bytes)) return std::nullopt;
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// This is for speed, not for secrets. Words are read in the machine's byte order, so a machine
// with another order gets other values.
std::uint64_t QuickHash(std::string_view bytes, std::uint64_t seed) {
    constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15, MIXER = 0xC2B2AE3D27D4EB4F;
    std::array<std::uint64_t, 4> lanes{seed, seed + MIXER, seed - MULTIPLIER, ~seed};
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    // Four words at a time, in lanes that do not wait for each other.
    for (; end - at >= 32; at += 32) {
        for (std::uint64_t& lane : lanes) {
            std::uint64_t word = 0;
            // The copy allows for data that is not aligned. The lane's index picks its word, so
            // lane 2 reads bytes 16 to 23 of each 32.
            std::memcpy(&word, at + 8 * (&lane - lanes.data()), 8);
            lane = std::rotl(lane ^ (word * MIXER), 31) * MULTIPLIER;
        }
    }
    // The length goes in first, then the lanes, then the bytes that filled no block: 70 bytes make
    // two rounds of 32 and leave 6 for the loop over single bytes.
    std::uint64_t hash = bytes.size() * MULTIPLIER;
    for (const std::uint64_t lane : lanes) hash = std::rotl(hash ^ (lane * MIXER), 27) * MULTIPLIER;
    for (; at != end; ++at) hash = (hash ^ std::uint8_t(*at)) * MULTIPLIER;
    // Multiplying carries changes only towards the high bits; the shifts bring them back down to
    // the low ones.
    hash ^= hash >> 33;
    hash *= MIXER;
    return hash ^ (hash >> 29);
}

}  // namespace quillby
