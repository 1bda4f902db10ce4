/*
 * Tests a resize that keeps one corner of a window in place and slides the window to its new
 * frame. RecordingEffects takes the place of the framework's effects and notes the frame asked for
 * without moving anything, so the bounds found afterwards must have been set by ResizeWin itself.
 * The log belongs to the fixture and the effects only refer to it, which is why TearDown takes
 * them out before the fixture goes away.
 */
#include "controls/Resize.h"
#include "framework/Window.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Bounds {
    int Left, Top, Width, Height;
    bool operator==(const Bounds&) const = default;
};

// Lets GoogleTest print readable bounds when a comparison fails. It has to stay in the namespace
// of Bounds to be found.
std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << ")";
}

Bounds BoundsOf(const fw::Window& w) {
    return {w.Left(), w.Top(), w.Width(), w.Height()};
}

// Records the animations instead of running them; DuringAnimation runs in place of the wait.
class RecordingEffects : public fw::WindowEffects {
public:
    // Kept apart from the effects because the framework takes ownership of those, while the test
    // still has to read the log.
    struct Log {
        std::vector<Bounds> animated;
        std::function<void()> duringAnimation;
    };
    explicit RecordingEffects(Log& log) : log_(log) {}
    void FadeOut(fw::Window& window, double) override { window.Hide(); }
    void AnimateBounds(fw::Window&, int left, int top, int width, int height, double) override {
        // Recorded before the callback runs, so the callback stands for the middle of a slide that
        // has already been counted.
        log_.animated.push_back({left, top, width, height});
        // Most tests set no callback, and calling an empty std::function would throw.
        if (log_.duringAnimation)
            log_.duringAnimation();
    }

private:
    Log& log_;
};

class PaintCountingWindow : public fw::Window {
public:
    int paints = 0;

protected:
    void Event_Paint(fw::Graphics&) override { ++paints; }
};

class ResizeWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::SetEffectsForTesting(std::make_unique<RecordingEffects>(log));
        window = static_cast<PaintCountingWindow*>(
            fw::AdoptWindow(std::make_unique<PaintCountingWindow>()));
        window->RaiseOpen();
        window->Show();
    }
    void TearDown() override {
        window->Close();
        fw::SetEffectsForTesting(nullptr);
    }

    // Confirms that the window took the bounds unchanged, so a later mismatch comes from the
    // resize and not from the start.
    void Place(const Bounds& b) {
        window->SetBounds(b.Left, b.Top, b.Width, b.Height);
        ASSERT_EQ(BoundsOf(*window), b);
    }

    RecordingEffects::Log log;
    PaintCountingWindow* window = nullptr;
};

struct AnchorCase {
    const char* name;
    Bounds start;
    // The anchor names the corner that stays: 0 top left, 1 top right, 2 bottom left, 3 bottom
    // right. For BottomRightSmaller the left edge becomes 300 + 300 - 260 = 340 and the top 300 +
    // 200 - 150 = 350.
    int newWidth, newHeight, anchor;
    Bounds animated; // what the slide is asked to reach
    // Differs from animated only for an anchor outside 0 to 3, where the slide is asked to stay at
    // the start and the new size is set afterwards.
    Bounds final;
};

const AnchorCase kAnchorCases[] = {
    // The preferences window going from its general page to its synchronisation page.
    {"TopLeftShorter",
     {100, 120, 440, 196},
     440,
     166,
     0,
     {100, 120, 440, 166},
     {100, 120, 440, 166}},
    {"TopLeftBigger",
     {100, 120, 300, 200},
     350,
     260,
     0,
     {100, 120, 350, 260},
     {100, 120, 350, 260}},
    {"TopRightWider",
     {300, 120, 300, 200},
     380,
     230,
     1,
     {220, 120, 380, 230},
     {220, 120, 380, 230}},
    {"BottomLeftTaller",
     {100, 300, 300, 200},
     320,
     250,
     2,
     {100, 250, 320, 250},
     {100, 250, 320, 250}},
    {"BottomRightSmaller",
     {300, 300, 300, 200},
     260,
     150,
     3,
     {340, 350, 260, 150},
     {340, 350, 260, 150}},
    {"SameSize", {150, 160, 300, 200}, 300, 200, 3, {150, 160, 300, 200}, {150, 160, 300, 200}},
    // An unknown anchor slides nothing; the size changes about the top-left corner.
    {"UnknownAnchor",
     {150, 160, 300, 200},
     360,
     140,
     5,
     {150, 160, 300, 200},
     {150, 160, 360, 140}},
    {"NegativeAnchor",
     {150, 160, 300, 200},
     360,
     140,
     -1,
     {150, 160, 300, 200},
     {150, 160, 360, 140}},
};

class ResizeWinAnchorTest : public ResizeWinTest,
                            public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(ResizeWinAnchorTest, SlidesToTheAnchoredFrameAndEndsThere) {
    const AnchorCase& c = GetParam();
    Place(c.start);
    const int paintsBefore = window->paints;

    Resize::ResizeWin(*window, c.newWidth, c.newHeight, c.anchor);

    // Fatal, because the next line reads the first entry and an empty log has none.
    ASSERT_EQ(log.animated.size(), 1u);
    EXPECT_EQ(log.animated[0], c.animated);
    EXPECT_EQ(BoundsOf(*window), c.final);
    EXPECT_GT(window->paints, paintsBefore) << "the window is repainted after the resize";
}

INSTANTIATE_TEST_SUITE_P(Anchors, ResizeWinAnchorTest, ::testing::ValuesIn(kAnchorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResizeWinTest, TheFinalBoundsAreSetEvenWhenTheSlideLeftTheWindowElsewhere) {
    Place({100, 120, 300, 200});
    // Moves the window during the slide. The right edge must still be taken from the start, 100 +
    // 300 - 320 = 80; taken from these bounds it would give 10 + 50 - 320 = -260.
    log.duringAnimation = [this] { window->SetBounds(10, 20, 50, 60); };

    Resize::ResizeWin(*window, 320, 220, 1);

    EXPECT_EQ(BoundsOf(*window), (Bounds{80, 120, 320, 220}));
}

TEST_F(ResizeWinTest, AResizeAskedForWhileTheWindowSlidesIsDropped) {
    Place({100, 120, 300, 200});
    log.duringAnimation = [this] {
        log.duringAnimation = nullptr;
        // This call arrives while the outer ResizeWin is still inside its slide. It is dropped and
        // not kept for later: one animation is logged and the size 500 x 500 never appears.
        Resize::ResizeWin(*window, 500, 500, 0);
    };

    Resize::ResizeWin(*window, 320, 220, 0);

    EXPECT_EQ(log.animated.size(), 1u);
    EXPECT_EQ(BoundsOf(*window), (Bounds{100, 120, 320, 220}));

    // Once the slide is over, the window can be resized again.
    Resize::ResizeWin(*window, 330, 230, 0);
    EXPECT_EQ(log.animated.size(), 2u);
    EXPECT_EQ(BoundsOf(*window), (Bounds{100, 120, 330, 230}));
}

TEST_F(ResizeWinTest, TheRealSlideEndsWithTheAnchoredBounds) {
    // Removes the recorder so that the framework's own slide runs. With the bottom right corner
    // fixed, the window has to end at 300 + 300 - 250 = 350 and 300 + 200 - 180 = 320.
    fw::SetEffectsForTesting(nullptr);
    Place({300, 300, 300, 200});

    Resize::ResizeWin(*window, 250, 180, 3);

    EXPECT_EQ(BoundsOf(*window), (Bounds{350, 320, 250, 180}));
}

} // namespace
