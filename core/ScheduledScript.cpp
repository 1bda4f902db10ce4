#include "core/StandartMethods.h"

#include "core/App.h"
#include "core/Strings.h"
#include "framework/FolderItem.h"
#include "framework/SpecialFolder.h"

#include <cstddef>

namespace StandartMethods {
namespace {

fw::FolderItemPtr ExistingFolder(const std::string& aliasText) {
    fw::FolderItemPtr folder = fw::FolderItem::GetRelative(Decode(aliasText));
    return folder && folder->Exists() ? folder : nullptr;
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
    const fw::FolderItemPtr source = ExistingFolder(favourite.Source);
    const fw::FolderItemPtr target = ExistingFolder(favourite.Target);
    const fw::FolderItemPtr logs = fw::SpecialFolder::Logs();
    if (!source || !target || !logs)
        return "";
    const fw::FolderItemPtr logFolder = logs->Child("Quillonbarrow");
    // The passes of a run from the main window, with the settings of now: the reverse pass
    // for a two-way synchronisation only.
    const bool twoWay = TypeSync == 0;

    // No pass runs unless both folders are there: rsync would create a missing target, and the
    // reverse pass would rebuild a missing source from the target.
    const std::string check =
        "if [ ! -d " + source->ShellPath() + " ]; then status=1; reason='source introuvable'\n" +
        "elif [ ! -d " + target->ShellPath() + " ]; then status=1; reason='cible introuvable'\n" +
        "else\n" + PassLines("cmd1", genCommand(source, target)) +
        (twoWay ? "\n" + PassLines("cmd2", genCommand(target, source)) : "") + "\nfi";

    // The record is appended, so the log's earlier bytes stay as they are; %b gives the start and
    // end texts their line breaks while rsync's output is written as it came.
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
        "notice=" + fw::ShellQuote(Strings::SynchronisationCompletedStr()),
        "else",
        R"sh(str2="\nScheduled synchronization did not complete : "$reason" :"$(date))sh",
        "notice=" + fw::ShellQuote(Strings::ErreurStr() + " : ") + "$reason",
        "fi",
        R"sh(printf '%b%s\n%s%b\n' "$str" "$cmd1" "$cmd2" "$str2" >>)sh" + logFolder->ShellPath() +
            R"sh(/"${date}.log")sh",
        "if command -v notify-send >/dev/null 2>&1; then notify-send -i quillonbarrow -h "
        "string:desktop-entry:quillonbarrow -a Quillonbarrow -- Quillonbarrow \"$notice\"; fi",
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
    return fw::AtomicWriteFile(file->Path(), text) && fw::SetPermissions(file->Path(), 0700);
}

} // namespace StandartMethods
