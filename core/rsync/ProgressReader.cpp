#include "core/rsync/ProgressReader.h"

#include "framework/Text.h"

void ProgressFields::Reset() {
    unfinished_.clear();
    newest_.clear();
    previous_.clear();
}

void ProgressFields::Append(const std::string& newOutput,
                            const std::function<void(const std::string&)>& eachField) {
    // unfinished_ holds no carriage return, so every one of them lies in the new text.
    std::size_t end = unfinished_.size();
    unfinished_ += newOutput;
    std::size_t start = 0;
    while ((end = unfinished_.find('\r', end)) != std::string::npos) {
        previous_ = std::move(newest_);
        newest_ = unfinished_.substr(start, end - start);
        if (eachField)
            eachField(newest_);
        start = ++end;
    }
    unfinished_.erase(0, start);
}

namespace {

// The text of the four characters before the marker, without leading blanks.
std::string FourBefore(const std::string& field, std::size_t marker) {
    return fw::WithoutLeadingSpaces(fw::Right(field.substr(0, marker), 4));
}

} // namespace

ProgressReport ReadProgressField(const std::string& field) {
    ProgressReport report;
    // Lines end with CR LF on a terminal: the line feed opens the next field.
    const std::size_t textStart = field.find_first_not_of('\n');
    if (textStart == std::string::npos)
        return report;
    const std::size_t overallMark = field.find("% of");
    if (overallMark != std::string::npos) {
        report.kind = ProgressReport::Kind::Overall;
        report.overall = fw::Val(FourBefore(field, overallMark));
        return report;
    }
    const std::size_t fileMark = field.find("% ");
    if (fileMark == std::string::npos) {
        report.kind = ProgressReport::Kind::FileName;
        report.text = field.substr(textStart);
        return report;
    }
    report.kind = ProgressReport::Kind::FileProgress;
    report.text = FourBefore(field, fileMark);
    return report;
}
