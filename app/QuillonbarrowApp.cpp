#include "app/QuillonbarrowApp.h"

#include "core/StandartMethods.h"
#include "windows/about/F_NewVersion.h"
#include "windows/main/F_Princ.h"

QuillonbarrowApp& QuillonbarrowApp::Instance() {
    return static_cast<QuillonbarrowApp&>(App::Instance());
}

void QuillonbarrowApp::Event_Open() {
    App::Event_Open();
    // The check answers later in any case; the main window does not wait for it to be asked.
    F_Princ::Instance().Show();
    if (StandartMethods::VerifMAJ)
        CheckUpdates();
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
