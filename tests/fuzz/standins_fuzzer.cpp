// Plays a hostile client to the stand-in servers over their socket. The first byte picks a route and how the request
// is dressed: with a good token or none, its body packed or plain, or the whole input sent as it stands. Every request
// must be answered, and the servers must go on answering.

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/archive.h"
#include "base/log.h"
#include "game/backend/sdk/vantor/signature.h"
#include "standins/cloud/cloud.h"
#include "standins/game_server/game_server.h"
#include "tests/support/folders.h"

namespace quillby::standins {
namespace {

constexpr char APP[] = "quillby";
constexpr char SECRET[] = "a secret that only the fuzzer knows";

struct Route {
    const char* method;
    const char* path;
};

constexpr Route ROUTES[] = {
    {"POST", "/gameserver/login"},
    {"POST", "/gameserver/operation/apply"},
    {"POST", "/gameserver/operation/wallet"},
    {"GET", "/gameserver/player/profile"},
    {"POST", "/gameserver/player/profile"},
    {"POST", "/session/1/apps/quillby/sessions/register"},
    {"POST", "/session/1/apps/quillby/sessions/login"},
    {"POST", "/session/1/apps/quillby/sessions/refresh"},
    {"POST", "/session/1/apps/quillby/players/{player}/networks"},
    {"DELETE", "/session/1/apps/quillby/players/{player}/networks/facebook"},
    {"POST", "/consent/2/apps/quillby/players/{player}/consents"},
    {"PUT", "/erasure/1/apps/quillby/player/cancel"},
    {"POST", "/payment/1/apps/quillby/player/purchases"},
    {"POST", "/gamelogs/1/apps/quillby/player/logs"},
    {"POST", "/analytics/2/apps/quillby/events/player"},
    {"GET", "/cdn/{name}"},
    {"GET", "/site/{name}"},
};

// Sends the bytes and reads the answer to its end, or for as long as a request that is not whole is worth waiting for:
// the server waits longer for the rest, on that connection's own thread.
std::string Exchange(const std::string& url, std::string_view request, suseconds_t patience = 300'000) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    const timeval wait{.tv_sec = patience / 1'000'000, .tv_usec = patience % 1'000'000};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // Closed with a reset, so that neither end keeps the pair of ports waiting out its timeout: at thousands of runs a
    // minute those would use up the local ports within minutes.
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) std::abort();
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t count = send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) break;
        sent += count;
    }
    std::string answer;
    char buffer[4096];
    for (ssize_t count = 0; (count = recv(connection, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, count);
    close(connection);
    return answer;
}

std::string Request(std::string_view method, std::string_view path, std::string_view headers, std::string_view body) {
    return fmt::format("{} {} HTTP/1.1\r\nHost: here\r\n{}Content-Length: {}\r\n\r\n{}", method, path, headers,
                       body.size(), body);
}

class Servers {
public:
    Servers()
        : cloud(host, {.databaseFile = folder / "cloud.db", .servedFolder = folder / "served", .settings = Settings()}),
          gameServer(host, {.databaseFile = folder / "game_server.db",
                            .playerOfToken = [this](const std::string& token) { return cloud.PlayerOfToken(token); }}) {
        const std::string body =
            Json::MakeObject({{"env", "dev"}, {"signature", game::Vantor::Sign("dev", SECRET, 32)}}).Dump();
        const std::string answer =
            Exchange(host.Url(), Request("POST", "/session/1/apps/quillby/sessions/register", "", body));
        const Json session = Json::Parse(answer.substr(answer.find("\r\n\r\n") + 4));
        token = session.At("accessToken").AsString();
        playerId = session.At("player").At("id").AsString();
    }

    static game::ServiceSettings Settings() {
        game::ServiceSettings settings;
        settings.development = {APP, SECRET};
        return settings;
    }

    test::TemporaryFolder folder;
    HttpHost host;
    Cloud cloud;
    GameServer gameServer;
    std::string token;
    std::string playerId;
};

Servers& TheServers() {
    static Servers* servers = [] {
        Log::SetConsoleLevel(LogLevel::Error);
        return new Servers();
    }();
    return *servers;
}

std::string Filled(std::string text, std::string_view name, std::string_view value) {
    if (const size_t at = text.find(name); at != std::string::npos) text.replace(at, name.size(), value);
    return text;
}

void Send(std::string_view input) {
    Servers& servers = TheServers();
    if (input.empty()) return;
    const uint8_t choice = input.front();
    input.remove_prefix(1);
    std::string request;
    if (choice == 0xFF) {
        request = input;
    } else {
        const Route& route = ROUTES[choice % std::size(ROUTES)];
        const bool hasToken = (choice & 0x40) == 0;
        const bool isPacked = (choice & 0x80) != 0;
        const std::string path = Filled(Filled(route.path, "{player}", servers.playerId), "{name}", input.substr(0, 8));
        const std::string body = isPacked ? Gzip(input) : std::string(input);
        const std::string headers =
            fmt::format("{}{}", hasToken ? "Korvel-Access-Token: " + servers.token + "\r\n" : "",
                        isPacked ? "Content-Encoding: gzip\r\n" : "");
        request = Request(route.method, path, headers, body);
    }
    const std::string answer = Exchange(servers.host.Url(), request);
    // Whatever came, the servers still answer: at worst once the connections that clients hold back have timed out.
    const std::string ping = Exchange(servers.host.Url(), Request("GET", "/gameserver/ping", "", ""), 20'000'000);
    if (ping.find(" 200 ") == std::string::npos) {
        std::fprintf(stderr, "The servers stopped answering after: %s\n", answer.c_str());
        std::abort();
    }
}

}  // namespace
}  // namespace quillby::standins

// The bodies worth sending run to kilobytes: lists of events and operations, logs. Left to itself, the fuzzer would
// keep to a few hundred bytes for hours, lengthening its inputs only as its finds dry up, so unless the command line
// says otherwise it may write up to 16 KB from the start.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> arguments(*argv, *argv + *argc);
    const auto isGiven = [&](std::string_view flag) {
        return std::ranges::any_of(arguments,
                                   [&](const char* argument) { return std::string_view(argument).starts_with(flag); });
    };
    static char maxLength[] = "-max_len=16384";
    static char lengthControl[] = "-len_control=0";
    if (!isGiven("-max_len=")) arguments.push_back(maxLength);
    if (!isGiven("-len_control=")) arguments.push_back(lengthControl);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// A list grows one element at a time where byte by byte it would take hours: now and then, the run of bytes from one
// byte up to the next that equals it is written twice, which in a list of objects is most often one object more.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    if (size < 3 || random() % 4 != 0) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t begin = 1 + random() % (size - 1);
    const uint8_t* next = std::find(data + begin + 1, data + size, data[begin]);
    const size_t length = next - (data + begin);
    if (size + length > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memmove(data + begin + length, data + begin, size - begin);
    return size + length;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quillby::standins::Send(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
