// What the game hands the device's services: the energy notification, the context of a crash report, and customer
// support.

#include "base/text.h"
#include "engine/input/input.h"
#include "engine/log_messages.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_time.h"
#include "game/backend/sdk/session_manager.h"
#include "game/services/crash_report_attachments.h"
#include "game/services/helpshift_manager.h"
#include "game/services/local_notification_manager.h"
#include "game/services/os_manager.h"
#include "shared/meta/meta_game.h"
#include "standins/device/device.h"
#include "standins/device/reporting.h"
#include "standins/device/system.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class PlatformServices : public test::GameTest {
protected:
    static void Pause(bool isPaused) { Application::Current().SetPaused(isPaused); }

    static std::vector<standins::NotificationCenter::Scheduled>& Scheduled() {
        return Device().notifications->scheduled;
    }

    // The names of the lines of the context, in order.
    static std::vector<std::string> LineNames(const std::string& context) {
        std::vector<std::string> names;
        for (const std::string& line : Split(context, '\n')) {
            // "Scene: X" gives "Scene". A line without ": " is kept whole, because find returns
            // npos, and so shows up as an unexpected name; the empty piece after a final newline
            // is dropped.
            if (!line.empty()) names.push_back(line.substr(0, line.find(": ")));
        }
        return names;
    }

    static std::string ValueOf(const std::string& context, std::string_view name) {
        for (const std::string& line : Split(context, '\n')) {
            // The separator is part of the prefix, so a name does not match a longer one that
            // begins with it. The value starts two characters after the name, past the colon and
            // the space.
            if (line.starts_with(fmt::format("{}: ", name))) return line.substr(name.size() + 2);
        }
        // Lets a missing line be told from one whose value is empty.
        return "(none)";
    }
};

TEST_F(PlatformServices, TheGameInTheBackgroundIsToldWhenEnergyIsFullAgain) {
    BootToSplash();
    const Ref<LocalNotificationManager> manager = LocalNotificationManager::Instance();
    GetPlayer().Data().localData.localNotificationsEnabled = true;
    manager->SetLocalNotificationsEnabled(true);
    ASSERT_TRUE(manager->IsEnabled());

    // Nothing to tell while energy is full.
    Pause(true);
    EXPECT_THAT(Scheduled(), IsEmpty());
    Pause(false);

    // One unit short makes the time until full a single regeneration period, which the fire time
    // below is compared with.
    GetMetaGame().LoseConsumables(ConsumableType::Energy, 1);
    const double regenSeconds = GetMetaGame().MasterConfig().economyConfig.energyRegenSeconds;
    Pause(true);
    // Scheduling again has to replace the pending notification, not add another.
    manager->Schedule();  // A second time before the game is back.
    ASSERT_THAT(Scheduled(), SizeIs(1));
    // Refers into the live list, so it must not be used after the resume below empties that list.
    const LocalNotification& notification = Scheduled()[0].notification;
    EXPECT_EQ(Scheduled()[0].channelId, LocalNotificationManager::DEFAULT_NOTIFICATION_CHANNEL_ID);
    EXPECT_FALSE(notification.title.empty());
    EXPECT_TRUE(notification.text.empty());
    // The fire time is held against the local clock, not UTC; the two seconds absorb the time that
    // passes between losing the energy and scheduling.
    EXPECT_NEAR((notification.fireTime - FrameTime::WallClock().LocalNow()).TotalSeconds(), regenSeconds, 2);

    Pause(false);
    EXPECT_THAT(Scheduled(), IsEmpty());

    // The player turns the game's notifications off in the device's settings while it is away.
    std::vector<bool> changes;
    // Added after the earlier switching on, so it records just the change that the device's
    // settings cause, and a single false means it was announced once.
    manager->OnNotificationsActiveChanged.Add([&](bool isActive) { changes.push_back(isActive); });
    Pause(true);
    // Blocked while the game is paused and noticed on resume, when the player's stored choice and
    // the manager both have to go off.
    Device().notifications->disabledChannels.insert(LocalNotificationManager::DEFAULT_NOTIFICATION_CHANNEL_ID);
    Pause(false);
    EXPECT_FALSE(GetPlayer().Data().localData.localNotificationsEnabled);
    EXPECT_FALSE(manager->IsEnabledInManager());
    EXPECT_THAT(changes, ElementsAre(false));
    EXPECT_THAT(Scheduled(), IsEmpty());
    // Energy has been spent by now, unlike at the first pause, so it is the switched-off setting
    // that keeps the list empty.
    Pause(true);
    EXPECT_THAT(Scheduled(), IsEmpty());
}

