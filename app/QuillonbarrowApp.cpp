#include "app/QuillonbarrowApp.h"

#include "core/ScheduledAgents.h"
#include "core/StandartMethods.h"
#include "framework/SpecialFolder.h"
#include "windows/about/F_NewVersion.h"
#include "windows/main/F_Princ.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Whether the folder holds an item of the program's units.
bool HoldsUnits(const fw::FolderItemPtr& folder) {
    if (!folder)
        return false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder->Path(), error))
        if (entry.path().filename().string().rfind(ScheduledAgents::kUnitPrefix, 0) == 0)
            return true;
    return false;
}

} // namespace

QuillonbarrowApp& QuillonbarrowApp::Instance() {
    return static_cast<QuillonbarrowApp&>(App::Instance());
}

void QuillonbarrowApp::Event_Open() {
    {
        // The settings are stored once the windows are up, not as each is placed: every store
        // syncs the disk.
        const StandartMethods::SettingsStoresHeld held;
        App::Event_Open();
        F_Princ::Instance().Show();
    }
    // The check answers later in any case; the main window does not wait for it to be asked.
    if (StandartMethods::VerifMAJ)
        CheckUpdates();
    unitsInLine_.OnRun = [this] { BringUnitsInLine(); };
    unitsInLine_.Run();
}

// A second launch of the program comes here instead: the main window is brought to the front,
// once the Open event has shown it.
void QuillonbarrowApp::Event_Reopen() {
    if (OpenFinished())
        F_Princ::Instance().Show();
}

void QuillonbarrowApp::CheckUpdates() {
    F_NewVersion::Instance().CheckForUpdatesNow(false);
}

// The rebuild touches only what differs. A favourites file that could not be read says nothing
// of what should run, and with nothing scheduled and no unit there is nothing to do: the folders
// are not even made then.
void QuillonbarrowApp::BringUnitsInLine() {
    if (FavouritesFileUnread())
        return;
    const std::vector<int>& modes = StandartMethods::AutoSyncMode;
    const bool scheduled =
        std::any_of(modes.begin(), modes.end(), [](int mode) { return mode != 0; });
    const fw::FolderItemPtr units = fw::SpecialFolder::LaunchAgents();
    if (scheduled ||
        (units && (HoldsUnits(units) || HoldsUnits(units->Child("timers.target.wants")))))
        ScheduledAgents::Rebuild();
}
