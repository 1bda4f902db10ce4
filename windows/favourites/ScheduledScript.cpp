/*
 * Writes the shell script that synchronises one favourite on its schedule. The favourite's two
 * stored texts are turned back into folders, and a command is made for each direction. The script
 * runs both in turn, appends their output to a log and shows a notification where notify-send
 * exists. It takes the log's day once, at its start, so a run that passes midnight stays in one
 * file.
 */
#include "core/StandartMethods.h"

#include "core/App.h"
#include "core/Strings.h"
#include "framework/Shell.h"
#include "framework/SpecialFolder.h"

#include <cstddef>

namespace StandartMethods {
namespace {

// Gives nullptr both when the text no longer resolves and when the folder is gone, so one test
// covers either case.
fw::FolderItemPtr ExistingFolder(const std::vector<std::string>& aliasTexts, int i) {
    fw::FolderItemPtr folder =
        fw::FolderItem::GetRelative(Decode(aliasTexts[static_cast<std::size_t>(i)]));
    return folder && folder->Exists() ? folder : nullptr;
}

} // namespace

void GenerateShFile(int i, const fw::FolderItemPtr& file) {
    const App& app = App::Instance();
    if (!file || i < 0 || static_cast<std::size_t>(i) >= app.SaveSource.size() ||
        static_cast<std::size_t>(i) >= app.SaveTarget.size())
        return;
    const fw::FolderItemPtr source = ExistingFolder(app.SaveSource, i);
    const fw::FolderItemPtr target = ExistingFolder(app.SaveTarget, i);
    const fw::FolderItemPtr logs = fw::SpecialFolder::Logs();
    // Leaving here keeps a script already at that path as it is.
    if (!source || !target || !logs)
        return;
    const fw::FolderItemPtr logFolder = logs->Child("Quillonbarrow");

    // The record is appended, so the log's earlier bytes stay as they are; %b gives the start and
    // end texts their line breaks while rsync's output is written as it came.
    const std::string lines[] = {
        "#!/bin/sh",
        "date=$(date +%F)",
        R"sh(str="\n\n\nStarting scheduled synchronization :"$(date)"\n")sh",
        "cmd1=$(" + genCommand(source, target) + ")",
        "cmd2=$(" + genCommand(target, source) + ")",
        R"sh(str2="\nScheduled synchronization finished :"$(date))sh",
        R"sh(printf '%b%s\n%s%b\n' "$str" "$cmd1" "$cmd2" "$str2" >>)sh" + logFolder->ShellPath() +
            R"sh(/"${date}.log")sh",
        "if command -v notify-send >/dev/null 2>&1; then notify-send -a Quillonbarrow -- "
        "Quillonbarrow " +
            fw::ShellQuote(Strings::SynchronisationCompletedStr()) + "; fi",
    };
    std::string text;
    // Line breaks go between the lines, so "#!" stays at the very start of the file, where the
    // system looks for it.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;

    if (!fw::AtomicWriteFile(file->Path(), text))
        return;
    // The owner alone may read, change and run the script.
    fw::RunProgram({"chmod", "700", file->Path()});
}

} // namespace StandartMethods
