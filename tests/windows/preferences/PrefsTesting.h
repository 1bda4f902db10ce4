#pragma once

#include "tests/app/AppFixture.h"
#include "tests/support/SettingsLines.h"

#include "app/AppMenuCommands.h"
#include "app/MenuBar1.h"
#include "core/StandartMethods.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Text.h"
#include "framework/Toolbar.h"
#include "framework/Window.h"
#include "windows/preferences/F_Pref.h"

#include <memory>
#include <string>
#include <vector>

// What the preferences window's tests share: the application as start-up leaves it (its menu
// bar and handlers, the settings loaded from a settings file of the sandbox), a document window
// in front as the main window would be, and the settings file read back line by line.
namespace prefs_testing {

// A file of the settings' lines, and text after them that reading ignores and no store
// writes, so that any store of the settings shows.
struct SettingsLines : testing_support::SettingsLines {
    SettingsLines() {
        Set("MainWinTop", "12").Set("MainWinLeft", "34");
        Set("FavsWinTop", "56").Set("FavsWinLeft", "78");
        After = "never written";
    }
};

class FrontWindow : public fw::Window {
public:
    FrontWindow() {
        SetBounds(60, 80, 300, 200);
        SetTitle("Front");
        SetMenuBar(&MenuBar1::Instance());
    }
};

class PrefsTest : public AppFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        fw::Simulate::ApplicationActive(true);
        app->SetMenuBar(&MenuBar1::Instance());
        AppMenuCommands::AddMenuHandlers(QuillonbarrowApp::Instance());
        front = fw::AdoptWindow(std::make_unique<FrontWindow>());
        front->Show();
        LoadSettings({});
    }
    void TearDown() override {
        fw::DestroyAllWindows();
        fw::Simulate::ApplicationActive(true);
        CoreFixture::TearDown();
    }

    std::string SettingsPath() const { return sandbox.Config() + "/Quillonbarrow"; }

    // The settings file holds the lines, and start-up has loaded them.
    void LoadSettings(const SettingsLines& lines) {
        sandbox.Write("home/.config/Quillonbarrow", lines.Text());
        StandartMethods::NotOnLoad = true;
        app->LoadPrefs();
    }
    std::string SettingsText() const { return sandbox.Read(SettingsPath()); }
    // Line n of the settings file, counted from 1.
    std::string SettingsLine(int n) const { return fw::NthField(SettingsText(), "\r", n); }

    void AddFavourites(const std::vector<std::string>& names) {
        const fw::FolderItemPtr folder = fw::FolderItem::FromPath(sandbox.MakeFolder("pair"));
        for (const std::string& name : names)
            AddFavourite(name, folder, folder);
    }

    // The window as the Preferences command opens it.
    F_Pref& OpenPrefs() {
        EXPECT_TRUE(fw::Simulate::ChooseMenuItem(*front, "ApplePrfrences"));
        F_Pref* prefs = fw::FindWindow<F_Pref>();
        EXPECT_NE(prefs, nullptr);
        return *prefs;
    }

    // A click on a toolbar button, where it shows.
    static void ClickToolButton(F_Pref& prefs, const fw::ToolItem& item) {
        const fw::Toolbar::Bounds at = prefs.PrefsToolbar1.ItemBounds(item);
        ASSERT_GT(at.Width, 0) << item.Name();
        fw::Simulate::Click(prefs.PrefsToolbar1, at.Left + at.Width / 2, at.Top + at.Height / 2);
    }

    static void Click(fw::Control& control) {
        fw::Simulate::Click(control, 8, control.Height() / 2);
    }

    fw::Window* front = nullptr;
};

} // namespace prefs_testing
