// Shows the favourites panel beside the main window with a few favourites, a scheduled one
// selected, and writes a picture of it into the folder given as the first argument.
#include "app/MenuBar1.h"
#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Screenshot.h"
#include "framework/SpecialFolder.h"
#include "windows/favourites/F_Saves.h"
#include "windows/main/F_Princ.h"
#include "tests/system/PictureProgram.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Adds one favourite through the app. Both folders are created first, because the save info, path
// and display name stored with it are taken from the folder items. In the calls below, mode 2
// comes with a day string, mode 1 with a number of hours, and mode 0 with neither.
void AddFavourite(App& app, const std::string& name, const std::filesystem::path& source,
                  const std::filesystem::path& target, int mode, int hours,
                  const std::string& day) {
    std::filesystem::create_directories(source);
    std::filesystem::create_directories(target);
    fw::FolderItemPtr from = fw::FolderItem::FromPath(source.string());
    fw::FolderItemPtr to = fw::FolderItem::FromPath(target.string());
    app.AddFavourite({name, StandartMethods::Code(from->GetSaveInfo()),
                      StandartMethods::Code(to->GetSaveInfo()), from->Path(), to->Path(),
                      from->DisplayName(), to->DisplayName(), mode, hours, day});
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = picture_program::OutputFolder(argc, argv, "FavouritesPanelShot");
    if (output.empty())
        return 2;
    // Declared ahead of the runtime and the app, so it outlives both of them.
    const picture_program::TemporaryHome temporary;
    if (!temporary.Made())
        return 1;
    // The scheduled runs go to a stand-in for systemctl.
    const std::filesystem::path root = temporary.Root();
    const std::filesystem::path home = temporary.Home();
    std::filesystem::create_directories(home / "bin");
    // PATH may be unset, and building a string from a null pointer is undefined, hence the
    // fallback.
    const std::string path = std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    // The new folder goes in front, so a lookup of systemctl by name finds the copy made below
    // before the real one. This has to happen before a favourite is added.
    setenv("PATH", ((home / "bin").string() + ":" + path).c_str(), 1);
    {
        const std::filesystem::path systemctl = home / "bin" / "systemctl";
        // The true program ignores what it is asked to do and reports success, so scheduling
        // appears to work while nothing is scheduled. A failed copy throws and ends the program.
        std::filesystem::copy_file("/bin/true", systemctl);
    }

    fw::Runtime runtime(argc, argv);
    App app;
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    app.SetMenuBar(&MenuBar1::Instance());
    picture_program::BindPlugins();
    fw::SpecialFolder::CreateFolderPath(App::ProgramFolder());
    const std::filesystem::path documents = home / "Documents";
    const std::filesystem::path drive = root / "media" / "Backup Drive";
    AddFavourite(app, "Photos to Backup Drive", documents / "Photos", drive / "Photos", 2, 0,
                 "3-510");
    AddFavourite(app, "Music", documents / "Music", drive / "Music", 1, 6, "0-0");
    AddFavourite(app, "Projects", documents / "Projects", drive / "Projects", 0, 0, "0-0");
    AddFavourite(app, "Mail archive", documents / "Mail", drive / "Mail", 0, 0, "0-0");

    F_Princ& window = F_Princ::Instance();
    window.SetPosition(60, 60);
    window.Show();
    fw::Simulate::ApplicationActive(true);
    // The panel's place is set before its instance is first requested here. It shares the top of
    // 60 with the main window and starts at 450, further right.
    StandartMethods::FavsWinLeft = 450;
    StandartMethods::FavsWinTop = 60;
    F_Saves& panel = F_Saves::Instance();
    panel.ListBox1.ListIndex = 0;
    // The handler is called directly after the index is set, so the panel's details follow the
    // first favourite, the one with a day string.
    panel.ListBox1_Change();
    // Never satisfied on purpose: it gives the windows a fixed time to paint.
    fw::ProcessEventsUntil([] { return false; }, 500);

    const std::string picture = output + "/favourites-panel.png";
    // Only the panel is captured. The main window is on screen but not in the picture.
    const bool saved = fw::SaveWindowImage(panel, picture);
    std::cout << (saved ? "saved " : "could not save ") << picture << "\n";
    return saved ? 0 : 1;
}
