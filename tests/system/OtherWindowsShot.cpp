// Shows the preferences window on both its pages, the about window on both its pages, the bug
// report form before and after Submit and the update window, in English and in French, and
// writes a picture of each into the folder given as the first argument ("<name>-<language>.png").
#include "core/App.h"
#include "app/MenuBar1.h"
#include "core/PluginMethods.h"
#include "framework/Application.h"
#include "framework/FolderItem.h"
#include "framework/HTTPSocket.h"
#include "framework/InputSimulation.h"
#include "framework/Localization.h"
#include "framework/Screenshot.h"
#include "framework/SpecialFolder.h"
#include "windows/about/F_About.h"
#include "windows/about/F_BugReport.h"
#include "windows/about/F_NewVersion.h"
#include "windows/main/F_Princ.h"
#include "windows/preferences/F_Pref.h"
#include "tests/system/PictureProgram.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// The program's own start-up is not run here: a window opens when it is first shown.
template <class W> W& Opened() {
    W& window = W::Instance();
    window.Show();
    return window;
}

bool Save(fw::Window& window, const std::string& path) {
    fw::ProcessEventsUntil([] { return false; }, 600);
    const bool saved = fw::SaveWindowImage(window, path);
    std::cout << (saved ? "saved " : "could not save ") << path << "\n";
    window.Close();
    fw::ProcessEventsUntil([] { return false; }, 400);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    const std::string output = picture_program::OutputFolder(argc, argv, "OtherWindowsShot");
    if (output.empty())
        return 2;
    const picture_program::TemporaryHome temporary;
    if (!temporary.Made())
        return 1;

    fw::Runtime runtime(argc, argv);
    App app;
    app.MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    app.SetMenuBar(&MenuBar1::Instance());
    picture_program::BindPlugins();
    fw::SpecialFolder::CreateFolderPath(App::ProgramFolder());
    F_Princ& main = F_Princ::Instance();
    main.SetPosition(60, 60);
    main.Show();
    fw::Simulate::ApplicationActive(true);

    bool saved = true;
    for (const char* language : {"en", "fr"}) {
        // The window system's texts follow LANGUAGE, the program's the loaded table.
        setenv("LANGUAGE", language, 1);
        fw::Localization::LoadLanguage(app.MyResourcesFolder->Child("lang"), language);
        app.TranslateMenus();
        const std::string suffix = std::string("-") + language + ".png";

        F_Pref& general = Opened<F_Pref>();
        saved = Save(general, output + "/preferences-general" + suffix) && saved;
        F_Pref& sync = Opened<F_Pref>();
        sync.PrefsToolbar1_Action(*sync.SyncButton);
        saved = Save(sync, output + "/preferences-sync" + suffix) && saved;
        saved = Save(Opened<F_About>(), output + "/about" + suffix) && saved;
        F_About& credits = Opened<F_About>();
        credits.Transition1();
        saved = Save(credits, output + "/about-credits" + suffix) && saved;
        saved = Save(Opened<F_BugReport>(), output + "/bug-report" + suffix) && saved;
        // The maintainer's server here is a closed port: the report fails at once.
        F_BugReport& submitted = Opened<F_BugReport>();
        fw::Simulate::Click(submitted.PushButton1, 10, 10);
        saved = Save(submitted, output + "/bug-report-submitted" + suffix) && saved;
        // The update window opens hidden and shows itself for a newer version.
        F_NewVersion& update = F_NewVersion::Instance();
        update.CheckVersionSocket_PageReceived(
            "http://127.0.0.1:9/", 200, fw::InternetHeaders(),
            "9.0\\https://quillonbarrow.org/download\\Faster synchronisation of large folders.\n"
            "Favourites can run every few hours.\\Synchronisation plus rapide des grands "
            "dossiers.\nLes favoris peuvent tourner toutes les quelques heures.");
        saved = Save(update, output + "/update" + suffix) && saved;
    }

    return saved ? 0 : 1;
}
