/*
 * Draws into small pictures and checks the pixels, often as rows of text in which '#' is any pixel
 * that is not white. Shape tests hand a drawing lambda to Drawn, which runs it in black on a fresh
 * white picture and turns the result into rows through Ink; tables of ShapeCase go the same way
 * through ExpectShapes. Masks hold transparency, so a pixel's opacity is 255 less the grey of its
 * mask. Text tests measure the box around the ink instead of exact pixels. The last tests paint
 * through a Canvas, whose pixels carry an opacity of their own.
 */
#include "framework/Graphics.h"

#include "framework/Control.h"
#include "framework/Picture.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using fw::Color;
using fw::Graphics;
using fw::PicturePtr;
using Rows = std::vector<std::string>;

// The picture as text: '#' where a pixel is not white.
Rows Ink(const PicturePtr& picture) {
    Rows rows;
    for (int y = 0; y < picture->Height(); ++y) {
        std::string row;
        // The test is for exact white, so even the palest grey counts as ink.
        for (int x = 0; x < picture->Width(); ++x)
            row += picture->Pixel(x, y) == fw::RGB(255, 255, 255) ? '.' : '#';
        rows.push_back(row);
    }
    return rows;
}

// Pixels that draw leaves alone stay white and read as '.'. ForeColor is set before the call, so a
// lambda may still choose its own colour or pen.
Rows Drawn(int width, int height, const std::function<void(Graphics&)>& draw) {
    PicturePtr picture = fw::NewPicture(width, height, 32);
    picture->Graphics().ForeColor = fw::RGB(0, 0, 0);
    draw(picture->Graphics());
    return Ink(picture);
}

// expected holds one string per row, top row first, each as long as the picture is wide.
struct ShapeCase {
    const char* name;
    int width, height;
    std::function<void(Graphics&)> draw;
    Rows expected;
};

// EXPECT and not ASSERT, so the remaining cases still run after a mismatch, and the name tells
// which one failed.
void ExpectShapes(const std::vector<ShapeCase>& cases) {
    for (const ShapeCase& c : cases)
        EXPECT_EQ(Drawn(c.width, c.height, c.draw), c.expected) << c.name;
}

// Both end points are drawn, whichever comes first. Between them each step takes the nearest
// pixel: from (0, 0) to (5, 2) the heights 0, 0.4, 0.8, 1.2, 1.6 and 2 round to 0, 0, 1, 1, 2 and
// 2, two pixels per row. The clipped case runs from x -1 to 4 in a picture 4 wide, so columns 0 to
// 3 are inked.
TEST(GraphicsTest, LinesSetTheirPixelsFromEndToEnd) {
    ExpectShapes({
        {"horizontal",
         7,
         3,
         [](Graphics& g) { g.DrawLine(1, 1, 5, 1); },
         {".......", ".#####.", "......."}},
        {"vertical",
         3,
         5,
         [](Graphics& g) { g.DrawLine(1, 3, 1, 1); },
         {"...", ".#.", ".#.", ".#.", "..."}},
        {"one point", 3, 3, [](Graphics& g) { g.DrawLine(1, 1, 1, 1); }, {"...", ".#.", "..."}},
        {"diagonal",
         4,
         4,
         [](Graphics& g) { g.DrawLine(0, 0, 3, 3); },
         {"#...", ".#..", "..#.", "...#"}},
        {"shallow",
         6,
         3,
         [](Graphics& g) { g.DrawLine(0, 0, 5, 2); },
         {"##....", "..##..", "....##"}},
        {"shallow reversed",
         6,
         3,
         [](Graphics& g) { g.DrawLine(5, 2, 0, 0); },
         {"##....", "..##..", "....##"}},
        {"rising",
         6,
         3,
         [](Graphics& g) { g.DrawLine(0, 2, 5, 0); },
         {"....##", "..##..", "##...."}},
        {"steep",
         3,
         6,
         [](Graphics& g) { g.DrawLine(0, 0, 2, 5); },
         {"#..", "#..", ".#.", ".#.", "..#", "..#"}},
        {"clipped at both ends",
         4,
         2,
         [](Graphics& g) { g.DrawLine(-1, 1, 4, 1); },
         {"....", "####"}},
    });
}

