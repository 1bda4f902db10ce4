#pragma once

#include "framework/Timer.h"

#include <chrono>
#include <functional>

// Shows a pass's progress at most once an interval. A pass that copies thousands of small files
// reports many times a second, and each showing redraws labels and the window under them; what
// arrives meanwhile is read all the same, and the newest of it is what the next showing shows.
class ProgressPacer {
public:
    explicit ProgressPacer(int intervalMs);

    std::function<void()> Show;

    // New output: shown at once when the last showing is an interval old, else when it is.
    void Request();
    // Shows at once what waits (the pass has ended).
    void Flush();
    // Drops what waits (the run is over).
    void Cancel();

private:
    void ShowNow();

    std::chrono::milliseconds interval_;
    fw::Timer timer_;
    std::chrono::steady_clock::time_point last_{};
    bool waiting_ = false;
};
