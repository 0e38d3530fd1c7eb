/*
 * Runs the player's game in a window: the options are parsed, the application is built from them,
 * the game is started in it, and the run loop's result becomes the exit code.
 */
#include <CLI/CLI.hpp>

#include "apps/game_program.h"
#include "engine/platform/window.h"

using namespace quillby;

int main(int argc, char** argv) try {
    CLI::App app("Quillby: match pieces, and solve the cases of a gaslit port.");
    GameProgram program(app);
    // The macro returns from main by itself after --help or a wrong option, so no application is
    // made then.
    CLI11_PARSE(app, argc, argv);

    engine::Application application(program.ApplicationOptions(false));
    program.Start(false);
    return application.Run();
} catch (const FolderRefused& refusal) {
    // A player who started the game from the desktop reads no standard error.
    fmt::print(stderr, "{}\n", refusal.what());
    engine::Window::ShowMessageBox("Quillby", refusal.what());
    return 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
