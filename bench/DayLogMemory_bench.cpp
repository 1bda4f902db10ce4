// The memory a store of the day log takes does not follow the log's size: the growth of the
// process's peak resident memory over stores into a log of 16 MB and one of 2 GB (sparse files,
// made in a moment), first with another writer appending between stores, then with the log deleted
// between stores, which makes the store write the whole log anew (1 GB there, written for real).
// Goal: the same few megabytes whatever the size.
#include "core/StandartMethods.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

double PeakResidentMB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A fresh state folder holding today's log of the size given, and the log loaded from it.
std::string FreshLog(std::uintmax_t bytes) {
    static int round = 0;
    const fs::path state =
        fs::temp_directory_path() / ("qb-daylog-bench-" + std::to_string(round++));
    fs::remove_all(state);
    fs::create_directories(state / "Quillonbarrow");
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    StandartMethods::DayLog.clear();
    StandartMethods::LogFile.reset();
    StandartMethods::ChargLog();
    const std::string path = StandartMethods::LogFile->Path();
    std::ofstream(path).close();
    fs::resize_file(path, bytes);
    StandartMethods::ChargLog();
    return path;
}

void Stores(benchmark::State& state, bool deleteBetween) {
    const auto bytes = static_cast<std::uintmax_t>(state.range(0)) << 20;
    const std::string path = FreshLog(bytes);
    const double before = PeakResidentMB();
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            if (deleteBetween)
                fs::remove(path);
            else
                std::ofstream(path, std::ios::app) << "scheduled run\r";
            StandartMethods::DayLog += "program run\r";
            StandartMethods::SauvLog();
        }
    }
    state.counters["peak_growth_MB"] = PeakResidentMB() - before;
    state.counters["log_MB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
    fs::remove_all(fs::path(path).parent_path().parent_path());
}

void AnotherWriterAppends(benchmark::State& state) {
    Stores(state, false);
}

void LogDeletedBetweenStores(benchmark::State& state) {
    Stores(state, true);
}

} // namespace

BENCHMARK(AnotherWriterAppends)->Arg(16)->Arg(2048)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LogDeletedBetweenStores)
    ->Arg(16)
    ->Arg(1024)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
