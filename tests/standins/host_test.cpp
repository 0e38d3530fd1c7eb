// The web server and the database that the stand-ins share, against clients and files that are not what they should be.

#include <future>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/archive.h"
#include "standins/host/database.h"
#include "standins/host/http_host.h"
#include "standins/host/http_library.h"
#include "tests/support/folders.h"

namespace quillby::standins {
namespace {

using testing::HasSubstr;

// A client that sends what it is told, and as slowly.
class RawClient {
public:
    explicit RawClient(const std::string& url) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("no connection");
        }
    }
    ~RawClient() { close(m_socket); }

    void Send(std::string_view bytes) { EXPECT_EQ(send(m_socket, bytes.data(), bytes.size(), 0), std::ssize(bytes)); }

    // Up to the end of the answer's first line.
    std::string StatusLine() {
        std::string line;
        char letter = 0;
        while (line.find("\r\n") == std::string::npos && recv(m_socket, &letter, 1, 0) == 1) line += letter;
        return line;
    }

private:
    int m_socket = -1;
};

class HostTest : public testing::Test {
protected:
    HostTest() {
        host.Route("GET", "/ping", [](const HttpRequest&) { return HttpResponse{.body = "ok"}; });
        host.Route("POST", "/open", [](const HttpRequest& request) { return HttpResponse{.body = request.body}; });
        host.Route(
            "POST", "/guarded", [](const HttpRequest&) { return HttpResponse{.body = "served"}; },
            [](const HttpRequest& request) {
                return request.Header("Key") == "right" ? std::nullopt
                                                        : std::optional(HttpResponse::Error(401, "Wrong key"));
            });
    }

    HttpHost host;
    httplib::Client client{host.Url()};
};

// The answer comes while the body is still being waited for: neither the route nor the gate needed it.
TEST_F(HostTest, TheRouteAndTheGateAreCheckedBeforeTheBodyIsRead) {
    const struct {
        const char* path;
        const char* status;
    } cases[] = {{"/guarded", "HTTP/1.1 401"}, {"/nowhere", "HTTP/1.1 404"}};
    for (const auto& [path, status] : cases) {
        RawClient raw(host.Url());
        raw.Send(fmt::format("POST {} HTTP/1.1\r\nHost: here\r\nContent-Length: 10000000\r\n\r\n", path));
        EXPECT_THAT(raw.StatusLine(), testing::StartsWith(status)) << path;
    }
    const auto served = client.Post("/guarded", {{"Key", "right"}}, "{}", "application/json");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, "served");
}

TEST_F(HostTest, APackedBodyIsUnpackedOnlyUpToTheLimit) {
    const httplib::Headers packed = {{"Content-Encoding", "gzip"}};
    const std::string small(1000, 'a');
    const auto fits = client.Post("/open", packed, Gzip(small), "text/plain");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->body, small);

    const std::string bomb = Gzip(std::string(HttpHost::MAX_BODY_BYTES + 1, '{'));
    ASSERT_LT(bomb.size(), HttpHost::MAX_BODY_BYTES / 100);
    const auto tooLarge = client.Post("/open", packed, bomb, "text/plain");
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    const auto refused = client.Post("/guarded", packed, bomb, "text/plain");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
}

// Each holds its connection past the length of time that the ping may take, which is shorter than the server waits
// for a body.
TEST_F(HostTest, ClientsThatHoldBackTheirBodiesStallNobodyElse) {
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int index = 0; index < 8; ++index) {
        slow.push_back(std::make_unique<RawClient>(host.Url()));
        slow.back()->Send("POST /open HTTP/1.1\r\nHost: here\r\nContent-Length: 10\r\n\r\n");
    }
    client.set_read_timeout(2);
    const auto ping = client.Get("/ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->body, "ok");
}

// More connections than there are threads for them, each of which begins a request and then keeps silent: each is
// closed after a second of silence, so that another client waits about as long, not the seconds that a read may take.
TEST_F(HostTest, ConnectionsThatKeepSilentAreClosedSoonAndHoldUpNobodyForLong) {
    std::vector<std::unique_ptr<RawClient>> silent;
    for (size_t index = 0; index < HttpHost::MAX_CONNECTIONS + 44; ++index) {
        silent.push_back(std::make_unique<RawClient>(host.Url()));
        silent.back()->Send("GET /ping HTTP/1.1\r\nHo");
    }
    const auto start = std::chrono::steady_clock::now();
    client.set_read_timeout(10);
    const auto ping = client.Get("/ping");
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->body, "ok");
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
    // The silent ones were turned away, not served.
    EXPECT_THAT(silent.front()->StatusLine(), testing::Not(HasSubstr("200")));
}

