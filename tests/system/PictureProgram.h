#pragma once

#include "core/App.h"
#include "core/PluginMethods.h"
#include "core/StandartMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/InputSimulation.h"
#include "windows/main/F_Princ.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

// What the programs that take pictures of the windows share.
namespace picture_program {

// The folder the pictures go to, from the command line; "" after the usage has been printed.
inline std::string OutputFolder(int argc, char** argv, const char* program) {
    if (argc < 2) {
        std::cerr << "usage: " << program << " OUTPUT-FOLDER\n";
        return "";
    }
    return argv[1];
}

// A fresh temporary folder whose "home" is the program's HOME, so that nothing of the user's is
// read or written, and whose maintainer server is a closed port, so that none is asked. It goes
// with everything in it.
class TemporaryHome {
public:
    TemporaryHome() {
        char pattern[] = "/tmp/qb-pictures-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            root_ = made;
        else
            std::cerr << "could not make a temporary folder\n";
        if (root_.empty())
            return;
        std::filesystem::create_directories(Home());
        setenv("HOME", Home().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_STATE_HOME");
        setenv("QUILLONBARROW_SERVER_ROOT", "http://127.0.0.1:9/", 1);
    }
    ~TemporaryHome() {
        if (!root_.empty())
            std::filesystem::remove_all(root_);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    bool Made() const { return !root_.empty(); }
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Home() const { return root_ / "home"; }

private:
    std::filesystem::path root_;
};

// Binds the built bundle's plug-in; a failure is told and the pictures are taken all the same.
inline void BindPlugins() {
    std::string error;
    if (!PluginMethods::Bind(fw::FolderItem::FromPath(QB_BUNDLE_DIR "/plugins"), error))
        std::cerr << error << "\n";
}

// The main window shown active at 60, 60 with the source and target given, once drawn.
inline F_Princ& ShowMainWindow(const std::filesystem::path& source,
                               const std::filesystem::path& target, int settleMs) {
    F_Princ& window = F_Princ::Instance();
    window.SetPosition(60, 60);
    window.Show();
    fw::Simulate::ApplicationActive(true);
    StandartMethods::File1 = fw::FolderItem::FromPath(source.string());
    StandartMethods::File2 = fw::FolderItem::FromPath(target.string());
    window.OpenFile1(false);
    window.OpenFile2(false);
    fw::ProcessEventsUntil([] { return false; }, settleMs);
    return window;
}

} // namespace picture_program
