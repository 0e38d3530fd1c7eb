#include "tools/panels/console.h"

#include <thread>

#include "base/crypto.h"
#include "base/files.h"
#include "engine/platform/folders.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/flow/base_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/master_configuration.h"
#include "shared/config/story/chapter.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"
#include "standins/cloud/cloud.h"
#include "tests/support/game/game_test.h"
#include "tools/panels/debug_popups.h"

namespace quillby::panels {
namespace {

using engine::LogKind;
using engine::LogMessage;

TEST(LogMessages, HandsOverMainThreadMessagesOneAtATimeWithTheirKind) {
    const engine::Application application;
    std::vector<std::pair<LogKind, std::string>> heard;
    std::vector<std::string> traces;
    int depth = 0, deepest = 0;
    Object listener;
    engine::LogMessages::Received().Add(&listener, [&](const LogMessage& message) {
        deepest = std::max(deepest, ++depth);
        heard.emplace_back(message.kind, message.message);
        traces.push_back(message.stackTrace);
        if (message.message == "first") Log::Warning("said while hearing the first");
        --depth;
    });
    Log::Info("first");
    std::thread([] { Log::Error("from another thread"); }).join();
    engine::LogException(std::runtime_error("caught"));
    Log::Error("plain");

    EXPECT_EQ(deepest, 1);
    const std::vector<std::pair<LogKind, std::string>> expected = {{LogKind::Log, "first"},
                                                                   {LogKind::Warning, "said while hearing the first"},
                                                                   {LogKind::Exception, "Unhandled exception: caught"},
                                                                   {LogKind::Error, "plain"}};
    EXPECT_EQ(heard, expected);
    // Only what went wrong says where, by the functions' names, this test's own among them.
    ASSERT_EQ(traces.size(), 4u);
    EXPECT_EQ(traces[0], "");
    EXPECT_FALSE(traces[1].empty());
    for (std::size_t i = 2; i < traces.size(); ++i) {
        EXPECT_THAT(traces[i], testing::HasSubstr("HandsOverMainThreadMessagesOneAtATimeWithTheirKind")) << i;
    }
}

// What the launch says before anyone listens, a restored save among it, still reaches the first to listen, in order.
TEST(LogMessages, KeepsWhatWasSaidBeforeTheFirstListenerForIt) {
    const engine::Application application;
    Log::Warning("The saved game was damaged, and is restored");
    Log::Info("then this");
    std::vector<std::string> heard;
    Object listener;
    engine::LogMessages::Received().Add(&listener,
                                        [&](const LogMessage& message) { heard.push_back(message.message); });
    Log::Info("heard as it is said");
    std::vector<std::string> unheard;
    for (const LogMessage& message : engine::LogMessages::TakeUnheard()) unheard.push_back(message.message);
    EXPECT_THAT(unheard, testing::ElementsAre("The saved game was damaged, and is restored", "then this"));
    EXPECT_THAT(heard, testing::ElementsAre("heard as it is said"));
    EXPECT_TRUE(engine::LogMessages::TakeUnheard().empty());
}

TEST(ConsoleText, CutsRowsAndDetails) {
    const struct {
        std::size_t length;
        std::string row;
    } rows[] = {{45, std::string(45, 'a')}, {46, std::string(45, 'a') + " [...]"}};
    for (const auto& [length, row] : rows) EXPECT_EQ(Console::RowText({.message = std::string(length, 'a')}), row);

    // Each comma gains a space before the cut, so 5,000 of them just fit.
    const struct {
        std::string message;
        std::string shown;
    } details[] = {
        {"a,b", "\n\na, b\n\n"},
        {std::string(5000, ','), "\n\n, , "},
        {std::string(5001, ','), ", \n[truncated]\n\n"},
    };
    for (const auto& [message, shown] : details) {
        const std::string detail = Console::DetailText({.message = message});
        EXPECT_NE(detail.find(shown), std::string::npos) << message.size();
        EXPECT_EQ(detail.find("[truncated]") != std::string::npos, message.size() > 5000) << message.size();
    }
}

class ConsolePanel : public test::GameTest {
protected:
    ConsolePanel() {
        BootToWorld({.cheats = true});
        // What an earlier session left.
        WriteFile(Folders::PersistentData() / Console::CACHE_PATH, m_previousLog);
        Log::Warning("Said before the console started");
        m_console = Console::Start();
        Step();
    }

