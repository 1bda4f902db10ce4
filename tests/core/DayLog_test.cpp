#include "tests/core/CoreFixture.h"

#include "framework/Date.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace std::chrono;

class DayLogTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // With the zone at UTC, the times built by SetClock are local times as well, so a time
        // near midnight falls on the intended date on any machine. tzset makes the C library take
        // up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // Drops the fixed time so that later tests do not inherit it.
        fw::Clock::SetNowForTesting(std::nullopt);
        CoreFixture::TearDown();
    }
    static void SetClock(int year, unsigned month, unsigned day, int hour, int minute) {
        // sys_days turns the calendar date into a count of days, to which hours and minutes can be
        // added: 2026, 12, 31, 23, 59 is one minute before the new year.
        const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                             std::chrono::day{day}};
        fw::Clock::SetNowForTesting(date + hours{hour} + minutes{minute});
    }
    // Names the same file that tests write beforehand as home/.local/state in the sandbox.
    std::string LogPath(const std::string& date) const {
        return sandbox.State() + "/Quillonbarrow/" + date + ".log";
    }
};

TEST_F(DayLogTest, FirstRunOfTheDayCreatesAFileOfExactlyItsLines) {
    SetClock(2026, 3, 9, 10, 0);
    StandartMethods::ChargLog();
    EXPECT_EQ(StandartMethods::DayLog, "");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.State() + "/Quillonbarrow"));
    // Loading makes the folder but no file; the file appears with the first store.
    EXPECT_FALSE(std::filesystem::exists(LogPath("2026-03-09")));

    // Mixes bare carriage returns with a CR LF pair, because the store must not convert line ends.
    StandartMethods::DayLog += "\r\rStarted 10:00\rrsync says\r\nEnded\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-03-09")), "\r\rStarted 10:00\rrsync says\r\nEnded\r");
}

TEST_F(DayLogTest, ASecondLaunchExtendsTheFirstOnesText) {
    SetClock(2026, 3, 9, 10, 0);
    sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", "first launch\r");
    StandartMethods::ChargLog();
    EXPECT_EQ(StandartMethods::DayLog, "") << "the first launch's text is left in the file";
    StandartMethods::DayLog += "second launch\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-03-09")), "first launch\rsecond launch\r");
}

TEST_F(DayLogTest, RunsAfterMidnightGoToTheStartUpDay) {
    SetClock(2026, 12, 31, 23, 59);
    StandartMethods::ChargLog();
    // The file was settled by ChargLog, so the later date has no effect on the store.
    SetClock(2027, 1, 1, 0, 30);
    StandartMethods::DayLog += "late run\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-12-31")), "late run\r");
    EXPECT_FALSE(std::filesystem::exists(LogPath("2027-01-01")));
}

TEST_F(DayLogTest, LinesAnotherWriterAppendedAreKept) {
    SetClock(2026, 3, 9, 10, 0);
    const std::string path = sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", "a\r");
    StandartMethods::ChargLog();
    StandartMethods::DayLog += "program run 1\r";
    StandartMethods::SauvLog();

    // Puts a foreign line after the first run. The next store must add its own line behind it
    // without repeating run 1.
    sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log",
                  "a\rprogram run 1\rscheduled run\r");
    StandartMethods::DayLog += "program run 2\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(path), "a\rprogram run 1\rscheduled run\rprogram run 2\r");

    // A third store shows that the place reached was brought up to date after the foreign line.
    StandartMethods::DayLog += "program run 3\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(path), "a\rprogram run 1\rscheduled run\rprogram run 2\rprogram run 3\r")
        << "nothing is written twice";
}

// What another writer does to the log file, before the program's first store or between its first
// and second, and what the file holds after the second.
struct OtherWriter {
    const char* what;
    std::function<void(const std::string& path)> change;
    std::string expected;
    bool beforeFirstStore = false;
};

// Identifies the file itself, not its name: one renamed over the path has another number. The
// zeroed struct makes the answer 0 if the path cannot be examined.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

