#include "app/Startup.h"

#include "app/AppMenuCommands.h"
#include "app/MenuBar1.h"
#include "app/QuillonbarrowApp.h"
#include "core/PluginMethods.h"
#include "framework/Application.h"
#include "framework/ApplicationIdentity.h"
#include "framework/ApplicationInstance.h"
#include "framework/EndSignals.h"
#include "framework/FileType.h"
#include "framework/Localization.h"
#include "framework/Picture.h"
#include "framework/Resources.h"
#include "framework/SpecialFolder.h"
#include "windows/main/F_Princ.h"

#include <future>
#include <iostream>
#include <vector>

namespace {

// The folders the program stores files in, where a store cut short may have left its temporary
// file.
void RemoveUnfinishedSaves() {
    const fw::FolderItemPtr program = App::ProgramFolder();
    const fw::FolderItemPtr logs = fw::SpecialFolder::Logs();
    for (const fw::FolderItemPtr& folder :
         {fw::SpecialFolder::Preferences(), program,
          program ? program->Child("ShScripts") : nullptr,
          logs ? logs->Child("Quillonbarrow") : nullptr, fw::SpecialFolder::LaunchAgents()})
        fw::RemoveUnfinishedSaves(folder);
}

void InitFileTypes() {
    fw::FileTypes::Register({"text", "TEXT", "R*ch", {}});
    fw::FileTypes::Register({"special/folder", "fold", "MACS", {}});
    fw::FileTypes::Register({"special/any", "????", "????", {}});
    fw::FileTypes::Register({"special/volume", "disk", "MACS", {}});
}

fw::FolderItemPtr IconFile() {
    const fw::FolderItemPtr resources = fw::BundleResourcesFolder();
    return resources ? resources->Child("ApplicationIcon.png") : nullptr;
}

// Who the program is to the desktop: the names of its installed desktop entry and icon.
void SetDesktopIdentity() {
    fw::ApplicationIdentity identity;
    identity.WindowClass = "Quillonbarrow";
    identity.DesktopEntry = "quillonbarrow";
    identity.IconName = "quillonbarrow";
    identity.IconFile = IconFile();
    fw::SetApplicationIdentity(identity);
}

// The plug-ins bound, or why they could not be.
struct Binding {
    bool bound = false;
    std::string error;
};

Binding BindPlugins(const fw::FolderItemPtr& bundle) {
    Binding binding;
    binding.bound = bundle && PluginMethods::Bind(bundle->Child("plugins"), binding.error);
    return binding;
}

// Whatever ends the start-up first waits for the favourites read ahead of it.
struct ForgetReadAheadAtEnd {
    ForgetReadAheadAtEnd() = default;
    ForgetReadAheadAtEnd(const ForgetReadAheadAtEnd&) = delete;
    ForgetReadAheadAtEnd& operator=(const ForgetReadAheadAtEnd&) = delete;
    ~ForgetReadAheadAtEnd() { App::ForgetFavouritesReadAhead(); }
};

} // namespace

namespace Startup {

int Main(int argc, char** argv) {
    fw::NoteEndSignals();
    // The favourites are read while the toolkit starts.
    App::ReadFavouritesAhead();
    const ForgetReadAheadAtEnd forget;
    // So are the plug-ins.
    const fw::FolderItemPtr bundle = fw::BundleFolder();
    std::future<Binding> plugins = std::async(std::launch::async, BindPlugins, bundle);
    fw::Runtime runtime(argc, argv);
    // A logout, Ctrl+C or a closed terminal ends the program as Quit does: a run under way is
    // stopped and logged, a rebuild waiting for edits to pause runs, what is pending is stored.
    // One that came during the start-up does so once the start-up is over.
    fw::OnEndSignal([] { fw::Quit(); });
    // Whether this process is the instance is asked on a thread of its own while the windows are
    // built; a second launch hands over to the running instance and ends without touching a file
    // or showing anything.
    std::future<bool> instance = std::async(
        std::launch::async, [] { return fw::ApplicationInstance::Claim(App::ProgramFolder()); });
    // The main window's pictures and the windows' icon are decoded while the windows are built.
    std::vector<fw::FolderItemPtr> pictures = F_Princ::PicturesOfOpen();
    pictures.push_back(IconFile());
    const std::future<void> decoded = fw::DecodeAhead(std::move(pictures));
    SetDesktopIdentity();

    const Binding binding = plugins.get();
    if (!binding.bound) {
        if (!instance.get())
            return 0;
        const std::string message = "Quillonbarrow cannot start: " + binding.error;
        std::cerr << message << std::endl;
        fw::MsgBox(message);
        return 2;
    }
    if (fw::FolderItemPtr lang = fw::BundleResourcesFolder()->Child("lang"))
        fw::Localization::LoadLanguage(lang, fw::Localization::LanguageFromEnvironment());

    InitFileTypes();
    QuillonbarrowApp app;
    app.SetMenuBar(&MenuBar1::Instance());
    AppMenuCommands::AddMenuHandlers(app);
    F_Princ::Instance();
    if (!instance.get())
        return 0;
    RemoveUnfinishedSaves();
    return runtime.Run();
}

} // namespace Startup
