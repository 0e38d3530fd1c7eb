/*
 * Turns the program's arguments into one of three commands: play, replay or bench. RunCommandLine
 * binds the options to one Arguments object, and the chosen command runs from a callback while the
 * arguments are still being parsed. Results go to stdout as a line of JSON each, progress and
 * errors to stderr, so the output can be piped. Failures travel as exceptions to RunCommandLine,
 * which turns them into the exit code.
 */
#include "tools/sim/command_line.h"

#include <unistd.h>

#include <cstdio>

#include <CLI/CLI.hpp>

#include "base/text.h"
#include "shared/config/board/level_configuration.h"
#include "tools/sim/bench.h"
#include "tools/sim/simulator.h"

namespace quillby::sim {
namespace {

constexpr int EXIT_BAD_INPUT = 2;
constexpr int MAX_THREADS = 256;
constexpr int MAX_GAMES = 1'000'000;

// Shared by the three commands, each of which reads only its own part. `log` is the file that play
// writes and the one that replay reads.
struct Arguments {
    std::vector<Path> levels;
    Path level;
    Path log;
    std::string seeds;
    int threads = 1;
    int games = 400;
};

template <class Record>
void PrintLine(const Record& record) {
    fmt::print("{}\n", ToJson(record));
}

void Play(const Arguments& arguments) {
    const SeedRange seeds = SeedRange::Parse(arguments.seeds);
    // Seeds 1-200 on three levels make 600 games.
    const std::int64_t total = seeds.Count() * std::ssize(arguments.levels);
    const bool showsProgress = isatty(STDERR_FILENO);
    std::int64_t played = 0;
    // PlayGames calls back on this thread, so the count and the log need no lock.
    PlayGames(RuleData(), arguments.levels, seeds, arguments.threads, [&](const PlayedGame& game) {
        // `played` is still 0 for the first game, which therefore goes through WriteFile; the
        // later ones are appended. The count may only rise after this line.
        if (!arguments.log.empty()) (played == 0 ? WriteFile : AppendToFile)(arguments.log, ToJson(game.log) + "\n");
        // Wipes the progress text, which has no newline of its own, before the result is printed
        // on the same terminal.
        if (showsProgress) fmt::print(stderr, "\r\033[K");
        PrintLine(game.result);
        // The increment comes first in the condition so that it happens without a terminal too.
        // After the last game no progress is written.
        if (++played < total && showsProgress) fmt::print(stderr, "{} of {} games", played, total);
    });
}

// A log may hold games of several levels; those of other levels are passed over.
void ReplayLog(const Arguments& arguments) {
    const RuleData data;
    const std::shared_ptr<const LevelConfiguration> level = data.ReadLevel(arguments.level);
    int lineNumber = 0;
    int replayed = 0;
    for (const std::string& line : Split(ReadFile(arguments.log), '\n')) {
        // Blank lines count as well, so that the number in an error is the line's place in the
        // file.
        ++lineNumber;
        if (Trim(line).empty()) continue;
        try {
            // Each line is parsed before its level is known, so a malformed one stops the replay
            // whichever level it belongs to.
            const auto game = FromJson<GameLog>(line);
            if (game.level != level->name) continue;
            PrintLine(Replay(data, level, game));
            ++replayed;
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", arguments.log.string(), lineNumber, error.what()));
        }
    }
    if (replayed == 0)
        throw std::runtime_error(fmt::format("{}: no game of \"{}\"", arguments.log.string(), level->name));
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
    Arguments arguments;
    CLI::App app("Plays Quillby's levels without a window, and prints a line of JSON for each game.", "quillby-sim");
    app.require_subcommand(1);

    CLI::App* play = app.add_subcommand("play", "The bot plays each level on each seed");
    play->add_option("levels", arguments.levels, "Level files")->required();
    play->add_option("--seeds", arguments.seeds, "A seed, or a range such as 1-200")->required();
    play->add_option("--log", arguments.log, "Write the games to this file, for replay");
    play->callback([&] { Play(arguments); });

    CLI::App* replay = app.add_subcommand("replay", "Play a level's games again from a log");
    replay->add_option("level", arguments.level, "The level file")->required();
    replay->add_option("log", arguments.log, "A file written by play --log")->required();
    replay->callback([&] { ReplayLog(arguments); });

    CLI::App* bench = app.add_subcommand("bench", "Measure the speed of the rules");
    bench->add_option("--games", arguments.games, "Games for each thread")->check(CLI::Range(1, MAX_GAMES));
    bench->callback([&] { PrintLine(RunBench(RuleData(), arguments.games, arguments.threads)); });

    for (CLI::App* command : {play, bench}) {
        command->add_option("--threads", arguments.threads, "Threads to play on")->check(CLI::Range(1, MAX_THREADS));
    }

    try {
        app.parse(argc, argv);
        return 0;
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as a ParseError too, with exit code 0; the library's other
        // codes all become 2. This handler has to stand before the general one, which would catch
        // these errors as well.
        return app.exit(error) == 0 ? 0 : EXIT_BAD_INPUT;
    } catch (const std::exception& error) {
        fmt::print(stderr, "quillby-sim: {}\n", error.what());
        return EXIT_BAD_INPUT;
    }
}

}  // namespace quillby::sim
