#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "base/archive.h"
#include "base/files.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/ping.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web_request.h"
#include "standins/host/http_library.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using Platform = test::EngineTest;

TEST_F(Platform, PreferencesOutliveTheRunAndADamagedFile) {
    Preferences::SetInt("level", 7);
    const std::string device = Device::UniqueIdentifier();
    Restart();
    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_EQ(Preferences::GetString("level", "other kind"), "other kind");
    EXPECT_EQ(Device::UniqueIdentifier(), device);

    Restart();
    WriteFile(DataFolder() / "preferences.json", "[1, 2");
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
}

// A write that the disk refused leaves the values in memory, and the end of the run tries again.
TEST_F(Platform, PreferencesThatAFailedWriteLeftAreWrittenAtTheEnd) {
    Preferences::SetInt("level", 7);
    {
        const FileFaults fullDisk([](FileFaults::Step, const Path&) { return true; });
        Preferences::Save();
    }
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("No space left on device")));
    Step();
    Restart();
    EXPECT_EQ(Preferences::GetInt("level"), 7);
}

// The data folder is claimed by its lock alone: a lock that another holds, or one that cannot be opened at all (a
// dangling link, a loop of links), refuses it and says why, and a lock that is free is taken and kept.
TEST_F(Platform, TheDataFolderIsRefusedWhileItsLockCannotBeTaken) {
    namespace fs = std::filesystem;
    const Path lock = DataFolder() / "game.lock";
    const auto expectRefused = [](bool isInUse, std::string_view reason) {
        const std::optional<Folders::Refusal> refusal = Folders::ClaimPersistentData();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->isInUse, isInUse);
        EXPECT_THAT(refusal->reason, testing::HasSubstr(reason));
    };
    fs::create_symlink(DataFolder() / "gone" / "game.lock", lock);
    expectRefused(false, "No such file or directory");
    fs::remove(lock);
    fs::create_symlink(lock, lock);
    expectRefused(false, "Too many levels of symbolic links");
    fs::remove(lock);

    const int other = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    expectRefused(true, "another game");
    close(other);
    EXPECT_FALSE(Folders::ClaimPersistentData());
    EXPECT_FALSE(Folders::ClaimPersistentData());
    const int later = open(lock.c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_NE(flock(later, LOCK_EX | LOCK_NB), 0);
    close(later);
}

// A file where the temporary folder belongs is kept aside, and the folder made, so that what is cached there can be.
TEST_F(Platform, AFileInThePlaceOfTheTemporaryFolderIsSetAside) {
    const Path temporary = DataFolder() / "temporary";
    std::filesystem::remove_all(temporary);
    WriteFile(temporary, "stray");
    EXPECT_EQ(Folders::TemporaryCache(), temporary);
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
    EXPECT_EQ(ReadFile(DataFolder() / "temporary.damaged"), "stray");
}

// The loopback answers three echoes at once, each to its own ping, whichever kind of socket the system allows.
// Whether this user may send an echo at all: the system may refuse both kinds of socket to all but its administrator.
bool MayPing() {
    for (const int kind : {SOCK_DGRAM, SOCK_RAW}) {
        const int socket = ::socket(AF_INET, kind, IPPROTO_ICMP);
        if (socket >= 0) {
            ::close(socket);
            return true;
        }
    }
    return false;
}

