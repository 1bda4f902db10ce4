/*
 * Runs the shared toggle tests for HUDCheckBox by handing them a type with its picture names and
 * fonts, and checks that its width ignores the caption.
 */
#include "controls/HUDCheckBox.h"
#include "tests/controls/HUDToggleTests.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct CheckBoxKind {
    using Control = HUDCheckBox;
    // A checked box that is not pressed gives "HUD-Checkbox_On-N.png".
    static std::string Picture(bool value, bool down) {
        return std::string("HUD-Checkbox_") + (value ? "On" : "Off") + (down ? "-P" : "-N") +
               ".png";
    }
    static void ColourFont(fw::Graphics& g) {
        g.TextSize = 13;
        g.Bold = true;
    }
    // The mask keeps a new picture's font and size.
    static void MaskFont(fw::Graphics& g) { g.Bold = true; }
};

} // namespace

namespace hud_test {
// Must stand in the namespace of HUDToggleTest, where the macros keep the suite's state.
INSTANTIATE_TYPED_TEST_SUITE_P(CheckBox, HUDToggleTest, CheckBoxKind);
} // namespace hud_test

namespace {

class HUDCheckBoxTest : public hud_test::HUDFixture {};

TEST_F(HUDCheckBoxTest, KeepsItsLayoutWidthWhateverItsCaption) {
    HUDCheckBox& box = Open<HUDCheckBox>(296, 20);
    box.SetCaption("Activate the scheduled synchronisation");
    EXPECT_EQ(box.Width(), 296);
    box.SetCaption("");
    EXPECT_EQ(box.Width(), 296);
}

} // namespace
