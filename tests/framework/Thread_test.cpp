/*
 * Checks when a thread's handler runs and what cancels it. Run only marks the thread as pending;
 * the handler is called later from the event loop, so the tests pump events with
 * ProcessEventsUntil and then drain the loop to catch a run too many. Requests made while one is
 * pending, or while the handler runs, fold into a single further run. Kill and destruction drop a
 * pending run.
 */
#include "framework/Thread.h"
#include "framework/Application.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kWaitMs = 30000;

// Lets the loop deliver whatever is still due, to show that nothing more comes.
void Drain() {
    // The condition is never true, so the loop is pumped for the full 200 ms.
    fw::ProcessEventsUntil([] { return false; }, 200);
}

// Counts its runs and how deeply they nest; the first run can act on the thread meanwhile.
class CountingThread : public fw::Thread {
public:
    int runs = 0;
    int depth = 0;
    int deepest = 0;
    State stateInside = State::NotRunning;
    std::function<void()> duringFirstRun;

protected:
    // The depth goes up on entry and down on exit, so a deepest value above 1 would mean that the
    // handler was entered again before it had ended.
    void Event_Run() override {
        ++runs;
        ++depth;
        deepest = std::max(deepest, depth);
        stateInside = GetState();
        if (runs == 1 && duringFirstRun)
            duringFirstRun();
        --depth;
    }
};

TEST(ThreadTest, RunReturnsBeforeTheHandlerRuns) {
    CountingThread thread;
    EXPECT_EQ(thread.GetState(), fw::Thread::State::NotRunning);
    thread.Run();
    EXPECT_EQ(thread.runs, 0);
    EXPECT_EQ(thread.GetState(), fw::Thread::State::Pending);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return thread.runs > 0; }, kWaitMs));
    EXPECT_EQ(thread.stateInside, fw::Thread::State::Running);
    EXPECT_EQ(thread.GetState(), fw::Thread::State::NotRunning);
    Drain();
    EXPECT_EQ(thread.runs, 1);
}

TEST(ThreadTest, RunWhilePendingGivesOneRun) {
    CountingThread thread;
    thread.Run();
    thread.Run();
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return thread.runs > 0; }, kWaitMs));
    Drain();
    EXPECT_EQ(thread.runs, 1);
}

TEST(ThreadTest, KillCancelsAPendingRun) {
    CountingThread thread;
    thread.Run();
    thread.Kill();
    EXPECT_EQ(thread.GetState(), fw::Thread::State::NotRunning);
    Drain();
    EXPECT_EQ(thread.runs, 0);

    // A killed thread is not used up: a new Run must still reach the handler.
    thread.Run();
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return thread.runs > 0; }, kWaitMs));
}

// Calls made from a nested event loop inside the handler: the handler never runs inside itself,
// and a run asked for meanwhile comes once after it ends.
TEST(ThreadTest, CallsDuringTheHandler) {
    struct Case {
        std::string calls;
        int runs;
    };
    // The last call decides: "RK" drops the request again and leaves 1 run, while "KR" and "KRKR"
    // end with a request and give 2. "RR" also gives 2, as both requests fold into one.
    const Case cases[] = {{"KR", 2}, {"R", 2}, {"RR", 2}, {"RK", 1}, {"K", 1}, {"KRKR", 2}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.calls);
        CountingThread thread;
        thread.duringFirstRun = [&] {
            for (char call : test.calls) {
                if (call == 'K')
                    thread.Kill();
                else
                    thread.Run();
            }
            // This nested loop would deliver the requested run at once if nothing held it back.
            // The state stays Running whatever was called, since the handler hasn't returned.
            fw::ProcessEventsUntil([] { return false; }, 100);
            EXPECT_EQ(thread.GetState(), fw::Thread::State::Running);
        };
        thread.Run();
        // Waiting for at least the expected runs, then draining, lets a surplus run show in the
        // exact check that follows.
        ASSERT_TRUE(fw::ProcessEventsUntil([&] { return thread.runs >= test.runs; }, kWaitMs));
        Drain();
        EXPECT_EQ(thread.runs, test.runs);
        EXPECT_EQ(thread.deepest, 1);
        EXPECT_EQ(thread.GetState(), fw::Thread::State::NotRunning);
    }
}

TEST(ThreadTest, DestroyingCancelsAPendingRun) {
    int runs = 0;
    auto thread = std::make_unique<fw::Thread>();
    thread->OnRun = [&] { ++runs; };
    thread->Run();
    thread.reset();
    Drain();
    EXPECT_EQ(runs, 0);
}

TEST(ThreadTest, AHandlerMayDestroyItsThread) {
    auto thread = std::make_unique<fw::Thread>();
    thread->OnRun = [&] {
        // The request is made just before the thread goes, so both the running handler and a
        // pending run have to cope with the destruction. The handler is the thread's own, hence
        // reset() comes last in it.
        thread->Run();
        thread.reset();
    };
    thread->Run();
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return thread == nullptr; }, kWaitMs));
    Drain();
}

} // namespace
