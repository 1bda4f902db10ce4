#pragma once

#include "core/App.h"
#include "framework/AppleEvent.h"
#include "framework/Thread.h"

#include <string>

// The program's application object: App's model, with the events and menu commands that open
// windows. App::Instance() finds it like any App.
class QuillonbarrowApp : public App {
public:
    // The registered application object, which start-up makes a QuillonbarrowApp.
    static QuillonbarrowApp& Instance();

    // App's loading, then the update check when the settings ask for it and the main window.
    void Event_Open() override;
    void Event_Reopen() override;
    // Requests from other programs; true when handled.
    bool Event_HandleAppleEvent(fw::AppleEvent& event, const std::string& eventClass,
                                const std::string& eventID) override;
    // Enables the application's menu items before a menu opens or a shortcut acts.
    void Event_EnableMenuItems() override;

    // Menu handlers, bound by item name at start-up.
    bool _ApplePrfrences_Action();
    bool _AppleVrifierlesmisesjour_Action();
    bool _FileClose_Action();
    bool _AppleAbout_Action();
    bool _AppleSignalerunbug_Action();
    bool _HelpShowHelp_Action();
    bool _FileShowLog_Action();

    void CheckUpdates();

private:
    // Once the main window is up, the scheduled runs are brought in line with the favourites
    // just loaded: a program ended before its last rebuild, or units removed by hand, left them
    // apart.
    void BringUnitsInLine();
    fw::Thread unitsInLine_;
};
