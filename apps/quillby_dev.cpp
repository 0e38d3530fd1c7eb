#include <CLI/CLI.hpp>

#include "apps/game_program.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/launch.h"
#include "standins/stand_ins.h"
#include "tools/dev/automation_hud.h"
#include "tools/dev/debug_hotkeys.h"
#include "tools/dev/input_chaos.h"
#include "tools/dev/launch_timer.h"
#include "tools/dev/level_run.h"
#include "tools/dev/level_series.h"
#include "tools/dev/level_timer.h"
#include "tools/dev/performance_benchmark.h"
#include "tools/dev/screenshots/screenshot_walk.h"
#include "tools/dev/visual_bench.h"
#include "tools/panels/cheats_popup.h"
#include "tools/panels/developer_buttons.h"
#include "tools/panels/level_editor/level_editor_grid.h"

using namespace quillby;

int main(int argc, char** argv) try {
    CLI::App app("Quillby with cheats, and with what it takes to run it unattended.");
    GameProgram program(app);
    bool isHeadless = false;
    int frames = 0;
    Path screenshot;
    app.add_flag("--headless", isHeadless, "No window or sound; fixed steps, as fast as they go");
    app.add_option("--frames", frames, "Quit after this many frames")
        ->check(CLI::Range(1, 1 << 30).description(""))
        ->type_name("N");
    app.add_option("--screenshot", screenshot, "Save the last frame")->type_name("FILE.png");
    dev::LevelRun::Options level;
    CLI::Option* levelOption = app.add_option("--level", level.number, "Play this level, print how it went and quit")
                                   ->check(CLI::Range(1, 999'999).description(""))
                                   ->type_name("N");
    app.add_option("--seed", level.seed, "The level's seed, as in quillby-sim")->needs(levelOption)->type_name("S");
    app.add_flag("--bot", level.useBot, "Let the bot play; it buys no moves")->needs(levelOption);
    bool isChaotic = false;
    app.add_flag("--chaos", isChaotic,
                 "Drag, click, resize and lose the focus at random, play the level again and again, and log an "
                 "error whenever the board stays locked")
        ->needs(levelOption)
        ->excludes("--bot");
    int seriesLength = 0;
    CLI::Option* seriesOption =
        app.add_option("--levels", seriesLength,
                       "Let the bot play this many levels in a row, each from the map, print each and quit")
            ->check(CLI::Range(1, 1 << 20).description(""))
            ->excludes(levelOption)
            ->type_name("N");
    bool timesLaunch = false;
    app.add_flag("--time-launch", timesLaunch,
                 "Print how long it took until the first screen's play button could be pressed, and quit")
        ->excludes(levelOption)
        ->excludes(seriesOption);
    int timedLevel = 0;
    app.add_option("--time-level", timedLevel,
                   "Press play, open this level from the map, print how long it took until the board took input, give "
                   "up, print how long until the map took input again, "
                   "and quit")
        ->check(CLI::Range(1, 999'999).description(""))
        ->excludes(levelOption)
        ->excludes(seriesOption)
        ->excludes("--time-launch")
        ->type_name("N");
    Path editedLevel;
    CLI::Option* editorOption =
        app.add_option("--editor", editedLevel,
                       "Open this level in the level editor; a file that is not there yet is a new level")
            ->excludes(levelOption)
            ->excludes(seriesOption)
            ->type_name("LEVEL.json");
    std::string bench;
    CLI::Option* benchOption =
        app.add_option("--bench", bench, "Look at one visual outside a level, with its settings in a panel")
            ->check(CLI::IsMember(
                std::vector<std::string>(std::begin(dev::VisualBench::KINDS), std::end(dev::VisualBench::KINDS))))
            ->excludes(levelOption)
            ->excludes(seriesOption)
            ->excludes(editorOption)
            ->type_name("skeleton|flyer|planes");
    Path screenshotFolder;
    CLI::Option* screenshotsOption =
        app.add_option("--screenshots", screenshotFolder,
                       "Walk every popup, view and tutorial through its states, save a picture of each and quit")
            ->excludes(levelOption)
            ->excludes(seriesOption)
            ->excludes(editorOption)
            ->excludes(benchOption)
            ->type_name("DIR");
    std::string automationConfig;
    CLI::Option* automationOption =
        app.add_option("--automation", automationConfig,
                       "From the splash, let the game play itself with this configuration (Quick wins each level "
                       "by cheat without events, Playthrough lets the bot play them) to the end of the content; "
                       "exit 0 only if it got there without an error")
            ->expected(0, 1)
            ->default_str("Quick")
            ->excludes(levelOption)
            ->excludes(seriesOption)
            ->type_name("CONFIG");
    std::uint32_t automationSeed = 1;
    app.add_option(
           "--automation-seed", automationSeed,
           "The seed of the run's presses and of the bot's games; headless, one seed plays the same run all day")
        ->needs(automationOption)
        ->type_name("S");
    int automationSpeed = 0;
    app.add_option("--automation-speed", automationSpeed,
                   "Which of the run's speeds its levels play at: 0 to 4 for x1, x2, x4, x8 and x16")
        ->needs(automationOption)
        ->check(CLI::Range(0, 4))
        ->type_name("I");
    bool pressesByName = false;
    app.add_flag("--automation-by-name", pressesByName,
                 "Press the buttons that lead on by their names, not the elements by their automation tags")
        ->needs(automationOption);
    dev::PerformanceBenchmarkRunner::Options benchmark{.quitsWhenDone = true};
    CLI::Option* benchmarkOption =
        app.add_option("--benchmark", benchmark.levels,
                       "Let the bot play these saga levels once for each seed, print the load time, frame rate and "
                       "pooled objects made of each run, and quit")
            ->expected(0, 1 << 10)
            ->excludes(levelOption)
            ->excludes(seriesOption)
            ->excludes(automationOption)
            ->type_name("LEVEL...");
    app.add_option("--benchmark-seeds", benchmark.seeds, "The seeds of --benchmark")
        ->needs(benchmarkOption)
        ->type_name("SEED...");
    CLI11_PARSE(app, argc, argv);
    if (*benchmarkOption && benchmark.levels.empty())
        benchmark.levels = dev::PerformanceBenchmarkRunner::Options{}.levels;
    if (automationConfig.empty()) automationConfig = "Quick";

    engine::ApplicationOptions options = program.ApplicationOptions(isHeadless);
    // The live events and the stand-in's leaderboards move with the clock. Headless, the run's clock starts at noon of
    // the day, whenever it is started, so that two runs of one seed on one day are the same run.
    if (*automationOption && isHeadless) options.startTime = SystemClock().UtcNow().Date() + TimeSpan::FromHours(12);
    // The player's build could not read these saves, which are plain text.
    options.name = "quillby-dev";
    engine::Application application(options);
    game::UseDeveloperBuild();
    if (*automationOption) {
        korvel::BuildInfo info = *korvel::BuildInfo::Get();
        info.enableAutomation = true;
        info.automationConfig = automationConfig;
        info.automationSpeedIndex = automationSpeed;
        korvel::BuildInfo::Set(info);
    }
    // The first splash of a build made to play by itself starts the run with the build's configuration; the cheats
    // panel starts it with none chosen yet.
    game::DeveloperHooks::Get().startAutomation = [automationSeed, pressesByName] {
        const bool playsByItself = korvel::BuildInfo::Get()->enableAutomation;
        dev::TobbinAutomationHUD::Options options{
            .seed = automationSeed,
            .pressMode =
                pressesByName ? dev::TobbinAutomationHUD::PressMode::Names : dev::TobbinAutomationHUD::PressMode::Tags,
            .serverState = [] {
                standins::StandIns::Servers* servers = standins::StandIns::Start().GetServers();
                return servers ? servers->gameServer.Record(game::Player::Instance()->UserId()).state : std::nullopt;
            }};
        if (!playsByItself) {
            dev::TobbinAutomationHUD::Start(std::move(options));
            return;
        }
        dev::TobbinAutomationHUD::StartFromBuild(std::move(options));
        // An error from before the run began fails it as well, with the same error file and picture.
        if (const int errors = Log::ErrorCount(); errors > 0)
            Log::Error("{} errors were logged before the automation run started", errors);
    };
    // Nobody watches the bot play, or the screenshots being taken, so nobody would answer what a new player is asked
    // first. A timed launch is answered the same way, so that a new save is timed to its play button as a later one.
    program.Start(isHeadless, *seriesOption || *automationOption || *benchmarkOption || *screenshotsOption ||
                                  level.useBot || timesLaunch);
    dev::StartDebugHotkeys();
    panels::StartPanels();
    game::DeveloperHooks::Get().startPerformanceBenchmark = [] { dev::PerformanceBenchmarkRunner::Start({}); };
    panels::CheatsPopup::SetClockMover([](TimeSpan by) { standins::StandIns::Start().MoveClock(by); });
    if (timesLaunch) dev::LaunchTimer::Start();
    if (timedLevel > 0) dev::LevelTimer::Start(timedLevel);
    engine::Ref<dev::InputChaos> chaos;
    if (isChaotic) {
        level.playsOn = true;
        chaos = dev::InputChaos::Start({.seed = static_cast<std::uint32_t>(level.seed), .resizesScreen = isHeadless});
    }
    if (*levelOption) dev::LevelRun::Start(level);
    if (*seriesOption) dev::LevelSeries::Start(seriesLength);
    if (*editorOption) panels::LevelEditorGrid::Start(editedLevel);
    if (*benchOption) dev::VisualBench::Start(bench);
    if (*screenshotsOption) dev::ScreenshotWalk::Start(screenshotFolder);
    if (*benchmarkOption) dev::PerformanceBenchmarkRunner::Start(benchmark);
    engine::OnFrame(engine::FramePhase::EndOfFrame).Add([&] {
        if (engine::FrameTime::FrameCount() == frames) engine::Application::Quit();
    });
    const int exitCode = application.Run();
    dev::LevelRun::ReportUnfinished();
    if (chaos) fmt::print(stderr, "{} gestures; the board took input at {} rests\n", chaos->Gestures(), chaos->Rests());
    if (!screenshot.empty()) WriteFile(screenshot, engine::Graphics::Capture().EncodePng());
    if (*automationOption) return dev::TobbinAutomationHUD::Succeeded() ? 0 : 1;
    return (*levelOption || *seriesOption) && Log::ErrorCount() > 0 ? 1 : exitCode;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
