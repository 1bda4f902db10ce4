#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/SpecialFolder.h"

namespace {

// The text that the log file held when the program last read or wrote it: what lies beyond it
// in DayLog is what the program added since.
std::string textInFile;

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
    if (LogFile->Exists()) {
        std::string content;
        if (fw::ReadWholeFile(LogFile->Path(), content))
            DayLog = content;
    }
    textInFile = DayLog;
}

void SauvLog() {
    if (!LogFile)
        return;
    // Another writer (a scheduled run) may have extended the file since: keep its lines and
    // add ours after them.
    std::string current;
    if (LogFile->Exists() && fw::ReadWholeFile(LogFile->Path(), current) && current != textInFile) {
        const std::size_t ours =
            DayLog.compare(0, textInFile.size(), textInFile) == 0 ? textInFile.size() : 0;
        DayLog = current + DayLog.substr(ours);
        textInFile = current;
    }
    if (fw::AtomicWriteFile(LogFile->Path(), DayLog))
        textInFile = DayLog;
}

} // namespace StandartMethods
