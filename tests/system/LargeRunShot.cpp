// Runs the main window on a large one-way copy with the bundle's rsync and writes a picture of it
// as the overall figure passes 25, 50 and 75 % into the folder given as the first argument.
#include "app/MenuBar1.h"
#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "framework/Screenshot.h"
#include "framework/Text.h"
#include "tests/system/PictureProgram.h"
#include "windows/main/F_Princ.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The figure the run page shows; -1 while it shows none.
double Figure(const F_Princ& window) {
    // The space and the sign are cut off before the parse, so "37 %" gives 37; the -1 for other
    // text is below every share waited for.
    const std::string& text = window.PercentText.Text();
    return text.ends_with(" %") ? fw::Val(text.substr(0, text.size() - 2)) : -1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = picture_program::OutputFolder(argc, argv, "LargeRunShot");
    if (output.empty())
        return 2;
    const picture_program::TemporaryHome temporary;
    if (!temporary.Made())
        return 1;
    const std::filesystem::path source = temporary.Root() / "home" / "Pictures" / "Archive";
    const std::filesystem::path target = temporary.Root() / "media" / "Backup" / "Archive";
    std::filesystem::create_directories(target);
    const std::string body(4096, 'p');
    // i / 500 spreads the files over 40 folders, "roll 0" to "roll 39": picture 1234 lands in
    // "roll 2". Each file starts with its own number, so no two have the same content.
    for (int i = 0; i < 20000; ++i) {
        const std::filesystem::path folder = source / ("roll " + std::to_string(i / 500));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("picture " + std::to_string(i) + ".jpg")) << i << body;
    }

    fw::Runtime runtime(argc, argv);
    App app;
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    app.SetMenuBar(&MenuBar1::Instance());
    picture_program::BindPlugins();

    F_Princ& window = picture_program::ShowMainWindow(source, target, 300);

    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    window.SyncIt();
    bool saved = true;
    for (int share : {25, 50, 75}) {
        // At least, not equal: a figure that jumps from 20 to 60 between two looks still meets 25
        // and then, at once, 50. Each share has its own two minutes.
        if (!fw::ProcessEventsUntil([&] { return Figure(window) >= share; }, 120000)) {
            std::cerr << "the run did not reach " << share << " %\n";
            return 1;
        }
        const std::string path = output + "/main-run-" + std::to_string(share) + ".png";
        // The save stands left of && so that a picture is still tried after an earlier one failed.
        saved = fw::SaveWindowImage(window, path) && saved;
        std::cout << "at " << window.PercentText.Text() << ", bar " << window.ProgressBar1.Value()
                  << ": " << path << "\n";
    }
    // Gives the copy up to two minutes to end before the temporary folder is removed; the exit
    // status depends on the pictures alone.
    fw::ProcessEventsUntil([&] { return !window.Running(); }, 120000);
    return saved ? 0 : 1;
}
