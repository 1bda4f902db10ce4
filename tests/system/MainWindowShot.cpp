// Shows the main window at rest with a source and a target chosen, and writes a picture of it
// into the folder given as the first argument.
#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Screenshot.h"
#include "windows/main/F_Princ.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: MainWindowShot OUTPUT-FOLDER\n";
        return 2;
    }
    const std::string output = argv[1];
    char pattern[] = "/tmp/qb-main-window-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::cerr << "could not make a temporary folder\n";
        return 1;
    }
    const std::filesystem::path root = made;
    const std::filesystem::path source = root / "home" / "Documents" / "Photos 2024";
    const std::filesystem::path target = root / "media" / "Backup Drive" / "Photos 2024";
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(target);

    fw::Runtime runtime(argc, argv);
    App app;
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    std::string error;
    if (!PluginMethods::Bind(fw::FolderItem::FromPath(QB_BUNDLE_DIR "/plugins"), error))
        std::cerr << error << "\n";

    F_Princ& window = F_Princ::Instance();
    window.SetPosition(60, 60);
    window.Show();
    fw::Simulate::ApplicationActive(true);
    StandartMethods::File1 = fw::FolderItem::FromPath(source.string());
    StandartMethods::File2 = fw::FolderItem::FromPath(target.string());
    window.OpenFile1(false);
    window.OpenFile2(false);
    fw::ProcessEventsUntil([] { return false; }, 500);

    const std::string path = output + "/main-rest.png";
    const bool saved = fw::SaveWindowImage(window, path);
    std::cout << (saved ? "saved " : "could not save ") << path << "\n";
    std::filesystem::remove_all(root);
    return saved ? 0 : 1;
}
