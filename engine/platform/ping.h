#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quillby::engine {

// One ICMP echo to an IPv4 address, which never blocks.
class Ping {
public:
    explicit Ping(const std::string& address);
    Ping(const Ping&) = delete;
    ~Ping();

    // The round trip in milliseconds, once the answer has come.
    std::optional<int> Poll();
    // It could not be sent: the address is none, there is no route, or the system lets only its administrator ping.
    bool HasFailed() const { return m_hasFailed; }

private:
    bool HasAnswer();

    int m_socket = -1;
    std::optional<std::uint16_t> m_rawId;  // Only on a raw socket.
    bool m_hasFailed = true;
    std::chrono::steady_clock::time_point m_sentAt = std::chrono::steady_clock::now();
    std::optional<int> m_roundTrip;
};

}  // namespace quillby::engine