TEST_F(PlatformServices, TheSoundSleepsInTheBackgroundAndLowMemoryIsHandledOnce) {
    BootToSplash();
    // Found while still active and kept, so the loop needs no lookup of an inactive object.
    const Ref<SceneObject> audio = SceneObject::Find("AudioManager");
    ASSERT_TRUE(audio);
    int warnings = 0;
    std::vector<std::string> infos;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        // The comparison adds 1 or 0, and it counts the line at whatever level it is logged.
        warnings += line == "Low memory!";
        if (level == LogLevel::Info) infos.emplace_back(line);
    });
    // Several rounds come before the low-memory report on purpose: a handler subscribed again at
    // each resume would answer the single report more than once.
    for (int pause = 0; pause < 3; ++pause) {
        Pause(true);
        Step();
        EXPECT_FALSE(audio->IsActiveSelf());
        Pause(false);
        Step();
        EXPECT_TRUE(audio->IsActiveSelf());
    }
    // Drops what the boot and the pauses logged, so the two expected lines must come from the
    // report. The warning count is not reset, so it also shows that the pauses raised none.
    infos.clear();
    Application::Current().ReportLowMemory();
    EXPECT_EQ(warnings, 1);
    EXPECT_THAT(infos, testing::IsSupersetOf({"Collecting garbage", "Unloading unused assets"}));
}

TEST_F(PlatformServices, TheDeviceIsSetUpAtWakeAndAgainAtEachResumeWithTheMultiTouchItHad) {
    // Switched off before the boot, so finding it on afterwards proves that waking the game turned
    // it on.
    engine::Input::SetMultiTouchEnabled(false);
    std::vector<std::string> lines;
    // Has to listen before the boot, because the safe area is logged during it.
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    BootToSplash();
    const engine::Rect area = engine::Screen::SafeArea();
    EXPECT_THAT(lines, testing::Contains(fmt::format("Screen safe area: (x: {}, y: {}, width: {}, height: {})", area.x,
                                                     area.y, area.width, area.height)));
    EXPECT_EQ(engine::FrameTime::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::SleepTimeout(), 180);
    EXPECT_TRUE(engine::Input::IsMultiTouchEnabled());

    // A popup has it off as the player leaves and comes back; the other settings are applied again.
    for (const bool multiTouch : {false, true}) {
        // Both values are tried, since a resume that simply forced one of them would pass with
        // that one. The frame rate and sleep timeout are spoiled first, so 60 and 180 can only
        // have been set again.
        engine::Input::SetMultiTouchEnabled(multiTouch);
        engine::FrameTime::SetTargetFrameRate(0);
        engine::Screen::SetSleepTimeout(engine::Screen::SYSTEM_SLEEP_TIMEOUT);
        Pause(true);
        Step();
        Pause(false);
        Step();
        EXPECT_EQ(engine::Input::IsMultiTouchEnabled(), multiTouch);
        EXPECT_EQ(engine::FrameTime::TargetFrameRate(), 60);
        EXPECT_EQ(engine::Screen::SleepTimeout(), 180);
    }
}

TEST_F(PlatformServices, APlayersBuildHandsOnOnlyErrorsAndADevelopersEverything) {
    for (const bool cheats : {false, true}) {
        if (cheats) Restart();
        BootToSplash({.cheats = cheats});
        std::vector<std::string> heard;
        Object listener;
        // Registered after the boot, so the boot's own messages stay out of the exact lists below.
        engine::LogMessages::Received().Add(
            &listener, [&](const engine::LogMessage& message) { heard.push_back(message.message); });
        Log::Info("an info");
        Log::Warning("a warning");
        Log::Error("an error");
        // The error was logged on purpose, so it is collected here and not left among the recorded
        // ones.
        TakeErrors();
        if (cheats) {
            EXPECT_THAT(heard, ElementsAre("an info", "a warning", "an error"));
        } else {
            EXPECT_THAT(heard, ElementsAre("an error"));
        }
    }
}

