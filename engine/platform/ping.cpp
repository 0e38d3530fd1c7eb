#include "engine/platform/ping.h"

#include <arpa/inet.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillby::engine {

// The kernel fills in the id and the checksum of such a socket, and hands it only its own answers.
Ping::Ping(const std::string& address)
    : m_socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP)) {
    sockaddr_in target{.sin_family = AF_INET};
    if (m_socket < 0 || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return;
    const icmphdr echo{.type = ICMP_ECHO};
    m_hasFailed =
        sendto(m_socket, &echo, sizeof echo, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0;
}

Ping::~Ping() {
    if (m_socket >= 0) close(m_socket);
}

std::optional<int> Ping::Poll() {
    icmphdr reply{};
    if (!m_roundTrip && !m_hasFailed && recv(m_socket, &reply, sizeof reply, 0) > 0 && reply.type == ICMP_ECHOREPLY) {
        const auto elapsed = std::chrono::steady_clock::now() - m_sentAt;
        m_roundTrip = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    return m_roundTrip;
}

}  // namespace quillby::engine
