/*
 * Opens a window with one separator control and reads back the picture that the control has as its
 * backdrop after opening. The row tests do this for several heights, comparing the backdrop first
 * and then the painted control. The others cover the order of the opening, a later resize and a
 * control without area.
 */
#include "controls/FWLine.h"
#include "framework/Picture.h"
#include "framework/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

const fw::Color kDark(18, 18, 18);
const fw::Color kLight(74, 74, 74);

class LineWindow : public fw::Window {
public:
    LineWindow(int width, int height) {
        SetBounds(100, 100, width + 20, height + 20);
        line.SetBounds(0, 8, width, height);
        // Notes the backdrop found during opening and then sets one of 3 by 3, so a backdrop 227
        // wide afterwards must come from the control and not from this handler.
        line.OPen = [this] {
            ++opens;
            backdropAtOpen = line.Backdrop;
            // Replaced by the separator once the handler returns.
            line.Backdrop = fw::NewPicture(3, 3);
        };
    }
    FWLine line{*this, "FWLine1"};
    int opens = 0;
    // Starts as a picture and not as null, so that null after opening proves that the handler ran
    // and found no backdrop.
    fw::PicturePtr backdropAtOpen = fw::NewPicture(1, 1);
};

class FWLineTest : public ::testing::Test {
protected:
    void TearDown() override { fw::DestroyAllWindows(); }

    LineWindow& Open(int width, int height) {
        auto* window =
            static_cast<LineWindow*>(fw::AdoptWindow(std::make_unique<LineWindow>(width, height)));
        window->RaiseOpen();
        window->Show();
        return *window;
    }
};

struct RowsCase {
    int height;
    // In the cases below this is height / 2 - 1, but never under 0: 7 gives 2 and 4 gives 1.
    // Height 1 gives 0, which leaves no light row inside the picture.
    int dark; // the light row lies below it
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << "height " << c.height;
}

class FWLineRowsTest : public FWLineTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(FWLineRowsTest, TwoAdjacentRowsDarkAboveLightTheRestTransparent) {
    const RowsCase& c = GetParam();
    LineWindow& window = Open(227, c.height);
    const fw::PicturePtr backdrop = window.line.Backdrop;
    ASSERT_TRUE(backdrop);
    ASSERT_EQ(backdrop->Width(), 227);
    ASSERT_EQ(backdrop->Height(), c.height);
    for (int y = 0; y < c.height; ++y) {
        for (int x : {0, 113, 226}) {
            SCOPED_TRACE("row " + std::to_string(y) + " column " + std::to_string(x));
            if (y == c.dark || y == c.dark + 1) {
                EXPECT_EQ(backdrop->Pixel(x, y), y == c.dark ? kDark : kLight);
                EXPECT_EQ(backdrop->Opacity(x, y), 255);
            } else {
                EXPECT_EQ(backdrop->Opacity(x, y), 0);
            }
        }
    }
    // The canvas shows the backdrop.
    window.line.Refresh(true);
    const fw::PicturePtr shot = window.line.LastPaint();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Pixel(100, c.dark), kDark);
    EXPECT_EQ(shot->Opacity(100, c.dark), 255);
    // With the dark row at 0 there is no row above it to look at.
    if (c.dark > 0) {
        EXPECT_EQ(shot->Opacity(100, c.dark - 1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, FWLineRowsTest,
                         ::testing::Values(RowsCase{5, 1}, RowsCase{4, 1}, RowsCase{6, 2},
                                           RowsCase{2, 0}, RowsCase{3, 0}, RowsCase{7, 2},
                                           RowsCase{1, 0}),
                         [](const auto& info) {
                             return "Height" + std::to_string(info.param.height);
                         });

TEST_F(FWLineTest, OPenComesFirstAndTheSeparatorReplacesItsBackdrop) {
    LineWindow& window = Open(227, 5);
    EXPECT_EQ(window.opens, 1);
    EXPECT_EQ(window.backdropAtOpen, nullptr) << "raised before the separator exists";
    ASSERT_TRUE(window.line.Backdrop);
    EXPECT_EQ(window.line.Backdrop->Width(), 227);
}

TEST_F(FWLineTest, ALaterResizeKeepsTheSeparatorOfTheOpening) {
    LineWindow& window = Open(227, 5);
    // Both dimensions change, so a backdrop rebuilt for the new size would show in either check.
    window.line.SetBounds(0, 8, 100, 10);
    window.line.Refresh(true);
    ASSERT_TRUE(window.line.Backdrop);
    EXPECT_EQ(window.line.Backdrop->Width(), 227);
    EXPECT_EQ(window.line.Backdrop->Height(), 5);
}

TEST_F(FWLineTest, AControlWithoutAreaShowsNothing) {
    // The handler must still run when there is no area. The refresh at the end of each round only
    // has to get through a paint without a backdrop.
    for (auto [width, height] : {std::pair{0, 5}, std::pair{227, 0}}) {
        LineWindow& window = Open(width, height);
        EXPECT_EQ(window.opens, 1);
        EXPECT_EQ(window.line.Backdrop, nullptr);
        window.line.Refresh(true);
    }
}

} // namespace
