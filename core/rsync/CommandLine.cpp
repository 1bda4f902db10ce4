#include "core/rsync/CommandLine.h"

namespace Rsync {

std::string CommandLine(const fw::FolderItemPtr& resources, const fw::FolderItemPtr& from,
                        const fw::FolderItemPtr& to, const Settings& settings) {
    if (!resources || !from || !to)
        return "";
    // The whole file list is built before the transfer, so that the counts of files still to
    // check that the progress reads are final from the first file on.
    std::string command = resources->ShellPath() + "/rsync -avXAH --progress --no-inc-recursive " +
                          from->ShellPath() + "/ " + to->ShellPath();
    if (settings.FileMod == ExistingFile::NewerWins)
        command += " -u";
    if (settings.FileMod == ExistingFile::NeverReplaced)
        command += " --ignore-existing";
    if (settings.FileDelete && settings.TypeSync == SyncType::OneWay)
        command += " --delete";
    return command;
}

} // namespace Rsync
