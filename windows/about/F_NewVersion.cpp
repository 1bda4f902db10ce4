#include "windows/about/F_NewVersion.h"

F_NewVersion::F_NewVersion() : fw::Window(Frame::Document) {}

F_NewVersion& F_NewVersion::Instance() {
    return fw::WindowInstance<F_NewVersion>();
}

void F_NewVersion::CheckForUpdatesNow(bool talkAboutIt) {
    TalkAboutMAJ = talkAboutIt;
    // The version request itself comes with the update check; until then nothing is sent.
}
