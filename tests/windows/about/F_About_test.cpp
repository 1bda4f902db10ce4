/*
 * Opens the about window through its menu command and checks its texts, place, picture, page
 * flips, contact link, menu listing and French wording. The fixture puts a picture of four
 * coloured quarters into the sandbox's resources, so a test can tell from single pixels which part
 * of the file was drawn and which page is showing. Tests reach the window through ChooseAbout,
 * press its buttons with simulated clicks, and read the outcome from the page panel, a rendered
 * shot, or the messages and opened links the fixture gathers.
 */
#include "tests/windows/main/MainWindowTesting.h"

#include "tests/app/AppFixture.h"

#include "app/AppMenuCommands.h"
#include "core/Maintainer.h"
#include "app/MenuBar1.h"
#include "framework/Localization.h"
#include "framework/Text.h"
#include "windows/about/F_About.h"

#include <string>
#include <vector>

namespace {

using main_window_testing::ColourNear;
using main_window_testing::MainWindowTest;

// Each channel is 0 or 200, so with a tolerance of 8 no quarter can pass for another, nor for the
// white around them or the window's black.
constexpr fw::Color kTopLeft(200, 0, 0);
constexpr fw::Color kTopRight(0, 200, 0);
constexpr fw::Color kBottomLeft(0, 0, 200);
constexpr fw::Color kBottomRight(200, 200, 0);

// The main window and the application's menu commands as start-up leaves them, with the
// about window's picture a synthetic one of four coloured quarters.
class AboutTest : public WithProgramApp<MainWindowTest> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the set-up goes on.
        if (HasFatalFailure())
            return;
        app->SetMenuBar(&MenuBar1::Instance());
        AppMenuCommands::AddMenuHandlers(QuillonbarrowApp::Instance());
        WriteQuarters(512);
    }
    void TearDown() override {
        // The French test loads a language table that outlives its window; unloading it after
        // every test keeps the English texts the others expect.
        fw::Localization::Unload();
        MainWindowTest::TearDown();
    }

    // A size × size picture whose 512 × 512 top-left corner is four coloured quarters.
    void WriteQuarters(int size) {
        fw::PicturePtr picture = fw::NewPicture(size, size);
        fw::Graphics& g = picture->Graphics();
        const std::pair<fw::Color, std::pair<int, int>> quarters[] = {{kTopLeft, {0, 0}},
                                                                      {kTopRight, {256, 0}},
                                                                      {kBottomLeft, {0, 256}},
                                                                      {kBottomRight, {256, 256}}};
        // White goes down first over the whole picture. At size 512 the quarters cover it all; at
        // 1024 everything beyond the top-left 512 × 512 stays white.
        g.ForeColor = fw::Color(255, 255, 255);
        g.FillRect(0, 0, size, size);
        for (const auto& [colour, at] : quarters) {
            g.ForeColor = colour;
            g.FillRect(at.first, at.second, 256, 256);
        }
        sandbox.MakeFolder("Resources/Rotate");
        WritePNG("Rotate/Sync0.png", picture);
    }

    // The about window, opened as the About command opens it, in front of the main window.
    F_About& ChooseAbout() {
        // EXPECT is used because the ASSERT macros need a function that returns void, and this one
        // returns the window.
        EXPECT_TRUE(fw::Simulate::ChooseMenuItem("AppleAbout"));
        F_About* about = fw::FindWindow<F_About>();
        EXPECT_TRUE(about);
        return *about;
    }

    static int AboutWindows() {
        // Counts by type over the open windows, so a second about window would show up as 2 and a
        // closed one as 0.
        int count = 0;
        for (int i = 0; i < fw::WindowCount(); ++i)
            count += dynamic_cast<F_About*>(fw::WindowAt(i)) ? 1 : 0;
        return count;
    }

    std::vector<std::string> WindowMenuRows(fw::Window& window) {
        std::vector<std::string> texts;
        for (const fw::Simulate::MenuRow& row : fw::Simulate::OpenMenu(window, "WindowMenu"))
            texts.push_back(row.Text);
        return texts;
    }

    // What the window shows, as the toolkit renders it.
    fw::PicturePtr Shot(F_About& about) {
        const std::string path = sandbox.Root() + "/about.png";
        EXPECT_TRUE(fw::SaveWindowImage(about, path, fw::Color(96, 112, 128), true));
        return fw::OpenAsPicture(fw::FolderItem::FromPath(path));
    }

    // The main page shows the picture's quarters; the credits page shows white text where the
    // credits' lines begin, left of the picture.
    static bool ShowsPicture(const fw::PicturePtr& shot) {
        // The picture's canvas starts at 46, 6 and is 128 × 126, so these points lie ten pixels in
        // from its top-left and bottom-right corners. Two opposite quarters are enough to show
        // that the whole picture is there.
        return ColourNear(shot->Pixel(46 + 10, 6 + 10), kTopLeft, 8) &&
               ColourNear(shot->Pixel(46 + 118, 6 + 116), kBottomRight, 8);
    }
    static bool ShowsCredits(const fw::PicturePtr& shot) {
        // The scan stops before x = 46, where the picture begins. One nearly white pixel is
        // enough, so the check does not depend on the exact shape or place of the letters.
        for (int y = 48; y < 132; ++y)
            for (int x = 29; x < 46; ++x)
                if (ColourNear(shot->Pixel(x, y), fw::Color(255, 255, 255), 40))
                    return true;
        return false;
    }

    static void Click(HUDButton& button) { fw::Simulate::Click(button, 50, 9); }
};

