/*
 * Tests how HUDCloseButton draws its picture and closes its window. The fixture writes a two-part
 * test picture, opens the button in a host window and lets that window count its close events in
 * closeLog. Presses are played through the toolkit, after which the tests read the log, the Down
 * flag and the last paint.
 */
#include "controls/HUDCloseButton.h"
#include "tests/controls/HUDFixture.h"

#include <gtest/gtest.h>

namespace {

using hud_test::PaintCounting;
using hud_test::SameColour;

// The veil leaves two thirds of each channel, and these divide by 3 without rest: 210, 90 and 60
// become 140, 60 and 40.
constexpr fw::Color kButtonColour(210, 90, 60);
// Under a black veil of one third opacity.
constexpr fw::Color kVeiledColour(140, 60, 40);

class HUDCloseButtonTest : public hud_test::HUDFixture {
protected:
    void SetUp() override {
        // Comes first because it sets `resources`, which the path of the saved picture needs.
        HUDFixture::SetUp();
        // Wider than the button, with a transparent top-left corner that gives the shape.
        fw::PicturePtr picture = fw::NewPicture(16, 16, 32);
        picture->Graphics().ForeColor = kButtonColour;
        picture->Graphics().FillRect(0, 0, 16, 16);
        fw::Graphics& mask = picture->Mask(true)->Graphics();
        // White in a mask is transparent, so pixel (1, 1) is outside the shape and (6, 6) inside.
        mask.ForeColor = fw::Color(255, 255, 255);
        mask.FillRect(0, 0, 3, 3);
        ASSERT_TRUE(picture->SaveAsPNG(resources + "/CloseButton.png"));
    }

    PaintCounting<HUDCloseButton>& OpenButton(int width = 13, int height = 13) {
        return Open<PaintCounting<HUDCloseButton>>(width, height);
    }
};

TEST_F(HUDCloseButtonTest, FindsItsWindowWhenItOpens) {
    HUDCloseButton& button = OpenButton();
    EXPECT_EQ(button.TheWIn, &button.ParentWindow());
}

TEST_F(HUDCloseButtonTest, ShowsTheTopLeftOfThePictureWithItsShapeAndVeilsItWhilePressed) {
    auto& button = OpenButton(20, 20);
    for (bool down : {false, true}) {
        SCOPED_TRACE(down ? "pressed" : "up");
        button.Down = down;
        fw::PicturePtr shot = Paint(button);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(SameColour(shot->Pixel(6, 6), down ? kVeiledColour : kButtonColour, 3));
        EXPECT_EQ(shot->Opacity(6, 6), 255);
        EXPECT_EQ(shot->Opacity(12, 12), 255);
        EXPECT_EQ(shot->Opacity(1, 1), 0) << "the picture's transparency is the button's shape";
        // 13 + i % 7 runs from 13 to 19, so the samples sweep both strips beyond the picture
        // without leaving the 20 × 20 control.
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(shot->Opacity(13 + i % 7, i), 0) << "right of the 13 x 13 picture";
            EXPECT_EQ(shot->Opacity(i, 13 + i % 7), 0) << "below the 13 x 13 picture";
        }
    }
}

TEST_F(HUDCloseButtonTest, FollowsThePressAndClosesItsWindowOnlyWhenItCounts) {
    for (const hud_test::PressCase& press : hud_test::PressCases()) {
        SCOPED_TRACE(press.name);
        // Reset in place: host windows keep a pointer to this same object.
        closeLog = {};
        auto& button = OpenButton();
        hud_test::Play(button, press.steps);
        EXPECT_EQ(closeLog.cancelCloses, press.counts ? 1 : 0);
        EXPECT_EQ(closeLog.closes, press.counts ? 1 : 0);
        // A press that counts has closed the window, so the button is examined only in the other
        // case.
        if (!press.counts) {
            EXPECT_FALSE(button.Down);
            EXPECT_TRUE(SameColour(button.LastPaint()->Pixel(6, 6), kButtonColour, 3));
        }
    }
}

TEST_F(HUDCloseButtonTest, DrawsItselfUnpressedFromTheFirstDragOutside) {
    auto& button = OpenButton();
    fw::Simulate::MouseDown(button, 5, 5);
    EXPECT_TRUE(SameColour(button.LastPaint()->Pixel(6, 6), kVeiledColour, 3));
    const int paints = button.paints;
    // 20 is beyond the 13 pixel width, and the button has to repaint before any release.
    fw::Simulate::MouseDrag(button, 20, 5);
    EXPECT_GT(button.paints, paints);
    EXPECT_TRUE(SameColour(button.LastPaint()->Pixel(6, 6), kButtonColour, 3));
    const int afterDrag = button.paints;
    fw::Simulate::MouseUp(button, 20, 5);
    EXPECT_GT(button.paints, afterDrag) << "a release repaints also when it closes nothing";
    EXPECT_EQ(closeLog.closes, 0);
}

TEST_F(HUDCloseButtonTest, ADisabledButtonClosesNothing) {
    auto& button = OpenButton();
    button.SetEnabled(false);
    fw::Simulate::Click(button, 5, 5);
    EXPECT_FALSE(button.Down);
    EXPECT_EQ(closeLog.cancelCloses, 0);
    EXPECT_EQ(closeLog.closes, 0);
}

TEST_F(HUDCloseButtonTest, AMissingPictureDrawsNothing) {
    RemovePicture("CloseButton.png");
    auto& button = OpenButton();
    for (bool down : {false, true}) {
        button.Down = down;
        ExpectBlank(Paint(button));
    }
}

TEST_F(HUDCloseButtonTest, AButtonWithoutWindowEndsThePressHarmlessly) {
    auto& button = OpenButton();
    // Cleared after opening, because opening sets it.
    button.TheWIn = nullptr;
    fw::Simulate::Click(button, 5, 5);
    EXPECT_FALSE(button.Down);
    EXPECT_EQ(closeLog.closes, 0);
}

} // namespace