// The pen's top left corner follows the line. With a pen 2 wide and 3 high, the line from x 1 to 3
// on row 1 inks columns 1 to 4 and rows 1 to 3. A rectangle keeps the pen inside its bounds
// instead: its right side starts at the width less PenWidth, 6 - 2 = 4, and fills columns 4 and 5.
TEST(GraphicsTest, ThePenHangsRightAndBelowItsPoint) {
    ExpectShapes({
        {"horizontal line, pen 2 x 3",
         7,
         5,
         [](Graphics& g) {
             g.PenWidth = 2;
             g.PenHeight = 3;
             g.DrawLine(1, 1, 3, 1);
         },
         {".......", ".####..", ".####..", ".####..", "......."}},
        {"diagonal line, pen 2 x 1",
         5,
         3,
         [](Graphics& g) {
             // PenHeight is left at its starting value of 1.
             g.PenWidth = 2;
             g.DrawLine(0, 0, 2, 2);
         },
         {"##...", ".##..", "..##."}},
        {"rectangle, pen 2 x 1",
         6,
         5,
         [](Graphics& g) {
             g.PenWidth = 2;
             g.DrawRect(0, 0, 6, 5);
         },
         {"######", "##..##", "##..##", "##..##", "######"}},
    });
}

// A rectangle spans x to x + width - 1, and likewise downwards, for fills and outlines alike. The
// fill at (-2, 1) of 4 x 5 covers columns -2 to 1, of which 0 and 1 lie in the picture. A zero
// width or a negative height draws nothing; the rectangle is not turned round.
TEST(GraphicsTest, RectanglesCoverExactlyTheirPixels) {
    ExpectShapes({
        {"fill",
         6,
         4,
         [](Graphics& g) { g.FillRect(1, 1, 3, 2); },
         {"......", ".###..", ".###..", "......"}},
        {"fill past the edges",
         4,
         3,
         [](Graphics& g) { g.FillRect(-2, 1, 4, 5); },
         {"....", "##..", "##.."}},
        {"fill of no width", 3, 2, [](Graphics& g) { g.FillRect(1, 0, 0, 2); }, {"...", "..."}},
        {"fill of negative height",
         3,
         2,
         [](Graphics& g) { g.FillRect(0, 1, 2, -1); },
         {"...", "..."}},
        {"outline",
         6,
         5,
         [](Graphics& g) { g.DrawRect(1, 1, 4, 3); },
         {"......", ".####.", ".#..#.", ".####.", "......"}},
        {"outline one high", 4, 1, [](Graphics& g) { g.DrawRect(0, 0, 3, 1); }, {"###."}},
    });
}

// The oval sizes are full diameters, not radii: 4 x 4 rounds each corner within a square of 2 x 2
// pixels, which costs one pixel per corner here.
TEST(GraphicsTest, SmallRoundedRectanglesCutTheirCorners) {
    ExpectShapes({
        {"filled",
         8,
         6,
         [](Graphics& g) { g.FillRoundRect(0, 0, 8, 6, 4, 4); },
         {".######.", "########", "########", "########", "########", ".######."}},
        {"framed",
         8,
         6,
         [](Graphics& g) { g.DrawRoundRect(0, 0, 8, 6, 4, 4); },
         {".######.", "#......#", "#......#", "#......#", "#......#", ".######."}},
        {"ovals of 0 are square",
         3,
         2,
         [](Graphics& g) { g.FillRoundRect(0, 0, 3, 2, 0, 0); },
         {"###", "###"}},
    });
}

// True when each row reads the same backwards and equals the row as far from the bottom as it is
// from the top. Row 0 is compared with the last row, and the middle row of an odd number meets
// itself.
bool Mirrored(const Rows& rows) {
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::string& row = rows[y];
        if (row != std::string(row.rbegin(), row.rend()) || row != rows[rows.size() - 1 - y])
            return false;
    }
    return true;
}

struct RoundCase {
    int width, height, ovalWidth, ovalHeight;
};

// The table mixes ovals as high as the shape, which give half-circle ends, a plain circle (13 x
// 13), odd sizes, ovals of unequal sides (8 x 5) and ovals larger than the shape itself (40 x 40
// on 20 x 10).
const std::vector<RoundCase> kRoundCases = {
    {40, 30, 20, 20}, {110, 20, 20, 20}, {102, 19, 19, 19}, {13, 13, 13, 13},
    {30, 11, 8, 5},   {20, 10, 40, 40},  {7, 24, 7, 7},
};

// The shape drawn at (2, 2) of a picture 4 pixels larger than it.
Rows Framed(const RoundCase& c, bool fill, int penWidth = 1) {
    // The shape has a margin of 2 white pixels on each side, so ink that strays past the rectangle
    // shows, and the neighbours of its pixels can be read without leaving the rows.
    return Drawn(c.width + 4, c.height + 4, [&](Graphics& g) {
        g.PenWidth = penWidth;
        if (fill)
            g.FillRoundRect(2, 2, c.width, c.height, c.ovalWidth, c.ovalHeight);
        else
            g.DrawRoundRect(2, 2, c.width, c.height, c.ovalWidth, c.ovalHeight);
    });
}

