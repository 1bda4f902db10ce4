// Shows the main window at rest with a source and a target chosen, then during a run, and writes
// a picture of each into the folder given as the first argument.
#include "app/MenuBar1.h"
#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Screenshot.h"
#include "windows/main/F_Princ.h"
#include "tests/system/PictureProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const std::string output = picture_program::OutputFolder(argc, argv, "MainWindowShot");
    if (output.empty())
        return 2;
    // The run writes nothing of the user's: its home is the temporary folder.
    const picture_program::TemporaryHome temporary;
    if (!temporary.Made())
        return 1;
    const std::filesystem::path root = temporary.Root();
    const std::filesystem::path source = root / "home" / "Documents" / "Photos 2024";
    const std::filesystem::path target = root / "media" / "Backup Drive" / "Photos 2024";
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(target);

    // A Resources folder like the bundle's whose rsync is slowed down, so that the run lasts.
    const std::filesystem::path resources = root / "Resources";
    std::filesystem::create_directories(resources);
    for (const auto& entry : std::filesystem::directory_iterator(QB_BUNDLE_DIR "/Resources"))
        if (entry.path().filename() != "rsync")
            std::filesystem::create_directory_symlink(entry.path(),
                                                      resources / entry.path().filename());
    const std::string rsync = std::filesystem::canonical(QB_BUNDLE_DIR "/Resources/rsync").string();
    {
        std::ofstream slow(resources / "rsync");
        slow << "#!/bin/sh\nexec '" << rsync << "' --bwlimit=2000 \"$@\"\n";
    }
    std::filesystem::permissions(resources / "rsync", std::filesystem::perms::owner_all);
    {
        std::ofstream big(source / "holidays.mov", std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 40; ++i)
            big << block;
    }

    fw::Runtime runtime(argc, argv);
    App app;
    app.MyResourcesFolder = fw::FolderItem::FromPath(resources.string());
    app.SetMenuBar(&MenuBar1::Instance());
    picture_program::BindPlugins();

    F_Princ& window = picture_program::ShowMainWindow(source, target, 500);

    const std::string path = output + "/main-rest.png";
    bool saved = fw::SaveWindowImage(window, path);

    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    window.SyncIt();
    fw::ProcessEventsUntil([&] { return !window.CopyingText.Text().empty(); }, 10000);
    fw::ProcessEventsUntil([] { return false; }, 300);
    const std::string runPath = output + "/main-run.png";
    saved = fw::SaveWindowImage(window, runPath) && saved;
    window.FinSync();
    std::cout << (saved ? "saved " : "could not save ") << path << " and " << runPath << "\n";
    return saved ? 0 : 1;
}
