#include <benchmark/benchmark.h>
#include <time.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

#include "apps/game_program.h"
#include "engine/application.h"
#include "engine/render/graphics.h"
#include "game/launch.h"
#include "tests/support/folders.h"
#include "tools/dev/level_run.h"

namespace quillby {
namespace {

// Level 6 is played on a full 9 x 9 board, with the seed given.
constexpr int LEVEL = 6;

double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, at);
    return *at;
}

// The bot plays a whole level in the headless client. Each frame is timed on the processor from its start until the
// renderer would hand its batches to the graphics library.
void BotPlayFrame(benchmark::State& state) {
    const test::TemporaryFolder data;
    CLI::App commandLine;
    GameProgram program(commandLine);
    const std::string folder = data.Path().string();
    const char* arguments[] = {"bot_play_benchmark", "--data-dir", folder.c_str()};
    commandLine.parse(3, arguments);

    std::vector<double> times;
    std::vector<double> drawCalls;
    for (auto _ : state) {
        engine::Application application(program.ApplicationOptions(true));
        game::UseDeveloperBuild();
        program.Start(true);
        dev::LevelRun::Start({.number = LEVEL, .seed = static_cast<int>(state.range(0)), .useBot = true});
        while (!application.IsQuitRequested()) {
            const double start = ProcessorMilliseconds();
            application.StepFrame();
            const engine::FrameStats stats = engine::Graphics::Measure();
            times.push_back(ProcessorMilliseconds() - start);
            drawCalls.push_back(stats.drawCalls);
        }
    }
    // The first frames load the game and the level; they are not play.
    constexpr size_t LOADING = 120;
    const size_t skipped = std::min(LOADING, times.size());
    times.erase(times.begin(), times.begin() + static_cast<ptrdiff_t>(skipped));
    drawCalls.erase(drawCalls.begin(), drawCalls.begin() + static_cast<ptrdiff_t>(skipped));

    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["p50_ms"] = Percentile(times, 0.5);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["max_ms"] = times.empty() ? 0 : std::ranges::max(times);
    state.counters["under2ms_share"] =
        times.empty() ? 0
                      : static_cast<double>(std::ranges::count_if(times, [](double t) { return t < 2; })) /
                            static_cast<double>(times.size());
    state.counters["drawCalls_p99"] = Percentile(drawCalls, 0.99);
    state.counters["drawCalls_max"] = drawCalls.empty() ? 0 : std::ranges::max(drawCalls);
}
BENCHMARK(BotPlayFrame)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillby
