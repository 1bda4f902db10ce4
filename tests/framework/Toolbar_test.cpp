/*
 * Puts a toolbar into a real window and checks its layout, its clicks and its drawing. The fixture
 * builds the menu bar, hands the window to the framework and shows it; the tests then append
 * buttons and click them at the centre of the bounds that the toolbar reports. Clicks end up in
 * two logs kept by the window, one for toolbar items and one for the canvas below, so a press that
 * lands in the wrong place is noticed. Drawing is checked on a saved image of the window.
 */
#include "framework/Color.h"
#include "framework/Control.h"
#include "framework/FolderItem.h"
#include "framework/Graphics.h"
#include "framework/InputSimulation.h"
#include "framework/MenuBar.h"
#include "framework/Picture.h"
#include "framework/Screenshot.h"
#include "framework/Toolbar.h"
#include "framework/Window.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pixels are compared with this colour exactly, so it has to be one that the toolbar doesn't draw
// by itself.
constexpr fw::Color kIconColour(220, 0, 0);

// A shown document window with a menu bar, a canvas at the content's top-left corner and a
// toolbar of two toggle buttons and a push button.
class ToolWindow : public fw::Window {
public:
    explicit ToolWindow(fw::MenuBar& bar) : Corner(*this, "Corner"), Bar(*this, "Bar") {
        SetBounds(120, 140, 300, 120);
        SetMenuBar(&bar);
        Corner.SetBounds(0, 0, 40, 10);
        // The canvas sits at the content's origin, so its own coordinates equal those of the
        // content. Returning true claims the press.
        Corner.MouseDown = [this](int x, int y) {
            cornerPresses.push_back(std::to_string(x) + "," + std::to_string(y));
            return true;
        };
        Bar.Action = [this](fw::ToolItem& item) { clicked.push_back(item.Name()); };
    }

    fw::Canvas Corner;
    fw::Toolbar Bar;
    std::vector<std::string> clicked;
    std::vector<std::string> cornerPresses;
};

fw::ToolButtonPtr Button(const std::string& name, fw::ToolButton::Style style, bool pushed) {
    auto button = std::make_shared<fw::ToolButton>();
    button->SetName(name);
    button->SetCaption(name + " caption");
    // The button is in no toolbar yet, so pushing it here releases no other button.
    button->SetPushed(pushed);
    button->SetStyle(style);
    return button;
}

class ToolbarTest : public testing::Test {
protected:
    void SetUp() override {
        fw::Simulate::ApplicationActive(true);
        bar.Append(std::make_unique<fw::MenuItem>("File", "FileMenu"))
            .Append(std::make_unique<fw::MenuItem>("Close", "FileClose"));
        // The framework owns the window from here on; the fixture keeps a plain pointer, good
        // until the windows are destroyed in TearDown.
        window = static_cast<ToolWindow*>(fw::AdoptWindow(std::make_unique<ToolWindow>(bar)));
        window->Show();
    }
    void TearDown() override {
        // The window was given the address of the fixture's menu bar, so it must go before the
        // fixture's members do.
        fw::DestroyAllWindows();
        fw::Simulate::ApplicationActive(true);
    }

    // The three buttons appended: "one" pushed, "two" released, "push" a push button.
    void AppendButtons() {
        one = Button("one", fw::ToolButton::Style::ToggleButton, true);
        two = Button("two", fw::ToolButton::Style::ToggleButton, false);
        push = Button("push", fw::ToolButton::Style::PushButton, false);
        for (const fw::ToolButtonPtr& button : {one, two, push})
            window->Bar.Append(button);
    }

    void Click(const fw::ToolItem& item) {
        // Bounds are relative to the toolbar, as the simulated click expects. A failed assertion
        // leaves only this helper, not the test that called it.
        const fw::Toolbar::Bounds at = window->Bar.ItemBounds(item);
        ASSERT_GT(at.Width, 0) << item.Name() << " shows in the toolbar";
        fw::Simulate::Click(window->Bar, at.Left + at.Width / 2, at.Top + at.Height / 2);
    }

    testing_support::Sandbox sandbox;
    fw::MenuBar bar;
    ToolWindow* window = nullptr;
    fw::ToolButtonPtr one, two, push;
};

TEST_F(ToolbarTest, TheToolbarLiesBetweenTheMenuBarAndTheContentWhichKeepsItsPlaceAndSize) {
    ToolWindow& w = *window;
    // The content starts below both bars, so taking off the toolbar's height leaves that of the
    // menu bar. It is measured before the buttons are added and must hold after the toolbar has
    // grown.
    const int menuBar = w.ContentTop() - w.Bar.Height();
    EXPECT_GT(menuBar, 0);
    AppendButtons();
    EXPECT_GE(w.Bar.Height(), 32) << "room for the icons";
    EXPECT_EQ(w.ContentTop(), menuBar + w.Bar.Height()) << "the menu bar stays above the toolbar";
    // Control positions count from the content's top-left corner, so a toolbar above the content
    // has a negative top.
    EXPECT_EQ(w.Bar.Top(), -w.Bar.Height());
    EXPECT_EQ(w.Bar.Left(), 0);
    EXPECT_EQ(w.Bar.Width(), 300);
    EXPECT_EQ(w.Left(), 120);
    EXPECT_EQ(w.Top(), 140);
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 120);

    // Four pixels below the content's top edge would hit the toolbar if the content had not been
    // moved down to make room.
    fw::Simulate::Click(w.Corner, 3, 4);
    EXPECT_EQ(w.cornerPresses, (std::vector<std::string>{"3,4"}));
    EXPECT_TRUE(w.clicked.empty()) << "the content's top edge is below the toolbar";

    w.SetWidth(360);
    EXPECT_EQ(w.Bar.Width(), 360) << "the toolbar spans the window";
    EXPECT_EQ(w.Height(), 120);
}

