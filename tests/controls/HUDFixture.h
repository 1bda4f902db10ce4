#pragma once

#include "core/App.h"
#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Window.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hud_test {

// What a test window saw of its closing.
struct CloseLog {
    int cancelCloses = 0;
    int closes = 0;
};

// A small window holding one control of class C at (10, 10).
template <class C> class HostWindow : public fw::Window {
public:
    HostWindow(int width, int height, CloseLog* log) : log_(log) {
        SetBounds(120, 120, width + 40, height + 40);
        control.SetBounds(10, 10, width, height);
    }

    C control{*this, "Control"};

protected:
    bool Event_CancelClose(bool) override {
        ++log_->cancelCloses;
        return false;
    }
    void Event_Close() override { ++log_->closes; }

private:
    CloseLog* log_;
};

// A control that counts its paints.
template <class C> class PaintCounting : public C {
public:
    using C::C;
    int paints = 0;

protected:
    void Event_Paint(fw::Graphics& g) override {
        ++paints;
        C::Event_Paint(g);
    }
};

// A sandbox whose Resources folder holds only the pictures that the test writes, and an
// application object pointing at it.
class HUDFixture : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<App>();
        resources = sandbox.MakeFolder("Bundle/Resources");
        app->MyResourcesFolder = fw::FolderItem::FromPath(resources);
    }

    void TearDown() override {
        fw::DestroyAllWindows();
        app.reset();
    }

    // A picture of one colour, opaque but for a fully transparent frame `border` pixels wide.
    void WritePicture(const std::string& name, int width, int height, fw::Color colour,
                      int border = 0) const {
        fw::PicturePtr picture = fw::NewPicture(width, height, 32);
        picture->Graphics().ForeColor = colour;
        picture->Graphics().FillRect(0, 0, width, height);
        fw::Graphics& mask = picture->Mask(true)->Graphics();
        mask.ForeColor = fw::Color(255, 255, 255);
        mask.FillRect(0, 0, width, height);
        mask.ForeColor = fw::Color(0, 0, 0);
        mask.FillRect(border, border, width - 2 * border, height - 2 * border);
        ASSERT_TRUE(picture->SaveAsPNG(resources + "/" + name)) << name;
    }

    void RemovePicture(const std::string& name) const {
        fw::FolderItem::FromPath(resources + "/" + name)->Delete();
    }

    // Opens a window holding a control of class C, width × height.
    template <class C> C& Open(int width, int height) {
        auto* window = static_cast<HostWindow<C>*>(
            fw::AdoptWindow(std::make_unique<HostWindow<C>>(width, height, &closeLog)));
        window->RaiseOpen();
        window->Show();
        return window->control;
    }

    // The control's look now.
    static fw::PicturePtr Paint(fw::Canvas& control) {
        control.Refresh(true);
        return control.LastPaint();
    }

    // The opacities that text drawn in ink on a white picture of the given size would give a mask.
    template <class Style>
    static std::vector<int> TextOpacities(int width, int height, const std::string& text, int left,
                                          int baseline, fw::Color ink, Style style) {
        fw::PicturePtr reference = fw::NewPicture(width, height, 32);
        fw::Graphics& g = reference->Graphics();
        style(g);
        g.ForeColor = ink;
        g.DrawString(text, left, baseline);
        std::vector<int> opacities;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                opacities.push_back(255 - reference->Pixel(x, y).Red);
        return opacities;
    }

    // A paint that drew nothing leaves the control fully transparent.
    static void ExpectBlank(const fw::PicturePtr& shot) {
        if (!shot)
            return;
        int opaque = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x)
                opaque += shot->Opacity(x, y) != 0;
        EXPECT_EQ(opaque, 0) << "pixels drawn";
    }

    testing_support::Sandbox sandbox;
    std::unique_ptr<App> app;
    std::string resources;
    CloseLog closeLog;
};

// A coordinate of a press, from the control's left (or top) edge, or from its right (or bottom)
// edge: Far(0) is the control's width (or height), the first point beyond it.
struct Coordinate {
    int offset;
    bool fromFarEdge;
};
constexpr Coordinate Near(int offset) {
    return {offset, false};
}
constexpr Coordinate Far(int offset) {
    return {offset, true};
}

struct Step {
    enum Kind { Press, Drag, Release } kind;
    Coordinate x, y;
};

// A press and whether it counts as a click of the control.
struct PressCase {
    const char* name;
    std::vector<Step> steps;
    bool counts;
};

inline const std::vector<PressCase>& PressCases() {
    static const std::vector<PressCase> cases = {
        {"ClickWithoutMoving",
         {{Step::Press, Near(5), Near(5)}, {Step::Release, Near(5), Near(5)}},
         true},
        {"DragOutReleaseOutside",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Far(10), Near(5)},
          {Step::Release, Far(10), Near(5)}},
         false},
        {"DragOutAndBackIn",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Far(10), Near(5)},
          {Step::Drag, Near(6), Near(6)},
          {Step::Release, Near(6), Near(6)}},
         true},
        {"LeftColumnIsOutside",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Near(0), Near(5)},
          {Step::Release, Near(0), Near(5)}},
         false},
        {"TopRowIsOutside",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Near(5), Near(0)},
          {Step::Release, Near(5), Near(0)}},
         false},
        {"RightEdgeIsOutside",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Far(0), Near(5)},
          {Step::Release, Far(0), Near(5)}},
         false},
        {"BottomEdgeIsOutside",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Near(5), Far(0)},
          {Step::Release, Near(5), Far(0)}},
         false},
        {"LastColumnAndRowAreInside",
         {{Step::Press, Near(5), Near(5)},
          {Step::Drag, Far(-1), Far(-1)},
          {Step::Release, Far(-1), Far(-1)}},
         true},
    };
    return cases;
}

inline std::string PressCaseName(const testing::TestParamInfo<PressCase>& info) {
    return info.param.name;
}

// Plays the steps on the control through the toolkit.
inline void Play(fw::Control& control, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        const int x = step.x.fromFarEdge ? control.Width() + step.x.offset : step.x.offset;
        const int y = step.y.fromFarEdge ? control.Height() + step.y.offset : step.y.offset;
        switch (step.kind) {
        case Step::Press:
            fw::Simulate::MouseDown(control, x, y);
            break;
        case Step::Drag:
            fw::Simulate::MouseDrag(control, x, y);
            break;
        case Step::Release:
            fw::Simulate::MouseUp(control, x, y);
            break;
        }
    }
}

// Colours of a picture, compared with a tolerance for the toolkit's rounding.
inline testing::AssertionResult SameColour(fw::Color actual, fw::Color expected,
                                           int tolerance = 2) {
    auto close = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (close(actual.Red, expected.Red) && close(actual.Green, expected.Green) &&
        close(actual.Blue, expected.Blue))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "colour (" << int(actual.Red) << ", " << int(actual.Green) << ", " << int(actual.Blue)
           << "), expected (" << int(expected.Red) << ", " << int(expected.Green) << ", "
           << int(expected.Blue) << ")";
}

} // namespace hud_test
