#include <benchmark/benchmark.h>

#include "framework/data/csv.h"

namespace quillby::korvel {
namespace {

// A line of quoted fields that ends in a field the quotes do not close cleanly: the kind of line that costs a reader
// which tries again from each field the square of its length. This one finds the fault in one pass.
void ReadingALongLine(benchmark::State& state) {
    std::string line;
    while (line.size() < static_cast<size_t>(state.range(0))) line += "\"a\",";
    line += "\"x\"y";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(CSV::SplitLine(line));
        } catch (const CSV::CsvError&) {
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}

BENCHMARK(ReadingALongLine)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity();

}  // namespace
}  // namespace quillby::korvel
