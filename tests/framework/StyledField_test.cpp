/*
 * Drives a styled text field in a real window and checks what it draws, how it counts positions
 * and how it handles mouse presses. The fixture shows the window, and each test then gives the
 * field its text. Drawing is judged by saving the window as an image and sorting its pixels by
 * colour. Positions are found by probing points across the field, and clicks are simulated at
 * points found the same way.
 */
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Screenshot.h"
#include "framework/StyledField.h"
#include "framework/StyledText.h"
#include "framework/Window.h"
#include "tests/framework/StyledFieldTesting.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using styled_field_testing::PointFor;

// A field that notes each press it is told of, with where the field's insertion point stood then.
class NotingField : public fw::StyledField {
public:
    using fw::StyledField::StyledField;

    // Both values are taken during the press, so they show the field's state before its own
    // handling moves the insertion point.
    struct Press {
        int selStart;
        int charPos;
    };
    std::vector<Press> presses;
    bool claim = false;

protected:
    // The return value decides what follows: false lets the field handle the press, true keeps it
    // from the field.
    bool Event_MouseDown(int x, int y) override {
        presses.push_back({SelStart(), CharPosAtXY(x, y)});
        return claim;
    }
};

// Large bold letters give strokes wide enough to hold pixels of nearly full colour, which the
// colour thresholds depend on.
fw::StyleRun ColouredRun(const std::string& text, fw::Color colour) {
    fw::StyleRun run = fw::StyleRun::Plain(text);
    run.TextColor = colour;
    run.Bold = true;
    run.Size = 20;
    return run;
}

// Members are built in declared order and destroyed in reverse, so the field, which is given the
// window, goes before it.
class StyledFieldTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        window.SetBounds(150, 150, 360, 200);
        field.SetBounds(10, 10, 340, 180);
        field.SetTextSize(14);
        window.Show();
    }

    // The image covers the whole window, so its pixels are addressed in window coordinates, offset
    // by the field's Left and Top.
    fw::PicturePtr Capture() {
        const std::string path = sandbox.Root() + "/field.png";
        EXPECT_TRUE(fw::SaveWindowImage(window, path));
        return fw::OpenAsPicture(fw::FolderItem::FromPath(path));
    }

    // Every insertion point that a point of the field gives.
    std::set<int> ReachablePositions() const {
        // Probing every second pixel saves calls. It relies on each position owning an area more
        // than one pixel wide and high.
        std::set<int> positions;
        for (int y = 0; y < field.Height(); y += 2)
            for (int x = 0; x < field.Width(); x += 2)
                positions.insert(field.CharPosAtXY(x, y));
        return positions;
    }

    testing_support::Sandbox sandbox;
    fw::Window window;
    NotingField field{window, "Field1"};
};

// The extremes start beyond any real coordinate so that the first pixel replaces both. With no
// pixels the means are -1, which avoids a division by zero.
struct Ink {
    int count = 0;
    long sumX = 0;
    long sumY = 0;
    int minX = 1 << 30;
    int maxX = -1;
    double MeanX() const { return count ? static_cast<double>(sumX) / count : -1; }
    double MeanY() const { return count ? static_cast<double>(sumY) / count : -1; }
};

