/*
 * Runs GridlyAPI over real HTTP against a small server that the fixture starts in the same
 * process. The server's handlers page out records, note the size of each upload and echo files
 * back, and the tests compare this with what the client returns or throws. Handlers run on the
 * server's threads, so the state they share with a test is locked or atomic.
 */
#include "game/content/localization/gridly_api.h"

#include <thread>

#include "base/text.h"
#include "standins/host/http_library.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using game::GridlyAPI;
using testing::ElementsAre;

// A service with one view of 2500 records, which fails the first `m_refusals` uploads.
class GridlyApiTest : public EngineTest {
protected:
    GridlyApiTest() {
        // Runs ahead of the routes for each request, so the key is checked even for an address
        // without a route. Unhandled passes the request on to its route.
        m_server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
            EXPECT_EQ(request.get_header_value("Authorization"), "ApiKey secret");
            return httplib::Server::HandlerResponse::Unhandled;
        });
        m_server.Get("/v1/views/texts/records", [](const httplib::Request& request, httplib::Response& response) {
            const auto page = FromJson<GridlyAPI::Page>(request.get_param_value("page"));
            const std::vector<std::string> records(
                std::min(page.limit, 2500 - page.offset),
                R"({"cells": [{"columnId": "fr", "value": "\u0022caf\u00e9\u0022", "dependencyStatus": "upToDate"}]})");
            response.set_header("X-Total-Count", "2500");
            response.body = "[" + Join(records, ",") + "]";
        });
        m_server.Post("/v1/views/texts/records", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(m_mutex);
            // Noted before the answer is chosen, so a refused batch is listed too, and again when
            // it is retried.
            m_batches.push_back(Json::Parse(request.body).Items().size());
            // With m_refusals at 1, the first upload gets 503 and the next 201. The count keeps
            // falling below 0, so a test sets it afresh before it wants another refusal.
            response.status = m_refusals-- > 0 ? 503 : 201;
        });
        m_server.Post("/v1/views/texts/files", [](const httplib::Request& request, httplib::Response& response) {
            const auto file = request.get_file_value("file");
            response.body = ToJson(GridlyAPI::BinaryFileInfo{request.get_param_value("recordId"), file.filename,
                                                             file.content_type, std::ssize(file.content)});
        });
        // The port is already bound by m_api's initialiser. Waiting until the server runs keeps a
        // test from calling it, or the destructor from stopping it, too early.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }

    ~GridlyApiTest() override {
        // Stopping makes the listening call return; without it the join would wait for ever.
        m_server.stop();
        m_thread.join();
    }

    // Has to be declared before m_api, whose initialiser binds a free port on it.
    httplib::Server m_server;
    const GridlyAPI m_api{fmt::format("http://127.0.0.1:{}", m_server.bind_to_any_port("127.0.0.1")), "secret"};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<size_t> m_batches;
    std::atomic<int> m_refusals = 0;
};

TEST_F(GridlyApiTest, DownloadsAViewPageByPage) {
    std::vector<float> progress;
    const auto records = m_api.GetFullView("texts", {"fr"}, {}, [&](float done) {
        progress.push_back(done);
        return false;
    });
    ASSERT_EQ(records.value().size(), 2500u);
    // Progress is told once before the first page and then after each: 1000 of 2500 is 0.4, 2000
    // is 0.8. Returning false carries on; returning true, as below, abandons the download and
    // leaves no value.
    EXPECT_THAT(progress, ElementsAre(0, 0.4f, 0.8f, 1));
    EXPECT_EQ(records->back().cells.at(0).GetValue<std::string>(), "\"café\"");
    EXPECT_EQ(records->back().cells.at(0).dependencyStatus, GridlyAPI::DependencyStatus::UpToDate);
    EXPECT_FALSE(m_api.GetFullView("texts", {}, {}, [](float) { return true; }));
}

TEST_F(GridlyApiTest, UploadsInBatchesAndRetriesOnlyWhenTold) {
    m_refusals = 1;
    m_api.PostRecords("texts", GridlyAPI::Records(2001), {}, [](const std::string&) { return true; });
    // 2001 records make batches of 1000, 1000 and 1; the first is refused and sent again, hence
    // three entries of 1000.
    EXPECT_THAT(m_batches, ElementsAre(1000, 1000, 1000, 1));

    m_refusals = 1;
    EXPECT_THROW(m_api.PostRecords("texts", GridlyAPI::Records(1)), GridlyAPI::GridlyException);
    EXPECT_THROW(m_api.DeleteRecords("unknown", {"a"}), GridlyAPI::GridlyException);
    // One error for each failed request: the batch that was retried, the upload without a retry
    // handler and the deletion in an unknown view.
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(GridlyApiTest, UploadsAFile) {
    WriteFile(DataFolder() / "shot", std::string(5000, '\0'));
    // The record id holds characters with a meaning in URLs and must arrive unchanged. The name
    // sent is the one given, not that of the file on disk, and the size shows that zero bytes do
    // not cut the content short.
    const auto info = m_api.PostBinaryFile("texts", "A/b&c", "fr", "shot.png", DataFolder() / "shot", "image/png");
    EXPECT_EQ(ToJson(info), R"({"id":"A/b&c","originalName":"shot.png","contentType":"image/png","size":5000})");
}

}  // namespace
}  // namespace quillby::test