TEST(GraphicsTest, RoundedShapesAreSymmetricAndStayInsideTheirRectangle) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " ovals " << c.ovalWidth
                                        << " x " << c.ovalHeight);
        for (bool fill : {true, false}) {
            const Rows rows = Framed(c, fill);
            EXPECT_TRUE(Mirrored(rows)) << (fill ? "filled" : "framed");
            for (int y = 0; y < c.height + 4; ++y)
                for (int x = 0; x < c.width + 4; ++x) {
                    // The shape takes columns 2 to width + 1 and rows 2 to height + 1: for 13 x 13
                    // that is 2 to 14 in a picture of 17 x 17.
                    const bool inside = x >= 2 && y >= 2 && x < c.width + 2 && y < c.height + 2;
                    if (!inside) {
                        // ASSERT stops at the first stray pixel, where EXPECT would report each
                        // one.
                        ASSERT_EQ(rows[y][x], '.') << "ink outside at " << x << ", " << y;
                    }
                }
            // The shape reaches all four sides of its rectangle.
            const int middleY = 2 + c.height / 2;
            const int middleX = 2 + c.width / 2;
            EXPECT_EQ(rows[middleY][2], '#');
            EXPECT_EQ(rows[middleY][c.width + 1], '#');
            EXPECT_EQ(rows[2][middleX], '#');
            EXPECT_EQ(rows[c.height + 1][middleX], '#');
        }
        if (c.ovalWidth >= 4 && c.ovalHeight >= 4) {
            const Rows rows = Framed(c, true);
            EXPECT_EQ(rows[2][2], '.') << "the corner is cut";
        }
    }
}

TEST(GraphicsTest, TheFrameOfARoundedShapeIsTheEdgeOfItsFilling) {
    for (const RoundCase& c : kRoundCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " ovals " << c.ovalWidth
                                        << " x " << c.ovalHeight);
        const Rows filled = Framed(c, true);
        const Rows framed = Framed(c, false);
        auto in = [&](int x, int y) { return filled[y][x] == '#'; };
        // The loops take in one pixel of margin, where the frame must be blank too. They end at
        // width + 2 and height + 2, so x + 1 and y + 1 still reach no further than the last column
        // and row.
        for (int y = 1; y < c.height + 3; ++y)
            for (int x = 1; x < c.width + 3; ++x) {
                // A filled pixel is on the edge when at least one of its four direct neighbours is
                // empty; diagonal neighbours do not count.
                const bool edge =
                    in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1));
                ASSERT_EQ(framed[y][x] == '#', edge) << "at " << x << ", " << y;
            }
    }
}

TEST(GraphicsTest, APillOfTheControlsHeightHasHalfCircleEnds) {
    const Rows pill = Drawn(110, 20, [](Graphics& g) { g.FillRoundRect(0, 0, 110, 20, 20, 20); });
    // The straight part, width less 20, runs along the top and bottom rows.
    for (int x = 10; x < 100; ++x) {
        EXPECT_EQ(pill[0][x], '#') << x;
        EXPECT_EQ(pill[19][x], '#') << x;
    }
    // Column 6 of the top row lies in the curve and is cut away; 103 is its mirror image, 109 - 6.
    EXPECT_EQ(pill[0][6], '.');
    EXPECT_EQ(pill[0][103], '.');
    // Rows 9 and 10 are the two middle rows of 20, where the round ends reach the full width.
    EXPECT_EQ(pill[9], std::string(110, '#'));
    EXPECT_EQ(pill[10], std::string(110, '#'));

    // The same ends as a circle of the height.
    const Rows circle = Drawn(20, 20, [](Graphics& g) { g.FillOval(0, 0, 20, 20); });
    // Split down its middle, the circle gives columns 0 to 9 for the left end and 10 to 19 for the
    // right end, which the pill holds at 100 to 109.
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(pill[y].substr(0, 10), circle[y].substr(0, 10)) << y;
        EXPECT_EQ(pill[y].substr(100), circle[y].substr(10)) << y;
    }
}