TEST_F(StyledFieldTest, EachRunShowsInItsStyleAndEachParagraphWithItsAlignment) {
    fw::StyledText text;
    text.AppendStyleRun(ColouredRun("BLUE", fw::RGB(0, 0, 255)));
    text.AppendStyleRun(fw::StyleRun::Plain("\r"));
    text.AppendStyleRun(ColouredRun("GREEN", fw::RGB(0, 160, 0)));
    text.AppendStyleRun(fw::StyleRun::Plain("\r\n"));
    text.AppendStyleRun(ColouredRun("RED", fw::RGB(255, 0, 0)));
    // Paragraphs count from 0, so the first one is left without an alignment of its own.
    text.SetParagraphAlignment(1, fw::StyledText::Align::Right);
    text.SetParagraphAlignment(2, fw::StyledText::Align::Center);
    field.SetStyledText(text);
    // The field's own text has each line end as LF, while the styled text gives back the CR and CR
    // LF it was built with.
    EXPECT_EQ(field.Text(), "BLUE\nGREEN\nRED");
    EXPECT_EQ(field.GetStyledText().Text(), "BLUE\rGREEN\r\nRED");

    const fw::PicturePtr shot = Capture();
    ASSERT_TRUE(shot);
    Ink blue, green, red;
    for (int y = field.Top(); y < field.Top() + field.Height(); ++y)
        for (int x = field.Left(); x < field.Left() + field.Width(); ++x) {
            const fw::Color c = shot->Pixel(x, y);
            Ink* ink = nullptr;
            // The gaps between the thresholds leave out the background and blended letter edges.
            // Green has a lower bar because it is drawn at 160, not 255.
            if (c.Blue > 180 && c.Red < 80 && c.Green < 80)
                ink = &blue;
            else if (c.Green > 110 && c.Red < 60 && c.Blue < 60)
                ink = &green;
            else if (c.Red > 180 && c.Green < 80 && c.Blue < 80)
                ink = &red;
            if (!ink)
                continue;
            ++ink->count;
            ink->sumX += x;
            ink->sumY += y;
            ink->minX = std::min(ink->minX, x);
            ink->maxX = std::max(ink->maxX, x);
        }
    // The field starts at 10 and is 340 wide, so its middle is at 180.
    const int middle = field.Left() + field.Width() / 2;
    // Without pixels the extremes keep their starting values, and the left and right checks below
    // would pass on nothing.
    ASSERT_GT(blue.count, 20);
    ASSERT_GT(green.count, 20);
    ASSERT_GT(red.count, 20);
    EXPECT_LT(blue.maxX, middle) << "the first paragraph keeps the field's alignment, left";
    EXPECT_GT(green.minX, middle) << "right-aligned";
    EXPECT_NEAR(red.MeanX(), middle, 12) << "centred";
    EXPECT_LT(blue.MeanY(), green.MeanY());
    EXPECT_LT(green.MeanY(), red.MeanY());
}

TEST_F(StyledFieldTest, PositionsCountTheStyledTextsCharacters) {
    fw::StyledText text;
    // The emoji takes four bytes in UTF-8 but counts as one position. The CR LF is split over two
    // runs and must still act as one line end.
    text.AppendStyleRun(fw::StyleRun::Plain("a😀\r"));
    text.AppendStyleRun(fw::StyleRun::Plain("\nb"));
    field.SetStyledText(text);
    // a 0, the emoji 1, CR 2, LF 3, b 4: no point stands between the CR and the LF.
    EXPECT_EQ(ReachablePositions(), (std::set<int>{0, 1, 2, 4, 5}));
}

TEST_F(StyledFieldTest, APressReachesTheSubclassBeforeTheFieldPlacesItsInsertionPoint) {
    fw::StyledText text;
    text.AppendStyleRun(fw::StyleRun::Plain("abcdef"));
    field.SetStyledText(text);
    // Starting at 0, away from the clicked position 4, shows whether the press was noted before or
    // after the field moved its insertion point.
    field.SetSelStart(0);
    const auto [x, y] = PointFor(field, 4);
    fw::Simulate::Click(field, x, y);
    ASSERT_EQ(field.presses.size(), 1u);
    EXPECT_EQ(field.presses[0].selStart, 0);
    EXPECT_EQ(field.presses[0].charPos, 4);
    EXPECT_EQ(field.SelStart(), 4) << "the field's own handling went on";

    field.claim = true;
    // Position 2 differs from the current 4, so an insertion point still at 4 proves that the
    // click had no effect.
    const auto [x2, y2] = PointFor(field, 2);
    fw::Simulate::Click(field, x2, y2);
    EXPECT_EQ(field.presses.size(), 2u);
    EXPECT_EQ(field.SelStart(), 4) << "a claimed press never reaches the field";
}

TEST_F(StyledFieldTest, APlainTextBecomesTheStyledTextsOneRun) {
    fw::StyledText text;
    text.AppendStyleRun(fw::StyleRun::Plain("one "));
    text.AppendStyleRun(ColouredRun("two", fw::RGB(0, 0, 255)));
    field.SetStyledText(text);
    // Two runs to begin with, so the single run afterwards must come from SetText.
    ASSERT_EQ(field.GetStyledText().StyleRunCount(), 2);

    field.SetText("plain\rtext");
    ASSERT_EQ(field.GetStyledText().StyleRunCount(), 1);
    EXPECT_EQ(field.GetStyledText().StyleRunAt(0).Text, field.Text());
    // No colour is set, so the blue of the replaced run has not carried over.
    EXPECT_FALSE(field.GetStyledText().StyleRunAt(0).TextColor);
    // Five letters, one line end and four letters make 10 characters, which have 11 insertion
    // points around them.
    EXPECT_EQ(ReachablePositions().size(), 11u) << "0 to 10, as the field counts its text";
}

} // namespace
