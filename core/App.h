#pragma once

#include "framework/AppleEvent.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/Xml.h"

#include <string>
#include <vector>

// The application object: one instance for the whole run.
class App : public fw::Application {
public:
    App();

    // The registered application object.
    static App& Instance();

    std::vector<std::string> SaveNames;
    std::vector<std::string> SaveSource;
    std::vector<std::string> SaveTarget;
    std::vector<std::string> SaveTargetPath;
    std::vector<std::string> SaveSourcePath;
    std::vector<std::string> SaveTargetName;
    std::vector<std::string> SaveSourceName;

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

    void ChargeList();
    void SaveList();
    void LoadPrefs();
    void TranslateMenus();
    void CheckUpdates();
    fw::XmlNode GetXmlNode(fw::XmlDocument& document, int index);
    void ReadXmlNode(const fw::XmlNode& node);

    // The folder of the favourites file and the favourite pair files.
    static fw::FolderItemPtr ProgramFolder();

private:
    // An unreadable favourites file that could not be moved aside: it is never overwritten.
    bool unreadableFileInPlace_ = false;
};
