/*
 * Opens a toggle control 20 pixels high and judges it by two things: the colour in the middle of
 * the box tells which state picture was drawn, and the opacity of each pixel tells where box and
 * caption lie. The fixture writes the four state pictures before the control opens, and OpenToggle
 * installs a handler that counts its calls in actions. Tests either ask for a paint themselves or
 * send mouse events and read the last paint, which shows whether the control repainted on its own.
 */
#pragma once

// The behaviour that the HUD check box and the HUD radio button share, as typed tests. A test
// file instantiates them with a kind that names the control class, its state pictures and the
// fonts its caption should have.

#include "framework/Text.h"
#include "tests/controls/HUDFixture.h"

#include <string>
#include <vector>

namespace hud_test {

// The fixture depends on Kind, so the test bodies have to reach its members through this->; a bare
// name would not be looked up in the dependent base class.
template <class Kind> class HUDToggleTest : public HUDFixture {
protected:
    using Control = PaintCounting<typename Kind::Control>;
    static constexpr int kHeight = 20;
    // The box pictures are 16 × 16 with a transparent frame 2 pixels wide. At a height of 20 the
    // box starts at (3, 2), so its opaque square covers x 5 to 16 and y 4 to 15.
    static constexpr int kBoxCentreX = 11;
    // The opaque square's exact middle is (10.5, 9.5), rounded up here. It lies far enough from
    // the edges that a small blend there would not change the colour read.
    static constexpr int kBoxCentreY = 10;
    // The mask's caption baseline at a height of 20: 13.5 without its fraction.
    static constexpr int kMaskBaseline = 13;

    void SetUp() override {
        HUDFixture::SetUp();
        for (bool value : {false, true})
            for (bool down : {false, true})
                WritePicture(Kind::Picture(value, down), 16, 16, StateColour(value, down), 2);
    }

    // Any two of the four colours differ by 200 in at least one channel, so a picture for the
    // wrong value or the wrong press state can't pass as the right one.
    static fw::Color StateColour(bool value, bool down) {
        if (value)
            return down ? fw::Color(200, 200, 0) : fw::Color(0, 0, 200);
        return down ? fw::Color(0, 200, 0) : fw::Color(200, 0, 0);
    }

    Control& OpenToggle(const std::string& caption = "HH", int width = 120) {
        Control& control = this->template Open<Control>(width, kHeight);
        // A caption can change the width: the radio button sets its own to 25 plus the caption's.
        // Tests therefore read control.Width() instead of relying on the width passed in.
        control.SetCaption(caption);
        control.Action = [this] { ++actions; };
        return control;
    }

    // Measures in the colour image's font, which Kind supplies, because a right-aligned caption is
    // placed by this width.
    static int CaptionWidth(const std::string& text) {
        fw::PicturePtr scratch = fw::NewPicture(1, 1, 32);
        Kind::ColourFont(scratch->Graphics());
        return static_cast<int>(fw::ToInteger(scratch->Graphics().StringWidth(text)));
    }

    // What the whole control should show of itself: the box's opaque square and the caption in
    // the mask's font, one pixel below the colour image's baseline; nothing else.
    static std::vector<int> ExpectedOpacities(Control& control, int boxOpacity,
                                              fw::Color captionInk) {
        // Moves box and caption together until the caption ends at the right edge. With a width of
        // 120 and a caption of 20 the shift is 78: the caption starts at x 100 and the box's
        // square covers x 83 to 94. A radio button that fits its caption has a shift of 3.
        const int shift =
            control.RightAlign ? control.Width() - 22 - CaptionWidth(control.Caption()) : 0;
        // The ink is a mask colour here: black stands for full opacity and grey 128 for half.
        std::vector<int> opacities =
            TextOpacities(control.Width(), kHeight, control.Caption(), 22 + shift, kMaskBaseline,
                          captionInk, Kind::MaskFont);
        // The box is written over the text's values, row by row at y * width + x. Columns outside
        // the control are left out, because a negative shift would otherwise write into the
        // neighbouring row.
        for (int y = 4; y <= 15; ++y)
            for (int x = shift + 5; x <= shift + 16; ++x)
                if (x >= 0 && x < control.Width())
                    opacities[y * control.Width() + x] = boxOpacity;
        return opacities;
    }

    // The list has to hold one value for each pixel of the shot, row after row; its size is not
    // checked here.
    static void ExpectOpacities(const fw::PicturePtr& shot, const std::vector<int>& expected) {
        ASSERT_TRUE(shot);
        int wrong = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                const int want = expected[y * shot->Width() + x];
                const int got = shot->Opacity(x, y);
                // Allows 3 either way, so with 128 expected the values 125 to 131 pass.
                if (got - want > 3 || want - got > 3) {
                    if (wrong++ < 5)
                        ADD_FAILURE() << "opacity at (" << x << ", " << y << ") is " << got
                                      << ", expected " << want;
                }
            }
        EXPECT_EQ(wrong, 0) << "pixels of the wrong opacity";
    }