TEST_F(PlatformServices, TheMemoryReportGivesTheHeapTheProcessAndTheGraphics) {
    BootToSplash();
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    OSManager::LogMemoryUsage();
    // Stops the test before the indexing below if a line is missing, and rejects extra ones.
    ASSERT_THAT(lines, SizeIs(3));
    EXPECT_THAT(lines[0], testing::MatchesRegex("[0-9]+\\.[0-9] heap: [0-9]+\\.[0-9] gc: [0-9]+\\.[0-9]"));
    // The figure after the slash must begin with 1 to 9, so a total of zero fails; the graphics
    // line below accepts a zero there.
    EXPECT_THAT(lines[1],
                testing::MatchesRegex("Profiler total memory: [0-9]+\\.[0-9]/[1-9][0-9]*, reserved: [0-9]+\\.[0-9]"));
    EXPECT_THAT(lines[2], testing::MatchesRegex("Profiler total GPU memory: [0-9]+\\.[0-9]/[0-9]+"));
}

TEST_F(PlatformServices, ACrashReportSaysWhoPlaysAndWhere) {
    BootToWorld();
    GetMetaGame().State().sagaProgress = 12;
    const std::string customerId = GetPlayer().CustomerId();
    // With an empty id the search below would look for "User: " alone and prove nothing about the
    // player.
    ASSERT_FALSE(customerId.empty());

    const Path report = Device().crashReporter->Report("A test");
    EXPECT_THAT(ReadFile(report / "report.txt"), testing::HasSubstr("User: " + customerId));
    const std::string inWorld = ReadFile(report / CrashReportAttachments::FILE_NAME);
    EXPECT_THAT(LineNames(inWorld), ElementsAre("Vantor-Env", "CustomerID", "SagaProgress", "Scene"));
    EXPECT_EQ(ValueOf(inWorld, "CustomerID"), customerId);
    EXPECT_EQ(ValueOf(inWorld, "SagaProgress"), "12");

    // The same context is now taken inside a level, straight from DescribeContext; the four
    // earlier lines keep their order and two level lines follow.
    BootToLevel(13);
    const std::string inLevel = CrashReportAttachments::DescribeContext();
    EXPECT_THAT(LineNames(inLevel),
                ElementsAre("Vantor-Env", "CustomerID", "SagaProgress", "Scene", "LevelName", "InputLog"));
    // The list of names has settled that the line exists; this adds that it carries a value.
    EXPECT_NE(ValueOf(inLevel, "LevelName"), "");
    EXPECT_NE(ValueOf(inLevel, "InputLog"), "");
}

TEST_F(PlatformServices, ACrashReportBeforeTheSessionHasAPlayerNamesNone) {
    BootToSplash({.isOffline = true});
    ASSERT_FALSE(SessionManager::Instance()->IsSessionInitialized());
    const std::string context = CrashReportAttachments::DescribeContext();
    // Without a player the CustomerID line is left out altogether, not written with an empty
    // value.
    EXPECT_THAT(LineNames(context), ElementsAre("Vantor-Env", "SagaProgress", "Scene"));
}

TEST_F(PlatformServices, SupportKnowsThePlayerAndCountsTheirUnreadMessages) {
    BootToSplash();
    const Ref<HelpshiftManager> support = HelpshiftManager::Instance();
    ASSERT_TRUE(support->IsInit());
    const std::string playerId = SessionManager::Instance()->GetPlayerId();
    ASSERT_FALSE(playerId.empty());
    // Compares the whole map, so anything handed over besides the id would fail too.
    EXPECT_EQ(Device().support->userData, (std::map<std::string, std::string>{{"userId", playerId}}));

    Device().support->unreadMessages = 3;
    std::vector<int64_t> counts;
    // Added before the request, so the answer cannot be missed even if it comes at once.
    support->UnreadMessagesCallbacks.Add([&](int64_t count) { counts.push_back(count); });
    support->RequestUnreadMessagesCount(true);
    Reach("the count", [&] { return !counts.empty(); });
    EXPECT_THAT(counts, ElementsAre(3));
}

TEST_F(PlatformServices, AGuestWithoutAServicesPlayerGivesSupportNoId) {
    BootToSplash({.isOffline = true});
    ASSERT_TRUE(SessionManager::Instance()->GetPlayerId().empty());
    // Called explicitly, so the empty data is the result of a set-up without an id and not of a
    // set-up that did not run.
    HelpshiftManager::Instance()->InitializeHelpshift();
    EXPECT_THAT(Device().support->userData, IsEmpty());
}

}  // namespace
}  // namespace quillby::game
