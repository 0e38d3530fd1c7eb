#include <CLI/CLI.hpp>

#include "apps/game_program.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "engine/text/font.h"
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

namespace {

// What the command line asks for, and which of its options were given.
struct DevOptions {
    bool isHeadless = false;
    int frames = 0;
    Path screenshot;
    dev::LevelRun::Options level;
    CLI::Option* levelOption = nullptr;
    bool isChaotic = false;
    int seriesLength = 0;
    CLI::Option* seriesOption = nullptr;
    bool timesLaunch = false;
    int timedLevel = 0;
    Path editedLevel;
    CLI::Option* editorOption = nullptr;
    std::string bench;
    CLI::Option* benchOption = nullptr;
    Path screenshotFolder;
    CLI::Option* screenshotsOption = nullptr;
    std::string automationConfig;
    CLI::Option* automationOption = nullptr;
    std::uint32_t automationSeed = 1;
    int automationSpeed = 0;
    bool pressesByName = false;
    dev::PerformanceBenchmarkRunner::Options benchmark{.quitsWhenDone = true};
    CLI::Option* benchmarkOption = nullptr;
};

// The window, the frames, and one level or a series of them.
void AddPlayOptions(CLI::App& app, DevOptions& o) {
    app.add_flag("--headless", o.isHeadless, "No window or sound; fixed steps, as fast as they go");
    app.add_option("--frames", o.frames, "Quit after this many frames")
        ->check(CLI::Range(1, 1 << 30).description(""))
        ->type_name("N");
    app.add_option("--screenshot", o.screenshot, "Save the last frame")->type_name("FILE.png");
    o.levelOption = app.add_option("--level", o.level.number, "Play this level, print how it went and quit")
                        ->check(CLI::Range(1, 999'999).description(""))
                        ->type_name("N");
    app.add_option("--seed", o.level.seed, "The level's seed, as in quillby-sim")->needs(o.levelOption)->type_name("S");
    app.add_flag("--bot", o.level.useBot, "Let the bot play; it buys no moves")->needs(o.levelOption);
    app.add_flag("--chaos", o.isChaotic,
                 "Drag, click, resize and lose the focus at random, play the level again and again, and log an "
                 "error whenever the board stays locked")
        ->needs(o.levelOption)
        ->excludes("--bot");
    o.seriesOption =
        app.add_option("--levels", o.seriesLength,
                       "Let the bot play this many levels in a row, each from the map, print each and quit")
            ->check(CLI::Range(1, 1 << 20).description(""))
            ->excludes(o.levelOption)
            ->type_name("N");
}

// How long the launch and a level's opening take.
void AddTimingOptions(CLI::App& app, DevOptions& o) {
    app.add_flag("--time-launch", o.timesLaunch,
                 "Print how long it took until the first screen's play button could be pressed, and quit")
        ->excludes(o.levelOption)
        ->excludes(o.seriesOption);
    app.add_option("--time-level", o.timedLevel,
                   "Press play, open this level from the map, print how long it took until the board took input, give "
                   "up, print how long until the map took input again, "
                   "and quit")
        ->check(CLI::Range(1, 999'999).description(""))
        ->excludes(o.levelOption)
        ->excludes(o.seriesOption)
        ->excludes("--time-launch")
        ->type_name("N");
}

// The level editor, the visual bench and the screenshot walk.
void AddToolOptions(CLI::App& app, DevOptions& o) {
    o.editorOption = app.add_option("--editor", o.editedLevel,
                                    "Open this level in the level editor; a file that is not there yet is a new level")
                         ->excludes(o.levelOption)
                         ->excludes(o.seriesOption)
                         ->type_name("LEVEL.json");
    o.benchOption =
        app.add_option("--bench", o.bench, "Look at one visual outside a level, with its settings in a panel")
            ->check(CLI::IsMember(
                std::vector<std::string>(std::begin(dev::VisualBench::KINDS), std::end(dev::VisualBench::KINDS))))
            ->excludes(o.levelOption)
            ->excludes(o.seriesOption)
            ->excludes(o.editorOption)
            ->type_name("skeleton|flyer|planes");
    o.screenshotsOption =
        app.add_option("--screenshots", o.screenshotFolder,
                       "Walk every popup, view and tutorial through its states, save a picture of each and quit")
            ->excludes(o.levelOption)
            ->excludes(o.seriesOption)
            ->excludes(o.editorOption)
            ->excludes(o.benchOption)
            ->type_name("DIR");
}

// A name that none has would start the first, which is not the run asked for.
std::vector<std::string> AutomationConfigNames() {
    std::vector<std::string> names;
    for (const auto& config : dev::TobbinAutomationHUD::DefaultConfigs()) names.push_back(config.name);
    return names;
}

// The game playing itself to the end of the content.
void AddAutomationOptions(CLI::App& app, DevOptions& o) {
    o.automationOption =
        app.add_option("--automation", o.automationConfig,
                       "From the splash, let the game play itself with this configuration (Quick wins each level "
                       "by cheat without events, Playthrough lets the bot play them) to the end of the content; "
                       "exit 0 only if it got there without an error")
            ->expected(0, 1)
            ->default_str("Quick")
            ->check(CLI::IsMember(AutomationConfigNames()))
            ->excludes(o.levelOption)
            ->excludes(o.seriesOption)
            ->type_name("CONFIG");
    app.add_option(
           "--automation-seed", o.automationSeed,
           "The seed of the run's presses and of the bot's games; headless, one seed plays the same run all day")
        ->needs(o.automationOption)
        ->type_name("S");
    app.add_option("--automation-speed", o.automationSpeed,
                   "Which of the run's speeds its levels play at: 0 to 4 for x1, x2, x4, x8 and x16")
        ->needs(o.automationOption)
        ->check(CLI::Range(0, 4))
        ->type_name("I");
    app.add_flag("--automation-by-name", o.pressesByName,
                 "Press the buttons that lead on by their names, not the elements by their automation tags")
        ->needs(o.automationOption);
}

// The bot's timed runs of saga levels.
void AddBenchmarkOptions(CLI::App& app, DevOptions& o) {
    o.benchmarkOption =
        app.add_option("--benchmark", o.benchmark.levels,
                       "Let the bot play these saga levels once for each seed, print the load time, frame rate and "
                       "pooled objects made of each run, and quit")
            ->expected(0, 1 << 10)
            ->excludes(o.levelOption)
            ->excludes(o.seriesOption)
            ->excludes(o.automationOption)
            ->type_name("LEVEL...");
    app.add_option("--benchmark-seeds", o.benchmark.seeds, "The seeds of --benchmark")
        ->needs(o.benchmarkOption)
        ->type_name("SEED...");
}

// The defaults of options given without a value.
void FillDefaults(DevOptions& o) {
    if (*o.benchmarkOption && o.benchmark.levels.empty())
        o.benchmark.levels = dev::PerformanceBenchmarkRunner::Options{}.levels;
    if (o.automationConfig.empty()) o.automationConfig = "Quick";
}

engine::ApplicationOptions ApplicationOptionsFor(GameProgram& program, const DevOptions& o) {
    engine::ApplicationOptions options = program.ApplicationOptions(o.isHeadless);
    // The live events and the stand-in's leaderboards move with the clock. Headless, the run's clock starts at noon of
    // the day, whenever it is started, so that two runs of one seed on one day are the same run.
    if (*o.automationOption && o.isHeadless) {
        options.startTime = SystemClock().UtcNow().Date() + TimeSpan::FromHours(12);
    }
    // Two walks of one build take the same pictures, with a window too: every frame lasts a sixtieth of a second,
    // however long it took to draw, so that the animations and the particles stand where they stood, and the clock
    // starts at noon of the day.
    if (*o.screenshotsOption) {
        options.fixedStep = 1.0 / 60;
        options.startTime = SystemClock().UtcNow().Date() + TimeSpan::FromHours(12);
    }
    // The player's build could not read these saves, which are plain text.
    options.name = "quillby-dev";
    return options;
}

// A run asked for on the command line is one of the build's own; the cheats panel can start one as well.
void SetUpAutomation(const DevOptions& o) {
    if (*o.automationOption) {
        korvel::BuildInfo info = *korvel::BuildInfo::Get();
        info.enableAutomation = true;
        info.automationConfig = o.automationConfig;
        info.automationSpeedIndex = o.automationSpeed;
        korvel::BuildInfo::Set(info);
    }
    // The first splash of a build made to play by itself starts the run with the build's configuration; the cheats
    // panel starts it with none chosen yet.
    game::DeveloperHooks::Get().startAutomation = [automationSeed = o.automationSeed, pressesByName = o.pressesByName] {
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
}

// The developer's panels and hooks, and the tool that the command line asks for. Gives the input chaos, if asked.
engine::Ref<dev::InputChaos> StartTools(DevOptions& o) {
    dev::StartDebugHotkeys();
    panels::StartPanels();
    game::DeveloperHooks::Get().startPerformanceBenchmark = [] { dev::PerformanceBenchmarkRunner::Start({}); };
    panels::CheatsPopup::SetClockMover([](TimeSpan by) { standins::StandIns::Start().MoveClock(by); });
    if (o.timesLaunch) dev::LaunchTimer::Start();
    if (o.timedLevel > 0) dev::LevelTimer::Start(o.timedLevel);
    engine::Ref<dev::InputChaos> chaos;
    if (o.isChaotic) {
        o.level.playsOn = true;
        chaos =
            dev::InputChaos::Start({.seed = static_cast<std::uint32_t>(o.level.seed), .resizesScreen = o.isHeadless});
    }
    if (*o.levelOption) dev::LevelRun::Start(o.level);
    if (*o.seriesOption) dev::LevelSeries::Start(o.seriesLength);
    if (*o.editorOption) panels::LevelEditorGrid::Start(o.editedLevel);
    if (*o.benchOption) dev::VisualBench::Start(o.bench);
    if (*o.screenshotsOption) dev::ScreenshotWalk::Start(o.screenshotFolder);
    if (*o.benchmarkOption) dev::PerformanceBenchmarkRunner::Start(o.benchmark);
    return chaos;
}

// What is left to say once the game has quit, and the exit code: a run by itself, a level, a series or a benchmark
// fails on an error.
int Finish(const DevOptions& o, int exitCode, engine::Ref<dev::InputChaos> chaos) {
    dev::LevelRun::ReportUnfinished();
    dev::LevelSeries::ReportUnfinished();
    if (chaos) fmt::print(stderr, "{} gestures; the board took input at {} rests\n", chaos->Gestures(), chaos->Rests());
    // A disk that fills up halfway leaves the picture that was there, not half of the new one.
    if (!o.screenshot.empty()) WriteFileAtomically(o.screenshot, engine::Graphics::Capture().EncodePng());
    if (*o.automationOption) return dev::TobbinAutomationHUD::Succeeded() ? 0 : 1;
    return (*o.levelOption || *o.seriesOption || *o.benchmarkOption) && Log::ErrorCount() > 0 ? 1 : exitCode;
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app("Quillby with cheats, and with what it takes to run it unattended.");
    GameProgram program(app);
    DevOptions o;
    AddPlayOptions(app, o);
    AddTimingOptions(app, o);
    AddToolOptions(app, o);
    AddAutomationOptions(app, o);
    AddBenchmarkOptions(app, o);
    CLI11_PARSE(app, argc, argv);
    FillDefaults(o);

    engine::Application application(ApplicationOptionsFor(program, o));
    game::UseDeveloperBuild();
    SetUpAutomation(o);
    // Nobody watches the bot play, or the screenshots being taken, so nobody would answer what a new player is asked
    // first. A timed launch is answered the same way, so that a new save is timed to its play button as a later one.
    if (*o.screenshotsOption) engine::Font::PrepareCommonGlyphs();
    program.Start(o.isHeadless, *o.seriesOption || *o.automationOption || *o.benchmarkOption || *o.screenshotsOption ||
                                    o.level.useBot || o.timesLaunch);
    const engine::Ref<dev::InputChaos> chaos = StartTools(o);
    engine::OnFrame(engine::FramePhase::EndOfFrame).Add([frames = o.frames] {
        if (engine::FrameTime::FrameCount() == frames) engine::Application::Quit();
    });
    return Finish(o, application.Run(), chaos);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
