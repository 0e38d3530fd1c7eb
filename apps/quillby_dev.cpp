#include <CLI/CLI.hpp>

#include "apps/game_program.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "game/launch.h"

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
    CLI11_PARSE(app, argc, argv);

    engine::ApplicationOptions options = program.ApplicationOptions(isHeadless);
    // The player's build could not read these saves, which are plain text.
    options.name = "quillby-dev";
    engine::Application application(options);
    game::UseDeveloperBuild();
    program.Start(isHeadless);

    engine::OnFrame(engine::FramePhase::EndOfFrame).Add([&] {
        if (engine::FrameTime::FrameCount() == frames) engine::Application::Quit();
    });
    const int exitCode = application.Run();
    if (!screenshot.empty()) WriteFile(screenshot, engine::Graphics::Capture().EncodePng());
    return exitCode;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