    // Reads the last paint and does not ask for a new one, so the control must have been painted
    // before. It fits left-aligned controls only, as RightAlign moves the box away from this
    // point.
    fw::Color BoxColour(Control& control) const {
        return control.LastPaint()->Pixel(kBoxCentreX, kBoxCentreY);
    }

    // GoogleTest builds a new fixture for each test, so this starts at 0; a test with several
    // rounds has to reset it.
    int actions = 0;
};

TYPED_TEST_SUITE_P(HUDToggleTest);

TYPED_TEST_P(HUDToggleTest, DrawsTheStatePictureAndTheCaptionAndNothingElse) {
    auto& control = this->OpenToggle();
    for (bool value : {false, true})
        for (bool down : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Value " << value << ", Down " << down);
            // Value and Down are set from code, which covers all four pictures, including pressed
            // and on, without playing a press.
            control.Value = value;
            control.Down = down;
            fw::PicturePtr shot = this->Paint(control);
            ASSERT_TRUE(shot);
            EXPECT_TRUE(SameColour(shot->Pixel(this->kBoxCentreX, this->kBoxCentreY),
                                   this->StateColour(value, down)));
            // The centre's colour can't show a caption out of place or stray pixels; comparing the
            // opacity over the whole control does.
            this->ExpectOpacities(shot, this->ExpectedOpacities(control, 255, fw::Color(0, 0, 0)));
        }
}

TYPED_TEST_P(HUDToggleTest, ADisabledControlShowsItsNormalPictureAndCaptionHalfTransparent) {
    auto& control = this->OpenToggle();
    control.SetEnabled(false);
    for (bool value : {false, true}) {
        SCOPED_TRACE(testing::Message() << "Value " << value);
        control.Value = value;
        fw::PicturePtr shot = this->Paint(control);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(SameColour(shot->Pixel(this->kBoxCentreX, this->kBoxCentreY),
                               this->StateColour(value, false)));
        // Both parts have to be dimmed alike: 128 for the box and grey 128 as the caption's mask
        // ink.
        this->ExpectOpacities(shot,
                              this->ExpectedOpacities(control, 128, fw::Color(128, 128, 128)));
    }
}

TYPED_TEST_P(HUDToggleTest, TheCaptionShowsWhite) {
    auto& control = this->OpenToggle("Weekly");
    fw::PicturePtr shot = this->Paint(control);
    ASSERT_TRUE(shot);
    int inked = 0;
    // Starts at x 22, where a left-aligned caption begins, so that the box is left out. Only
    // pixels more than half opaque are judged by colour.
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 22; x < shot->Width(); ++x)
            if (shot->Opacity(x, y) > 128) {
                ++inked;
                EXPECT_TRUE(SameColour(shot->Pixel(x, y), fw::Color(255, 255, 255)))
                    << "at (" << x << ", " << y << ")";
            }
    // Without this a control that drew no caption at all would pass, as the loop would have
    // compared nothing.
    EXPECT_GT(inked, 10);
}

TYPED_TEST_P(HUDToggleTest, RightAlignEndsTheCaptionAtTheRightEdge) {
    auto& control = this->OpenToggle("HH");
    control.RightAlign = true;
    fw::PicturePtr shot = this->Paint(control);
    ASSERT_TRUE(shot);
    // The box picture starts 3 pixels into the control and the caption at 22, hence 22 - 3 = 19.
    // Adding 8 to this edge gives the box's centre column, just as 3 + 8 gives 11 when it is on
    // the left.
    const int boxLeft = control.Width() - 19 - this->CaptionWidth("HH");
    EXPECT_TRUE(
        SameColour(shot->Pixel(boxLeft + 8, this->kBoxCentreY), this->StateColour(false, false)));
    this->ExpectOpacities(shot, this->ExpectedOpacities(control, 255, fw::Color(0, 0, 0)));
}

TYPED_TEST_P(HUDToggleTest, APressCountsOnlyWhenItsLastPositionWasStrictlyInside) {
    auto& control = this->OpenToggle();
    for (const PressCase& press : PressCases()) {
        SCOPED_TRACE(press.name);
        // A press that counts leaves Value true and actions at 1, so both are reset before each
        // case.
        control.Value = false;
        this->actions = 0;
        hud_test::Play(control, press.steps);
        EXPECT_EQ(control.Value, press.counts);
        EXPECT_EQ(this->actions, press.counts ? 1 : 0);
        EXPECT_FALSE(control.Down);
    }
}

