#include <CLI/CLI.hpp>

#include "apps/game_program.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "game/backend/player.h"
#include "game/launch.h"
#include "standins/stand_ins.h"
#include "tools/dev/case_run.h"
#include "tools/dev/debug_hotkeys.h"
#include "tools/dev/input_chaos.h"
#include "tools/dev/launch_timer.h"
#include "tools/dev/level_run.h"
#include "tools/dev/level_series.h"
#include "tools/dev/level_timer.h"
#include "tools/dev/screenshots/screenshot_walk.h"
#include "tools/dev/visual_bench.h"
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
        app.add_option("--levels", seriesLength, "Let the bot play this many levels in a row, print each and quit")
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
                   "Press play, open this level from the map, print how long it took until the board took input, "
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
    int caseQuests = -1;
    CLI::Option* caseOption =
        app.add_option("--play-case", caseQuests,
                       "From the splash, tap through this many quests of the first case (0 for all of it) with the "
                       "bot playing the levels, check the game against the server at every sync, print how it went "
                       "and quit")
            ->check(CLI::Range(0, 1 << 20).description(""))
            ->excludes(levelOption)
            ->excludes(seriesOption)
            ->type_name("N");
    bool playsSeason = false;
    app.add_flag("--play-season", playsSeason,
                 "Play on with --play-case 0 through every case of the season, to the end of the last one")
        ->needs(caseOption);
    CLI11_PARSE(app, argc, argv);

    engine::ApplicationOptions options = program.ApplicationOptions(isHeadless);
    // The player's build could not read these saves, which are plain text.
    options.name = "quillby-dev";
    engine::Application application(options);
    game::UseDeveloperBuild();
    // Nobody watches the bot play, so nobody would answer what a new player is asked first.
    if (*seriesOption || *caseOption || level.useBot || *editorOption || *benchOption || *screenshotsOption)
        standins::StandIns::Start().AcceptTermsUnseen();
    program.Start(isHeadless);
    dev::StartDebugHotkeys();
    panels::StartPanels();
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
    if (*caseOption) {
        dev::CaseRun::Start({.quests = caseQuests,
                             .wholeSeason = playsSeason,
                             .serverState =
                                 [] {
                                     standins::StandIns::Servers* servers = standins::StandIns::Start().GetServers();
                                     return servers
                                                ? servers->gameServer.Record(game::Player::Instance()->UserId()).state
                                                : std::nullopt;
                                 },
                             .quitsWhenDone = true});
    }

    engine::OnFrame(engine::FramePhase::EndOfFrame).Add([&] {
        if (engine::FrameTime::FrameCount() == frames) engine::Application::Quit();
    });
    const int exitCode = application.Run();
    dev::LevelRun::ReportUnfinished();
    if (chaos) fmt::print(stderr, "{} gestures; the board took input at {} rests\n", chaos->Gestures(), chaos->Rests());
    if (!screenshot.empty()) WriteFile(screenshot, engine::Graphics::Capture().EncodePng());
    return (*levelOption || *seriesOption || *caseOption) && Log::ErrorCount() > 0 ? 1 : exitCode;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