// The first handler waits for the second, which could never run if they took turns.
TEST_F(HostTest, HandlersRunSideBySide) {
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    host.Route("GET", "/wait", [release](const HttpRequest&) {
        const bool wasReleased = release.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        return HttpResponse{.body = wasReleased ? "released" : "alone"};
    });
    host.Route("GET", "/release", [&released](const HttpRequest&) {
        released.set_value();
        return HttpResponse{.body = "done"};
    });
    auto waiting = std::async(std::launch::async, [this] { return httplib::Client(host.Url()).Get("/wait"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(client.Get("/release"));
    const auto answer = waiting.get();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "released");
}

TEST(Database, AFileThatIsNoDatabaseIsSetAsideAndANewOneBegun) {
    const test::TemporaryFolder folder;
    const Path file = folder / "kept.db";
    {
        Database database(file, "CREATE TABLE IF NOT EXISTS notes (text TEXT)");
        for (int row = 0; row < 2000; ++row) database.Run("INSERT INTO notes VALUES (?)", {std::string(100, 'n')});
    }
    const std::string whole = ReadFile(file);
    const struct {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"garbage", "this is no database, but it is long enough to look like a header of one........"},
        {"cut short", whole.substr(0, whole.size() / 2)},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        WriteFile(file, bytes);
        Database database(file, "CREATE TABLE IF NOT EXISTS notes (text TEXT)");
        EXPECT_EQ(database.Find("SELECT count(*) FROM notes")->Integer(0), 0);
        database.Run("INSERT INTO notes VALUES ('new')");
        EXPECT_EQ(ReadFile(ListFiles(folder.Path(), ".damaged").front()), bytes);
        std::filesystem::remove(ListFiles(folder.Path(), ".damaged").front());
    }
}

// A folder where the file should be cannot be opened at all, and would leave the servers offline on every launch.
TEST(Database, AFolderWhereTheFileShouldBeIsSetAsideAndANewOneBegun) {
    const test::TemporaryFolder folder;
    const Path file = folder / "kept.db";
    std::filesystem::create_directories(file / "inside");
    Database database(file, "CREATE TABLE IF NOT EXISTS notes (text TEXT)");
    database.Run("INSERT INTO notes VALUES ('new')");
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kept.db.damaged" / "inside"));
}

// A file that SQLite opens well but that this program cannot use: it would fail, or answer wrongly, every request that
// reaches it. It is kept aside as a damaged one is.
TEST(Database, AFileOfAnotherLayoutOrWithUnusableContentsIsSetAsideAndANewOneBegun) {
    const test::TemporaryFolder folder;
    const Path file = folder / "kept.db";
    constexpr Database::Sql SCHEMA = "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)";
    const Database::Inspection noNumbers = [](Database& database) -> std::optional<std::string> {
        if (database.Find("SELECT 1 FROM notes WHERE text GLOB '*[0-9]*'")) return "a note holds a number";
        return std::nullopt;
    };
    const struct {
        const char* what;
        Database::Sql schema;
        const char* note;
        bool isSetAside;
    } cases[] = {
        {"other columns", "CREATE TABLE notes (text TEXT, author TEXT)", "words", true},
        {"another key", "CREATE TABLE notes (id TEXT PRIMARY KEY, text TEXT NOT NULL)", "words", true},
        {"what the inspection refuses", SCHEMA, "7 words", true},
        {"the same layout", SCHEMA, "words", false},
    };
    for (const auto& [what, schema, note, isSetAside] : cases) {
        SCOPED_TRACE(what);
        {
            Database earlier(file, schema);
            earlier.Run("INSERT INTO notes (text) VALUES (?)", {std::string(note)});
        }
        {
            Database database(file, SCHEMA, noNumbers);
            EXPECT_EQ(database.Find("SELECT count(*) FROM notes")->Integer(0), isSetAside ? 0 : 1);
            database.Run("INSERT INTO notes (text) VALUES ('new')");
        }
        const std::vector<Path> aside = ListFiles(folder.Path(), ".damaged");
        EXPECT_EQ(aside.size(), isSetAside ? 1 : 0);
        if (isSetAside) EXPECT_EQ(Database(aside.front(), "").Find("SELECT text FROM notes")->Text(0), note);
        for (const Path& set : ListFiles(folder.Path())) std::filesystem::remove(set);
    }
}

// What SQLite would open for reading only: each change would fail, so the servers do better to play offline.
TEST(Database, AFileThatCannotBeWrittenIsADatabaseError) {
    const test::TemporaryFolder folder;
    {
        Database(folder / "kept.db", "CREATE TABLE IF NOT EXISTS notes (text TEXT)");
    }
    const FileFaults readOnly([](FileFaults::Step, const Path&) { return true; });
    EXPECT_THROW(Database(folder / "kept.db", "CREATE TABLE IF NOT EXISTS notes (text TEXT)"), DatabaseError);
    EXPECT_THAT(ListFiles(folder.Path(), ".damaged"), testing::IsEmpty());
}

TEST(Database, AFolderThatCannotBeMadeIsADatabaseError) {
    const test::TemporaryFolder folder;
    WriteFile(folder / "standins", "a file where the folder should be");
    EXPECT_THROW(Database(folder / "standins/kept.db", "CREATE TABLE IF NOT EXISTS notes (text TEXT)"), DatabaseError);
}

}  // namespace
}  // namespace quillby::standins