    // Waits for the upload and gives the id that it reported.
    int64_t Upload(std::optional<std::string> screenshot) {
        std::optional<int64_t> id;
        m_console->SendShortLog(std::move(screenshot), [&id](int64_t logId) { id = logId; });
        Reach("the log's upload", [&] { return id.has_value() && !m_console->IsUploading(); });
        return *id;
    }

    static std::vector<std::string> ItemNames(const Json& log) {
        std::vector<std::string> names;
        for (const Json& item : log.At("logItems").Items()) names.push_back(item.At("fileName").AsString());
        return names;
    }

    std::string m_previousLog = std::string(47'600, 'a') + std::string(102'400, 'z');
    Ref<Console> m_console;
};

TEST_F(ConsolePanel, SendsThePreviousSessionWholeOrItsEnd) {
    ASSERT_TRUE(m_console->HasPreviousSessionLog());
    EXPECT_EQ(ReadFile(Folders::PersistentData() / Console::PREVIOUS_SESSION_CACHE_PATH), m_previousLog);
    EXPECT_EQ(TryReadFile(Folders::PersistentData() / Console::CACHE_PATH).value_or("").find(std::string(100, 'a')),
              std::string::npos);
    // The launch's own lines, from before the console, are in this session's file.
    const std::string current = ReadFile(Folders::PersistentData() / Console::CACHE_PATH);
    EXPECT_NE(current.find("Loading player"), std::string::npos);
    EXPECT_NE(current.find("Said before the console started"), std::string::npos);

    const auto sentLog = [this](int64_t id) {
        Reach("the upload", [&] { return !Servers().cloud.GameLog(id).IsNull() && !m_console->IsUploading(); });
        const Json log = Servers().cloud.GameLog(id);
        for (const Json& item : log.At("logItems").Items()) {
            if (item.At("fileName").AsString() == "game_log.txt") return item.At("content").AsString();
        }
        return std::string();
    };
    m_console->SendShortPreviousSessionLog();
    EXPECT_TRUE(sentLog(1) == std::string(102'400, 'z'));
    m_console->SendPreviousSessionLog();
    EXPECT_TRUE(sentLog(2) == m_previousLog);
}

TEST_F(ConsolePanel, KeepsTheLast500AndLightsOnlyForErrors) {
    ASSERT_TRUE(m_console);
    for (int i = 0; i < 501; ++i) Log::Info("message {}", i);
    ASSERT_EQ(m_console->Logs().size(), Console::MAX_END_LOGS);
    EXPECT_EQ(m_console->Logs().front().message, "message 1");
    EXPECT_EQ(m_console->Logs().back().message, "message 500");
    EXPECT_NE(ReadFile(Folders::PersistentData() / Console::CACHE_PATH).find("message 500\n"), std::string::npos);

    const struct {
        std::function<void()> log;
        bool lights;
    } cases[] = {
        {[] { Log::Warning("warned"); }, false},
        {[] { engine::LogException(std::runtime_error("thrown")); }, false},
        {[] { Log::Error("failed"); }, true},
    };
    for (const auto& [log, lights] : cases) {
        m_console->SetShow(true);
        m_console->SetShow(false);
        log();
        EXPECT_EQ(m_console->HasError(), lights) << m_console->Logs().back().message;
        TakeErrors();
    }
    m_console->SetShow(true);
    EXPECT_FALSE(m_console->HasError());
}

// A session that logs on and on keeps how it began and the newest of it, in a file that never grows past its cap.
TEST_F(ConsolePanel, KeepsItsFileWithinItsCap) {
    const std::string padding(1000, 'p');
    // Three caps' worth of messages.
    const int count = static_cast<int>(3 * Console::MAX_FILE_BYTES / padding.size());
    std::size_t largest = 0;
    for (int i = 0; i < count; ++i) {
        Log::Info("message {} {}", i, padding);
        if (i % (count / 40) == 0) {
            largest = std::max(largest, ReadFile(Folders::PersistentData() / Console::CACHE_PATH).size());
        }
    }
    const std::string file = ReadFile(Folders::PersistentData() / Console::CACHE_PATH);
    EXPECT_LE(std::max(largest, file.size()), Console::MAX_FILE_BYTES + 2000);
    EXPECT_GE(file.size(), Console::MAX_FILE_BYTES / 2 - 2000);
    EXPECT_NE(file.find(fmt::format("message {} ", count - 1)), std::string::npos);
    EXPECT_EQ(file.find(fmt::format("message {} ", count / 2)), std::string::npos);
    EXPECT_NE(file.find("Loading player"), std::string::npos);
    EXPECT_NE(file.find("[Earlier lines are left out, to keep the log small]"), std::string::npos);
}

// Once a write finds the disk full, as under a quota that the room left does not show, the file takes nothing more
// this session, so that what room comes free is the save's. The list still has every message.
TEST_F(ConsolePanel, WritesNoMoreOfItsFileOnceTheDiskIsFull) {
    const Path file = Folders::PersistentData() / Console::CACHE_PATH;
    Log::Info("before the disk filled");
    {
        const FileFaults fullDisk(
            [&](FileFaults::Step step, const Path& path) { return step != FileFaults::Step::Room && path == file; });
        Log::Info("while the disk is full");
    }
    const std::string written = ReadFile(file);
    EXPECT_NE(written.find("before the disk filled"), std::string::npos);
    Log::Info("once there is room");
    EXPECT_EQ(ReadFile(file), written);
    EXPECT_EQ(m_console->Logs().back().message, "once there is room");
}

// While the disk keeps less free than the saves need, the file takes nothing, though its writes would still go
// through; it goes on once there is room again.
TEST_F(ConsolePanel, LeavesTheRoomThatTheSavesNeed) {
    const Path file = Folders::PersistentData() / Console::CACHE_PATH;
    Log::Info("before the room ran low");
    {
        const FileFaults littleRoom(
            [&](FileFaults::Step step, const Path& path) { return step == FileFaults::Step::Room && path == file; });
        Log::Info("while the room is low");
    }
    Log::Info("once there is room");
    const std::string written = ReadFile(file);
    EXPECT_NE(written.find("before the room ran low"), std::string::npos);
    EXPECT_EQ(written.find("while the room is low"), std::string::npos);
    EXPECT_NE(written.find("once there is room"), std::string::npos);
}

TEST_F(ConsolePanel, UploadsTheLogToTheCloudWithWhatGoesAlong) {
    using game::Analytics;
    for (const Path& file : {Analytics::AnalyticsLogFile(), Analytics::AnalyticsFunnelLogFile(),
                             Analytics::LevelInputsLogFile(), Analytics::AnalyticsLevelSummaryValidationFile()}) {
        WriteFile(file, "logged in " + file.filename().string() + "\n");
    }
    Log::Info("a line to find");
    const int64_t id = Upload("JPEG");
    ASSERT_GT(id, 0);
    const Json log = Servers().cloud.GameLog(id);
    EXPECT_EQ(ItemNames(log),
              (std::vector<std::string>{"screenshot.jpg", "game_log.txt", "player_data.json",
                                        "MasterConfiguration.json", "analytics_log.txt", "funnel_log.txt",
                                        "level_inputs.txt", "level_summary_validation.txt", "info.txt"}));
    const std::vector<Json>& items = log.At("logItems").Items();
    EXPECT_EQ(FromBase64(items[0].At("content").AsString()), "JPEG");
    EXPECT_NE(items[1].At("content").AsString().find("a line to find"), std::string::npos);
    // What was under way goes up with the log.
    EXPECT_NE(items[1].At("content").AsString().find("RESTServer requests:"), std::string::npos);
    EXPECT_EQ(items[6].At("content").AsString(),
              "logged in " + Analytics::LevelInputsLogFile().filename().string() + "\n");
    EXPECT_NE(items[8].At("content").AsString().find("Cheats: True"), std::string::npos);

    // Logs that are not there are left out.
    for (const Path& file : {Analytics::AnalyticsLogFile(), Analytics::AnalyticsFunnelLogFile(),
                             Analytics::LevelInputsLogFile(), Analytics::AnalyticsLevelSummaryValidationFile()}) {
        std::filesystem::remove(file);
    }

    // The player's tokens stay on the device.
    GetPlayer().Data().facebookAccessToken = "secret-facebook-token";
    const Json second = Servers().cloud.GameLog(Upload(std::nullopt));
    EXPECT_EQ(ItemNames(second),
              (std::vector<std::string>{"game_log.txt", "player_data.json", "MasterConfiguration.json", "info.txt"}));
    EXPECT_EQ(second.Dump().find("secret-facebook-token"), std::string::npos);
    EXPECT_TRUE(FindObjectOfType<DebugPopup>());
    EXPECT_EQ(FindObjectOfType<DebugPopup>()->Title(), "Log Sent");
}

// A log larger than the service takes goes as its newest lines, whole lines only, and the popup says so.
// The short log is the list's; a session's own file stays within its cap, so the whole log sent is one that an earlier
// build left, as the previous session's.
TEST_F(ConsolePanel, SendsTheNewestPartOfALogTooLargeToGoWhole) {
    std::string earlier;
    for (int i = 0; i < 300; ++i) {
        Log::Info("line {} {}", i, std::string(5000, 'x'));
        earlier += fmt::format("line {} {}\n", i, std::string(5000, 'x'));
    }
    Log::Info("the last line");
    WriteFile(Folders::PersistentData() / Console::PREVIOUS_SESSION_CACHE_PATH, earlier + "the last line\n");
    for (const bool isShort : {false, true}) {
        std::optional<int64_t> id;
        if (isShort) {
            id = Upload(std::nullopt);
        } else {
            m_console->SendPreviousSessionLog();
            Reach("the log's upload", [&] { return !m_console->IsUploading() && FindObjectOfType<DebugPopup>(); });
            id = 1;
        }
        const Ref<DebugPopup> popup = FindObjectOfType<DebugPopup>();
        ASSERT_TRUE(popup) << isShort;
        EXPECT_EQ(popup->Title(), "Log Sent") << popup->Message();
        EXPECT_NE(popup->Message().find("too large to send whole: its newest"), std::string::npos) << popup->Message();
        // Each upload names what it sent: the short one the last messages, the other the previous session's log.
        EXPECT_NE(popup->Message().find(isShort ? "The log's last " : "The previous session's log"), std::string::npos)
            << popup->Message();
        ASSERT_GT(*id, 0) << isShort;
        const Json log = Servers().cloud.GameLog(*id);
        std::string sent;
        for (const Json& item : log.At("logItems").Items()) {
            if (item.At("fileName").AsString() == "game_log.txt") sent = item.At("content").AsString();
        }
        EXPECT_NE(sent.find("the last line"), std::string::npos) << isShort;
        EXPECT_EQ(sent.find("line 0 "), std::string::npos) << isShort;
        EXPECT_GT(sent.size(), standins::Cloud::MAX_GAME_LOG_BYTES / 2) << isShort;
        Destroy(popup->GetSceneObject());
        Step();
    }
}

// The analytics' logs grow all session; the upload still fits what the service takes, with their newest lines.
TEST_F(ConsolePanel, SendsTheNewestPartOfAnAnalyticsLogTooLargeToGoWhole) {
    std::string inputs;
    for (int i = 0; i < 400; ++i) inputs += fmt::format("inputs {} {}\n", i, std::string(5000, 'i'));
    inputs += "the last inputs\n";
    WriteFile(game::Analytics::LevelInputsLogFile(), inputs);
    const int64_t id = Upload(std::nullopt);
    ASSERT_GT(id, 0);
    const Ref<DebugPopup> popup = FindObjectOfType<DebugPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), "Log Sent");
    EXPECT_NE(popup->Message().find("of the level inputs log were sent"), std::string::npos) << popup->Message();
    const Json log = Servers().cloud.GameLog(id);
    bool isSent = false;
    for (const Json& item : log.At("logItems").Items()) {
        if (item.At("fileName").AsString() != "level_inputs.txt") continue;
        isSent = true;
        const std::string sent = item.At("content").AsString();
        EXPECT_TRUE(sent.ends_with("the last inputs\n"));
        EXPECT_EQ(sent.find("inputs 0 "), std::string::npos);
    }
    EXPECT_TRUE(isSent);
}

// The level about to be played names the quest in the answer, rather than the list's first.
TEST_F(ConsolePanel, NamesTheQuestOfTheLevelStartThatIsOpen) {
    // A level quest of the case other than the one that the list shows first.
    const auto gameFlow = game::IGameFlow::Current().As<game::BaseGameFlow>();
    ASSERT_TRUE(gameFlow);
    const std::optional<QuestState> first = GetMetaGame().FirstActiveQuest();
    const auto quests = GetMetaGame().CurrentChapter()->Quests();
    const auto other = std::ranges::find_if(quests, [&](const Quest& quest) {
        return quest.type == QuestType::Level && (!first || quest.id != first->id);
    });
    ASSERT_NE(other, quests.end());
    const std::shared_ptr<game::ILevelFlow> flow = gameFlow->QuestFlowBuilder().Build(*other, nullptr);
    ContentTable content;
    content["levelFlow"] = std::shared_ptr<game::ILevelFlow>(flow);
    content["number"] = std::string("1");
    ASSERT_TRUE(PopupHost::Show<game::LevelStartPopup>(content));
    Step();
    Upload(std::nullopt);
    const Ref<DebugPopup> popup = FindObjectOfType<DebugPopup>();
    ASSERT_TRUE(popup);
    EXPECT_NE(popup->Message().find(fmt::format("Quest: {}-{}", other->id / 1000, other->id % 1000)), std::string::npos)
        << popup->Message();
}

// Beside the console's button: which rules the configuration plays by, looked at again every little while.
TEST_F(ConsolePanel, ShowsWhichRulesThePlayerPlays) {
    const auto shown = [] {
        const Ref<ConsoleUI> button = FindObjectOfType<ConsoleUI>();
        return button ? button->LegacyText() : std::string();
    };
    GetPlayer().MasterConfiguration()->clientConfig.legacyGameplay = false;
    Reach("the new rules named", [&] { return shown() == "2.0"; }, 20);
    GetPlayer().MasterConfiguration()->clientConfig.legacyGameplay = true;
    Reach("the legacy rules named", [&] { return shown() == "LEG"; }, 20);
}

TEST_F(ConsolePanel, TellsTheCallerOfAFailedUpload) {
    using namespace standins;
    Servers().host.Intercept([](const HttpRequest& request, const HttpHost::Handler& serve) {
        if (request.path.find("logs") != std::string::npos) return HttpResponse::Error(500, "The store is full");
        return serve(request);
    });
    EXPECT_EQ(Upload(std::nullopt), -1);
    const Ref<DebugPopup> popup = FindObjectOfType<DebugPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Title(), "Log Send Failed");
    EXPECT_NE(popup->Message().find("OtherError"), std::string::npos);
}

}  // namespace
}  // namespace quillby::panels
