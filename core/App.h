#pragma once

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

    // Loads what the windows read: menu texts, settings, favourites and today's log. The
    // program's application object (app/QuillonbarrowApp.h) then opens the windows.
    void Event_Open() override;

    void ChargeList();
    void SaveList();
    void LoadPrefs();
    void TranslateMenus();
    fw::XmlNode GetXmlNode(fw::XmlDocument& document, int index);
    void ReadXmlNode(const fw::XmlNode& node);

    // The folder of the favourites file and the favourite pair files.
    static fw::FolderItemPtr ProgramFolder();

private:
    // An unreadable favourites file that could not be moved aside: it is never overwritten.
    bool unreadableFileInPlace_ = false;
};
