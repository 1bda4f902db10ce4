#pragma once

#include "core/App.h"
#include "framework/Color.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Window.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>

// What the tests of the clickable picture controls share: a window holding one control, a
// Resources folder of synthetic pictures, pixel comparisons and the press sequences.
namespace button_testing {

// A picture of one colour, without a mask.
inline fw::PicturePtr Filled(int width, int height, fw::Color colour) {
    fw::PicturePtr picture = fw::NewPicture(width, height);
    picture->Graphics().ForeColor = colour;
    picture->Graphics().FillRect(0, 0, width, height);
    return picture;
}

template <class C> class HostWindow : public fw::Window {
public:
    explicit HostWindow(int width, int height) {
        SetBounds(120, 120, width + 40, height + 40);
        control.SetBounds(10, 10, width, height);
    }
    C control{*this, "Control1"};
};

// The application object, with its Resources folder in a sandbox that the test fills.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<App>();
        resources = sandbox.MakeFolder("Resources");
        app->MyResourcesFolder = fw::FolderItem::FromPath(resources);
    }

    void TearDown() override {
        fw::Simulate::ApplicationActive(true);
        fw::DestroyAllWindows();
        app.reset();
    }

    // A shown window holding a control of class C of the given size.
    template <class C> C& Open(int width, int height) {
        auto* window = static_cast<HostWindow<C>*>(
            fw::AdoptWindow(std::make_unique<HostWindow<C>>(width, height)));
        window->RaiseOpen();
        window->Show();
        return window->control;
    }

    // Writes a PNG of one colour and opacity into the Resources folder.
    void WritePNG(const std::string& relativePath, int width, int height, fw::Color colour,
                  int opacity = 255) {
        fw::PicturePtr picture = Filled(width, height, colour);
        fw::Graphics& mask = picture->Mask(true)->Graphics();
        mask.ForeColor = fw::Color(255 - opacity, 255 - opacity, 255 - opacity);
        mask.FillRect(0, 0, width, height);
        WritePNG(relativePath, picture);
    }

    void WritePNG(const std::string& relativePath, const fw::PicturePtr& picture) {
        const std::string path = resources + "/" + relativePath;
        sandbox.MakeFolder("Resources/" + relativePath.substr(0, relativePath.rfind('/') + 1));
        ASSERT_TRUE(picture->SaveAsPNG(path)) << path;
    }

    testing_support::Sandbox sandbox;
    std::unique_ptr<App> app;
    std::string resources;
};

inline ::testing::AssertionResult ColourNear(fw::Color actual, fw::Color expected,
                                             int tolerance = 1) {
    if (std::abs(actual.Red - expected.Red) <= tolerance &&
        std::abs(actual.Green - expected.Green) <= tolerance &&
        std::abs(actual.Blue - expected.Blue) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.Red) << ", " << int(actual.Green) << ", " << int(actual.Blue)
           << "), expected (" << int(expected.Red) << ", " << int(expected.Green) << ", "
           << int(expected.Blue) << ")";
}

template <class C> fw::PicturePtr Shot(C& control) {
    control.Refresh(true);
    fw::PicturePtr shot = control.LastPaint();
    EXPECT_TRUE(shot);
    return shot;
}

// Counts the control's Actions and notes whether Down was still set while each one ran.
template <class C> struct ActionCounter {
    explicit ActionCounter(C& control) : control(control) {
        control.Action = [this] {
            ++count;
            downDuringAction = downDuringAction && this->control.Down;
        };
    }
    C& control;
    int count = 0;
    bool downDuringAction = true;
};

// The press rules the push buttons share: a click acts; a press dragged out and released
// outside does not; one dragged out and back in acts once. edgesInside says whether points on the
// control's edges count as inside.
template <class C> void CheckPressSequences(C& control, bool edgesInside) {
    ActionCounter<C> actions(control);
    const int w = control.Width();
    const int h = control.Height();
    const int cx = w / 2;
    const int cy = h / 2;

    {
        SCOPED_TRACE("click");
        fw::Simulate::MouseDown(control, cx, cy);
        EXPECT_TRUE(control.Down);
        fw::Simulate::MouseUp(control, cx, cy);
        EXPECT_EQ(actions.count, 1);
        EXPECT_TRUE(actions.downDuringAction) << "the pressed look lasts through the handler";
        EXPECT_FALSE(control.Down);
    }
    {
        SCOPED_TRACE("drag out, release outside");
        actions.count = 0;
        fw::Simulate::MouseDown(control, cx, cy);
        fw::Simulate::MouseDrag(control, w + 10, cy);
        EXPECT_FALSE(control.Down);
        fw::Simulate::MouseUp(control, w + 10, cy);
        EXPECT_EQ(actions.count, 0);
        EXPECT_FALSE(control.Down);
    }
    {
        SCOPED_TRACE("drag out and back in");
        actions.count = 0;
        fw::Simulate::MouseDown(control, cx, cy);
        fw::Simulate::MouseDrag(control, cx, -10);
        EXPECT_FALSE(control.Down);
        fw::Simulate::MouseDrag(control, cx + 1, cy);
        EXPECT_TRUE(control.Down);
        fw::Simulate::MouseUp(control, cx + 1, cy);
        EXPECT_EQ(actions.count, 1);
    }

    struct Point {
        int x, y;
        bool inside;
    };
    const Point points[] = {
        {0, cy, edgesInside}, {w, cy, edgesInside}, {cx, 0, edgesInside}, {cx, h, edgesInside},
        {-1, cy, false},      {w + 1, cy, false},   {cx, -1, false},      {cx, h + 1, false},
        {1, 1, true},         {w - 1, h - 1, true},
    };
    for (const Point& p : points) {
        SCOPED_TRACE("drag to " + std::to_string(p.x) + ", " + std::to_string(p.y));
        actions.count = 0;
        fw::Simulate::MouseDown(control, cx, cy);
        fw::Simulate::MouseDrag(control, p.x, p.y);
        EXPECT_EQ(control.Down, p.inside);
        fw::Simulate::MouseUp(control, p.x, p.y);
        EXPECT_EQ(actions.count, p.inside ? 1 : 0);
        EXPECT_FALSE(control.Down);
    }
}

// A disabled control gets no mouse events: it never looks pressed and never acts.
template <class C> void CheckDisabledControlIgnoresPresses(C& control) {
    ActionCounter<C> actions(control);
    control.SetEnabled(false);
    fw::Simulate::MouseDown(control, control.Width() / 2, control.Height() / 2);
    EXPECT_FALSE(control.Down);
    fw::Simulate::MouseDrag(control, control.Width() / 2 + 1, control.Height() / 2);
    EXPECT_FALSE(control.Down);
    fw::Simulate::MouseUp(control, control.Width() / 2, control.Height() / 2);
    EXPECT_EQ(actions.count, 0);
}

} // namespace button_testing
