/*
 * Drives the favourites panel through the SavesTest fixture: where it opens, what it lists and
 * stores, when its Add button is enabled and how its title and bottom bars paint. The tests get
 * the panel from OpenPanel, which returns the shared instance, then read its public controls or
 * call its handlers directly. Places and chosen folders travel through the StandartMethods
 * statics, so a test sets them before it opens the panel or makes the call that reads them.
 * Results are checked on the panel, in the stored files or in painted pixels.
 */
#include "tests/windows/favourites/SavesTesting.h"

#include "core/Strings.h"
#include "framework/Text.h"

#include <algorithm>
#include <string>

namespace {

using saves_testing::SavesTest;

TEST_F(SavesTest, WithoutAStoredPlaceThePanelOpensHalfItsWidthFromTheScreensRightEdge) {
    F_Saves& panel = OpenPanel();
    EXPECT_TRUE(panel.Visible());
    // 495 is the panel's width of 330 plus half of it, 165, so the panel's right side ends 165
    // short of the screen's edge.
    EXPECT_EQ(panel.Left(), fw::Screen(0).Width - 495);
    EXPECT_EQ(panel.Top(), 120) << "a quarter of 482, its fraction dropped";
    EXPECT_TRUE(F_Princ::Instance().Visible()) << "the panel shows the main window";
    EXPECT_EQ(panel.ListBox1.RowHeight, 26);
}

TEST_F(SavesTest, ThePanelCanBeNeitherZoomedNorResizedByTheUser) {
    F_Saves& panel = OpenPanel();
    EXPECT_FALSE(panel.Resizeable());
    EXPECT_FALSE(panel.MaximizeButton());
    EXPECT_TRUE(panel.MinimizeButton());
    EXPECT_EQ(panel.Width(), 330);
    EXPECT_EQ(panel.Height(), 482);
}

TEST_F(SavesTest, AStoredPlaceIsTakenAsItStandsAsSoonAsEitherValueIsSet) {
    // Each pair leaves one value at 0, so a panel that took a single zero for "no place stored"
    // and fell back to the default would fail here.
    for (auto [left, top] : {std::pair{0, 200}, std::pair{300, 0}}) {
        StandartMethods::FavsWinLeft = left;
        StandartMethods::FavsWinTop = top;
        F_Saves& panel = OpenPanel();
        EXPECT_EQ(panel.Left(), left);
        EXPECT_EQ(panel.Top(), top);
        panel.Close();
        // The closed panel disappears while events run. Without this wait the second pass could
        // get the first panel again, still at the first pair's place.
        fw::ProcessEventsUntil([] { return F_Saves::IfOpen() == nullptr; }, 5000);
        ASSERT_EQ(F_Saves::IfOpen(), nullptr);
    }
}

TEST_F(SavesTest, MovingThePanelStoresItsPlaceInTheSettings) {
    F_Saves& panel = OpenPanel();
    panel.SetPosition(210, 140);
    EXPECT_EQ(StandartMethods::FavsWinLeft, 210);
    EXPECT_EQ(StandartMethods::FavsWinTop, 140);
    const std::string settings = sandbox.Read(StandartMethods::SettingsFile()->Path());
    // The settings are fields parted by carriage returns and counted from 1. The top stands before
    // the left, the reverse of the argument order of SetPosition.
    EXPECT_EQ(fw::NthField(settings, "\r", 9), "140");
    EXPECT_EQ(fw::NthField(settings, "\r", 10), "210");
}

TEST_F(SavesTest, OpeningListsTheFavouritesAndStoresTheFavouritesFile) {
    AddFavourite("Photos", Folder("Photos"), Folder("Backup"));
    AddFavourite("Music", Folder("Music"), Folder("Backup"));
    // Whatever file exists after the favourites were added is removed, so the content read below
    // has to come from opening the panel.
    RemoveFavouritesFile();
    F_Saves& panel = OpenPanel();
    EXPECT_EQ(panel.ListBox1.Content, (std::vector<std::string>{"Photos", "Music"}));
    EXPECT_EQ(panel.ListBox1.ListIndex, -1);
    EXPECT_FALSE(panel.DontReadBDD);
    const std::string stored = FavouritesFile();
    EXPECT_NE(stored.find("nom=\"Photos\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("nom=\"Music\""), std::string::npos) << stored;
}

TEST_F(SavesTest, AnEmptyListOpensWithNoRowsAndStillStoresTheFile) {
    RemoveFavouritesFile();
    F_Saves& panel = OpenPanel();
    EXPECT_TRUE(panel.ListBox1.Content.empty());
    // FavouritesFile gives "" for a missing file too, so this one check covers both that the file
    // exists and that it holds something.
    EXPECT_NE(FavouritesFile(), "");
}

TEST_F(SavesTest, TheMainWindowKnowsWhetherThePanelIsOpen) {
    F_Princ& main = OpenWindow();
    EXPECT_FALSE(main.SavesOpen);
    F_Saves& panel = OpenPanel();
    EXPECT_TRUE(main.SavesOpen);
    panel.Close();
    // The flag is checked before any events run: it drops within Close itself, while the instance
    // may outlive the call until the loop below.
    EXPECT_FALSE(main.SavesOpen);
    fw::ProcessEventsUntil([] { return F_Saves::IfOpen() == nullptr; }, 5000);
    EXPECT_EQ(F_Saves::IfOpen(), nullptr) << "a closed panel is gone; the next use makes a new one";
}

TEST_F(SavesTest, TheAddButtonNeedsBothFoldersChosenNotPresent) {
    F_Saves& panel = OpenPanel();
    EXPECT_FALSE(panel.AddButton.Enabled());
    StandartMethods::File1 = Folder("Photos");
    // Assigning the statics tells the panel nothing, so the test asks for the new state of the
    // button itself.
    panel.CheckAddBEnabling();
    EXPECT_FALSE(panel.AddButton.Enabled()) << "a source alone";
    StandartMethods::File2 = fw::FolderItem::FromPath(sandbox.Root() + "/gone");
    panel.CheckAddBEnabling();
    EXPECT_TRUE(panel.AddButton.Enabled()) << "a chosen target that no longer exists";
}

TEST_F(SavesTest, TheTitleBarCentresTheTitleOnTheWindowWithItsShadowOneRowBelow) {
    F_Saves& panel = OpenPanel();
    fw::PicturePtr bar = fw::NewPicture(330, 20, 32);
    fw::Graphics& g = bar->Graphics();
    // Blue differs from both the white title and its black shadow, so a pixel that is still blue
    // was left unpainted.
    g.ForeColor = fw::RGB(0, 0, 255);
    g.FillRect(0, 0, 330, 20);
    panel.Canvas3_Paint(g);
    const fw::Color white = fw::RGB(255, 255, 255), black = fw::RGB(0, 0, 0);
    // The bounds start beyond the opposite ends, so the first white pixel replaces all three. A
    // right that is still -1 means that no white pixel was found.
    int left = 330, right = -1, top = 20;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 330; ++x)
            if (bar->Pixel(x, y) == white) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GE(right, 0) << "the title is drawn in white";
    // The title is measured in this font to find where it should begin: a title 100 wide would
    // start at (330 - 100) / 2 = 115, give or take 2.
    g.TextFont = "smallSystem";
    g.TextSize = 0;
    g.Bold = true;
    const int width = static_cast<int>(g.StringWidth(Strings::SavesStr()));
    EXPECT_NEAR(left, (330 - width) / 2, 2) << "centred on the window's width";
    for (int x = left; x <= right; ++x) {
        if (bar->Pixel(x, top) == white) {
            EXPECT_EQ(bar->Pixel(x, top - 1), fw::RGB(0, 0, 255)) << "above the text, x " << x;
        }
    }
    bool shadowBelow = false;
    // The search ends at row 18, since it also reads the row below and 19 is the last row of the
    // picture.
    for (int y = top; y < 19 && !shadowBelow; ++y)
        for (int x = left; x <= right; ++x)
            if (bar->Pixel(x, y) == white && bar->Pixel(x, y + 1) == black)
                shadowBelow = true;
    EXPECT_TRUE(shadowBelow) << "the black shadow shows one row below the white text";
}

