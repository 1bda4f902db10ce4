#include "core/StandartMethods.h"

#include "core/App.h"
#include "core/Strings.h"
#include "core/rsync/RunPlan.h"
#include "framework/ApplicationIdentity.h"
#include "framework/FolderItem.h"
#include "framework/SpecialFolder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace StandartMethods {
namespace {

// The folder as stored, there or not: the script looks for it when it runs.
fw::FolderItemPtr StoredFolder(const std::string& aliasText) {
    return fw::FolderItem::FromPath(Decode(aliasText));
}

// One pass of the run: its output, errors included, goes to the day log; the first pass that
// fails gives the run its status.
std::string PassLines(const std::string& output, const std::string& command) {
    return output + "=$(" + command + " 2>&1)\ncode=$?\n" +
           "if [ \"$code\" -ne 0 ] && [ \"$status\" -eq 0 ]; then status=$code; reason=" +
           fw::ShellQuote(Strings::ErrorCodeStr() + " : ") + "$code; fi";
}

} // namespace

std::string ShScriptText(int i) {
    const App& app = App::Instance();
    if (!app.HasFavourite(i))
        return "";
    const App::Favourite favourite = app.FavouriteAt(i);
    const fw::FolderItemPtr source = StoredFolder(favourite.Source);
    const fw::FolderItemPtr target = StoredFolder(favourite.Target);
    const fw::FolderItemPtr logs = fw::SpecialFolder::Logs();
    if (!source || !target || !logs)
        return "";
    const fw::FolderItemPtr logFolder = logs->Child("Quillonbarrow");
    // The passes of a run from the main window, with the settings of now; their outputs are
    // cmd1 and cmd2.
    const std::vector<std::string> passes =
        Rsync::RunCommands(app.MyResourcesFolder, source, target, SyncSettings());

    // No pass runs unless both folders are there: rsync would create a missing target, and the
    // reverse pass would rebuild a missing source from the target.
    std::string check = "if [ ! -d " + source->ShellPath() +
                        " ]; then status=1; reason=" + fw::ShellQuote("source introuvable") +
                        "\nelif [ ! -d " + target->ShellPath() +
                        " ]; then status=1; reason=" + fw::ShellQuote("cible introuvable") +
                        "\nelse";
    // Appended piece by piece: GCC 12 at -O3 takes "\n" + a temporary for an overlapping copy.
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        check += '\n';
        check += PassLines("cmd" + std::to_string(pass + 1), passes[pass]);
    }
    check += "\nfi";

    // The record is appended, so the log's earlier bytes stay as they are; %b gives the start and
    // end texts their line breaks while rsync's output is written as it came. A record that could
    // not be written fails the run.
    const std::string logFolderPath = logFolder->ShellPath();
    const std::string icon = fw::CurrentApplicationIdentity().NoticeIcon();
    const std::string iconOption = icon.empty() ? "" : " -i " + fw::ShellQuote(icon);
    const std::string lines[] = {
        "#!/bin/sh",
        "date=$(date +%F)",
        R"sh(str="\n\n\nStarting scheduled synchronization :"$(date)"\n")sh",
        "status=0",
        "reason=",
        "cmd1=",
        "cmd2=",
        check,
        "if [ \"$status\" -eq 0 ]; then",
        R"sh(str2="\nScheduled synchronization finished :"$(date))sh",
        "else",
        R"sh(str2="\nScheduled synchronization did not complete : "$reason" :"$(date))sh",
        "fi",
        "log=" + logFolderPath + R"sh(/"${date}.log")sh",
        // A link in the log's place is replaced by the log, never followed.
        "if ! { [ -d " + logFolderPath + " ] || (umask 077 && mkdir -p " + logFolderPath +
            "); } ||",
        R"sh(    ! { [ ! -L "$log" ] || rm -f "$log"; } ||)sh",
        R"sh(    ! printf '%b%s\n%s%b\n' "$str" "$cmd1" "$cmd2" "$str2" >>"$log"; then)sh",
        "if [ \"$status\" -eq 0 ]; then status=1; reason=" + fw::ShellQuote("journal non écrit") +
            "; fi",
        "fi",
        "if [ \"$status\" -eq 0 ]; then",
        "notice=" + fw::ShellQuote(Strings::SynchronisationCompletedStr()),
        "else",
        "notice=" + fw::ShellQuote(Strings::ErreurStr() + " : ") + "$reason",
        "fi",
        "if command -v notify-send >/dev/null 2>&1; then notify-send" + iconOption +
            " -h string:desktop-entry:quillonbarrow -a Quillonbarrow -- Quillonbarrow "
            "\"$notice\"; fi",
        // The run's status, not the notice's: systemd tells a failed run from a good one.
        "exit \"$status\"",
    };
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

bool GenerateShFile(int i, const fw::FolderItemPtr& file) {
    if (!file)
        return false;
    const std::string text = ShScriptText(i);
    if (text.empty())
        return false;
    return fw::AtomicWriteFile(file->Path(), text, kScriptPermissions);
}

} // namespace StandartMethods
