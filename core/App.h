#pragma once

#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/Xml.h"

// The application object: one instance for the whole run.
class App : public fw::Application {
public:
    App();

    // The registered application object.
    static App& Instance();

    fw::FolderItemPtr MyResourcesFolder;
    std::vector<std::string> SaveNames;
    std::vector<std::string> SaveSource;
    std::vector<std::string> SaveTarget;
    std::vector<std::string> SaveTargetPath;
    std::vector<std::string> SaveSourcePath;
    std::vector<std::string> SaveTargetName;
    std::vector<std::string> SaveSourceName;

    void Event_Open() override;

    void ChargeList();
    void SaveList();
    void LoadPrefs();
    void TranslateMenus();
    void CheckUpdates();
    fw::XmlNode GetXmlNode(fw::XmlDocument& document, int index);
    void ReadXmlNode(const fw::XmlNode& node);

    // The folder of the favourites file and the favourite pair files.
    static fw::FolderItemPtr ProgramFolder();
};
