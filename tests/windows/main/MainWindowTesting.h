#pragma once

#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/Color.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Picture.h"
#include "framework/Reveal.h"
#include "framework/Screenshot.h"
#include "framework/SelectFolder.h"
#include "framework/Window.h"
#include "tests/controls/ButtonTesting.h"
#include "tests/core/CoreFixture.h"
#include "windows/main/F_Princ.h"

#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>

// What the main window's tests share: a sandboxed home, a Resources folder of synthetic pictures,
// the desktop services answered by the test, and the window itself.
namespace main_window_testing {

using button_testing::ColourNear;

// The synthetic launch button: its top half opaque, its bottom half transparent; the red one
// opaque all over, so that a mask taken from it would show.
constexpr fw::Color kRestColour(0, 0, 200);
constexpr fw::Color kRedColour(200, 0, 0);

class MainWindowTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        BindPlugins();
        if (HasFatalFailure())
            return;
        resources = sandbox.MakeFolder("Resources");
        app->MyResourcesFolder = fw::FolderItem::FromPath(resources);
        fw::PicturePtr rest = Filled(32, 32, kRestColour, 255);
        fw::Graphics& restMask = rest->Mask(true)->Graphics();
        restMask.ForeColor = fw::Color(255, 255, 255);
        restMask.FillRect(0, 16, 32, 16);
        WritePNG("LaunchSync.png", rest);
        WritePNG("LaunchSyncRed.png", Filled(32, 32, kRedColour, 255));
        fw::SetSelectFolderHookForTesting([this] {
            ++chooserShown;
            if (chooserAnswers.empty())
                return fw::FolderItemPtr();
            fw::FolderItemPtr answer = chooserAnswers.front();
            chooserAnswers.pop_front();
            return answer;
        });
        fw::SetShowURLHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        fw::SetRevealHook([this](const std::string& path) {
            revealed.push_back(path);
            return true;
        });
        fw::SetMsgBoxHook([this](const std::string& text) { messages.push_back(text); });
        fw::Simulate::ApplicationActive(true);
    }

    void TearDown() override {
        fw::DestroyAllWindows();
        fw::SetSelectFolderHookForTesting(nullptr);
        fw::SetShowURLHook(nullptr);
        fw::SetRevealHook(nullptr);
        fw::SetMsgBoxHook(nullptr);
        fw::Simulate::ApplicationActive(true);
        CoreFixture::TearDown();
    }

    // The main window, opened and shown.
    F_Princ& OpenWindow() {
        F_Princ& window = F_Princ::Instance();
        window.Show();
        return window;
    }

    static fw::PicturePtr Filled(int width, int height, fw::Color colour, int opacity) {
        fw::PicturePtr picture = button_testing::Filled(width, height, colour);
        fw::Graphics& mask = picture->Mask(true)->Graphics();
        mask.ForeColor = fw::Color(255 - opacity, 255 - opacity, 255 - opacity);
        mask.FillRect(0, 0, width, height);
        return picture;
    }

    void WritePNG(const std::string& name, const fw::PicturePtr& picture) {
        ASSERT_TRUE(picture->SaveAsPNG(resources + "/" + name)) << name;
    }

    // A folder of the sandbox, made on the way.
    fw::FolderItemPtr Folder(const std::string& relativePath) {
        return fw::FolderItem::FromPath(sandbox.MakeFolder("folders/" + relativePath));
    }

    // The current pair is the source and target given (nullptr for none).
    static void ExpectPair(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
        auto path = [](const fw::FolderItemPtr& f) { return f ? f->Path() : std::string("nil"); };
        EXPECT_EQ(path(StandartMethods::File1), path(source));
        EXPECT_EQ(path(StandartMethods::File2), path(target));
    }

    // What the window shows on screen, as the toolkit renders it.
    fw::PicturePtr Capture(F_Princ& window) {
        const std::string path = sandbox.Root() + "/capture.png";
        EXPECT_TRUE(fw::SaveWindowImage(window, path, fw::Color(96, 112, 128), true));
        fw::PicturePtr picture = fw::OpenAsPicture(fw::FolderItem::FromPath(path));
        EXPECT_TRUE(picture);
        return picture;
    }

    std::string resources;
    std::deque<fw::FolderItemPtr> chooserAnswers;
    int chooserShown = 0;
    std::vector<std::string> opened;
    std::vector<std::string> revealed;
    std::vector<std::string> messages;
};

} // namespace main_window_testing
