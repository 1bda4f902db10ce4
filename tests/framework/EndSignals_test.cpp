/*
 * Raises real end signals in the test process and checks that the handler given to OnEndSignal
 * runs later, from the event loop, once per batch of signals.
 */
#include "framework/EndSignals.h"
#include "framework/Application.h"

#include <gtest/gtest.h>
#include <csignal>

namespace {

constexpr int kWaitMs = 30000;

// The condition is never met, so events run for the full 200 ms.
void Drain() {
    fw::ProcessEventsUntil([] { return false; }, 200);
}

TEST(EndSignalsTest, EachEndSignalRunsTheHandlerOnTheEventLoop) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        int handled = 0;
        fw::OnEndSignal([&] { ++handled; });
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_EQ(handled, 0) << "not inside the signal";
        EXPECT_TRUE(fw::ProcessEventsUntil([&] { return handled > 0; }, kWaitMs));
        Drain();
        EXPECT_EQ(handled, 1);
    }
}

TEST(EndSignalsTest, SignalsNotedBeforeTheHandlerIsSetReachItOnce) {
    // Must come before the raises, as SIGTERM's default action would end the test process.
    fw::NoteEndSignals();
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(std::raise(SIGTERM), 0);
    int handled = 0;
    fw::OnEndSignal([&] { ++handled; });
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return handled > 0; }, kWaitMs));
    Drain();
    EXPECT_EQ(handled, 1);
}

} // namespace
