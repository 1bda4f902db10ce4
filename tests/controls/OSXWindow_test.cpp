#include "controls/OSXWindow.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class PaintCountingWindow : public OSXWindow {
public:
    // The drawer positions in kDrawerCases are worked out from these bounds, so the two have to
    // change together.
    explicit PaintCountingWindow(Frame frame = Frame::Document) : OSXWindow(frame) {
        SetBounds(200, 200, 240, 160);
    }
    int paints = 0;

protected:
    void Event_Paint(fw::Graphics&) override { ++paints; }
};

PaintCountingWindow& OpenWindow(fw::Window::Frame frame = fw::Window::Frame::Document) {
    // The cast is valid because the window adopted is the PaintCountingWindow made in the same
    // statement.
    auto* window = static_cast<PaintCountingWindow*>(
        fw::AdoptWindow(std::make_unique<PaintCountingWindow>(frame)));
    window->RaiseOpen();
    window->Show();
    return *window;
}

class OSXWindowTest : public ::testing::Test {
protected:
    void TearDown() override { fw::DestroyAllWindows(); }
};

// Pointers to a getter and its setter let one test body cover all the flags; a new flag needs only
// a row in kFlags.
struct FlagProperty {
    // Becomes part of the test's name, so it must be unique in the table and have no spaces.
    const char* name;
    bool (OSXWindow::*get)() const;
    void (OSXWindow::*set)(bool);
};

const FlagProperty kFlags[] = {
    {"HideTitleBar", &OSXWindow::HideTitleBar, &OSXWindow::SetHideTitleBar},
    {"IsMetalWindow", &OSXWindow::IsMetalWindow, &OSXWindow::SetIsMetalWindow},
    {"IsUnified", &OSXWindow::IsUnified, &OSXWindow::SetIsUnified},
    {"HasShadow", &OSXWindow::HasShadow, &OSXWindow::SetHasShadow},
    {"IncludeInWindowMenu", &OSXWindow::IncludeInWindowMenu, &OSXWindow::SetIncludeInWindowMenu},
};

class OSXWindowFlagTest : public OSXWindowTest,
                          public ::testing::WithParamInterface<FlagProperty> {};

