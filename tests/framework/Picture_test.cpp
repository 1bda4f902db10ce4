/*
 * Checks pictures in memory and on disk: their pixels, the mask that gives opacity, the drawing
 * object they carry, and loading from PNG files. The mask is itself a picture whose grey level is
 * subtracted from 255, so black is opaque and white fully transparent. The file tests write into a
 * sandbox, load the result back and compare pixel by pixel. Several of them change, replace or
 * remove a file between two loads, to show that a kept or early decoded picture does not outlast
 * the file it came from.
 */
#include "framework/Picture.h"

#include "framework/Graphics.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using fw::Color;
using fw::PicturePtr;

struct SizeCase {
    int width;
    int height;
};

TEST(PictureTest, NoPictureWithoutWidthOrHeight) {
    // Zero in either direction and negative sizes both give null, so a caller has to test the
    // result before using it.
    for (const SizeCase& c : std::vector<SizeCase>{{0, 5}, {5, 0}, {0, 0}, {-1, 5}, {5, -3}}) {
        EXPECT_EQ(fw::NewPicture(c.width, c.height, 32), nullptr) << c.width << " x " << c.height;
    }
}

TEST(PictureTest, ANewPictureIsWhiteAndOpaqueWithoutAMask) {
    PicturePtr picture = fw::NewPicture(3, 2, 32);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(picture->Depth(), 32);
    EXPECT_FALSE(picture->HasMask());
    // Passing false just asks for the mask and leaves the picture without one; passing true makes
    // it, as the next test shows.
    EXPECT_EQ(picture->Mask(false), nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(picture->Pixel(x, y).Hex(), 0xFFFFFFu);
            EXPECT_EQ(picture->Opacity(x, y), 255);
        }
}

TEST(PictureTest, AMaskIsMadeOnceBlackAndItsGreyGivesTheOpacity) {
    PicturePtr picture = fw::NewPicture(4, 3, 32);
    PicturePtr mask = picture->Mask(true);
    ASSERT_TRUE(mask);
    EXPECT_TRUE(picture->HasMask());
    // The same object comes back with either argument, so changes made through an earlier pointer
    // are not lost.
    EXPECT_EQ(picture->Mask(true), mask);
    EXPECT_EQ(picture->Mask(false), mask);
    EXPECT_EQ(mask->Width(), 4);
    EXPECT_EQ(mask->Height(), 3);
    EXPECT_EQ(mask->Pixel(3, 2).Hex(), 0u);
    EXPECT_EQ(picture->Opacity(3, 2), 255);

    // Grey 68 gives 255 - 68 = 187, white gives 0, and 128 gives 127. The third pixel is set by
    // drawing and not by SetPixel, so both ways of changing the mask must count.
    mask->SetPixel(0, 0, fw::RGB(68, 68, 68));
    mask->SetPixel(1, 0, fw::RGB(255, 255, 255));
    mask->Graphics().ForeColor = fw::RGB(128, 128, 128);
    mask->Graphics().FillRect(2, 0, 1, 1);
    EXPECT_EQ(picture->Opacity(0, 0), 255 - 68);
    EXPECT_EQ(picture->Opacity(1, 0), 0);
    EXPECT_EQ(picture->Opacity(2, 0), 127);
    EXPECT_EQ(picture->Pixel(0, 0).Hex(), 0xFFFFFFu) << "the mask leaves the colours alone";
}

TEST(PictureTest, PixelsOutsideThePictureAreBlackAndCannotBeSet) {
    PicturePtr picture = fw::NewPicture(2, 2, 32);
    picture->SetPixel(1, 1, fw::RGB(1, 2, 3));
    // In a picture 2 wide, x runs from 0 to 1, so 2 and -1 fall just outside. The neighbour at 1,
    // 0 must stay white, which shows that the write was dropped and not moved to the edge.
    picture->SetPixel(2, 0, fw::RGB(1, 2, 3));
    picture->SetPixel(-1, 0, fw::RGB(1, 2, 3));
    EXPECT_EQ(picture->Pixel(1, 1).Hex(), 0x010203u);
    EXPECT_EQ(picture->Pixel(1, 0).Hex(), 0xFFFFFFu);
    EXPECT_EQ(picture->Pixel(2, 0).Hex(), 0u);
    EXPECT_EQ(picture->Pixel(0, -1).Hex(), 0u);
    EXPECT_EQ(picture->Opacity(5, 5), 0);
}

