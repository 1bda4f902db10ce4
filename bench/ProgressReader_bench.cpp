// The cost of reading one output event after a long run must not grow with the output before
// it: one event after 100 MB of earlier output against one after 1 MB.
#include "core/rsync/ProgressReader.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string OneFile(int index) {
    return "dir/file" + std::to_string(index) + ".txt\r\n" +
           "\r          1,000 100%    1.31kB/s    0:00:00  " +
           "\r          1,000 100%    1.31kB/s    0:00:00 (xfr#" + std::to_string(index) +
           ", to-chk=5/9)\r\n";
}

void ReadEventAfter(benchmark::State& state) {
    const std::size_t earlier = static_cast<std::size_t>(state.range(0)) << 20;
    ProgressFields fields;
    std::size_t written = 0;
    for (int i = 0; written < earlier; ++i) {
        const std::string chunk = OneFile(i);
        fields.Append(chunk);
        written += chunk.size();
    }
    const std::string event = OneFile(1);
    for (auto _ : state) {
        fields.Append(event);
        benchmark::DoNotOptimize(ReadProgressField(fields.Newest()));
        benchmark::DoNotOptimize(ReadProgressField(fields.Previous()));
    }
}

} // namespace

BENCHMARK(ReadEventAfter)->Arg(1)->Arg(100);
BENCHMARK_MAIN();
