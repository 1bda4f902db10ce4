#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/FileStamp.h"
#include "framework/HeldFile.h"
#include "framework/SpecialFolder.h"

#include <cstddef>
#include <string_view>

namespace {

// The log file as the program last found or wrote it, held open and never read while the file is
// there: a store appends to whatever file the log's name names then, so that what another writer
// added stays before the new lines. Only where the name names no file, or another kind of item,
// is the log written anew: the held file's whole text, then the lines not yet stored.
fw::HeldFile logFile;

// How much of DayLog the log file holds.
std::size_t stored = 0;

} // namespace

namespace StandartMethods {

void ChargLog() {
    const fw::Date now;
    fw::FolderItemPtr logs = fw::SpecialFolder::Logs();
    if (!logs)
        return;
    fw::FolderItemPtr folder = logs->Child("Quillonbarrow");
    fw::SpecialFolder::CreateFolderPath(folder);
    LogFile = folder->Child(now.SQLDate() + ".log");
    // The text found stays in the file; DayLog holds what this launch adds.
    if (logFile.Open(LogFile->Path()))
        DayLog.clear();
    stored = 0;
}

void SauvLog() {
    if (!LogFile)
        return;
    using Kind = fw::FileStamp::Kind;
    const std::string path = LogFile->Path();
    // A DayLog shorter than what was stored of it was begun anew: all of it is new.
    if (stored > DayLog.size())
        stored = 0;
    const std::string_view pending = std::string_view(DayLog).substr(stored);
    std::size_t written = 0;
    const bool appended = logFile.Append(path, pending, written);
    stored += written;
    if (appended || written > 0)
        return;
    // A file that cannot be written, or a folder in its place, keeps the lines for a later store.
    const Kind kind = fw::FileStamp::OfEntry(path).kind;
    if (kind == Kind::File || kind == Kind::Folder)
        return;
    // A link or another kind of item in the log's place is replaced, never followed; a missing file
    // is made only where no other writer has made one meanwhile, and that one is appended to.
    if (logFile.WriteAnew(path, pending, kind != Kind::Missing))
        stored += pending.size();
    else if (logFile.Append(path, pending, written) || written > 0)
        stored += written;
}

} // namespace StandartMethods