TEST_F(DayLogTest, StoresWithNoOtherWriterAppendToTheSameFile) {
    SetClock(2026, 3, 9, 10, 0);
    const std::string path = sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", "a\r");
    const ino_t inode = InodeOf(path);
    StandartMethods::ChargLog();
    std::string expected = "a\r";
    for (const char* run : {"run 1\r", "run 2\r", "run 3\r"}) {
        StandartMethods::DayLog += run;
        expected += run;
        StandartMethods::SauvLog();
        EXPECT_EQ(sandbox.Read(path), expected);
    }
    EXPECT_EQ(InodeOf(path), inode) << "the file was rewritten, not extended";
    // The first two characters of expected are the "a\r" found at start-up, which DayLog must not
    // contain.
    EXPECT_EQ(StandartMethods::DayLog, expected.substr(2)) << "the text found was never read";
}

// Whatever another writer does to the file between two stores, the file ends as it left it with
// the program's new lines after it. The text found at start-up is not read then; a store that
// must rewrite the file still keeps it as it was, also when its file is gone.
TEST_F(DayLogTest, AStoreFollowsWhatAnotherWriterDidToTheFile) {
    // A link is never followed: what it points to stays as it is.
    const std::string target = sandbox.Write("elsewhere", "not a log\n");
    const auto replaceByLink = [&target](const std::string& path) {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
    };
    const std::vector<OtherWriter> cases = {
        {"appended in place before the first store",
         [](const std::string& path) { std::ofstream(path, std::ios::app) << "scheduled\r"; },
         "a\rscheduled\rrun 1\rrun 2\r", true},
        {"replaced before the first store",
         [](const std::string& path) {
             std::ofstream(path + ".new") << "b\r";
             std::filesystem::rename(path + ".new", path);
         },
         "b\rrun 1\rrun 2\r", true},
        {"deleted before the first store",
         [](const std::string& path) { std::filesystem::remove(path); }, "a\rrun 1\rrun 2\r", true},
        {"appended in place, as a scheduled run does",
         [](const std::string& path) { std::ofstream(path, std::ios::app) << "scheduled\r"; },
         "a\rrun 1\rscheduled\rrun 2\r"},
        {"replaced by another file of the same size",
         [](const std::string& path) {
             std::ofstream(path + ".new") << "b\rrun 1\r";
             std::filesystem::rename(path + ".new", path);
         },
         "b\rrun 1\rrun 2\r"},
        {"emptied", [](const std::string& path) { std::ofstream{path}; }, "run 2\r"},
        {"deleted", [](const std::string& path) { std::filesystem::remove(path); },
         "a\rrun 1\rrun 2\r"},
        {"replaced by a link to another file before the first store", replaceByLink,
         "a\rrun 1\rrun 2\r", true},
        {"replaced by a link to another file", replaceByLink, "a\rrun 1\rrun 2\r"},
    };
    unsigned day = 1;
    for (const OtherWriter& c : cases) {
        SCOPED_TRACE(c.what);
        StandartMethods::DayLog.clear();
        SetClock(2026, 4, day, 10, 0);
        const std::string path = sandbox.Write(
            "home/.local/state/Quillonbarrow/2026-04-0" + std::to_string(day++) + ".log", "a\r");
        StandartMethods::ChargLog();
        if (c.beforeFirstStore)
            c.change(path);
        StandartMethods::DayLog += "run 1\r";
        StandartMethods::SauvLog();
        if (!c.beforeFirstStore)
            c.change(path);
        StandartMethods::DayLog += "run 2\r";
        StandartMethods::SauvLog();
        EXPECT_EQ(sandbox.Read(path), c.expected);
        StandartMethods::DayLog += "run 3\r";
        StandartMethods::SauvLog();
        EXPECT_EQ(sandbox.Read(path), c.expected + "run 3\r") << "nothing is written twice";
    }
    EXPECT_EQ(sandbox.Read(target), "not a log\n");
}