TEST(GraphicsTest, AThickFrameKeepsItsWidthAtTheSides) {
    const Rows border = Drawn(110, 20, [](Graphics& g) {
        g.PenWidth = 2;
        g.DrawRoundRect(0, 0, 110, 20, 20, 20);
    });
    // Row 10 crosses the sides of the frame: columns 0 and 1 are inked on the left, 108 and 109 on
    // the right, with blank pixels next to them.
    EXPECT_EQ(border[10].substr(0, 3), "##.");
    EXPECT_EQ(border[10].substr(107), ".##");
    EXPECT_EQ(border[0].substr(50, 2), "##");
    EXPECT_EQ(border[1].substr(50, 2), "..") << "the pen height stays 1";
}

TEST(GraphicsTest, ClearingAPictureOrItsMaskMakesItWhite) {
    PicturePtr picture = fw::NewPicture(4, 4, 32);
    // No colour is set here, as a new picture draws in black.
    picture->Graphics().FillRect(0, 0, 4, 4);
    // A mask made this way starts out fully opaque, which is why its pixels outside the cleared
    // square read as ink below.
    PicturePtr mask = picture->Mask(true);
    // Clearing has to ignore this red: the cleared mask pixels come out white, which means
    // transparent.
    mask->Graphics().ForeColor = fw::RGB(255, 0, 0);
    mask->Graphics().ClearRect(1, 1, 2, 2);
    // Of the square at (-1, -1) just pixel (0, 0) lies in the picture. Its opacity stays 255,
    // since clearing the picture leaves the mask alone.
    picture->Graphics().ClearRect(-1, -1, 2, 2);
    EXPECT_EQ(Ink(picture), (Rows{".###", "####", "####", "####"}));
    EXPECT_EQ(Ink(mask), (Rows{"####", "#..#", "#..#", "####"}));
    EXPECT_EQ(picture->Opacity(1, 1), 0);
    EXPECT_EQ(picture->Opacity(0, 0), 255);
}

// A copy and a fill both change the target's colours while its opacity stays at 255 - 68 = 187.
// The other way round, a source with a mask does not pass that mask on to the picture it is drawn
// on.
TEST(GraphicsTest, DrawingOntoAPictureNeverTouchesItsMask) {
    PicturePtr target = fw::NewPicture(3, 1, 32);
    target->Mask(true)->Graphics().ForeColor = fw::RGB(68, 68, 68);
    target->Mask(true)->Graphics().FillRect(0, 0, 3, 1);
    PicturePtr source = fw::NewPicture(3, 1, 32);
    source->Graphics().FillRect(0, 0, 3, 1);
    target->Graphics().DrawPicture(source, 0, 0);
    target->Graphics().FillRect(0, 0, 1, 1);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(target->Pixel(x, 0).Hex(), 0u);
        EXPECT_EQ(target->Opacity(x, 0), 255 - 68);
    }
    PicturePtr plain = fw::NewPicture(3, 1, 32);
    plain->Graphics().DrawPicture(target, 0, 0);
    EXPECT_FALSE(plain->HasMask());
}

// One blend of solid greys: the grey underneath, the grey laid over it, the grey of the upper
// picture's mask, and the result.
struct BlendCase {
    int below, above, maskGrey, expected;
};

TEST(GraphicsTest, AMaskedPictureIsLaidOverByItsOpacity) {
    // (above * a + below * (255 - a)) / 255 with a = 255 - grey, the fraction dropped.
    const std::vector<BlendCase> cases = {
        {255, 0, 128, 128},   // black at 127/255 over white
        {200, 0, 128, 100},   // c becomes c * 128 / 255
        {3, 0, 128, 1},       // 1.505 drops its fraction
        {0, 255, 0, 255},     // opaque
        {37, 255, 255, 37},   // transparent
        {100, 255, 128, 177}, // white at 127/255: 100 * 128 / 255 + 127
        {10, 250, 68, 186},
    };
    // The last case comes out whole: a = 255 - 68 = 187 gives 250 * 187 + 10 * 68 = 47430, and
    // 47430 / 255 = 186.
    for (const BlendCase& c : cases) {
        PicturePtr below = fw::NewPicture(2, 2, 32);
        below->Graphics().ForeColor = fw::RGB(c.below, c.below, c.below);
        below->Graphics().FillRect(0, 0, 2, 2);
        PicturePtr above = fw::NewPicture(2, 2, 32);
        above->Graphics().ForeColor = fw::RGB(c.above, c.above, c.above);
        above->Graphics().FillRect(0, 0, 2, 2);
        above->Mask(true)->Graphics().ForeColor = fw::RGB(c.maskGrey, c.maskGrey, c.maskGrey);
        above->Mask(true)->Graphics().FillRect(0, 0, 2, 2);
        // Drawn one pixel to the right, so column 1 is blended, column 0 must keep its colour, and
        // the upper picture's second column falls off the edge.
        below->Graphics().DrawPicture(above, 1, 0);
        EXPECT_EQ(below->Pixel(1, 1), fw::RGB(c.expected, c.expected, c.expected))
            << c.above << " over " << c.below << " through grey " << c.maskGrey << ", got "
            << int(below->Pixel(1, 1).Red);
        EXPECT_EQ(below->Pixel(0, 1), fw::RGB(c.below, c.below, c.below)) << "left column";
    }
}

