#include "app/QuillonbarrowApp.h"
#include "core/StandartMethods.h"
#include "framework/Localization.h"
#include "framework/Thread.h"
#include "windows/main/F_Princ.h"

// Texts of this file's answers.
namespace AppleEvents {
std::string StillStartingStr();
std::string AlreadyRunningStr();
std::string SourceNotFoundStr();
std::string TargetNotFoundStr();
std::string NestedFoldersStr();
} // namespace AppleEvents

FW_LOCALIZED_TEXT(AppleEvents, StillStartingStr, "Quillonbarrow is still starting.")
FW_LOCALIZED_TEXT(AppleEvents, AlreadyRunningStr, "A synchronisation is already running.")
FW_LOCALIZED_TEXT(AppleEvents, SourceNotFoundStr,
                  "The source folder cannot be found: synchronisation cancelled.")
FW_LOCALIZED_TEXT(AppleEvents, TargetNotFoundStr,
                  "The target folder cannot be found: synchronisation cancelled.")
FW_LOCALIZED_TEXT(AppleEvents, NestedFoldersStr,
                  "The source and the target lie one inside the other: synchronisation cancelled.")

namespace {

// The same in every language: scripts compare against it.
const std::string kNoSuchFavourite =
    "Impossible de lancer la synchronisation. Vérifiez le nom de la sauvegarde.";

// A run counts from the moment it is asked for: a second start before the first has begun would
// otherwise swap the pair under it.
bool RunUnderWay(F_Princ& window) {
    return window.Running() || window.Thread1.GetState() != fw::Thread::State::NotRunning;
}

void Refuse(fw::AppleEvent& event, const std::string& reply) {
    event.ReplyString = reply;
    event.Refused = true;
}

std::string FaultText(F_Princ::PairFault fault) {
    switch (fault) {
    case F_Princ::PairFault::SourceMissing:
        return AppleEvents::SourceNotFoundStr();
    case F_Princ::PairFault::TargetMissing:
        return AppleEvents::TargetNotFoundStr();
    case F_Princ::PairFault::Nested:
        return AppleEvents::NestedFoldersStr();
    case F_Princ::PairFault::None:
        break;
    }
    return "";
}

// Starts the favourite's pair, or says why not. The handler does not wait for the run.
void StartFavourite(fw::AppleEvent& event, const std::string& name) {
    F_Princ& window = F_Princ::Instance();
    if (RunUnderWay(window)) {
        Refuse(event, AppleEvents::AlreadyRunningStr());
        return;
    }
    // The run that follows shows its own page: the idle page is not painted for the pair between.
    window.DeferRefresh(true);
    F_Princ::PairFault fault = F_Princ::PairFault::None;
    const bool found = window.StartSavedWithName(name, fault);
    if (found && fault == F_Princ::PairFault::None)
        return;
    window.DeferRefresh(false);
    Refuse(event, found ? FaultText(fault) : kNoSuchFavourite);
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
        Refuse(event, AppleEvents::StillStartingStr());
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