TEST(PictureTest, TheGraphicsIsOneObjectThatKeepsItsState) {
    PicturePtr picture = fw::NewPicture(5, 5, 32);
    // Held by reference on purpose: colour, font and pen settings belong to this one object, and a
    // copy would lose them for later callers.
    fw::Graphics& g = picture->Graphics();
    g.ForeColor = fw::RGB(10, 20, 30);
    g.TextFont = "smallSystem";
    g.Bold = true;
    g.PenWidth = 2;
    EXPECT_EQ(&picture->Graphics(), &g);
    // Red sits in the highest byte: 10, 20, 30 are 0A, 14 and 1E in hexadecimal.
    EXPECT_EQ(picture->Graphics().ForeColor.Hex(), 0x0A141Eu);
    EXPECT_EQ(picture->Graphics().TextFont, "smallSystem");
    EXPECT_TRUE(picture->Graphics().Bold);
    EXPECT_EQ(g.Width(), 5);
    EXPECT_EQ(g.Height(), 5);
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(picture->Pixel(0, 0).Hex(), 0x0A141Eu);
    EXPECT_EQ(g.Pixel(0, 0).Hex(), 0x0A141Eu);
}

class PictureFileTest : public testing::Test {
protected:
    testing_support::Sandbox sandbox;
    // Makes a new item for the path on each call, so tests don't share one item's state. The file
    // need not exist yet.
    fw::FolderItemPtr File(const std::string& name) const {
        return fw::FolderItem::FromPath(sandbox.Root() + "/" + name);
    }
};

// Every colour channel and every mask level appears somewhere, the colours also under fully
// transparent pixels.
PicturePtr Fixture() {
    PicturePtr picture = fw::NewPicture(16, 16, 32);
    PicturePtr mask = picture->Mask(true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Runs from 0 to 255 over the 16 by 16 pixels. Multiplying by 7 and wrapping at 256
            // also meets each value once, because 7 is odd: 40 gives 280, which wraps to 24.
            const int v = y * 16 + x;
            picture->SetPixel(x, y, fw::RGB(v, 255 - v, (v * 7) % 256));
            // At the last pixel the mask is 255 and the pixel fully transparent, yet it has a
            // colour of its own that must survive saving.
            mask->SetPixel(x, y, fw::RGB(v, v, v));
        }
    return picture;
}

TEST_F(PictureFileTest, APngKeepsTheColoursAndTheMaskExactly) {
    PicturePtr original = Fixture();
    // Colours are compared exactly below, which would fail if saving multiplied them by the
    // opacity: under a fully transparent pixel nothing would be left of them.
    ASSERT_TRUE(original->SaveAsPNG(File("fixture.png")->Path()));

    PicturePtr withMask = fw::OpenAsPictureWithMask(File("fixture.png"), 0.0);
    PicturePtr colours = fw::OpenAsPicture(File("fixture.png"), 0.0);
    ASSERT_TRUE(withMask);
    ASSERT_TRUE(colours);
    ASSERT_TRUE(withMask->HasMask());
    EXPECT_FALSE(colours->HasMask());
    ASSERT_EQ(withMask->Width(), 16);
    ASSERT_EQ(withMask->Height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
            EXPECT_EQ(withMask->Pixel(x, y).Hex(), original->Pixel(x, y).Hex());
            EXPECT_EQ(colours->Pixel(x, y).Hex(), original->Pixel(x, y).Hex());
            EXPECT_EQ(withMask->Opacity(x, y), original->Opacity(x, y));
            EXPECT_EQ(withMask->Mask(false)->Pixel(x, y).Hex(),
                      original->Mask(false)->Pixel(x, y).Hex());
            // Loaded without a mask, the picture counts as opaque throughout, while its colours
            // still match the original.
            EXPECT_EQ(colours->Opacity(x, y), 255);
        }
}

TEST_F(PictureFileTest, APngWithoutTransparencyLoadsWithAnOpaqueMask) {
    PicturePtr original = fw::NewPicture(3, 3, 32);
    original->SetPixel(1, 1, fw::RGB(9, 8, 7));
    ASSERT_TRUE(original->SaveAsPNG(File("plain.png")->Path()));
    PicturePtr loaded = fw::OpenAsPictureWithMask(File("plain.png"));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->HasMask());
    EXPECT_EQ(loaded->Pixel(1, 1).Hex(), 0x090807u);
    // The mask exists even though the file has no transparency; it is black, which means opaque.
    EXPECT_EQ(loaded->Mask(false)->Pixel(0, 0).Hex(), 0u);
    EXPECT_EQ(loaded->Opacity(2, 2), 255);
}

TEST_F(PictureFileTest, FilesThatAreNoPicturesGiveNothing) {
    sandbox.Write("text.png", "not a picture");
    sandbox.MakeFolder("folder.png");
    // Four different failures: no such file, a file that is no image, a folder, and a null item.
    // The null one has no path, hence the choice of text in the messages.
    for (const fw::FolderItemPtr& file :
         {File("missing.png"), File("text.png"), File("folder.png"), fw::FolderItemPtr()}) {
        EXPECT_EQ(fw::OpenAsPicture(file), nullptr) << (file ? file->Path() : "no item");
        EXPECT_EQ(fw::OpenAsPictureWithMask(file), nullptr) << (file ? file->Path() : "no item");
    }
}