TEST(GraphicsTest, APictureWithoutMaskIsCopiedAtItsOwnSizeAndClipped) {
    PicturePtr source = fw::NewPicture(3, 2, 32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source->SetPixel(x, y, fw::RGB(x, y, 9));
    PicturePtr target = fw::NewPicture(4, 3, 32);
    // A source pixel (sx, sy) lands on (sx + 2, sy - 1). Source row 0 and column 2 fall outside,
    // so target (2, 0) receives source (0, 1).
    target->Graphics().DrawPicture(source, 2, -1);
    EXPECT_EQ(target->Pixel(2, 0), fw::RGB(0, 1, 9));
    EXPECT_EQ(target->Pixel(3, 0), fw::RGB(1, 1, 9));
    EXPECT_EQ(Ink(target), (Rows{"..##", "....", "...."}));
}

TEST(GraphicsTest, AStretchedColumnFillsTheDestinationRowByRow) {
    PicturePtr slice = fw::NewPicture(3, 27, 32);
    // Column 0 gets a different red in each row, up to 26 * 9 = 234. The green column beside it
    // would show if the stretch read past its one source column.
    for (int y = 0; y < 27; ++y) {
        slice->SetPixel(0, y, fw::RGB(y * 9, 0, 0));
        slice->SetPixel(1, y, fw::RGB(0, 255, 0));
    }
    PicturePtr target = fw::NewPicture(85, 27, 32);
    // The arguments are the destination's x, y, width and height, then the same four for the
    // source. A width of 85 - 8 = 77 from x 4 covers columns 4 to 80, so 3 and 81 stay white.
    target->Graphics().DrawPicture(slice, 4, 0, 85 - 8, 27, 0, 0, 1, 27);
    for (int y = 0; y < 27; ++y) {
        EXPECT_EQ(target->Pixel(3, y).Hex(), 0xFFFFFFu);
        EXPECT_EQ(target->Pixel(81, y).Hex(), 0xFFFFFFu);
        for (int x = 4; x < 81; ++x)
            ASSERT_EQ(target->Pixel(x, y), fw::RGB(y * 9, 0, 0)) << x << ", " << y;
    }
}

TEST(GraphicsTest, StretchingUsesTheNearestSourcePixelAndItsMask) {
    PicturePtr source = fw::NewPicture(2, 2, 32);
    source->SetPixel(0, 0, fw::RGB(0, 0, 0));
    source->SetPixel(1, 1, fw::RGB(0, 0, 0));
    // This pixel is black in the picture but white in the mask, so it is fully transparent. Its 2
    // x 2 block in the target stays white; with the mask ignored it would turn black.
    source->Mask(true)->SetPixel(1, 0, fw::RGB(255, 255, 255));
    source->SetPixel(1, 0, fw::RGB(0, 0, 0));
    PicturePtr target = fw::NewPicture(4, 4, 32);
    target->Graphics().DrawPicture(source, 0, 0, 4, 4, 0, 0, 2, 2);
    EXPECT_EQ(Ink(target), (Rows{"##..", "##..", "..##", "..##"}));

    PicturePtr shrunk = fw::NewPicture(2, 2, 32);
    // Each target pixel stands for a 2 x 2 block of one colour, so the result is the same
    // whichever pixel of the block is taken.
    shrunk->Graphics().DrawPicture(target, 0, 0, 2, 2, 0, 0, 4, 4);
    EXPECT_EQ(Ink(shrunk), (Rows{"#.", ".#"}));
}

// Null pictures, a source without width, a destination without width and a source area without
// width are all accepted and leave the target as it was.
TEST(GraphicsTest, NoPictureDrawsNothing) {
    PicturePtr target = fw::NewPicture(3, 3, 32);
    target->Graphics().DrawPicture(nullptr, 0, 0);
    target->Graphics().DrawPicture(fw::NewPicture(0, 3, 32), 0, 0);
    target->Graphics().DrawPicture(nullptr, 0, 0, 3, 3, 0, 0, 1, 1);
    target->Graphics().DrawRotatedPicture(nullptr, 1, 1, 0.5);
    PicturePtr black = fw::NewPicture(1, 1, 32);
    // Black, so that even one pixel drawn from it would show on the white target.
    black->SetPixel(0, 0, fw::RGB(0, 0, 0));
    target->Graphics().DrawPicture(black, 0, 0, 0, 3, 0, 0, 1, 1);
    target->Graphics().DrawPicture(black, 0, 0, 3, 3, 0, 0, 0, 1);
    EXPECT_EQ(Ink(target), (Rows{"...", "...", "..."}));
}

TEST(GraphicsTest, APictureDrawnIntoItselfReadsItsOldPixels) {
    PicturePtr picture = fw::NewPicture(4, 1, 32);
    picture->SetPixel(0, 0, fw::RGB(0, 0, 0));
    // Shifted by one, the old pixels 0 to 2 land on 1 to 3. Reading pixels already overwritten,
    // from left to right, would carry the black on to the end of the row.
    picture->Graphics().DrawPicture(picture, 1, 0);
    EXPECT_EQ(Ink(picture), (Rows{"##.."}));
}

TEST(GraphicsTest, ARotatedPictureTurnsAboutItsCentre) {
    PicturePtr bar = fw::NewPicture(9, 1, 32);
    bar->Graphics().ForeColor = fw::RGB(255, 0, 0);
    bar->Graphics().FillRect(0, 0, 9, 1);

    PicturePtr level = fw::NewPicture(21, 21, 32);
    // Pixel 10 spans 10 to 11, so 10.5 is the middle of a picture of 21. The bar is 9 long and
    // reaches 4.5 to either side, over columns 6 to 14 of row 10.
    level->Graphics().DrawRotatedPicture(bar, 10.5, 10.5, 0.0);
    EXPECT_EQ(level->Pixel(7, 10), fw::RGB(255, 0, 0));
    EXPECT_EQ(level->Pixel(10, 7).Hex(), 0xFFFFFFu);

    PicturePtr turned = fw::NewPicture(21, 21, 32);
    // The angle is in radians. A quarter turn moves the bar to column 10, rows 6 to 14. Rows 7 and
    // 13 lie on either side of the centre, which shows that the bar turns about its middle and not
    // about an end.
    turned->Graphics().DrawRotatedPicture(bar, 10.5, 10.5, std::numbers::pi / 2);
    EXPECT_EQ(turned->Pixel(10, 7), fw::RGB(255, 0, 0));
    EXPECT_EQ(turned->Pixel(10, 13), fw::RGB(255, 0, 0));
    EXPECT_EQ(turned->Pixel(7, 10).Hex(), 0xFFFFFFu);
    EXPECT_FALSE(turned->HasMask());
}

TEST(GraphicsTest, SmallSystemIsAnElevenPixelFont) {
    PicturePtr picture = fw::NewPicture(1, 1, 1);
    Graphics& g = picture->Graphics();
    g.TextFont = "smallSystem";
    const int height = g.TextHeight();
    // A range, not an exact height: a line is at least as high as the font's 11 pixels, and up to
    // 5 more are allowed for spacing.
    EXPECT_GE(height, 11);
    EXPECT_LE(height, 16);
    EXPECT_GT(g.TextAscent(), 5);
    EXPECT_LT(g.TextAscent(), height);
    g.TextSize = 11;
    EXPECT_EQ(g.TextHeight(), height) << "size 0 is the font's own 11 pixels";
    // TextSize is still 11 here, so the change of font name alone must not alter the height.
    g.TextFont = "System";
    EXPECT_EQ(g.TextHeight(), height) << "System at 11 pixels is smallSystem";
}

TEST(GraphicsTest, TextSizesArePixelsAndWidthsGrowWithTheText) {
    PicturePtr picture = fw::NewPicture(1, 1, 32);
    Graphics& g = picture->Graphics();
    g.TextSize = 30;
    const int big = g.TextHeight();
    g.TextSize = 10;
    const int small = g.TextHeight();
    EXPECT_GE(big, 30);
    EXPECT_LE(big, 45);
    EXPECT_LT(small, big);
    // A size of 0 chooses the font's default size, not text without height.
    g.TextSize = 0;
    EXPECT_GT(g.TextHeight(), 0);

    g.TextSize = 13;
    EXPECT_EQ(g.StringWidth(""), 0.0);
    const double one = g.StringWidth("W");
    const double three = g.StringWidth("WWW");
    EXPECT_GT(one, 0.0);
    EXPECT_NEAR(three, 3 * one, 1.0);
    EXPECT_GT(g.StringWidth("Hello world"), g.StringWidth("Hello"));
    // The escapes are the two UTF-8 bytes of an accented e on either side of the t. The t is no
    // hex digit, so it ends the escape before it.
    EXPECT_GT(g.StringWidth("\xC3\xA9t\xC3\xA9"), g.StringWidth("t")) << "text is UTF-8";
    const double plain = g.StringWidth("Add to favourites");
    g.Bold = true;
    EXPECT_GE(g.StringWidth("Add to favourites"), plain);
}

// The box starts inverted: left and top lie beyond the pictures used here, right and bottom before
// them, so the first ink pixel replaces all four. Without ink, right stays -1, which is what Empty
// looks at.
struct InkBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// Covers the rows from fromY up to but not including toY, cut to the picture's height. A range
// that starts below the picture gives an empty box.
InkBox BoxOf(const PicturePtr& picture, int fromY = 0, int toY = 1 << 20) {
    InkBox box;
    for (int y = fromY; y < std::min(toY, picture->Height()); ++y)
        for (int x = 0; x < picture->Width(); ++x)
            if (picture->Pixel(x, y) != fw::RGB(255, 255, 255)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(GraphicsTest, TextStandsOnItsBaselineFromItsX) {
    PicturePtr picture = fw::NewPicture(120, 40, 32);
    Graphics& g = picture->Graphics();
    g.TextSize = 13;
    g.ForeColor = fw::RGB(0, 0, 0);
    // The y given is the baseline, not the top: the letters stand on row 25 and rise from there by
    // at most TextAscent.
    g.DrawString("Hello", 10, 25);
    const InkBox box = BoxOf(picture);
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.left, 12);
    // The cast drops the fraction of the width, and the extra pixel makes up for it.
    EXPECT_LE(box.right, 10 + static_cast<int>(g.StringWidth("Hello")) + 1);
    EXPECT_GE(box.top, 25 - g.TextAscent());
    EXPECT_LE(box.bottom, 25) << "no descender in Hello";
    EXPECT_GE(box.bottom, 23);
}

TEST(GraphicsTest, AWrapWidthPutsWordsOnLinesOneTextHeightApart) {
    PicturePtr picture = fw::NewPicture(100, 100, 32);
    Graphics& g = picture->Graphics();
    g.TextSize = 12;
    g.ForeColor = fw::RGB(0, 0, 0);
    // Room for one word and 2 pixels more, too little for a second word, so the three words take a
    // line each.
    const int wrap = static_cast<int>(g.StringWidth("HHH")) + 2;
    const int ascent = g.TextAscent();
    const int step = g.TextHeight();
    // With the first baseline at the ascent, the text begins at row 0, and line n keeps to rows n
    // * step up to (n + 1) * step - 1, which is how the loop reads them.
    g.DrawString("HHH HHH HHH", 0, ascent, wrap);
    for (int line = 0; line < 3; ++line) {
        const InkBox box = BoxOf(picture, line * step, (line + 1) * step);
        EXPECT_FALSE(box.Empty()) << "line " << line;
        EXPECT_LE(box.right, wrap) << "line " << line;
    }
    EXPECT_TRUE(BoxOf(picture, 3 * step).Empty());

    PicturePtr single = fw::NewPicture(200, 40, 32);
    single->Graphics().TextSize = 12;
    single->Graphics().ForeColor = fw::RGB(0, 0, 0);
    single->Graphics().DrawString("HHH HHH HHH", 0, ascent);
    EXPECT_TRUE(BoxOf(single, step).Empty()) << "no wrap width: one line";
    EXPECT_GT(BoxOf(single).right, wrap);
}

TEST(GraphicsTest, TextDrawnIntoAMaskStaysGrey) {
    PicturePtr picture = fw::NewPicture(80, 20, 32);
    PicturePtr mask = picture->Mask(true);
    // A new mask is opaque, that is black, so black text would not show on it without this
    // clearing to white.
    mask->Graphics().ClearRect(0, 0, 80, 20);
    mask->Graphics().ForeColor = fw::RGB(0, 0, 0);
    mask->Graphics().TextSize = 12;
    mask->Graphics().DrawString("Favourites", 4, 15);
    bool inked = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            const Color c = mask->Pixel(x, y);
            // Smoothing with coloured subpixels would give unequal channels, while a mask needs
            // one grey per pixel.
            ASSERT_TRUE(c.Red == c.Green && c.Green == c.Blue) << x << ", " << y;
            inked = inked || c.Red < 128;
        }
    EXPECT_TRUE(inked);
}

// A window with a single canvas of 6 x 2 pixels. Refresh(true) has run the Paint handler by the
// time it returns, so the tests read LastPaint straight after it.
class SurfaceWindow : public fw::Window {
public:
    fw::Canvas canvas{*this, "Canvas1"};
    SurfaceWindow() { canvas.SetBounds(0, 0, 6, 2); }
};

TEST(GraphicsTest, OnAControlClearingMakesTransparentAndPicturesKeepTheirOpacity) {
    PicturePtr veil = fw::NewPicture(2, 2, 32);
    veil->Graphics().ForeColor = fw::RGB(83, 83, 83);
    veil->Graphics().FillRect(0, 0, 2, 2);
    veil->Mask(true)->Graphics().ForeColor = fw::RGB(68, 68, 68);
    veil->Mask(true)->Graphics().FillRect(0, 0, 2, 2);

    SurfaceWindow window;
    window.canvas.Paint = [&](Graphics& g) {
        g.ForeColor = fw::RGB(0, 0, 0);
        g.FillRect(0, 0, 2, 2);
        // Columns 1 to 5 are cleared, which leaves column 0 opaque black and column 1 transparent,
        // so the veil's two columns fall on one of each.
        g.ClearRect(1, 0, 5, 2);
        g.DrawPicture(veil, 0, 0); // half over black, half over nothing
        // Setting a pixel makes it opaque, even where the surface was cleared before.
        g.SetPixel(5, 1, fw::RGB(200, 10, 30));
    };
    window.canvas.Refresh(true);
    PicturePtr painted = window.canvas.LastPaint();
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->Opacity(0, 0), 255);
    EXPECT_EQ(painted->Pixel(0, 0), fw::RGB(60, 60, 60)) << "83 at 187/255 over black";
    // Over nothing, the pixel takes the veil's own opacity, 255 - 68 = 187, and keeps its grey of
    // about 83. Over black the same grey is darkened to 83 * 187 / 255 = 60.9, cut to 60.
    EXPECT_EQ(painted->Opacity(1, 0), 187);
    EXPECT_NEAR(painted->Pixel(1, 0).Red, 83, 1);
    EXPECT_EQ(painted->Opacity(3, 1), 0);
    EXPECT_EQ(painted->Opacity(5, 1), 255);
    EXPECT_EQ(painted->Pixel(5, 1), fw::RGB(200, 10, 30));
}

