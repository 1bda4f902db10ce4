/*
 * Request either shows at once or arms a one-shot timer, and while waiting_ is set further
 * requests merge into that showing.
 */
#include "windows/main/ProgressPacer.h"

#include <algorithm>

ProgressPacer::ProgressPacer(int intervalMs) : interval_(intervalMs) {
    timer_.Action = [this] {
        waiting_ = false;
        ShowNow();
    };
}

void ProgressPacer::Request() {
    if (waiting_)
        return;
    const auto since = std::chrono::steady_clock::now() - last_;
    if (since >= interval_) {
        ShowNow();
        return;
    }
    waiting_ = true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(interval_ - since);
    // At least 1 ms, as a remainder under a millisecond is cut to 0.
    timer_.SetPeriod(static_cast<int>(std::max<long long>(left.count(), 1)));
    timer_.SetMode(fw::Timer::ModeSingle);
}

void ProgressPacer::Flush() {
    if (!waiting_)
        return;
    // Cancelled first, so the timer does not show the same output again.
    Cancel();
    ShowNow();
}

void ProgressPacer::Cancel() {
    timer_.SetMode(fw::Timer::ModeOff);
    waiting_ = false;
}

void ProgressPacer::ShowNow() {
    last_ = std::chrono::steady_clock::now();
    if (Show)
        Show();
}
