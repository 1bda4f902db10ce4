#include "core/App.h"

#include "core/StandartMethods.h"
#include "core/Version.h"
#include "framework/Resources.h"
#include "framework/SpecialFolder.h"
#include "windows/about/F_NewVersion.h"
#include "windows/main/F_Princ.h"

App::App() {
    ShortVersion = Version::Short;
    LongVersion = Version::Long;
}

App& App::Instance() {
    return *static_cast<App*>(fw::Application::Current());
}

fw::FolderItemPtr App::ProgramFolder() {
    fw::FolderItemPtr data = fw::SpecialFolder::ApplicationData();
    return data ? data->Child("Quillonbarrow") : nullptr;
}

void App::Event_Open() {
    TranslateMenus();
    StandartMethods::NotOnLoad = true;
    MyResourcesFolder = fw::BundleResourcesFolder();
    LoadPrefs();
    ChargeList();
    StandartMethods::ChargLog();
    if (StandartMethods::VerifMAJ)
        CheckUpdates();
    F_Princ::Instance().Show();
}

// A second launch of the program comes here instead: the main window is brought to the front,
// once the Open event has shown it.
void App::Event_Reopen() {
    if (OpenFinished())
        F_Princ::Instance().Show();
}

void App::CheckUpdates() {
    F_NewVersion::Instance().CheckForUpdatesNow(false);
}