TEST_P(OSXWindowFlagTest, GivesBackTheValueLastAssignedAndReportsSuccess) {
    const FlagProperty& flag = GetParam();
    OSXWindow& window = OpenWindow();
    // False before any assignment, whatever the window really has (a shadow, a title bar).
    EXPECT_FALSE((window.*flag.get)());

    // The repeated true covers assigning the value a flag already has; the rest switches it off
    // and on again.
    for (bool value : {true, true, false, true}) {
        window.LastErrorCode = -50;
        (window.*flag.set)(value);
        EXPECT_EQ((window.*flag.get)(), value);
        EXPECT_EQ(window.LastErrorCode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, OSXWindowFlagTest, ::testing::ValuesIn(kFlags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OSXWindowTest, TransparencyReadsTheLastAssignmentAndSetsTheWindowsAlpha) {
    OSXWindow& window = OpenWindow();
    EXPECT_EQ(window.Transparency(), 0.0f);
    EXPECT_DOUBLE_EQ(window.Opacity(), 1.0);

    window.LastErrorCode = -50;
    // Opacity is 1 minus transparency, so 0 goes with 1.0. The float 0.5 is exact and can be
    // compared with EXPECT_EQ, while the window's own alpha gets a margin of 0.01.
    window.SetTransparency(0.5f);
    EXPECT_EQ(window.Transparency(), 0.5f);
    EXPECT_NEAR(window.Opacity(), 0.5, 0.01);
    EXPECT_EQ(window.LastErrorCode, 0);
}

TEST_F(OSXWindowTest, ADocumentWindowHasNoParentAndLeavesTheStatusAlone) {
    OSXWindow& window = OpenWindow();
    window.LastErrorCode = 7;
    EXPECT_EQ(window.GetWindowParent(), nullptr);
    EXPECT_EQ(window.LastErrorCode, 7);
}

TEST_F(OSXWindowTest, ASheetHasNoParentHereButItsQuerySucceeds) {
    // Opens a document window first, so the sheet has no parent even with another window there
    // that could have been one.
    OpenWindow();
    OSXWindow& sheet = OpenWindow(fw::Window::Frame::Sheet);
    sheet.LastErrorCode = 7;
    EXPECT_EQ(sheet.GetWindowParent(), nullptr);
    EXPECT_EQ(sheet.LastErrorCode, 0);
}

TEST_F(OSXWindowTest, ADrawerFindsTheWindowThatOpenedItWhileThatWindowIsOpen) {
    OSXWindow& owner = OpenWindow();
    OSXWindow& drawer = OpenWindow(fw::Window::Frame::Drawer);
    // Having the drawer's frame and a window open beside it is not enough; the link is made by
    // ShowDrawer.
    EXPECT_EQ(drawer.GetWindowParent(), nullptr) << "not opened as a drawer yet";

    owner.ShowDrawer(drawer, OSXWindow::FacingRight);
    drawer.LastErrorCode = 7;
    EXPECT_EQ(drawer.GetWindowParent(), &owner);
    EXPECT_EQ(drawer.LastErrorCode, 7) << "a drawer's parent query reports no status";

    // Closing the owner has to end the link, or the drawer would hand out a pointer to a closed
    // window.
    owner.Close();
    EXPECT_EQ(drawer.GetWindowParent(), nullptr);
}

struct DrawerCase {
    const char* name;
    int edge;
    int left, top; // of a 100 x 80 drawer beside a window at (200, 200), 240 x 160
};

// Right is 200 + 240 = 440, left 200 - 100 = 100, top 200 - 80 = 120 and bottom 200 + 160 = 360.
// The default edge gives the same place as the right one.
const DrawerCase kDrawerCases[] = {
    {"Default", OSXWindow::FacingDefault, 440, 200}, {"Right", OSXWindow::FacingRight, 440, 200},
    {"Left", OSXWindow::FacingLeft, 100, 200},       {"Top", OSXWindow::FacingTop, 200, 120},
    {"Bottom", OSXWindow::FacingBottom, 200, 360},
};

class OSXWindowDrawerTest : public OSXWindowTest,
                            public ::testing::WithParamInterface<DrawerCase> {};

TEST_P(OSXWindowDrawerTest, OpensTheDrawerOnTheEdgeAskedFor) {
    const DrawerCase& c = GetParam();
    OSXWindow& owner = OpenWindow();
    // Built step by step because OpenWindow would show the drawer, and here ShowDrawer has to be
    // what makes it visible.
    auto* drawer = static_cast<OSXWindow*>(
        fw::AdoptWindow(std::make_unique<PaintCountingWindow>(fw::Window::Frame::Drawer)));
    drawer->RaiseOpen();
    // Replaces the constructor's bounds. None of the expected places is (0, 0), so a drawer that
    // was not moved fails.
    drawer->SetBounds(0, 0, 100, 80);
    ASSERT_FALSE(drawer->Visible());

    owner.LastErrorCode = -50;
    owner.ShowDrawer(*drawer, c.edge);

    EXPECT_TRUE(drawer->Visible());
    EXPECT_EQ(drawer->Left(), c.left);
    EXPECT_EQ(drawer->Top(), c.top);
    // The status is reported on the owner, the window the call was made on, and not on the drawer.
    EXPECT_EQ(owner.LastErrorCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, OSXWindowDrawerTest, ::testing::ValuesIn(kDrawerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A new shape is drawn anew; the shadow follows what the window shows by itself, so what the
// window painted stands.
TEST_F(OSXWindowTest, ShapeUpdatesRepaintTheWindowShadowUpdatesLeaveItsPainting) {
    PaintCountingWindow& window = OpenWindow();
    const struct {
        const char* name;
        void (OSXWindow::*update)();
        bool repaints;
    } updates[] = {{"ReshapeCustomWindow", &OSXWindow::ReshapeCustomWindow, true},
                   {"InvalidateShadow", &OSXWindow::InvalidateShadow, false}};
    for (const auto& update : updates) {
        window.Refresh(true);
        const int before = window.paints;
        window.LastErrorCode = -50;
        (window.*update.update)();
        EXPECT_EQ(window.paints > before, update.repaints) << update.name;
        EXPECT_EQ(window.LastErrorCode, 0) << update.name;
    }
}

TEST_F(OSXWindowTest, StatusOnlyCallsReportSuccess) {
    OSXWindow& window = OpenWindow();
    for (void (OSXWindow::*call)() :
         {&OSXWindow::DisableScreenUpdates, &OSXWindow::EnableScreenUpdates}) {
        window.LastErrorCode = -50;
        (window.*call)();
        EXPECT_EQ(window.LastErrorCode, 0);
    }
    window.LastErrorCode = -50;
    window.SetAlternateTitle("Autre titre");
    EXPECT_EQ(window.LastErrorCode, 0);
    // The window was opened without a title, so the alternate one would show here if it had
    // replaced it.
    EXPECT_EQ(window.Title(), "") << "the window's own title stays";
}

} // namespace