// Over any read cap: the log is only appended to, so what a scheduled run appended between two
// stores stays, and the text found is never read.
TEST_F(DayLogTest, ALargeLogKeepsTheLinesAnotherWriterAppended) {
    SetClock(2026, 3, 9, 10, 0);
    const std::string path = sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", "");
    constexpr std::uintmax_t kLarge = std::uintmax_t{300} << 20;
    std::filesystem::resize_file(path, kLarge);
    const ino_t inode = InodeOf(path);
    StandartMethods::ChargLog();
    StandartMethods::DayLog += "run 1\r";
    StandartMethods::SauvLog();
    std::ofstream(path, std::ios::app) << "scheduled 1\r";
    std::ofstream(path, std::ios::app) << "scheduled 2\r";
    StandartMethods::DayLog += "run 2\r";
    StandartMethods::SauvLog();

    const std::string tail = "run 1\rscheduled 1\rscheduled 2\rrun 2\r";
    EXPECT_EQ(std::filesystem::file_size(path), kLarge + tail.size());
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(kLarge));
    std::string end(tail.size(), '\0');
    in.read(end.data(), static_cast<std::streamsize>(end.size()));
    EXPECT_EQ(end, tail);
    EXPECT_EQ(InodeOf(path), inode) << "the file was rewritten, not extended";
}

// A log deleted between two stores is written anew from the whole text it held, not from a part
// read into memory.
TEST_F(DayLogTest, ADeletedLogIsWrittenAnewWhole) {
    SetClock(2026, 3, 9, 10, 0);
    std::string earlier;
    for (int line = 0; earlier.size() < (std::size_t{3} << 20); ++line)
        earlier += "earlier line " + std::to_string(line) + "\r\n";
    const std::string path =
        sandbox.Write("home/.local/state/Quillonbarrow/2026-03-09.log", earlier);
    StandartMethods::ChargLog();
    StandartMethods::DayLog += "run 1\r";
    StandartMethods::SauvLog();
    std::ofstream(path, std::ios::app) << "scheduled\r";
    std::filesystem::remove(path);
    StandartMethods::DayLog += "run 2\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(path), earlier + "run 1\rscheduled\rrun 2\r");
}

// Today's log as a symbolic link is never followed: the file it points to stays as it is, and a
// regular log takes the link's place.
TEST_F(DayLogTest, ALinkFoundAtStartUpIsReplacedNotFollowed) {
    SetClock(2026, 3, 9, 10, 0);
    const std::string target = sandbox.Write("elsewhere", "not a log\n");
    const std::string path = sandbox.State() + "/Quillonbarrow/2026-03-09.log";
    std::filesystem::create_directories(sandbox.State() + "/Quillonbarrow");
    std::filesystem::create_symlink(target, path);
    StandartMethods::ChargLog();
    StandartMethods::DayLog += "run 1\r";
    StandartMethods::SauvLog();
    StandartMethods::DayLog += "run 2\r";
    StandartMethods::SauvLog();
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(sandbox.Read(path), "run 1\rrun 2\r");
    EXPECT_EQ(sandbox.Read(target), "not a log\n");
}

TEST_F(DayLogTest, AFailedWriteKeepsTheTextForTheNextOne) {
    SetClock(2026, 3, 9, 10, 0);
    StandartMethods::ChargLog();
    // A folder in the file's place makes the write fail.
    std::filesystem::create_directories(LogPath("2026-03-09") + "/blocker");
    StandartMethods::DayLog += "run 1\r";
    // This store fails, so run 1 has to stay pending. Once the folder is removed, the next store
    // writes both runs in their order.
    StandartMethods::SauvLog();
    std::filesystem::remove_all(LogPath("2026-03-09"));
    StandartMethods::DayLog += "run 2\r";
    StandartMethods::SauvLog();
    EXPECT_EQ(sandbox.Read(LogPath("2026-03-09")), "run 1\rrun 2\r");
}

} // namespace
