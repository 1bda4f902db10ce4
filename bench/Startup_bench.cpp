// Start-up of the real program with 5,000 favourites, with the favourites panel open at start
// (the first-launch default) against the same start-up with the panel closed (target: a ratio
// of at most 1.5). A start-up ends when the program first answers an event over the session bus;
// run under dbus-run-session.
#include "core/StandartMethods.h"
#include "framework/Shell.h"

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFavourites = 5000;
// Checked only between two asks. An ask may itself last 5 seconds, so giving up can take about
// 125.
constexpr auto kTimeOut = std::chrono::seconds(120);
std::string sandbox;

// Writes the favourites straight into the data folder that applies under the sandbox's HOME once
// XDG_DATA_HOME is unset.
void WriteFavourites() {
    const std::string data = sandbox + "/home/.local/share/Quillonbarrow";
    fs::create_directories(data);
    std::ofstream out(data + "/Saves.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Quillonbarrow-Favoris "
           "version=\"1.0.0\">\n";
    for (int i = 0; i < kFavourites; ++i) {
        // The favourites share 50 pairs of folders: numbers 0, 50 and 100 all use "source 0" and
        // "target 0". From number 50 on, create_directories finds them present and does nothing.
        const std::string source = sandbox + "/folders/source " + std::to_string(i % 50);
        const std::string target = sandbox + "/folders/target " + std::to_string(i % 50);
        fs::create_directories(source);
        fs::create_directories(target);
        out << "  <sauvegarde nom=\"Favourite " << i << "\">\n    <source>"
            << StandartMethods::Code(source)
            << "</source><sourcename>source</sourcename><sourcepath>" << source
            << "</sourcepath>\n    <target>" << StandartMethods::Code(target)
            << "</target><targetname>target</targetname><targetpath>" << target
            << "</targetpath>\n    <autosyncmode>0</autosyncmode><everyhours>0</everyhours>"
               "<everyday>0-0</everyday>\n  </sauvegarde>\n";
    }
    out << "</Quillonbarrow-Favoris>\n";
}

// The values are separated by carriage returns and go by position; the panel's state is the sixth.
// The temporary stream closes at the end of its statement, so the file is complete before the
// program starts.
void WriteSettings(bool panelOpen) {
    const std::string config = sandbox + "/home/.config";
    fs::create_directories(config);
    std::ofstream(config + "/Quillonbarrow")
        << "1\r0\rFalse\r\rFalse\r" << (panelOpen ? "True" : "False")
        << "\r100\r100\r100\r600\rFalse\r";
}

// Seconds from the program's start to its first answer.
double StartOnce() {
    // Taken before fork, so creating the process and loading the program count too.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string program = QB_BUNDLE_DIR "/bin/Quillonbarrow";
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the child without running the exit handlers or
        // flushing the buffers it copied from the benchmark.
        _exit(127);
    }
    // The program's own sender, each time a new client of the bus.
    const std::vector<std::string> ask = {"timeout", "5", QB_BUNDLE_DIR "/bin/quillonbarrow-send",
                                          "save"};
    std::string reply;
    // Only the sender's exit status ends the loop; the text of the reply is not looked at.
    while (fw::RunProgram(ask, &reply) != 0) {
        // With WNOHANG, waitpid returns 0 at once while the program runs and pid once it has
        // ended, so a failed start is noticed without waiting for the time limit.
        if (waitpid(pid, nullptr, WNOHANG) == pid || Clock::now() - start > kTimeOut) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        usleep(2000);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    // The program must be gone before the next start: a launch that finds a running instance hands
    // over to it and ends.
    waitpid(pid, nullptr, 0);
    return seconds;
}

// Set by PanelClosed and read by PanelOpen. If PanelOpen runs alone it stays 0 and no ratio is
// reported.
double closedSeconds = 0;

void StartUp(benchmark::State& state, bool panelOpen) {
    WriteSettings(panelOpen);
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = StartOnce();
        if (seconds < 0) {
            state.SkipWithError("the program ended before it answered");
            // Leaves before the median is taken, so times is not indexed while empty.
            return;
        }
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::sort(times.begin(), times.end());
    // With five runs this is index 2, the third smallest: 0.8, 0.85, 0.9, 1.0 and 1.4 give 0.9, so
    // one slow start hardly matters.
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median * 1000;
    if (!panelOpen)
        closedSeconds = median;
    else if (closedSeconds > 0)
        state.counters["ratio_to_closed"] = median / closedSeconds;
}

void PanelClosed(benchmark::State& state) {
    StartUp(state, false);
}
void PanelOpen(benchmark::State& state) {
    StartUp(state, true);
}

// PanelClosed is registered first because PanelOpen needs its median.
BENCHMARK(PanelClosed)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PanelOpen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "Run it on a session bus of its own: dbus-run-session -- %s\n",
                     argv[0]);
        return 1;
    }
    char folder[] = "/tmp/qb-bench-XXXXXX";
    sandbox = mkdtemp(folder);
    // The environment is set before any fork, so each started program and sender inherits it.
    setenv("HOME", (sandbox + "/home").c_str(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        unsetenv(variable);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QUILLONBARROW_SERVER_ROOT", "http://127.0.0.1:9/", 1);
    WriteFavourites();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // StartOnce has waited for each program it started, so none is still using the folder.
    fs::remove_all(sandbox);
    return 0;
}