TEST_F(AboutTest, TheAboutCommandShowsTheNameVersionAndCreditsInFrontOfTheMainWindow) {
    F_Princ& main = OpenWindow();
    F_About& about = ChooseAbout();
    EXPECT_TRUE(about.Visible());
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(fw::WindowAt(0), &about);
    EXPECT_EQ(fw::WindowAt(1), &main);

    EXPECT_EQ(about.StaticText1.Text(), fw::Application::ExecutableFile()->Name());
    EXPECT_EQ(about.StaticText2.Text(), "Version " + app->LongVersion);
    EXPECT_FALSE(about.StaticText4.Text().empty()) << "the copyright line";
    EXPECT_EQ(about.StaticText5.Text(), "Thanks to :");
    const std::string credits = about.StaticText6.Text();
    // Six fields mean five separators. A line end after the last credit would make a seventh,
    // empty field and fail here.
    ASSERT_EQ(fw::CountFields(credits, "\r"), 6) << "five persons and the members";
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(fw::Left(fw::NthField(credits, "\r", i), 2), "- ") << i;
    EXPECT_EQ(fw::NthField(credits, "\r", 6), "- Tulvex members") << "no line end after it";
    EXPECT_EQ(about.StaticText7.Text(), "And thank you for using Quillonbarrow !");
    EXPECT_EQ(about.FWPushbutton3.Caption, "Credits");
    EXPECT_EQ(about.FWPushbutton4.Caption, "Contact");
    EXPECT_EQ(about.FWPushbutton5.Caption, "Back");

    EXPECT_EQ(about.PagePanel1.Value(), 0);
    const fw::PicturePtr shot = Shot(about);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(ShowsPicture(shot));
    EXPECT_FALSE(ShowsCredits(shot));
}

TEST_F(AboutTest, TheWindowIsASmallBlackFixedWindowCentredOnTheMainScreen) {
    OpenWindow();
    F_About& about = ChooseAbout();
    EXPECT_EQ(about.Width(), 227);
    EXPECT_EQ(about.Height(), 264);
    EXPECT_EQ(about.Title(), "");
    EXPECT_TRUE(about.HasBackColor);
    EXPECT_EQ(about.BackColor, fw::Color(0, 0, 0));
    EXPECT_FALSE(about.Resizeable());
    EXPECT_FALSE(about.MinimizeButton()) << "a close box only";
    EXPECT_FALSE(about.MaximizeButton());
    const fw::ScreenInfo screen = fw::Screen(0);
    // Halves are whole numbers: with 1280 pixels available, (1280 - 227) / 2 places the window 526
    // from the left of the available area.
    EXPECT_EQ(about.Left(), screen.AvailableLeft + (screen.AvailableWidth - 227) / 2);
    EXPECT_EQ(about.Top(), screen.AvailableTop + (screen.AvailableHeight - 264) / 2);
    // A point beside the controls, with tolerance 0: the background has to be exactly black.
    EXPECT_TRUE(ColourNear(Shot(about)->Pixel(5, 200), fw::Color(0, 0, 0), 0));
}

