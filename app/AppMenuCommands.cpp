/*
 * Ties menu items to QuillonbarrowApp's handlers by item name and carries out their commands.
 * Startup::Main calls AddMenuHandlers once, before the event loop runs, and each lambda forwards
 * to one _Action method. Event_EnableMenuItems looks items up by the same strings, so a name
 * changed in MenuBar1 must be changed in both places here. The compiler cannot check that they
 * agree.
 */
#include "app/AppMenuCommands.h"

#include "app/QuillonbarrowApp.h"
#include "core/Strings.h"
#include "framework/MenuBar.h"
#include "framework/SpecialFolder.h"
#include "framework/Window.h"
#include "windows/about/F_About.h"
#include "windows/about/F_BugReport.h"
#include "windows/about/F_NewVersion.h"
#include "windows/preferences/F_Pref.h"

#include <string>

namespace AppMenuCommands {

// The lambdas hold app by reference, so app has to outlive them; Startup::Main keeps it as a local
// until the event loop returns.
void AddMenuHandlers(QuillonbarrowApp& app) {
    app.AddMenuHandler("ApplePrfrences", [&app] { return app._ApplePrfrences_Action(); });
    app.AddMenuHandler("AppleVrifierlesmisesjour",
                       [&app] { return app._AppleVrifierlesmisesjour_Action(); });
    app.AddMenuHandler("FileClose", [&app] { return app._FileClose_Action(); });
    app.AddMenuHandler("AppleAbout", [&app] { return app._AppleAbout_Action(); });
    app.AddMenuHandler("AppleSignalerunbug", [&app] { return app._AppleSignalerunbug_Action(); });
    app.AddMenuHandler("HelpShowHelp", [&app] { return app._HelpShowHelp_Action(); });
    app.AddMenuHandler("FileShowLog", [&app] { return app._FileShowLog_Action(); });
}

} // namespace AppMenuCommands

void QuillonbarrowApp::Event_EnableMenuItems() {
    fw::MenuBar* bar = MenuBar();
    if (!bar)
        return;
    for (const char* name : {"AppleAbout", "AppleVrifierlesmisesjour", "AppleSignalerunbug",
                             "FileClose", "HelpShowHelp", "FileShowLog"})
        if (fw::MenuItem* item = bar->Find(name))
            item->Enabled = true;
}

bool QuillonbarrowApp::_ApplePrfrences_Action() {
    F_Pref::Instance().Show();
    return false;
}

bool QuillonbarrowApp::_AppleVrifierlesmisesjour_Action() {
    // QuillonbarrowApp::CheckUpdates makes the same call at start-up, but passes false.
    F_NewVersion::Instance().CheckForUpdatesNow(true);
    return false;
}

// The front window the user sees: a window made hidden enters the list in front.
bool QuillonbarrowApp::_FileClose_Action() {
    // With a hidden window at 0, a minimized one at 1 and a visible one at 2, only window 2 is
    // closed. The loop stops there, so the index is not used again after Close. If no window
    // qualifies, nothing happens.
    for (int i = 0; i < fw::WindowCount(); ++i) {
        fw::Window* window = fw::WindowAt(i);
        if (window->Visible() && !window->Minimized()) {
            window->Close();
            break;
        }
    }
    return false;
}

bool QuillonbarrowApp::_AppleAbout_Action() {
    F_About::Instance().Show();
    return false;
}

bool QuillonbarrowApp::_AppleSignalerunbug_Action() {
    F_BugReport::Instance().Show();
    return false;
}

bool QuillonbarrowApp::_HelpShowHelp_Action() {
    fw::FolderItemPtr executable = ExecutableFile();
    // Without an executable file the name is left empty and the message still ends with its full
    // stop.
    fw::MsgBox(Strings::NoHelpAvailableStr() + (executable ? executable->DisplayName() : "") + ".");
    return false;
}

// Start-up made the folder; it may have been removed since.
bool QuillonbarrowApp::_FileShowLog_Action() {
    fw::FolderItemPtr logs = fw::SpecialFolder::Logs();
    fw::FolderItemPtr folder = logs ? logs->Child("Quillonbarrow") : nullptr;
    if (!folder)
        return false;
    if (!folder->Exists())
        fw::SpecialFolder::CreateFolderPath(folder);
    folder->Launch(true);
    return false;
}
