#include <benchmark/benchmark.h>

#include "framework/data/csv.h"

namespace quillby::korvel {
namespace {

// A line of quoted fields that ends in a field the quotes do not close cleanly: the kind of line that costs a reader
// which tries again from each field the square of its length.
void ReadingALongLine(benchmark::State& state) {
    std::string line;
    while (line.size() < static_cast<size_t>(state.range(0))) line += "\"a\",";
    line += "\"x\"y";
    for (auto _ : state) benchmark::DoNotOptimize(CSV::SplitLine(line));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

BENCHMARK(ReadingALongLine)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity();

}  // namespace
}  // namespace quillby::korvel
