#include "engine/platform/ping.h"

#include <arpa/inet.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <span>

namespace quillby::engine {
namespace {

// The internet checksum of an ICMP message.
std::uint16_t Checksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) sum += std::uint32_t(bytes[i] << 8 | bytes[i + 1]);
    if (bytes.size() % 2 == 1) sum += std::uint32_t(bytes.back() << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum));
}

// Each echo on a raw socket has an id of its own, since such a socket hears every answer that the system receives.
std::uint16_t NextEchoId() {
    static std::atomic<std::uint16_t> last{static_cast<std::uint16_t>(getpid())};
    return ++last;
}

}  // namespace

// An echo socket's kernel fills in the id and the checksum, and hands it only its own answers. Where the system keeps
// echo sockets from its users, as many containers do, a program that may open a raw socket builds the echo itself.
Ping::Ping(const std::string& address) {
    sockaddr_in target{.sin_family = AF_INET};
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return;
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    icmphdr echo{.type = ICMP_ECHO};
    if (m_socket < 0) {
        m_socket = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (m_socket < 0) return;
        m_rawId = NextEchoId();
        echo.un.echo.id = htons(*m_rawId);
        echo.un.echo.sequence = htons(1);
        echo.checksum = Checksum({reinterpret_cast<const std::uint8_t*>(&echo), sizeof echo});
    }
    m_hasFailed =
        sendto(m_socket, &echo, sizeof echo, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0;
}

Ping::~Ping() {
    if (m_socket >= 0) close(m_socket);
}

std::optional<int> Ping::Poll() {
    if (!m_roundTrip && !m_hasFailed && HasAnswer()) {
        const auto elapsed = std::chrono::steady_clock::now() - m_sentAt;
        m_roundTrip = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    return m_roundTrip;
}

bool Ping::HasAnswer() {
    if (!m_rawId) {
        icmphdr reply{};
        return recv(m_socket, &reply, sizeof reply, 0) > 0 && reply.type == ICMP_ECHOREPLY;
    }
    // A raw socket's messages start with their IP header, and include the others' answers and the echo itself.
    std::uint8_t packet[128];
    for (ssize_t size; (size = recv(m_socket, packet, sizeof packet, 0)) > 0;) {
        const std::size_t header = std::size_t(packet[0] & 0x0f) * 4;
        if (std::size_t(size) < header + sizeof(icmphdr)) continue;
        icmphdr reply{};
        std::memcpy(&reply, packet + header, sizeof reply);
        if (reply.type == ICMP_ECHOREPLY && ntohs(reply.un.echo.id) == *m_rawId) return true;
    }
    return false;
}

}  // namespace quillby::engine
