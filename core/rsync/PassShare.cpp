/*
 * Turns the successive output fields of one rsync pass into a percentage that never falls until
 * Reset. Read classifies a field, updates the entry counts it reveals and raises the percentage
 * from them. Fields must arrive in output order, and Reset must come before another pass, or the
 * old maximum would hold the new figure up.
 */
#include "core/rsync/PassShare.h"

#include "framework/Text.h"
#include "core/rsync/ProgressReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// A whole number written with or without thousands separators; false when there is none.
bool ReadCount(std::string_view text, long& count) {
    std::string digits;
    std::size_t at = text.find_first_not_of(" \n");
    // A comma counts only after a digit, so "1,234 files" reads as 1234 and ",5" as no number.
    for (; at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) ||
                                (text[at] == ',' && !digits.empty()));
         ++at)
        if (text[at] != ',')
            digits += text[at];
    if (digits.empty())
        return false;
    count = std::strtol(digits.c_str(), nullptr, 10);
    return true;
}

// "to-chk=R/T" (older rsync "to-check=R/T"): R of the T entries of the list are left to check.
// The incremental "ir-chk" counts only the part of the list built so far and is not read.
bool LeftToCheck(const std::string& field, long& remaining, long& total) {
    for (const char* key : {"to-chk=", "to-check="}) {
        const std::size_t at = field.find(key);
        if (at == std::string::npos)
            continue;
        const char* text = field.c_str() + at + std::char_traits<char>::length(key);
        char* end = nullptr;
        remaining = std::strtol(text, &end, 10);
        // No digits, or no slash right after them, means the field holds no usable count.
        if (end == text || *end != '/')
            return false;
        const char* totalText = end + 1;
        total = std::strtol(totalText, &end, 10);
        return end != totalText && total > 0 && remaining >= 0 && remaining <= total;
    }
    return false;
}

} // namespace

void PassShare::Reset() {
    entries_ = 0;
    checked_ = 0;
    percent_ = 0;
    beforeLast_ = 0;
    lastReports_ = false;
    previousReports_ = false;
}

void PassShare::Read(const std::string& field) {
    const ProgressReport report = ReadProgressField(field);
    // Both are saved before the switch changes the percentage, because ShownPercent may need the
    // figure from before this field.
    beforeLast_ = percent_;
    previousReports_ = lastReports_;
    lastReports_ = report.kind == ProgressReport::Kind::Overall ||
                   report.kind == ProgressReport::Kind::FileProgress;
    switch (report.kind) {
    case ProgressReport::Kind::Overall:
        RaiseTo(report.overall);
        break;
    case ProgressReport::Kind::FileName: {
        const std::size_t mark = report.text.find(" to consider");
        long count = 0;
        if (mark != std::string::npos && ReadCount(report.text.substr(0, mark), count) && count > 0)
            entries_ = count - 1;
        break;
    }
    case ProgressReport::Kind::FileProgress: {
        long remaining = 0;
        long total = 0;
        if (LeftToCheck(field, remaining, total)) {
            entries_ = total - 1;
            // "to-chk=3/11" gives 10 entries and 11 - 3 - 1 = 7 checked, so 70 percent. The
            // maximum keeps the count from going back.
            checked_ = std::max(checked_, total - remaining - 1);
            RaiseTo(ShareWith(0));
        } else {
            // A file under way adds its fraction: at 45% with 7 of 10 checked, the share is 74.5,
            // shown as 74.
            RaiseTo(ShareWith(std::clamp(fw::Val(report.text) / 100, 0.0, 1.0)));
        }
        break;
    }
    case ProgressReport::Kind::Nothing:
        break;
    }
}

double PassShare::ShareWith(double fileDone) const {
    // Until a count is known there is nothing to divide by, and 0 leaves the percentage where it
    // is.
    if (entries_ <= 0)
        return 0;
    return 100 * (static_cast<double>(checked_) + fileDone) / static_cast<double>(entries_);
}

void PassShare::RaiseTo(double percent) {
    // Rounding down keeps 100 for a pass whose share has really reached it; 99.9 still shows 99.
    percent_ = std::max(percent_, static_cast<int>(std::floor(std::clamp(percent, 0.0, 100.0))));
}
