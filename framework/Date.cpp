/*
 * Breaks a moment into local calendar fields once, at construction, and formats them for people or
 * for SQL. A default Date takes its moment from Clock::Now, which gives the system time unless a
 * fixed one is set; a mutex guards that setting. LongTime works from the stored moment instead of
 * the fields.
 */
#include "framework/Date.h"

#include <QDateTime>
#include <QLocale>

#include <cstdio>
#include <ctime>
#include <mutex>

namespace fw {
namespace {

std::mutex clockMutex;
std::optional<std::chrono::system_clock::time_point> fixedNow;

// The pattern must take three ints. The buffer holds 31 characters and a terminator, and longer
// output would be cut.
std::string Format(const char* pattern, int a, int b, int c) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
    return buffer;
}

} // namespace

namespace Clock {

std::chrono::system_clock::time_point Now() {
    std::lock_guard lock(clockMutex);
    return fixedNow ? *fixedNow : std::chrono::system_clock::now();
}

void SetNowForTesting(std::optional<std::chrono::system_clock::time_point> now) {
    std::lock_guard lock(clockMutex);
    fixedNow = now;
}

} // namespace Clock

Date::Date() : Date(Clock::Now()) {}

Date::Date(std::chrono::system_clock::time_point when) : when_(when) {
    // Rounds down, not towards zero: half a second before 1970 gives -1, the second it lies in.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when).time_since_epoch().count();
    const auto time = static_cast<std::time_t>(seconds);
    // localtime_r need not look at TZ again; the zone may have changed since the last date.
    ::tzset();
    std::tm local{};
    ::localtime_r(&time, &local);
    // tm counts years from 1900, months from 0 and weekdays from Sunday as 0, so 124, 0 and 1
    // become 2024, January and 2 for Monday.
    year_ = local.tm_year + 1900;
    month_ = local.tm_mon + 1;
    day_ = local.tm_mday;
    hour_ = local.tm_hour;
    minute_ = local.tm_min;
    second_ = local.tm_sec;
    dayOfWeek_ = local.tm_wday + 1;
}

std::string Date::LongDate() const {
    return QLocale::system()
        .toString(QDate(year_, month_, day_), QLocale::LongFormat)
        .toStdString();
}

std::string Date::LongTime() const {
    // Through the moment itself, so that a zone name in the format is the one of that moment.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when_).time_since_epoch().count();
    const QLocale locale = QLocale::system();
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds);
    return locale.toString(moment, locale.timeFormat(QLocale::LongFormat)).toStdString();
}

std::string Date::SQLDate() const {
    return Format("%04d-%02d-%02d", year_, month_, day_);
}

std::string Date::SQLDateTime() const {
    return SQLDate() + Format(" %02d:%02d:%02d", hour_, minute_, second_);
}

} // namespace fw
