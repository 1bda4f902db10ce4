/*
 * Sets up the application object and, on opening, fills the state it starts with.
 */
#include "core/App.h"

#include "core/StandartMethods.h"
#include "core/Version.h"
#include "framework/Resources.h"
#include "framework/SpecialFolder.h"

App::App() {
    ShortVersion = Version::Short;
    LongVersion = Version::Long;
}

App& App::Instance() {
    // The cast is unchecked: the current application object must be an App.
    return *static_cast<App*>(fw::Application::Current());
}

fw::FolderItemPtr App::ProgramFolder() {
    // Without an application data folder the result is null, and ChargeList and SaveList then
    // return without touching a file.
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
}