TEST_F(ToolbarTest, AClickedToggleButtonIsPushedAndReleasesTheOtherToggleButtons) {
    AppendButtons();
    Click(*two);
    EXPECT_EQ(window->clicked, (std::vector<std::string>{"two"}));
    EXPECT_TRUE(two->Pushed());
    EXPECT_FALSE(one->Pushed());

    // A second click on a pushed toggle button still raises Action, but the button stays pushed,
    // as with radio buttons.
    Click(*two);
    EXPECT_EQ(window->clicked, (std::vector<std::string>{"two", "two"}));
    EXPECT_TRUE(two->Pushed()) << "a click never releases the pushed button";

    Click(*one);
    EXPECT_TRUE(one->Pushed());
    EXPECT_FALSE(two->Pushed());
}

TEST_F(ToolbarTest, APushButtonRaisesActionAndLeavesTheToggleButtonsAlone) {
    AppendButtons();
    Click(*push);
    EXPECT_EQ(window->clicked, (std::vector<std::string>{"push"}));
    EXPECT_FALSE(push->Pushed());
    EXPECT_TRUE(one->Pushed());
}

TEST_F(ToolbarTest, PushingFromCodeReleasesTheOthersAndRaisesNoAction) {
    AppendButtons();
    two->SetPushed(true);
    EXPECT_FALSE(one->Pushed());
    EXPECT_TRUE(window->clicked.empty());
    // Only pushing affects the others: releasing the one pushed button is allowed from code and
    // leaves none pushed.
    two->SetPushed(false);
    EXPECT_FALSE(two->Pushed());
    EXPECT_FALSE(one->Pushed()) << "releasing pushes nothing else";
}

TEST_F(ToolbarTest, TheToolbarKeepsItsItemsAndShowsEachInOneToolbarOnly) {
    auto item = Button("kept", fw::ToolButton::Style::PushButton, false);
    fw::ToolButton* kept = item.get();
    window->Bar.Append(item);
    // Appending an item that is already there must not list it twice.
    window->Bar.Append(item);
    // This drops the test's own reference, so the plain pointer stays good only because the
    // toolbar shares ownership.
    item.reset();
    ASSERT_EQ(window->Bar.Count(), 1);
    EXPECT_EQ(window->Bar.Item(0), kept);
    EXPECT_EQ(window->Bar.Item(0)->Name(), "kept");
    EXPECT_EQ(window->Bar.Item(1), nullptr);
    EXPECT_EQ(kept->Owner(), &window->Bar);
}

// The icon's opaque left half shows in the button; its transparent right half shows the bar.
TEST_F(ToolbarTest, AButtonShowsItsIconThroughItsMask) {
    fw::PicturePtr icon = fw::NewPicture(32, 32);
    icon->Graphics().ForeColor = kIconColour;
    icon->Graphics().FillRect(0, 0, 32, 32);
    // White in the mask means transparent. Only columns 16 to 31 are filled with it, so the left
    // 16 columns stay opaque.
    fw::Graphics& mask = icon->Mask(true)->Graphics();
    mask.ForeColor = fw::Color(255, 255, 255);
    mask.FillRect(16, 0, 16, 32);
    auto button = Button("icon", fw::ToolButton::Style::PushButton, false);
    button->SetIcon(icon);
    window->Bar.Append(button);

    const std::string path = sandbox.Root() + "/toolbar.png";
    ASSERT_TRUE(fw::SaveWindowImage(*window, path));
    fw::PicturePtr shot = fw::OpenAsPicture(fw::FolderItem::FromPath(path));
    ASSERT_TRUE(shot);
    const fw::Toolbar::Bounds at = window->Bar.ItemBounds(*button);
    // Item bounds count from the toolbar, while the image starts above the menu bar; the toolbar's
    // top in the image is the offset between them.
    const int barTop = window->ContentTop() - window->Bar.Height();
    // The box starts inside out, so the first matching pixel sets all four sides. With no match
    // the width comes out negative and the checks fail.
    int left = shot->Width(), right = -1, top = shot->Height(), bottom = -1;
    for (int y = barTop + at.Top; y < barTop + at.Top + at.Height; ++y)
        for (int x = at.Left; x < at.Left + at.Width; ++x)
            if (shot->Pixel(x, y) == kIconColour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // The box of icon-coloured pixels must be 16 wide, the opaque half, and 32 high. A mask that
    // was ignored would give 32 by 32.
    EXPECT_EQ(right - left + 1, 16);
    EXPECT_EQ(bottom - top + 1, 32);
}

} // namespace