TYPED_TEST_P(HUDToggleTest, EveryStepOfAPressRepaintsAndTheHandlerSeesTheNewValue) {
    auto& control = this->OpenToggle();
    bool valueInHandler = false;
    fw::Color pictureInHandler;
    // Replaces the counting handler, so actions stays at 0 in this test.
    control.Action = [&] {
        valueInHandler = control.Value;
        pictureInHandler = this->BoxColour(control);
    };

    fw::Simulate::MouseDown(control, 5, 5);
    EXPECT_TRUE(control.Down);
    EXPECT_TRUE(SameColour(this->BoxColour(control), this->StateColour(false, true)));
    // Five pixels past the right edge. The control must go back to its normal picture while the
    // button is still held, and show the pressed one again after the drag back.
    fw::Simulate::MouseDrag(control, control.Width() + 5, 5);
    EXPECT_FALSE(control.Down);
    EXPECT_TRUE(SameColour(this->BoxColour(control), this->StateColour(false, false)));
    fw::Simulate::MouseDrag(control, 8, 8);
    EXPECT_TRUE(SameColour(this->BoxColour(control), this->StateColour(false, true)));
    fw::Simulate::MouseUp(control, 8, 8);

    // Inside the handler Value is already true while the last paint still shows the pressed
    // picture for off. The picture for on comes only after the handler has returned.
    EXPECT_TRUE(valueInHandler);
    EXPECT_TRUE(SameColour(pictureInHandler, this->StateColour(false, true)))
        << "the handler runs before the new value is painted";
    EXPECT_TRUE(SameColour(this->BoxColour(control), this->StateColour(true, false)));
}

TYPED_TEST_P(HUDToggleTest, AReleaseOutsideRepaintsNothing) {
    auto& control = this->OpenToggle();
    fw::Simulate::MouseDown(control, 5, 5);
    fw::Simulate::MouseDrag(control, -10, 5);
    // Taken after the drag, since leaving the control repaints it; only the release itself is
    // measured.
    const int paints = control.paints;
    fw::Simulate::MouseUp(control, -10, 5);
    EXPECT_EQ(control.paints, paints);
}

TYPED_TEST_P(HUDToggleTest, EachClickTogglesTheValueOnce) {
    auto& control = this->OpenToggle();
    fw::Simulate::Click(control, 5, 5);
    EXPECT_TRUE(control.Value);
    EXPECT_EQ(this->actions, 1);
    fw::Simulate::Click(control, 5, 5);
    // The second click switches off again for each kind, a radio button included.
    EXPECT_FALSE(control.Value);
    EXPECT_EQ(this->actions, 2);
}

TYPED_TEST_P(HUDToggleTest, ADisabledControlGetsNoClicks) {
    auto& control = this->OpenToggle();
    control.SetEnabled(false);
    fw::Simulate::MouseDown(control, 5, 5);
    EXPECT_FALSE(control.Down);
    fw::Simulate::MouseUp(control, 5, 5);
    EXPECT_FALSE(control.Value);
    EXPECT_EQ(this->actions, 0);
}

TYPED_TEST_P(HUDToggleTest, SettingPropertiesFromCodeRaisesNothingAndShowsAtTheNextRepaint) {
    auto& control = this->OpenToggle();
    // Gives LastPaint a known picture of the off state, which the checks below can find unchanged
    // after the properties were set.
    this->Paint(control);
    const int paints = control.paints;
    control.Value = true;
    control.SetCaption("Another caption");
    EXPECT_EQ(this->actions, 0);
    EXPECT_EQ(control.paints, paints);
    // Value is true by now, but the screen still shows off: the properties store a value and leave
    // the repaint to the caller.
    EXPECT_TRUE(SameColour(this->BoxColour(control), this->StateColour(false, false)));
    this->Paint(control);
    EXPECT_TRUE(SameColour(this->BoxColour(control), this->StateColour(true, false)));
}

TYPED_TEST_P(HUDToggleTest, AMissingPictureDrawsNothingUntilItIsBack) {
    auto& control = this->OpenToggle();
    this->RemovePicture(TypeParam::Picture(false, false));
    this->ExpectBlank(this->Paint(control));

    // This colour belongs to none of the four states, so finding it proves that the new file was
    // read and no earlier picture was kept.
    this->WritePicture(TypeParam::Picture(false, false), 16, 16, fw::Color(10, 20, 30), 2);
    this->Paint(control);
    EXPECT_TRUE(SameColour(this->BoxColour(control), fw::Color(10, 20, 30)));
}

// GoogleTest compares this list with the tests defined above and stops the program when they
// differ, so a new test has to be added here too.
REGISTER_TYPED_TEST_SUITE_P(HUDToggleTest, DrawsTheStatePictureAndTheCaptionAndNothingElse,
                            ADisabledControlShowsItsNormalPictureAndCaptionHalfTransparent,
                            TheCaptionShowsWhite, RightAlignEndsTheCaptionAtTheRightEdge,
                            APressCountsOnlyWhenItsLastPositionWasStrictlyInside,
                            EveryStepOfAPressRepaintsAndTheHandlerSeesTheNewValue,
                            AReleaseOutsideRepaintsNothing, EachClickTogglesTheValueOnce,
                            ADisabledControlGetsNoClicks,
                            SettingPropertiesFromCodeRaisesNothingAndShowsAtTheNextRepaint,
                            AMissingPictureDrawsNothingUntilItIsBack);

} // namespace hud_test
