/*
 * Checks the three timer modes, restarting and destruction, with actions delivered by the event
 * loop that ProcessEventsUntil pumps. Setting a mode is what starts a timer; its period is set
 * beforehand. Each test waits for a condition with a generous limit, then drains the loop to show
 * that no further action comes. The tests depend on order and counts rather than on exact times.
 */
#include "framework/Timer.h"
#include "framework/Application.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kWaitMs = 30000;

// Lets the loop deliver whatever is still due, to show that nothing more comes.
void Drain() {
    fw::ProcessEventsUntil([] { return false; }, 200);
}

TEST(TimerTest, StartsOff) {
    fw::Timer timer;
    int actions = 0;
    timer.Action = [&] { ++actions; };
    EXPECT_EQ(timer.Mode(), fw::Timer::ModeOff);
    // Neither a period nor a Reset starts a timer that is off, even with a period of 1 ms.
    timer.SetPeriod(1);
    timer.Reset();
    Drain();
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(timer.Period(), 1);
}

TEST(TimerTest, SingleFiresOnceAndTurnsOff) {
    fw::Timer timer;
    int actions = 0;
    int modeInside = -1;
    timer.Action = [&] {
        ++actions;
        // A single timer is already off when its action runs; the mode is sampled here because
        // afterwards it would read the same in either order.
        modeInside = timer.Mode();
    };
    timer.SetPeriod(10);
    timer.SetMode(fw::Timer::ModeSingle);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return actions > 0; }, kWaitMs));
    Drain();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(modeInside, fw::Timer::ModeOff);
    EXPECT_EQ(timer.Mode(), fw::Timer::ModeOff);
}

TEST(TimerTest, MultipleFiresUntilTurnedOffInItsAction) {
    fw::Timer timer;
    int actions = 0;
    timer.Action = [&] {
        // The third action turns the timer off from inside, and the drain would reveal a fourth.
        if (++actions == 3)
            timer.SetMode(fw::Timer::ModeOff);
    };
    timer.SetPeriod(5);
    timer.SetMode(fw::Timer::ModeMultiple);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return actions >= 3; }, kWaitMs));
    Drain();
    EXPECT_EQ(actions, 3);
}

TEST(TimerTest, ASingleTimerCanRearmItself) {
    fw::Timer timer;
    int actions = 0;
    timer.Action = [&] {
        // This works because the timer turns itself off before the action: turned off afterwards,
        // it would lose the mode set here.
        if (++actions < 3)
            timer.SetMode(fw::Timer::ModeSingle);
    };
    timer.SetPeriod(5);
    timer.SetMode(fw::Timer::ModeSingle);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return actions >= 3; }, kWaitMs));
    Drain();
    EXPECT_EQ(actions, 3);
}

// Each Reset puts the firing a whole period off, so the timer fires only after the last one.
TEST(TimerTest, ResetStartsThePeriodAnew) {
    fw::Timer timer;
    int resets = 0;
    // Minus one means that the timer hasn't fired, since 0 would be a possible number of resets.
    int resetsAtAction = -1;
    timer.Action = [&] { resetsAtAction = resets; };
    // The period is far longer than the roughly 200 ms that ten resets take at 20 ms each, so a
    // slow machine doesn't let the timer fire between two of them.
    timer.SetPeriod(2000);
    timer.SetMode(fw::Timer::ModeSingle);

    fw::Timer driver;
    driver.Action = [&] {
        timer.Reset();
        if (++resets == 10)
            driver.SetMode(fw::Timer::ModeOff);
    };
    driver.SetPeriod(20);
    driver.SetMode(fw::Timer::ModeMultiple);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return resetsAtAction >= 0; }, kWaitMs));
    EXPECT_EQ(resetsAtAction, 10);
}

TEST(TimerTest, DestroyingStopsIt) {
    int actions = 0;
    auto timer = std::make_unique<fw::Timer>();
    timer->Action = [&] { ++actions; };
    timer->SetPeriod(1);
    timer->SetMode(fw::Timer::ModeMultiple);
    // The loop hasn't run since the start, so no action can have been delivered yet.
    timer.reset();
    Drain();
    EXPECT_EQ(actions, 0);
}

TEST(TimerTest, AnActionMayDestroyItsTimer) {
    int actions = 0;
    auto timer = std::make_unique<fw::Timer>();
    timer->Action = [&] {
        ++actions;
        timer.reset();
    };
    timer->SetPeriod(1);
    timer->SetMode(fw::Timer::ModeMultiple);
    // The pointer turning null shows that the action got through the destruction; a repeating 1 ms
    // timer that lived on would push the count above 1 in the drain.
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return timer == nullptr; }, kWaitMs));
    Drain();
    EXPECT_EQ(actions, 1);
}

} // namespace