TEST_F(SavesTest, TheBottomBarIsAFaintBandWithSquareTopAndRoundBottomCorners) {
    F_Saves& panel = OpenPanel();
    fw::PicturePtr bar = fw::NewPicture(330, 46, 32);
    fw::Graphics& g = bar->Graphics();
    // A light ground lets the band show as a darkening, while a corner that still reads 250 was
    // not painted.
    g.ForeColor = fw::RGB(250, 250, 250);
    g.FillRect(0, 0, 330, 46);
    panel.Canvas2_Paint(g);
    EXPECT_EQ(bar->Pixel(0, 0), fw::RGB(178, 178, 178)) << "the line covers the top row";
    EXPECT_EQ(bar->Pixel(329, 0), fw::RGB(178, 178, 178));
    // Black at 20 % over 250 leaves about 250 * 0.8 = 200, well inside the limits of 150 and 250.
    const fw::Color band = bar->Pixel(165, 30);
    EXPECT_LT(band.Red, 250);
    EXPECT_GT(band.Red, 150) << "black at about 20 %";
    EXPECT_EQ(bar->Pixel(0, 2), band) << "square top corner";
    EXPECT_EQ(bar->Pixel(0, 45), fw::RGB(250, 250, 250)) << "outside the bottom curve";
    EXPECT_EQ(bar->Pixel(329, 45), fw::RGB(250, 250, 250));
}

} // namespace
