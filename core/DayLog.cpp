#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/SpecialFolder.h"

#include <algorithm>
#include <string_view>

namespace {

// What the log file held of DayLog when the program last read or wrote it: its length and the
// file's stamp then, so that what lies beyond in DayLog is what the program added since and a
// stamp that no longer matches tells that another writer has been at the file; and its first and
// last few kilobytes, which tell that DayLog still begins with it without a second copy of the
// text.
struct TextInFile {
    static constexpr std::size_t kEdge = 4096;
    std::size_t length = 0;
    fw::FileStamp stamp;
    std::string head;
    std::string tail;

    void Take(const std::string& text, const fw::FileStamp& fileStamp) {
        length = text.size();
        stamp = fileStamp;
        const std::size_t edge = std::min(kEdge, length);
        head.assign(text, 0, edge);
        tail.assign(text, length - edge, edge);
    }

    bool Starts(const std::string& text) const {
        return length <= text.size() && text.compare(0, head.size(), head) == 0 &&
               text.compare(length - tail.size(), tail.size(), tail) == 0;
    }
};

TextInFile inFile;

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
    // Stamped before it is read, so that a change while it is read is seen at the next store.
    fw::FileStamp stamp = fw::FileStamp::Of(LogFile->Path());
    if (!LogFile->Exists() || !fw::ReadWholeFile(LogFile->Path(), DayLog))
        stamp = {};
    inFile.Take(DayLog, stamp);
}

void SauvLog() {
    if (!LogFile)
        return;
    const std::string path = LogFile->Path();
    const bool oursFollow = inFile.Starts(DayLog);
    fw::FileStamp after;
    if (oursFollow && inFile.stamp.IsFile() &&
        fw::AppendIfUnchanged(path, inFile.stamp, std::string_view(DayLog).substr(inFile.length),
                              after)) {
        inFile.Take(DayLog, after);
        return;
    }
    // Another writer (a scheduled run) may have changed the file since: keep its text and add ours
    // after it.
    const bool asLeft = inFile.stamp.IsFile() && fw::FileStamp::Of(path) == inFile.stamp;
    std::string current;
    if (!asLeft && LogFile->Exists() && fw::ReadWholeFile(path, current))
        DayLog.replace(0, oursFollow ? inFile.length : 0, current);
    if (fw::AtomicWriteFile(path, DayLog))
        inFile.Take(DayLog, fw::FileStamp::Of(path));
}

} // namespace StandartMethods
