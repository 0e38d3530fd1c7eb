#include <CLI/CLI.hpp>

#include "apps/game_program.h"

using namespace quillby;

int main(int argc, char** argv) try {
    CLI::App app("Quillby: match pieces, and solve the cases of a gaslit port.");
    GameProgram program(app);
    CLI11_PARSE(app, argc, argv);

    engine::Application application(program.ApplicationOptions(false));
    program.Start(false);
    return application.Run();
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
