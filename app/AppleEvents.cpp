#include "app/QuillonbarrowApp.h"
#include "core/StandartMethods.h"
#include "framework/Localization.h"
#include "framework/Thread.h"
#include "windows/main/F_Princ.h"

// Texts of this file's answers.
namespace AppleEvents {
std::string StillStartingStr();
std::string AlreadyRunningStr();
} // namespace AppleEvents

FW_LOCALIZED_TEXT(AppleEvents, StillStartingStr, "Quillonbarrow is still starting.")
FW_LOCALIZED_TEXT(AppleEvents, AlreadyRunningStr, "A synchronisation is already running.")

namespace {

// The same in every language: scripts compare against it.
const std::string kNoSuchFavourite =
    "Impossible de lancer la synchronisation. Vérifiez le nom de la sauvegarde.";

// A run counts from the moment it is asked for: a second start before the first has begun would
// otherwise swap the pair under it.
bool RunUnderWay(F_Princ& window) {
    return window.Running() || window.Thread1.GetState() != fw::Thread::State::NotRunning;
}

// Starts the favourite's pair, or says why not. The handler does not wait for the run.
void StartFavourite(fw::AppleEvent& event, const std::string& name) {
    F_Princ& window = F_Princ::Instance();
    if (RunUnderWay(window)) {
        event.ReplyString = AppleEvents::AlreadyRunningStr();
        return;
    }
    // The run that follows shows its own page: the idle page is not painted for the pair between.
    window.DeferRefresh(true);
    if (!window.OpenSavedWithName(name)) {
        window.DeferRefresh(false);
        event.ReplyString = kNoSuchFavourite;
        return;
    }
    window.Thread1.Run();
}

// The visible names of the program's folder, each ended by a carriage return.
std::string ProgramFolderListing() {
    std::string reply;
    const fw::FolderItemPtr folder = App::ProgramFolder();
    for (int i = 1; folder && i <= folder->Count(); ++i) {
        const fw::FolderItemPtr item = folder->Item(i);
        if (item && item->Exists() && item->Visible() && item->Name().rfind('.', 0) != 0)
            reply += item->Name() + "\r";
    }
    return reply;
}

} // namespace

bool QuillonbarrowApp::Event_HandleAppleEvent(fw::AppleEvent& event, const std::string& eventClass,
                                              const std::string& eventID) {
    if (eventClass != "misc" || (eventID != "sitd" && eventID != "sync" && eventID != "save"))
        return false;
    // Before the Open event has loaded the settings and favourites there is nothing to act on.
    if (!OpenFinished()) {
        event.ReplyString = AppleEvents::StillStartingStr();
        return true;
    }
    if (eventID == "sitd")
        StartFavourite(event, StandartMethods::OpenSauv);
    else if (eventID == "sync")
        StartFavourite(event, event.StringParam("----"));
    else
        event.ReplyString = ProgramFolderListing();
    return true;
}
