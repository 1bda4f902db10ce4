#include "core/StandartMethods.h"
#include "framework/Date.h"
#include "framework/HeldFile.h"
#include "framework/SpecialFolder.h"

#include <algorithm>
#include <string_view>

namespace {

// What the log file held of DayLog, after the text found at start-up while that is unread, when
// the program last read or wrote it: its length and the file's stamp then, so that what lies
// beyond in DayLog is what the program added since and a stamp that no longer matches tells that
// another writer has been at the file; and its first and last few kilobytes, which tell that
// DayLog still begins with it without a second copy of the text.
struct TextInFile {
    static constexpr std::size_t kEdge = 4096;
    std::size_t length = 0;
    fw::FileStamp stamp;
    std::string head;
    std::string tail;

    void Take(std::string_view text, const fw::FileStamp& fileStamp) {
        length = text.size();
        stamp = fileStamp;
        const std::size_t edge = std::min(kEdge, length);
        head.assign(text.substr(0, edge));
        tail.assign(text.substr(length - edge, edge));
    }

    bool Starts(const std::string& text) const {
        return length <= text.size() && text.compare(0, head.size(), head) == 0 &&
               text.compare(length - tail.size(), tail.size(), tail) == 0;
    }
};

TextInFile inFile;

// The log file as start-up found it, held open and not read: DayLog begins with what this launch
// added. Its text is read only when a store has to write the whole file again, and then put in
// front of DayLog, as it stood when the file was opened.
struct TextFoundAtStart {
    fw::HeldFile file;
    std::size_t length = 0;
};

TextFoundAtStart found;

void TakeInTextFoundAtStart() {
    std::string text;
    std::string& dayLog = StandartMethods::DayLog;
    if (found.length > 0 && inFile.Starts(dayLog))
        found.file.ReadStart(found.length, text);
    found.file.Close();
    found.length = 0;
    if (text.empty())
        return;
    dayLog.insert(0, text);
    const fw::FileStamp stamp = inFile.stamp;
    inFile.Take(std::string_view(dayLog).substr(0, text.size() + inFile.length), stamp);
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
    found.length = 0;
    if (found.file.Open(LogFile->Path())) {
        DayLog.clear();
        found.length = static_cast<std::size_t>(found.file.Stamp().size);
    }
    inFile.Take(DayLog, found.file.Stamp());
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
    TakeInTextFoundAtStart();
    const bool asLeft = inFile.stamp.IsFile() && fw::FileStamp::Of(path) == inFile.stamp;
    std::string current;
    if (!asLeft && LogFile->Exists() && fw::ReadWholeFile(path, current))
        DayLog.replace(0, oursFollow ? inFile.length : 0, current);
    if (fw::AtomicWriteFile(path, DayLog))
        inFile.Take(DayLog, fw::FileStamp::Of(path));
}

} // namespace StandartMethods