TEST_F(AboutTest, ThePictureFillsItsCanvasFromTheTopLeft512PixelsOfTheFile) {
    OpenWindow();
    F_About& about = ChooseAbout();
    about.Canvas3.Refresh();
    fw::PicturePtr painted = about.Canvas3.LastPaint();
    ASSERT_TRUE(painted);
    ASSERT_EQ(painted->Width(), 128);
    ASSERT_EQ(painted->Height(), 126);
    // 512 pixels shrink to 128 across, about four to one, so column 10 comes from about column 40
    // of the file and column 117 from about 468, well inside their quarters.
    EXPECT_TRUE(ColourNear(painted->Pixel(10, 10), kTopLeft, 8));
    EXPECT_TRUE(ColourNear(painted->Pixel(117, 10), kTopRight, 8));
    EXPECT_TRUE(ColourNear(painted->Pixel(10, 115), kBottomLeft, 8));
    EXPECT_TRUE(ColourNear(painted->Pixel(117, 115), kBottomRight, 8));

    // Read again at each paint: a larger file shows only its top-left 512 pixels.
    WriteQuarters(1024);
    about.Canvas3.Refresh();
    painted = about.Canvas3.LastPaint();
    // Were the whole 1024 picture scaled down, column 117 would come from about column 936, which
    // is white; the bottom-right colour proves that only the corner is used.
    EXPECT_TRUE(ColourNear(painted->Pixel(117, 115), kBottomRight, 8));

    fw::FolderItem::FromPath(resources + "/Rotate/Sync0.png")->Delete();
    about.Canvas3.Refresh();
    painted = about.Canvas3.LastPaint();
    EXPECT_EQ(painted->Opacity(64, 63), 0) << "nothing drawn without the file";
}

TEST_F(AboutTest, CreditsFlipsToTheCreditsPageAndBackFlipsToTheMainPage) {
    OpenWindow();
    F_About& about = ChooseAbout();
    Click(about.FWPushbutton3);
    EXPECT_EQ(about.PagePanel1.Value(), 1);
    fw::PicturePtr shot = Shot(about);
    EXPECT_TRUE(ShowsCredits(shot));
    EXPECT_FALSE(ShowsPicture(shot));

    Click(about.FWPushbutton5);
    EXPECT_EQ(about.PagePanel1.Value(), 0);
    shot = Shot(about);
    EXPECT_TRUE(ShowsPicture(shot));
    EXPECT_FALSE(ShowsCredits(shot));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AboutTest, AFlipThatCannotBeShownStillTurnsThePageAndSaysSo) {
    OpenWindow();
    F_About& about = ChooseAbout();
    about.Hide();
    // Called directly, since the window is hidden. The page has to turn even though the flip has
    // nothing to show itself on.
    about.Transition1();
    EXPECT_EQ(about.PagePanel1.Value(), 1);
    about.Transition1();
    EXPECT_EQ(about.PagePanel1.Value(), 1) << "Credits always leads to the credits page";
    about.Transition2();
    EXPECT_EQ(about.PagePanel1.Value(), 0);
    // One message for each of the three calls, including the second, which leaves the page as it
    // was.
    EXPECT_EQ(messages, (std::vector<std::string>(3, "Error creating the transition.")));

    about.Show();
    Click(about.FWPushbutton3);
    EXPECT_EQ(about.PagePanel1.Value(), 1);
    // Still the three earlier messages: a flip in the visible window adds none.
    EXPECT_EQ(messages.size(), 3u) << "the next flip is made anew and shows";
}

