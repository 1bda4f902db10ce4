// Showing a what's-new text in the update window costs time linear in its length, whatever its
// shape: lines of words, one word without a break, and words full of the entities that are turned
// into letters, each at 100 KB, 300 KB and 1 MB (time per byte about the same at every size; the
// window's answer to a 1 MB text within a second or two).
#include "BenchFavourites.h"
#include "framework/Application.h"
#include "framework/Window.h"
#include "windows/about/F_NewVersion.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

std::string sandbox;
App* app = nullptr;

std::string Filled(std::size_t bytes, const std::string& piece) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

std::string Shape(int shape, std::size_t bytes) {
    switch (shape) {
    case 0:
        return Filled(bytes, "- Faster copies of large folders, and fewer questions.\n");
    case 1:
        return Filled(bytes, "x");
    default:
        return Filled(bytes, "caf&eacute; ");
    }
}

void ShowWhatsNew(benchmark::State& state) {
    const std::string text =
        Shape(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)) << 10);
    app->ShortVersion = "1.0";
    for (auto _ : state) {
        F_NewVersion& window = F_NewVersion::Instance();
        const auto start = std::chrono::steady_clock::now();
        window.CheckVersionSocket_PageReceived("", 200, {}, "2.0\\https://example.org/\\" + text);
        fw::ProcessEventsUntil([] { return false; }, 0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        window.Close();
        fw::DestroyAllWindows();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ShowWhatsNew)
    ->ArgNames({"shape", "KB"})
    ->ArgsProduct({{0, 1, 2}, {100, 300, 1024}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    sandbox = BenchFavourites::MakeSandbox();
    BenchFavourites::RunWithApp(argc, argv, sandbox, app);
    return 0;
}
