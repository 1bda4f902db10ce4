// Adding the current pair as a favourite in the open favourites panel, with 50 favourites and with
// 5,000. Reported: how long the add keeps the event loop from answering (target: below 100 ms
// with 5,000), and its ratio to the add with 50.
#include "BenchFavourites.h"
#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "windows/favourites/F_Saves.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

std::string sandbox;
App* app = nullptr;

double AddWith(int favourites) {
    BenchFavourites::SetFavourites(*app, sandbox, favourites, false);
    app->SaveList();
    F_Saves& panel = F_Saves::Instance();
    panel.Show();
    panel.ReadBDD();
    fw::ProcessEventsUntil([] { return false; }, 50);
    const std::string pair = sandbox + "/pair";
    std::filesystem::create_directories(pair + "/source");
    std::filesystem::create_directories(pair + "/target");
    StandartMethods::File1 = fw::FolderItem::FromPath(pair + "/source");
    StandartMethods::File2 = fw::FolderItem::FromPath(pair + "/target");

    const Clock::time_point start = Clock::now();
    panel.AddFav();
    // The paints the add left waiting belong to it too.
    fw::ProcessEventsUntil([] { return false; }, 0);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double baselineMs = 0;

void Report(benchmark::State& state, int favourites) {
    double ms = 0;
    for (auto _ : state) {
        ms = AddWith(favourites);
        state.SetIterationTime(ms / 1000);
    }
    state.counters["add_ms"] = ms;
    if (favourites == 50) {
        baselineMs = ms;
    } else {
        state.counters["below_100ms"] = ms < 100 ? 1 : 0;
        state.counters["ratio_to_50"] = baselineMs > 0 ? ms / baselineMs : 0;
    }
}

void FiftyFavourites(benchmark::State& state) {
    Report(state, 50);
}
void FiveThousandFavourites(benchmark::State& state) {
    Report(state, 5000);
}

BENCHMARK(FiftyFavourites)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FiveThousandFavourites)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    sandbox = BenchFavourites::MakeSandbox();
    BenchFavourites::RunWithApp(argc, argv, sandbox, app);
    return 0;
}
