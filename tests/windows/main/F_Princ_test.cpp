/*
 * Checks the main window as it stands after opening: the place of its controls, their fonts and
 * captions, the stored position, activation and the pictures of the progress page. The tests get
 * the window from OpenWindow, except one that adopts a window itself to see it before it opens.
 * What the window reads while opening, such as the stored position and the pictures in the
 * Resources folder, has to be in place before that call. Expected places and colours are written
 * out as numbers, so a change of the layout needs a change here too.
 */
#include "tests/windows/main/MainWindowTesting.h"

#include "controls/WindowZoomMenuItem.h"
#include "core/StandartMethods.h"
#include "framework/Control.h"
#include "framework/StaticText.h"
#include "framework/Text.h"

#include <memory>
#include <string>

namespace {

using main_window_testing::ColourNear;
using main_window_testing::MainWindowTest;

// The expected bounds of one control and the index PageOf should give for it; -1 means that it
// lies on no page, as the panel itself does.
struct Placement {
    const char* name;
    int left, top, width, height;
    int page;
};

// Page 0 holds the two folder groups, page 1 the progress display. The panel and the progress bar
// run from -1 to 363 and so reach past the left edge and up to the right edge of a window 363
// wide. The lower group repeats the upper one 111 further down, but its buttons only 110, from 75
// to 185.
const Placement kLayout[] = {
    {"PagePanel1", -1, -1, 364, 238, -1},  {"GroupBox1", 20, 14, 323, 97, 0},
    {"StaticText1", 104, 38, 223, 25, 0},  {"Canvas1", 30, 38, 64, 64, 0},
    {"BevelButton3", 106, 75, 74, 27, 0},  {"BevelButton1", 192, 75, 85, 27, 0},
    {"GroupBox2", 20, 125, 323, 97, 0},    {"Canvas2", 30, 149, 64, 64, 0},
    {"StaticText2", 104, 149, 223, 25, 0}, {"BevelButton4", 106, 185, 74, 27, 0},
    {"BevelButton2", 192, 185, 85, 27, 0}, {"PercentText", 117, 154, 128, 23, 1},
    {"SyncIcon", 117, 10, 128, 128, 1},    {"ProgressBar1", -1, 185, 364, 20, 1},
    {"CopyingText", 6, 210, 351, 16, 1},
};

TEST_F(MainWindowTest, ControlsLieWhereTheLayoutPutsThemOnTheirPages) {
    F_Princ& window = OpenWindow();
    EXPECT_EQ(window.Width(), 363);
    EXPECT_EQ(window.Height(), 277);
    EXPECT_TRUE(window.HasBackColor);
    EXPECT_EQ(window.BackColor, fw::Color(0xD2, 0xD2, 0xD2));
    EXPECT_EQ(window.PagePanel1.PageCount(), 2);
    EXPECT_EQ(window.PagePanel1.Value(), 0);
    for (const Placement& p : kLayout) {
        SCOPED_TRACE(p.name);
        fw::Control* control = window.FindControl(p.name);
        // Ends the test at a name that is not found, before the pointer is used.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), p.left);
        EXPECT_EQ(control->Top(), p.top);
        EXPECT_EQ(control->Width(), p.width);
        EXPECT_EQ(control->Height(), p.height);
        EXPECT_EQ(window.PagePanel1.PageOf(*control), p.page);
        // This holds for the controls of page 1 too while page 0 is in front: Visible() gives a
        // control's own setting, not whether its page is shown.
        EXPECT_TRUE(control->Visible());
    }
}

TEST_F(MainWindowTest, LabelsHaveTheirFontsAndTheRevealButtonsStartDisabled) {
    F_Princ& window = OpenWindow();
    for (fw::StaticText* name : {&window.StaticText1, &window.StaticText2}) {
        EXPECT_EQ(name->TextSize(), 16);
        EXPECT_TRUE(name->Bold());
        EXPECT_EQ(name->TextColor(), fw::Color(0x2F, 0x2F, 0x2F));
        EXPECT_FALSE(name->MultiLine());
        EXPECT_TRUE(name->LockRight);
    }
    EXPECT_EQ(window.PercentText.TextSize(), 24);
    EXPECT_TRUE(window.PercentText.Bold());
    EXPECT_EQ(window.PercentText.TextAlign(), fw::StaticText::Align::Center);
    EXPECT_EQ(window.CopyingText.TextSize(), 12);
    EXPECT_TRUE(window.CopyingText.MultiLine());
    // With a maximum of 100 the value of the bar is a percentage.
    EXPECT_EQ(window.ProgressBar1.Maximum(), 100);
    EXPECT_EQ(window.GroupBox1.TextSize(), 12);
    // There is no folder to reveal yet, while choosing one is possible from the start.
    EXPECT_FALSE(window.BevelButton3.Enabled());
    EXPECT_FALSE(window.BevelButton4.Enabled());
    EXPECT_TRUE(window.BevelButton1.Enabled());
    EXPECT_FALSE(window.Canvas1.Down);
    EXPECT_EQ(window.Shell1.Mode, 2);
    EXPECT_EQ(window.Shell2.Mode, 2);
    // The period is set from the start, but the timer stands still until something switches it on.
    EXPECT_EQ(window.Timer1.Period(), 100);
    EXPECT_EQ(window.Timer1.Mode(), fw::Timer::ModeOff);
}

TEST_F(MainWindowTest, OpeningNamesTheWindowAndShowsNothingSelected) {
    F_Princ& window = OpenWindow();
    // Compared with the name of the running executable, which here is the test program, so no
    // fixed title is written down.
    EXPECT_EQ(window.Title(), fw::Application::ExecutableFile()->DisplayName());
    EXPECT_EQ(window.SourcePathTxt, "Nothing selected");
    EXPECT_EQ(window.TargetPathTxt, "Nothing selected");
    EXPECT_FALSE(window.SyncButtonEnabled);
    EXPECT_TRUE(window.BottomBarEnabled);
    EXPECT_FALSE(window.SavesOpen);
    EXPECT_EQ(window.GroupBox1.Caption(), "Source folder");
    EXPECT_EQ(window.GroupBox2.Caption(), "Target folder");
    EXPECT_EQ(window.BevelButton1.Caption, "Choose...");
    EXPECT_EQ(window.BevelButton2.Caption, "Choose...");
    EXPECT_EQ(window.BevelButton3.Caption, "Reveal");
    EXPECT_EQ(window.BevelButton4.Caption, "Reveal");
    // The label stays empty; the words "Nothing selected" are only in the path text.
    EXPECT_EQ(window.StaticText1.Text(), "");
    EXPECT_EQ(window.Canvas1.RelatedFile, nullptr);
}

TEST_F(MainWindowTest, AStoredPositionIsAppliedWhenEitherCoordinateIsSet) {
    struct Case {
        int left, top;
    };
    // A 0 counts as a real coordinate as long as the other one is set: {0, 50} puts the window at
    // left 0. Only 0 in both means that no position is stored, which the next test covers.
    for (const Case c : {Case{0, 50}, Case{70, 0}, Case{80, 90}}) {
        SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
        StandartMethods::MainWinLeft = c.left;
        StandartMethods::MainWinTop = c.top;
        F_Princ& window = OpenWindow();
        EXPECT_EQ(window.Left(), c.left);
        EXPECT_EQ(window.Top(), c.top);
        // The next case needs a window that opens anew and reads the new position, not this one
        // again.
        fw::DestroyAllWindows();
    }
}

TEST_F(MainWindowTest, NoStoredPositionKeepsTheDefaultPlacement) {
    // With NotOnLoad set, a move is written to the settings file. The file missing at the end
    // therefore shows that opening did not move the window.
    StandartMethods::NotOnLoad = true;
    // Adopted by hand so that its place can be read before RaiseOpen; OpenWindow would give it
    // back already opened.
    auto* window = static_cast<F_Princ*>(fw::AdoptWindow(std::make_unique<F_Princ>()));
    const int left = window->Left();
    const int top = window->Top();
    window->RaiseOpen();
    window->Show();
    EXPECT_EQ(window->Title(), fw::Application::ExecutableFile()->DisplayName()) << "opened";
    EXPECT_EQ(window->Left(), left);
    EXPECT_EQ(window->Top(), top);
    EXPECT_FALSE(StandartMethods::SettingsFile()->Exists()) << "nothing moved, nothing stored";
}

TEST_F(MainWindowTest, TheWindowCanBeMinimizedButNeitherZoomedNorResizedByTheUser) {
    F_Princ& window = OpenWindow();
    window.Show();
    EXPECT_FALSE(window.Resizeable());
    EXPECT_FALSE(window.MaximizeButton());
    EXPECT_TRUE(window.MinimizeButton());
    WindowZoomMenuItem zoom;
    // Switched on first, so that the false below can only come from the handler.
    zoom.Enabled = true;
    zoom.Event_EnableMenu();
    EXPECT_FALSE(zoom.Enabled) << "Window > Zoom is off for the main window";
    // The action reports itself as handled, yet the size has to be the same afterwards.
    EXPECT_TRUE(zoom.Event_Action());
    // A change of size may arrive as a later event, so 200 ms are given to it before the size is
    // read.
    fw::ProcessEventsUntil([] { return false; }, 200);
    EXPECT_EQ(window.Width(), 363);
    EXPECT_EQ(window.Height(), 277);
}

TEST_F(MainWindowTest, EveryMoveStoresThePositionInTheSettingsFile) {
    F_Princ& window = OpenWindow();
    // Set only after opening, so the moves made below are the ones to be stored.
    StandartMethods::NotOnLoad = true;
    window.SetPosition(33, 44);
    EXPECT_EQ(StandartMethods::MainWinLeft, 33);
    EXPECT_EQ(StandartMethods::MainWinTop, 44);
    const std::string text = sandbox.Read(StandartMethods::SettingsFile()->Path());
    // The fields are separated by carriage returns, and the top comes before the left: 44 in field
    // 7, 33 in field 8.
    EXPECT_EQ(fw::NthField(text, "\r", 7), "44");
    EXPECT_EQ(fw::NthField(text, "\r", 8), "33");
    // A second move by a single pixel shows that the file is written again each time, not only
    // once.
    window.SetPosition(33, 45);
    EXPECT_EQ(fw::NthField(sandbox.Read(StandartMethods::SettingsFile()->Path()), "\r", 7), "45");
}

TEST_F(MainWindowTest, ActivationFollowsTheApplication) {
    F_Princ& window = OpenWindow();
    // Activation arrives through the event loop, so it is waited for, at most 5000 ms.
    fw::ProcessEventsUntil([&] { return window.ActivatedWin; }, 5000);
    EXPECT_TRUE(window.ActivatedWin);
    fw::Simulate::ApplicationActive(false);
    EXPECT_FALSE(window.ActivatedWin);
    fw::Simulate::ApplicationActive(true);
    EXPECT_TRUE(window.ActivatedWin);
}

TEST_F(MainWindowTest, TheProgressPicturesAreScaledWithTheirMasksToTheIcon) {
    // 32 × 32: the left half red and opaque, the right half green and half transparent.
    fw::PicturePtr background = Filled(32, 32, fw::Color(200, 30, 30), 255);
    background->Graphics().ForeColor = fw::Color(30, 200, 30);
    background->Graphics().FillRect(16, 0, 16, 32);
    // In a mask black is opaque and white transparent, so a grey of 127 leaves about half.
    background->Mask(true)->Graphics().ForeColor = fw::Color(127, 127, 127);
    background->Mask(true)->Graphics().FillRect(16, 0, 16, 32);
    WritePNG("BG.png", background);
    WritePNG("Flèches.png", Filled(256, 256, fw::Color(30, 30, 200), 255));

    F_Princ& window = OpenWindow();
    ASSERT_TRUE(window.Fond);
    EXPECT_EQ(window.Fond->Width(), 128);
    EXPECT_EQ(window.Fond->Height(), 128);
    // The picture grows fourfold, from 32 to 128, and the border between the halves moves from 16
    // to 64. Column 20 is thus in the red half and column 100 in the green one.
    EXPECT_TRUE(ColourNear(window.Fond->Pixel(20, 64), fw::Color(200, 30, 30)));
    EXPECT_NEAR(window.Fond->Opacity(20, 64), 255, 1);
    // The colours are drawn with their mask onto the new white picture, and the mask once more.
    EXPECT_TRUE(ColourNear(window.Fond->Pixel(100, 64), fw::Color(142, 227, 142), 2));
    // The mask grey of 127 leaves an opacity of 255 - 127 = 128, a share of about 0.502. Over
    // white, 30 becomes 30 × 0.502 + 255 × 0.498 = 142 and 200 becomes 227, which is the colour
    // expected above.
    EXPECT_NEAR(window.Fond->Opacity(100, 64), 128, 2);

    ASSERT_TRUE(window.FlecheRot);
    ASSERT_TRUE(window.FlecheRot->Image);
    EXPECT_EQ(window.FlecheRot->Image->Width(), 128);
    // The source size equals the drawn size, so the picture of 256 is scaled once, when it is
    // loaded, and not again at each drawing.
    EXPECT_EQ(window.FlecheRot->SourceWidth, 128);
    EXPECT_EQ(window.FlecheRot->SourceHeight, 128);
    EXPECT_EQ(window.FlecheRot->Width, 128);
    EXPECT_EQ(window.FlecheRot->Height, 128);
    EXPECT_TRUE(ColourNear(window.FlecheRot->Image->Pixel(64, 64), fw::Color(30, 30, 200)));
}

TEST_F(MainWindowTest, MissingProgressPicturesLeaveThemUnset) {
    F_Princ& window = OpenWindow();
    EXPECT_EQ(window.Fond, nullptr);
    // The object that turns exists even without its picture; only its Image is null, so code that
    // draws it has to check that.
    ASSERT_TRUE(window.FlecheRot);
    EXPECT_EQ(window.FlecheRot->Image, nullptr);
    // The icon lies on page 1, so that page is brought to the front and the icon painted with both
    // pictures missing.
    window.PagePanel1.SetValue(1);
    window.SyncIcon.Refresh(true);
    EXPECT_TRUE(window.SyncIcon.LastPaint());
    window.PagePanel1.SetValue(0);
}

TEST_F(MainWindowTest, TheShippedPicturesFillTheProgressPicture) {
    // Replaces the folder of synthetic pictures from SetUp, and has to come before the window
    // opens and loads them.
    app->MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    F_Princ& window = OpenWindow();
    ASSERT_TRUE(window.Fond);
    ASSERT_TRUE(window.FlecheRot && window.FlecheRot->Image);
    // The arrows turn about the centre: their picture is the icon's size, like the background.
    EXPECT_EQ(window.FlecheRot->Image->Width(), 128);
    EXPECT_EQ(window.FlecheRot->Image->Height(), 128);
    // Looks only at the centre, which has to be nearly opaque: above 200 of 255.
    EXPECT_GT(window.Fond->Opacity(64, 64), 200);
}

} // namespace
