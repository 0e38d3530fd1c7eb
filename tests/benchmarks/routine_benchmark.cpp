#include <benchmark/benchmark.h>

#include "framework/korvel.h"
#include "tests/support/allocations/allocations.h"

namespace quillby::korvel {
namespace {

constexpr int ROUTINE_COUNT = 10'000;

Steps CoWait(Yield wait) {
    co_yield wait;
}

// One whole frame, in which a third of the routines each wait for time, for a condition and for another routine.
void WaitingRoutines(benchmark::State& state) {
    Application application({.fixedStep = 1.0 / 60});
    Routine previous;
    const auto beforeSetup = test::AllocationCount();
    for (int index = 0; index < ROUTINE_COUNT; ++index) {
        const Yield waits[] = {Co::Wait(1e6f), Co::WaitUntil([] { return false; }), Co::Wait(previous)};
        previous = RunRoutine(SceneObject::Create("Host"), CoWait(waits[index % 3]));
    }
    // Starting routines allocates. Where nothing was counted (under the sanitizers), a count of 0 would say nothing.
    const bool countsAllocations = test::AllocationCount() != beforeSetup;
    application.StepFrame();

    int64_t allocations = 0;
    for (auto _ : state) {
        const auto before = test::AllocationCount();
        application.StepFrame();
        allocations += test::AllocationCount() - before;
    }
    if (countsAllocations) state.counters["allocations"] = static_cast<double>(allocations);
    if (previous.IsFinished()) state.SkipWithError("The routines did not keep waiting");
}

BENCHMARK(WaitingRoutines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillby::korvel
