#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/SpecialFolder.h"

#include <string_view>

namespace {

// How much of DayLog the log file held when the program last read or wrote it, and the file's
// stamp then: what lies beyond it in DayLog is what the program added since, and a stamp that no
// longer matches tells that another writer has been at the file.
std::size_t lengthInFile = 0;
fw::FileStamp stampInFile;

void Stored(const std::string& path) {
    lengthInFile = StandartMethods::DayLog.size();
    stampInFile = fw::FileStamp::Of(path);
}

// DayLog only grows during a launch, so what the file held of it is still its start.
bool StillStartsDayLog() {
    return lengthInFile <= StandartMethods::DayLog.size();
}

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
    stampInFile = {};
    // Stamped before it is read, so that a change while it is read is seen at the next store.
    const fw::FileStamp stamp = fw::FileStamp::Of(LogFile->Path());
    if (LogFile->Exists() && fw::ReadWholeFile(LogFile->Path(), DayLog))
        stampInFile = stamp;
    lengthInFile = DayLog.size();
}

void SauvLog() {
    if (!LogFile)
        return;
    const std::string path = LogFile->Path();
    fw::FileStamp after;
    if (stampInFile.regularFile && StillStartsDayLog() &&
        fw::AppendIfUnchanged(path, stampInFile, std::string_view(DayLog).substr(lengthInFile),
                              after)) {
        lengthInFile = DayLog.size();
        stampInFile = after;
        return;
    }
    // Another writer (a scheduled run) may have changed the file since: keep its text and add ours
    // after it.
    std::string current;
    if (LogFile->Exists() && fw::ReadWholeFile(path, current))
        DayLog.replace(0, StillStartsDayLog() ? lengthInFile : 0, current);
    if (fw::AtomicWriteFile(path, DayLog))
        Stored(path);
}

} // namespace StandartMethods
