/*
 * Runs the shared toggle tests on the radio button through RadioButtonKind, and adds tests for the
 * width that the button gives itself. That width is 25 pixels plus the measured caption, and it is
 * set by SetCaption, not by a paint.
 */
#include "controls/HUDRadioButton.h"
#include "framework/Text.h"
#include "tests/controls/HUDToggleTests.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct RadioButtonKind {
    using Control = HUDRadioButton;
    // Picture(true, false) gives "HUDRadioOnN.png", the picture for on and not pressed.
    static std::string Picture(bool value, bool down) {
        return std::string("HUDRadio") + (value ? "On" : "Off") + (down ? "P" : "N") + ".png";
    }
    static void ColourFont(fw::Graphics& g) {
        g.TextSize = 13;
        g.Bold = true;
        g.TextFont = "System";
    }
    // The mask's caption has the colour image's font.
    static void MaskFont(fw::Graphics& g) { ColourFont(g); }
};

} // namespace

namespace hud_test {
// Stands in hud_test because the macro uses names that the suite's registration created in that
// namespace.
INSTANTIATE_TYPED_TEST_SUITE_P(RadioButton, HUDToggleTest, RadioButtonKind);
} // namespace hud_test

namespace {

using hud_test::PaintCounting;

class HUDRadioButtonTest : public hud_test::HUDFixture {
protected:
    static int CaptionWidth(const std::string& text) {
        // The picture only lends its Graphics for measuring, so one pixel is enough.
        fw::PicturePtr scratch = fw::NewPicture(1, 1, 32);
        RadioButtonKind::ColourFont(scratch->Graphics());
        return static_cast<int>(fw::ToInteger(scratch->Graphics().StringWidth(text)));
    }
};

TEST_F(HUDRadioButtonTest, OpensAtTwentyFivePixelsWithoutACaption) {
    HUDRadioButton& button = Open<HUDRadioButton>(17, 20);
    EXPECT_EQ(button.Width(), 25);
}

TEST_F(HUDRadioButtonTest, ANewCaptionSetsTheWidthAtOnceWithoutAPaint) {
    auto& button = Open<PaintCounting<HUDRadioButton>>(17, 20);
    const int paints = button.paints;
    for (const std::string caption : {"Every", "Every day of the week", "W", ""}) {
        SCOPED_TRACE(caption);
        // A measured width of 0 would let a button that ignores its caption pass.
        ASSERT_TRUE(caption.empty() || CaptionWidth(caption) > 0);
        button.SetCaption(caption);
        EXPECT_EQ(button.Width(), 25 + CaptionWidth(caption));
    }
    EXPECT_EQ(button.paints, paints);
}

TEST_F(HUDRadioButtonTest, APaintLeavesTheWidthAlone) {
    WritePicture("HUDRadioOffN.png", 16, 16, fw::Color(200, 0, 0), 2);
    HUDRadioButton& button = Open<HUDRadioButton>(17, 20);
    button.SetCaption("Every");
    // 200 is far from 25 plus the width of "Every", so a paint that recomputed the width would be
    // noticed.
    button.SetWidth(200);
    ASSERT_TRUE(Paint(button));
    EXPECT_EQ(button.Width(), 200);
}

} // namespace
