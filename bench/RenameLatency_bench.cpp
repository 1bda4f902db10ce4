// Typing a ten-letter name in the favourites panel, a key every 150 ms as a quick typist types,
// with 200 scheduled favourites and a systemctl that takes 20 ms a call; the same with one
// scheduled favourite as the baseline. Reported: the longest time the event loop did not answer
// around each key and during the rebuild that follows (target: below 100 ms), and its ratio to
// the baseline's.
#include "BenchFavourites.h"
#include "core/App.h"
#include "core/ScheduledAgents.h"
#include "framework/Application.h"
#include "framework/InputSimulation.h"
#include "framework/Timer.h"
#include "windows/favourites/F_Saves.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string sandbox;
App* app = nullptr;

// The longest gap between two ticks of a 5 ms timer while the loop runs for the time given.
class LoopWatch {
public:
    LoopWatch() {
        ticks_.SetPeriod(5);
        ticks_.Action = [this] {
            const Clock::time_point now = Clock::now();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        };
    }
    void Start() {
        last_ = Clock::now();
        longest_ = {};
        ticks_.SetMode(fw::Timer::ModeMultiple);
    }
    // The longest gap so far, the one still open included.
    double LongestMs() const {
        const auto open = Clock::now() - last_;
        return std::chrono::duration<double, std::milli>(std::max(longest_, open)).count();
    }
    void Stop() { ticks_.SetMode(fw::Timer::ModeOff); }

private:
    fw::Timer ticks_;
    Clock::time_point last_;
    Clock::duration longest_{};
};

void Wait(int milliseconds) {
    fw::ProcessEventsUntil([] { return false; }, milliseconds);
}

struct Longest {
    double keys = 0;    // around any key
    double rebuild = 0; // from the last key's pause until systemd has been told all
    double Both() const { return std::max(keys, rebuild); }
};

Longest TypeName(int scheduled) {
    BenchFavourites::SetFavourites(*app, sandbox, scheduled, true);
    ScheduledAgents::Rebuild();
    ScheduledAgents::WaitForSystemd();
    F_Saves& panel = F_Saves::Instance();
    panel.ReadBDD();
    fw::Simulate::Click(panel.ListBox1, 100, 13);
    panel.NameField.SetFocus();
    panel.NameField.SetSelStart(0);
    panel.NameField.SetSelLength(100);

    LoopWatch watch;
    Longest longest;
    for (const char letter : std::string("Quillonbar")) {
        watch.Start();
        fw::Simulate::TypeText(panel.NameField, std::string(1, letter));
        Wait(150);
        longest.keys = std::max(longest.keys, watch.LongestMs());
    }
    watch.Start();
    fw::ProcessEventsUntil([&] { return !panel.RebuildAsked(); }, 10000);
    // systemctl runs away from the loop; the loop goes on answering meanwhile.
    for (int i = 0; i < 40; ++i)
        Wait(50);
    longest.rebuild = watch.LongestMs();
    watch.Stop();
    ScheduledAgents::WaitForSystemd();
    return longest;
}

double baselineMs = 0;

void Report(benchmark::State& state, const Longest& longest) {
    state.counters["keys_ms"] = longest.keys;
    state.counters["rebuild_ms"] = longest.rebuild;
    state.counters["below_100ms"] = longest.Both() < 100 ? 1 : 0;
}

void OneScheduledFavourite(benchmark::State& state) {
    Longest longest;
    for (auto _ : state) {
        longest = TypeName(1);
        state.SetIterationTime(longest.Both() / 1000);
    }
    baselineMs = longest.Both();
    Report(state, longest);
}

void TwoHundredScheduledFavourites(benchmark::State& state) {
    Longest longest;
    for (auto _ : state) {
        longest = TypeName(200);
        state.SetIterationTime(longest.Both() / 1000);
    }
    Report(state, longest);
    state.counters["ratio_to_one"] = baselineMs > 0 ? longest.Both() / baselineMs : 0;
}

BENCHMARK(OneScheduledFavourite)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TwoHundredScheduledFavourites)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A systemctl first on PATH that only takes its time.
void InstallSlowSystemctl() {
    fs::create_directories(sandbox + "/bin");
    const std::string path = sandbox + "/bin/systemctl";
    std::ofstream(path) << "#!/bin/sh\nsleep 0.02\n";
    chmod(path.c_str(), 0755);
    const std::string search = sandbox + "/bin:" + std::getenv("PATH");
    setenv("PATH", search.c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    sandbox = BenchFavourites::MakeSandbox();
    InstallSlowSystemctl();

    BenchFavourites::RunWithApp(argc, argv, sandbox, app,
                                [] { ScheduledAgents::WaitForSystemd(); });
    return 0;
}