TEST(Pings, TheLoopbackAnswersEachOfSeveral) {
    if (!MayPing()) GTEST_SKIP() << "this system lets this user open no echo socket";
    Ping pings[] = {Ping("127.0.0.1"), Ping("127.0.0.1"), Ping("127.0.0.1")};
    const auto allAnswered = [&pings] {
        return std::ranges::all_of(pings, [](Ping& ping) { return ping.Poll().has_value(); });
    };
    for (int wait = 0; wait < 200 && !allAnswered(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (Ping& ping : pings) {
        EXPECT_FALSE(ping.HasFailed());
        EXPECT_TRUE(ping.Poll());
    }
    EXPECT_TRUE(Ping("not an address").HasFailed());
}

class Web : public test::EngineTest {
protected:
    using Request = httplib::Request;
    using Response = httplib::Response;

    Web() {
        m_server.Post("/echo", [](const Request& request, Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content(Gzip(request.get_header_value("X-Name") + request.body), "application/octet-stream");
        });
        m_server.Get("/cut", [](const Request&, Response& response) {
            const std::string whole = Gzip(std::string(4096, 'a') + "z");
            response.set_header("Content-Encoding", "gzip");
            response.set_content(whole.substr(0, whole.size() / 2), "application/octet-stream");
        });
        m_server.Get("/stall", [this](const Request&, Response&) { m_isOver.wait(false); });
        m_server.Get("/escape",
                     [](const Request&, Response& response) { response.set_redirect("file:///etc/hostname"); });
        m_host = fmt::format("127.0.0.1:{}", m_server.bind_to_any_port("127.0.0.1"));
        m_thread = std::jthread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    ~Web() override {
        m_isOver = true;
        m_isOver.notify_all();
        m_server.stop();
    }

    std::string Url(std::string_view path) const { return fmt::format("http://{}{}", m_host, path); }

    static std::shared_ptr<WebRequest> Finished(WebRequestOptions options) {
        auto request = WebRequest::Send(std::move(options));
        request->Wait();
        return request;
    }

    std::string m_host;
    std::atomic<bool> m_isOver = false;
    httplib::Server m_server;
    std::jthread m_thread;
};

TEST_F(Web, SendsHeadersAndBodyAndDecodesGzip) {
    const auto request = Finished({.url = Url("/echo"), .method = "POST", .headers = {{"X-Name", "Ada"}}, .body = "!"});
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Body(), "Ada!");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseHeader("content-encoding"), "gzip");
}

TEST_F(Web, TellsFailuresApart) {
    const struct {
        WebRequestOptions options;
        int code;
        std::string_view error;
    } cases[] = {
        {{.url = Url("/missing")}, 404, "HTTP/1.1 404 Not Found"},
        {{.url = "http://127.0.0.1:1/"}, 0, WebRequest::OFFLINE_ERROR},
        {{.url = "https://" + m_host}, 0, WebRequest::TLS_ERROR},
        {{.url = Url("/stall"), .timeoutSeconds = 0.05}, 0, WebRequest::TIMEOUT_ERROR},
        {{.url = Url("/escape")}, 0, "Unsupported protocol"},
        // Its length is right, but the compressed body in it stops halfway.
        {{.url = Url("/cut")}, 0, "Unrecognized or bad HTTP Content or Transfer-Encoding"},
        {{.url = Url("/echo"), .headers = {{"X-Name", "a\r\nX-Admin: yes"}}}, 0, "A request header holds a line break"},
    };
    for (const auto& [options, code, error] : cases) {
        const auto request = Finished(options);
        EXPECT_EQ(request->ResponseCode(), code) << options.url;
        EXPECT_EQ(request->Error(), error) << options.url;
    }
}

TEST_F(Web, AnAbortEndsItAtOnce) {
    const auto request = WebRequest::Get(Url("/stall"));
    EXPECT_FALSE(request->IsDone());
    request->Abort();
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), WebRequest::ABORTED_ERROR);
}

// A screen that waits between frames goes on when an answer comes, and a wake that came first ends the next wait at
// once.
TEST_F(Web, AnAnswerEndsTheWaitBetweenFrames) {
    using namespace std::chrono_literals;
    const auto soon = [](auto span) { return std::chrono::steady_clock::now() + span; };
    WaitForWake(soon(0ms));
    EXPECT_FALSE(WaitForWake(soon(1ms)));

    const auto request = WebRequest::Send({.url = Url("/echo"), .method = "POST", .body = "!"});
    EXPECT_TRUE(WaitForWake(soon(60s))) << "the answer woke the wait";
    request->Wait();
    EXPECT_EQ(request->Body(), "!");

    PostToMainThread([] {});
    EXPECT_TRUE(WaitForWake(soon(60s))) << "a call for the next frame came before the wait";
    EXPECT_FALSE(WaitForWake(soon(1ms))) << "and was used up";
}

}  // namespace
}  // namespace quillby::engine