TEST_F(AboutTest, ContactAsksTheDesktopToWriteToTheMaintainerAndChangesNothing) {
    OpenWindow();
    F_About& about = ChooseAbout();
    const std::string version = about.StaticText2.Text();
    Click(about.FWPushbutton4);
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:" + Maintainer::Mail()}));
    EXPECT_EQ(about.PagePanel1.Value(), 0);
    EXPECT_EQ(about.StaticText2.Text(), version);
    EXPECT_TRUE(messages.empty());
}

TEST_F(AboutTest, AboutAgainBringsTheSameWindowForwardAndAfterClosingMakesANewOne) {
    F_Princ& main = OpenWindow();
    F_About& about = ChooseAbout();
    Click(about.FWPushbutton3);
    // A marker text that the program would never write: if choosing About again filled in the
    // texts anew, it would be lost.
    about.StaticText2.SetText("left as it was");
    main.Show();
    // Without the main window in front first, the later check that About comes forward would prove
    // nothing.
    ASSERT_EQ(fw::WindowAt(0), &main);

    EXPECT_EQ(&ChooseAbout(), &about);
    EXPECT_EQ(AboutWindows(), 1);
    EXPECT_EQ(fw::WindowAt(0), &about);
    EXPECT_EQ(about.PagePanel1.Value(), 1) << "on the page it showed";
    EXPECT_EQ(about.StaticText2.Text(), "left as it was") << "its texts are not made again";

    about.Close();
    EXPECT_EQ(AboutWindows(), 0);
    // From here on only the new reference is used; the old one belonged to the window just closed.
    F_About& again = ChooseAbout();
    EXPECT_EQ(AboutWindows(), 1);
    EXPECT_EQ(again.PagePanel1.Value(), 0);
    EXPECT_EQ(again.StaticText2.Text(), "Version " + app->LongVersion);
}

TEST_F(AboutTest, AboutOpensAlsoWithNoOtherWindowOpen) {
    F_About& about = ChooseAbout();
    EXPECT_TRUE(about.Visible());
    // A count of 1 also shows that the command does not open the main window along with it.
    EXPECT_EQ(fw::WindowCount(), 1);
}

TEST_F(AboutTest, TheWindowMenuNeverListsTheAboutWindow) {
    F_Princ& main = OpenWindow();
    // The rows are taken before the about window exists, so the later comparisons catch any row it
    // adds.
    const std::vector<std::string> before = WindowMenuRows(main);
    F_About& about = ChooseAbout();
    main.Show();
    EXPECT_EQ(WindowMenuRows(main), before);
    // Even an explicit request to be listed has no effect: the property still reads false and the
    // rows stay the same.
    about.ShowInMenu(true);
    EXPECT_FALSE(about.ShowInMenu());
    EXPECT_EQ(WindowMenuRows(main), before);
}

TEST_F(AboutTest, TheTextsFollowTheUsersLanguage) {
    // The table has to be loaded before the window is made, because an open window's texts are not
    // made again.
    ASSERT_TRUE(fw::Localization::LoadLanguage(
        fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources/lang"), "fr"));
    OpenWindow();
    F_About& about = ChooseAbout();
    EXPECT_EQ(about.StaticText5.Text(), "Merci à :");
    EXPECT_EQ(fw::NthField(about.StaticText6.Text(), "\r", 6), "- Membres de Tulvex");
    EXPECT_EQ(about.StaticText7.Text(), "Et merci d'utiliser Quillonbarrow !");
    EXPECT_EQ(about.FWPushbutton3.Caption, "Crédits");
    // The same word in both languages, so this line alone would not show that the table is in use;
    // the captions around it do.
    EXPECT_EQ(about.FWPushbutton4.Caption, "Contact");
    EXPECT_EQ(about.FWPushbutton5.Caption, "Retour");
}

} // namespace
