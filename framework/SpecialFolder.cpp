#include "framework/SpecialFolder.h"

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw::SpecialFolder {
namespace {

// The variable's value when it is an absolute path; the base directories ignore anything else.
FolderItemPtr FromVariable(const char* name) {
    const char* value = std::getenv(name);
    return value ? FolderItem::FromPath(value) : nullptr;
}

// $XDG_... when set, else the default below the home folder.
FolderItemPtr Base(const char* variable, const char* underHome) {
    if (FolderItemPtr folder = FromVariable(variable))
        return folder;
    const FolderItemPtr home = Home();
    return home ? FolderItem::FromPath(home->Path() + "/" + underHome) : nullptr;
}

} // namespace

FolderItemPtr Home() {
    if (FolderItemPtr home = FromVariable("HOME"))
        return home;
    const passwd* user = ::getpwuid(::getuid());
    // getpwuid gives null for a user ID without an entry, so both the entry and its folder are
    // tested.
    return user && user->pw_dir ? FolderItem::FromPath(user->pw_dir) : nullptr;
}

FolderItemPtr Preferences() {
    return Base("XDG_CONFIG_HOME", ".config");
}

FolderItemPtr ApplicationData() {
    return Base("XDG_DATA_HOME", ".local/share");
}

FolderItemPtr Logs() {
    return Base("XDG_STATE_HOME", ".local/state");
}

FolderItemPtr LaunchAgents() {
    const FolderItemPtr preferences = Preferences();
    return preferences ? FolderItem::FromPath(preferences->Path() + "/systemd/user") : nullptr;
}

FolderItemPtr Temporary() {
    if (FolderItemPtr folder = FromVariable("TMPDIR"))
        return folder;
    return FolderItem::FromPath("/tmp");
}

bool CreateFolderPath(const FolderItemPtr& folder) {
    if (!folder)
        return false;
    if (folder->Directory())
        return true;
    const FolderItemPtr parent = folder->Parent();
    if (!parent || !CreateFolderPath(parent))
        return false;
    if (::mkdir(folder->Path().c_str(), 0700) == 0)
        return ::chmod(folder->Path().c_str(), 0700) == 0;
    return errno == EEXIST && folder->Directory();
}

} // namespace fw::SpecialFolder