// A plain square with its top left pixel made transparent, so that one picture shows both whether
// the colour and whether the mask came through.
PicturePtr OneColour(int size, fw::Color colour) {
    PicturePtr picture = fw::NewPicture(size, size, 32);
    picture->Graphics().ForeColor = colour;
    picture->Graphics().FillRect(0, 0, size, size);
    picture->Mask(true)->SetPixel(0, 0, fw::RGB(255, 255, 255));
    return picture;
}

// A file is decoded once and kept; what is loaded follows the file however it changes, and what
// one caller draws into its picture never reaches the next one.
TEST_F(PictureFileTest, ALoadedPictureFollowsItsFile) {
    const std::string path = File("button.png")->Path();
    ASSERT_TRUE(OneColour(4, fw::RGB(200, 0, 0))->SaveAsPNG(path));
    PicturePtr first = fw::OpenAsPictureWithMask(File("button.png"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Pixel(1, 1).Hex(), 0xC80000u);
    first->Graphics().ForeColor = fw::RGB(0, 0, 255);
    first->Graphics().FillRect(0, 0, 4, 4);
    // Colour and mask are both altered in memory only. The next load must show 200 in red again,
    // an opaque pixel at 2, 2 and the transparent corner from the file.
    first->Mask(false)->SetPixel(2, 2, fw::RGB(255, 255, 255));
    PicturePtr again = fw::OpenAsPictureWithMask(File("button.png"));
    EXPECT_EQ(again->Pixel(1, 1).Hex(), 0xC80000u) << "a drawing reached the kept picture";
    EXPECT_EQ(again->Opacity(2, 2), 255);
    EXPECT_EQ(again->Opacity(0, 0), 0);

    // Replaced by renaming another file over it.
    ASSERT_TRUE(OneColour(4, fw::RGB(0, 150, 0))->SaveAsPNG(path));
    EXPECT_EQ(fw::OpenAsPicture(File("button.png"))->Pixel(1, 1).Hex(), 0x009600u);

    // Written over in place.
    ASSERT_TRUE(OneColour(6, fw::RGB(0, 0, 90))->SaveAsPNG(File("other.png")->Path()));
    // The new content goes into the same file under the same name, unlike the save above. The new
    // width of 6 shows that the earlier 4 by 4 picture was not handed out again.
    sandbox.Write("button.png", sandbox.Read(File("other.png")->Path()));
    PicturePtr rewritten = fw::OpenAsPictureWithMask(File("button.png"));
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->Width(), 6);
    EXPECT_EQ(rewritten->Pixel(1, 1).Hex(), 0x00005Au);

    std::remove(path.c_str());
    EXPECT_EQ(fw::OpenAsPicture(File("button.png")), nullptr);
}

// Files decoded ahead on a thread open as they stand when opened: as decoded when unchanged, and
// decoded again when changed or removed meanwhile; a missing file or none at all is passed over.
TEST_F(PictureFileTest, APictureDecodedAheadOpensAsItsFileStandsAtTheOpening) {
    ASSERT_TRUE(Fixture()->SaveAsPNG(File("kept.png")->Path()));
    ASSERT_TRUE(OneColour(4, fw::RGB(200, 0, 0))->SaveAsPNG(File("changed.png")->Path()));
    ASSERT_TRUE(OneColour(4, fw::RGB(0, 0, 90))->SaveAsPNG(File("removed.png")->Path()));
    // Waiting on the result makes sure the decoding is over before the files are changed;
    // otherwise it might read the new content and the test would prove nothing.
    fw::DecodeAhead(
        {File("kept.png"), File("changed.png"), File("removed.png"), File("missing.png"), nullptr})
        .get();
    // Both the size and the colour differ from what was decoded, so an outdated picture would fail
    // on its width of 4 as well as on its red.
    ASSERT_TRUE(OneColour(5, fw::RGB(0, 150, 0))->SaveAsPNG(File("changed.png")->Path()));
    std::remove(File("removed.png")->Path().c_str());

    PicturePtr kept = fw::OpenAsPictureWithMask(File("kept.png"));
    ASSERT_TRUE(kept);
    // Built anew from the same formula, so it equals the picture that was saved and needs no file
    // to compare with.
    PicturePtr fixture = Fixture();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(kept->Pixel(x, y).Hex(), fixture->Pixel(x, y).Hex()) << x << "," << y;
            EXPECT_EQ(kept->Opacity(x, y), fixture->Opacity(x, y)) << x << "," << y;
        }
    PicturePtr changed = fw::OpenAsPicture(File("changed.png"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->Width(), 5);
    EXPECT_EQ(changed->Pixel(1, 1).Hex(), 0x009600u);
    EXPECT_EQ(fw::OpenAsPicture(File("removed.png")), nullptr);
    EXPECT_EQ(fw::OpenAsPicture(File("missing.png")), nullptr);
}

TEST_F(PictureFileTest, SavingIntoAMissingFolderFails) {
    // Saving does not create the missing folders; it reports the failure through its result.
    EXPECT_FALSE(fw::NewPicture(2, 2, 32)->SaveAsPNG(sandbox.Root() + "/no/such/folder/p.png"));
}

} // namespace
