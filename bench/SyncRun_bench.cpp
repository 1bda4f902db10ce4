// A whole run through the main window (shells, progress reading, labels, animation, day log)
// against the same rsync command run alone, on 10,000 small files and on one 1 GB file.
// Reported per data set: the wall-time ratio (target at most 1.05) and the program's own CPU
// time against rsync's (target below 0.1).
#include <benchmark/benchmark.h>

#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/Shell.h"
#include "windows/main/F_Princ.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// The window's run needs the real event loop: a loop that polls would cost the program CPU time
// that it does not spend when it runs by itself.
class BenchApp : public App {
public:
    std::function<void()> OnOpen;
    void Event_Open() override {
        if (OnOpen)
            OnOpen();
    }
};

fw::Runtime* runtime = nullptr;
BenchApp* app = nullptr;
std::string dataRoot;

struct Usage {
    double wall = 0;
    double self = 0;     // CPU time of this process
    double children = 0; // CPU time of the ended children: rsync
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

Usage Now() {
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    Usage usage;
    usage.wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    usage.self = Seconds(self.ru_utime) + Seconds(self.ru_stime);
    usage.children = Seconds(children.ru_utime) + Seconds(children.ru_stime);
    return usage;
}

Usage operator-(const Usage& a, const Usage& b) {
    return {a.wall - b.wall, a.self - b.self, a.children - b.children};
}

Usage& operator+=(Usage& a, const Usage& b) {
    a.wall += b.wall;
    a.self += b.self;
    a.children += b.children;
    return a;
}

void MakeSmallFiles(const std::string& folder) {
    const std::string text(1500, 'x');
    for (int d = 0; d < 100; ++d) {
        const std::string sub = folder + "/dir" + std::to_string(d);
        fs::create_directories(sub);
        for (int f = 0; f < 100; ++f)
            std::ofstream(sub + "/file" + std::to_string(f) + ".txt") << d << ' ' << f << text;
    }
}

void MakeBigFile(const std::string& folder) {
    fs::create_directories(folder);
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream out(folder + "/big.bin", std::ios::binary);
    for (int i = 0; i < 1024; ++i)
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// An empty target, with the last copy written out so that it does not weigh on the next run.
void EmptyTarget(const std::string& target) {
    fs::remove_all(target);
    fs::create_directories(target);
    ::sync();
}

struct Totals {
    Usage plain;
    Usage window;
    int runs = 0;
};
std::map<std::string, Totals> totals;

Usage WindowRun() {
    Usage start;
    Usage end;
    F_Princ& window = F_Princ::Instance();
    window.Show();
    window.PagePanel1.Change = [&] {
        if (!window.Running()) {
            end = Now();
            fw::Quit();
        }
    };
    app->OnOpen = [&] {
        start = Now();
        window.SyncIt();
    };
    runtime->Run();
    return end - start;
}

void WholeRun(benchmark::State& state, const std::string& name) {
    StandartMethods::TypeSync = 1;
    StandartMethods::FileMod = 0;
    StandartMethods::PreSync = false;
    StandartMethods::FileDelete = false;
    StandartMethods::File1 = fw::FolderItem::FromPath(dataRoot + "/" + name);
    StandartMethods::File2 = fw::FolderItem::FromPath(dataRoot + "/target");
    const std::string command =
        StandartMethods::genCommand(StandartMethods::File1, StandartMethods::File2);
    const std::string target = StandartMethods::File2->Path();
    // Both sides start with the source in the page cache.
    EmptyTarget(target);
    fw::RunProgram({"/bin/sh", "-c", command});

    Totals& sum = totals[name];
    for (auto _ : state) {
        EmptyTarget(target);
        const Usage before = Now();
        fw::RunProgram({"/bin/sh", "-c", command});
        const Usage plain = Now() - before;

        EmptyTarget(target);
        // The day log as at the first run of a day: it is rewritten (and synced) at each end.
        StandartMethods::DayLog.clear();
        const Usage window = WindowRun();
        state.SetIterationTime(window.wall);
        sum.plain += plain;
        sum.window += window;
        ++sum.runs;
    }
    state.counters["plain_s"] = sum.plain.wall / sum.runs;
    state.counters["wall_ratio"] = sum.window.wall / sum.plain.wall;
    state.counters["own_cpu_s"] = sum.window.self / sum.runs;
    state.counters["rsync_cpu_s"] = sum.window.children / sum.runs;
    state.counters["cpu_ratio"] = sum.window.self / sum.window.children;
}

void SmallFiles(benchmark::State& state) {
    WholeRun(state, "small");
}

void OneBigFile(benchmark::State& state) {
    WholeRun(state, "big");
}

BENCHMARK(SmallFiles)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OneBigFile)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::Runtime theRuntime(argc, argv);
    runtime = &theRuntime;
    benchmark::Initialize(&argc, argv);

    std::string pattern = (fs::temp_directory_path() / "qb-syncrun-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    dataRoot = pattern;
    // The day log and the settings stay in the benchmark's folder.
    setenv("HOME", (dataRoot + "/home").c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        unsetenv(variable);
    MakeSmallFiles(dataRoot + "/small");
    MakeBigFile(dataRoot + "/big");

    {
        BenchApp theApp;
        app = &theApp;
        theApp.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
        StandartMethods::ChargLog();
        benchmark::RunSpecifiedBenchmarks();
        fw::DestroyAllWindows();
    }
    benchmark::Shutdown();

    for (const auto& [name, sum] : totals)
        std::printf("%-6s plain %.3f s, window %.3f s: wall ratio %.3f; own CPU %.3f s, rsync CPU "
                    "%.3f s: CPU ratio %.4f\n",
                    name.c_str(), sum.plain.wall / sum.runs, sum.window.wall / sum.runs,
                    sum.window.wall / sum.plain.wall, sum.window.self / sum.runs,
                    sum.window.children / sum.runs, sum.window.self / sum.window.children);
    fs::remove_all(dataRoot);
    return 0;
}
