#include "windows/main/ProgressReader.h"

#include "core/StandartMethods.h"
#include "framework/Text.h"

#include <cmath>
#include <cstdlib>

void ProgressFields::Reset() {
    unfinished_.clear();
    newest_.clear();
    previous_.clear();
}

void ProgressFields::Append(const std::string& newOutput) {
    // unfinished_ holds no carriage return, so every one of them lies in the new text.
    const std::size_t start = unfinished_.size();
    unfinished_ += newOutput;
    const std::size_t last = unfinished_.rfind('\r');
    if (last == std::string::npos || last < start)
        return;
    const std::size_t second = last == 0 ? std::string::npos : unfinished_.rfind('\r', last - 1);
    if (second == std::string::npos) {
        previous_ = std::move(newest_);
        newest_ = unfinished_.substr(0, last);
    } else {
        const std::size_t third =
            second == 0 ? std::string::npos : unfinished_.rfind('\r', second - 1);
        const std::size_t previousStart = third == std::string::npos ? 0 : third + 1;
        previous_ = unfinished_.substr(previousStart, second - previousStart);
        newest_ = unfinished_.substr(second + 1, last - second - 1);
    }
    unfinished_.erase(0, last + 1);
}

namespace {

// The text of the four characters before the marker, without leading blanks.
std::string FourBefore(const std::string& field, std::size_t marker) {
    return StandartMethods::ClearSpacesLeft(fw::Right(field.substr(0, marker), 4));
}

// Current rsync reports the files left to check as "to-chk=R/T" (older ones "to-check=R/T").
bool FilesChecked(const std::string& field, double& percent) {
    for (const char* key : {"to-chk=", "to-check="}) {
        const std::size_t at = field.find(key);
        if (at == std::string::npos)
            continue;
        const char* text = field.c_str() + at + std::char_traits<char>::length(key);
        char* end = nullptr;
        const long remaining = std::strtol(text, &end, 10);
        if (end == text || *end != '/')
            return false;
        const char* totalText = end + 1;
        const long total = std::strtol(totalText, &end, 10);
        if (end == totalText || total <= 0 || remaining < 0 || remaining > total)
            return false;
        // Whole percents, as rsync's own overall figure was.
        percent =
            std::floor(100.0 * static_cast<double>(total - remaining) / static_cast<double>(total));
        return true;
    }
    return false;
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
        report.hasOverall = true;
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
    report.hasOverall = FilesChecked(field, report.overall);
    return report;
}
