#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillby::standins {

// The sign-in tokens of the stand-in social networks: the user's id, a dot, and a seal over the network and the id
// that only this run can make. The device's stand-ins write them and the cloud's reads them, so a token that anybody
// could type, such as a known id and a dot, signs nobody in.
std::string NetworkToken(std::string_view network, std::string_view userId);
// None for a token that was not made by `NetworkToken` for this network in this run.
std::optional<std::string> UserOfNetworkToken(std::string_view network, std::string_view token);

}  // namespace quillby::standins