// Over a pixel that is partly transparent itself: a = 187 over 187 gives 187 + 187 * 68 / 255 of
// opacity, and the colours mix by the shares of the two.
TEST(GraphicsTest, OnAControlAPictureOverAPartlyTransparentPixelAddsItsOpacity) {
    const auto veilOf = [](int grey) {
        PicturePtr veil = fw::NewPicture(2, 2, 32);
        veil->Graphics().ForeColor = fw::RGB(grey, grey, grey);
        veil->Graphics().FillRect(0, 0, 2, 2);
        veil->Mask(true)->Graphics().ForeColor = fw::RGB(68, 68, 68);
        veil->Mask(true)->Graphics().FillRect(0, 0, 2, 2);
        return veil;
    };
    const PicturePtr light = veilOf(200);
    const PicturePtr dark = veilOf(20);

    SurfaceWindow window;
    window.canvas.Paint = [&](Graphics& g) {
        g.ClearRect(0, 0, 6, 2);
        g.DrawPicture(light, 0, 0);
        g.DrawPicture(dark, 1, 0); // column 1 over the light veil, column 2 over nothing
    };
    window.canvas.Refresh(true);
    PicturePtr painted = window.canvas.LastPaint();
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->Opacity(0, 0), 187);
    EXPECT_NEAR(painted->Pixel(0, 0).Red, 200, 1);
    // 187 * 68 / 255 is 49.9, cut to 49, and 187 + 49 = 236.
    EXPECT_EQ(painted->Opacity(1, 0), 236);
    // The upper veil weighs 187 and the lower one 187 * 68 / 255, a ratio of 255 to 68, so the mix
    // is (5100 + 13600) / 323 = 57.9.
    EXPECT_NEAR(painted->Pixel(1, 0).Red, 57, 1) << "(20 * 255 + 200 * 68) / 323";
    EXPECT_EQ(painted->Opacity(2, 0), 187);
    EXPECT_NEAR(painted->Pixel(2, 0).Red, 20, 1);
    EXPECT_EQ(painted->Opacity(3, 0), 0);
}

} // namespace
