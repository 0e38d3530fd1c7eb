#include "standins/host/network_tokens.h"

#include "base/crypto.h"

namespace quillby::standins {
namespace {

// A new one each run: a token lives in memory only, and the device makes it again when it starts.
const std::string& SealKey() {
    static const std::string key = RandomBytes(32);
    return key;
}

std::string SealOf(std::string_view network, std::string_view userId) {
    return ToHex(HmacSha256(SealKey(), std::string(network) + '\n' + std::string(userId)));
}

}  // namespace

std::string NetworkToken(std::string_view network, std::string_view userId) {
    return std::string(userId) + "." + SealOf(network, userId);
}

std::optional<std::string> UserOfNetworkToken(std::string_view network, std::string_view token) {
    const size_t dot = token.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) return std::nullopt;
    const std::string_view userId = token.substr(0, dot);
    if (!SecretsEqual(token.substr(dot + 1), SealOf(network, userId))) return std::nullopt;
    return std::string(userId);
}

}  // namespace quillby::standins
