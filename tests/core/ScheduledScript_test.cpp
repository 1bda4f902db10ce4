/*
 * Generates a favourite's sync script with GenerateShFile, runs it through /bin/sh and checks what
 * the run leaves: copied files, day log, desktop notice and exit status. Tests make folders in the
 * sandbox, register them with AddPair and pass the index it returns to GenerateShFile, which
 * writes to the path Script() names. RunScript then starts that file with a chosen PATH, in most
 * tests one led by a folder with a fake notify-send that records its arguments. DayLogPath and
 * RecordAfter separate what one run logged from what was there before. Settings are
 * StandartMethods globals and the script is a separate process, so they have to be set before the
 * script is generated.
 */
#include "tests/core/CoreFixture.h"

#include "framework/ApplicationIdentity.h"
#include "framework/Shell.h"
#include "framework/SpecialFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

class ScheduledScriptTest : public CoreFixture {
protected:
    fw::FolderItemPtr Folder(const std::string& relativePath) {
        return fw::FolderItem::FromPath(sandbox.MakeFolder(relativePath));
    }

    // A scheduled favourite of the two folders; returns its index.
    int AddPair(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
        AddFavourite("favourite", source, target, 2);
        // Relies on the new favourite being appended: after the first call the size is 1 and the
        // index 0. Loops that call this again get a fresh index each time, and the earlier
        // favourites stay in place.
        return static_cast<int>(app->SaveNames.size()) - 1;
    }

    fw::FolderItemPtr Script() const { return fw::FolderItem::FromPath(sandbox.Root() + "/s.sh"); }

    // Folder for PATH holding a notify-send that writes each argument on a line of notices.
    std::string NotifierFolder() const {
        // One argument per line lets a test see where each argument starts and ends. The fake
        // appends, so notices of several runs pile up; loops that run the script repeatedly remove
        // Notices() before each run. The path is quoted because it becomes part of the script's
        // own text.
        const std::string notifier = sandbox.Write(
            "fakebin/notify-send", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >>" +
                                       fw::ShellQuote(Notices()) + "\n");
        // Without the execute bit, the search through PATH would not run the fake.
        chmod(notifier.c_str(), 0755);
        return sandbox.Root() + "/fakebin";
    }

    std::string Notices() const { return sandbox.Root() + "/notices"; }

    // Runs the script as the timer would, with the given PATH.
    int RunScript(const std::string& path, std::string& output) const {
        // The shell is named by its absolute path, so it starts even when the given PATH holds no
        // sh. The script is an argument to the shell and is read by it, so its own execute bit
        // plays no part here.
        return fw::RunProgram({"env", "PATH=" + path, "/bin/sh", Script()->Path()}, &output);
    }

    // PATH has to be set in the environment of the tests, since a std::string cannot be built from
    // a null pointer.
    static std::string SystemPath() { return std::getenv("PATH"); }

    // Today's day log, named as the script names it.
    static std::string DayLogPath() {
        std::string today;
        fw::RunProgram({"date", "+%F"}, &today);
        // The output of date ends in a line feed, which would otherwise end up inside the file
        // name. The string must not be empty here, so date has to have run.
        today.pop_back();
        return fw::SpecialFolder::Logs()->Path() + "/Quillonbarrow/" + today + ".log";
    }

    // What the run added to the day log, which must begin with the earlier bytes.
    std::string RecordAfter(const std::string& earlier) const {
        const std::string log = sandbox.Read(DayLogPath());
        // substr stops at the end of a shorter log, so a log that lost bytes fails this comparison
        // instead of throwing.
        EXPECT_EQ(log.substr(0, earlier.size()), earlier) << "the earlier log is kept as it was";
        // The size test keeps substr from being given a position past the end, which would throw.
        // With 5 earlier bytes and a log of 12, the last 7 are returned; a log that did not grow
        // gives an empty record.
        return log.size() > earlier.size() ? log.substr(earlier.size()) : "";
    }

    // Tells the two passes apart by the file each one copies: the forward file has to be logged
    // before the reverse one, and both before the closing line. An ASSERT that fails in here ends
    // this helper only, and the calling test goes on.
    static void ExpectRecordOfBothPasses(const std::string& record, const std::string& forwardFile,
                                         const std::string& reverseFile) {
        // The first line feed ends an earlier log line that was left open, and the other two leave
        // blank lines between runs.
        const std::string start = "\n\n\nStarting scheduled synchronization :";
        const std::string end = "\nScheduled synchronization finished :";
        EXPECT_EQ(record.substr(0, start.size()), start) << record;
        const std::size_t forward = record.find(forwardFile);
        const std::size_t reverse = record.find(reverseFile);
        const std::size_t finished = record.find(end);
        // All three searches must have succeeded before positions are compared: npos is the
        // largest size_t, so a missing reverse file would still pass as "after" the forward one.
        ASSERT_NE(forward, std::string::npos) << record;
        ASSERT_NE(reverse, std::string::npos) << record;
        ASSERT_NE(finished, std::string::npos) << record;
        EXPECT_LT(forward, reverse);
        EXPECT_LT(reverse, finished);
        // Looks for a backslash followed by the letter n, two characters. RecordAfter has already
        // cut off the earlier text, which may hold that pair itself.
        EXPECT_EQ(record.find("\\n"), std::string::npos) << "line breaks are written as such";
        EXPECT_EQ(record.back(), '\n');
        // The end marker itself begins with a line feed, at position finished, so the search
        // starts one further on. The next line feed must be the last byte of the record.
        EXPECT_EQ(record.find('\n', finished + 1), record.size() - 1) << "one line closes it";
    }
};

TEST_F(ScheduledScriptTest, RunSyncsBothWaysAppendsToTheDayLogAndPostsTheNotice) {
    const fw::FolderItemPtr source = Folder("src");
    const fw::FolderItemPtr target = Folder("dst");
    sandbox.Write("src/from-source.txt", "one");
    sandbox.Write("dst/from-target.txt", "two");
    // The pair the main window shows is not the favourite's.
    StandartMethods::File1 = Folder("shown-source");
    StandartMethods::File2 = Folder("shown-target");
    const int i = AddPair(source, target);
    // Each piece would change if the shell expanded or split the old log: runs of spaces, a glob,
    // a tab, a variable, a backslash pair and backquotes. The missing final line feed shows that
    // none is added to the old bytes either.
    const std::string earlier = "Earlier run\n  two  spaces * ?\t$HOME \\n `id`\n\nno line end";
    // Write takes a path relative to the sandbox root, so the root and its slash are cut off: with
    // a root of "/t/x", 5 characters go and "/t/x/a.log" becomes "a.log". This needs the log
    // folder to lie under the root.
    sandbox.Write(DayLogPath().substr(sandbox.Root().size() + 1), earlier);

    // The notice names the program's picture by its path, which no icon theme has to hold.
    fw::ApplicationIdentity identity;
    identity.IconName = "quillonbarrow";
    // The apostrophe would close a single-quoted shell word if the path were put into the script
    // unescaped.
    identity.IconFile = fw::FolderItem::FromPath(sandbox.Write("it's an icon.png", "png"));
    fw::SetApplicationIdentity(identity);
    StandartMethods::GenerateShFile(i, Script());
    // The identity is shared by the whole program, so it is put back. Doing so before the run also
    // shows that the icon and name were fixed in the script's text when it was generated.
    fw::SetApplicationIdentity({});

    struct stat info {};
    ASSERT_EQ(stat(Script()->Path().c_str(), &info), 0);
    // The mask keeps the permission, set-id and sticky bits and drops the file type. 0700 leaves
    // the script to its owner alone.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    std::string output;
    EXPECT_EQ(RunScript(NotifierFolder() + ":" + SystemPath(), output), 0) << output;

    EXPECT_EQ(sandbox.Read(target->Path() + "/from-source.txt"), "one");
    EXPECT_EQ(sandbox.Read(source->Path() + "/from-target.txt"), "two");
    // An empty shown target proves that the folders came from the favourite at the index and not
    // from File1 and File2.
    EXPECT_TRUE(std::filesystem::is_empty(StandartMethods::File2->Path()));
    ExpectRecordOfBothPasses(RecordAfter(earlier), "from-source.txt", "from-target.txt");
    // The whole argument list is compared, one argument per line. The "--" ends the options, so
    // the title and text after it cannot be taken for one.
    EXPECT_EQ(sandbox.Read(Notices()),
              "-i\n" + identity.IconFile->Path() +
                  "\n-h\nstring:desktop-entry:quillonbarrow\n-a\nQuillonbarrow\n--\n"
                  "Quillonbarrow\nSynchronnisation completed\n");
}

TEST_F(ScheduledScriptTest, AwkwardFolderAndLogPathsStayWhole) {
    const fw::FolderItemPtr source = Folder("it's \"quoted\" $HOME `id` a  b");
    const fw::FolderItemPtr target = Folder("tar get $(touch oops) ; *");
    sandbox.Write("it's \"quoted\" $HOME `id` a  b/file one.txt", "1");
    sandbox.Write("tar get $(touch oops) ; */back 'two'.txt", "2");
    const std::string state = sandbox.MakeFolder("state it's $USER \"q\" `id`");
    // Has to come before the first use of Logs() in this test, so that the folder made below, the
    // script and DayLogPath all agree on the awkward path.
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    fw::SpecialFolder::CreateFolderPath(fw::SpecialFolder::Logs()->Child("Quillonbarrow"));
    const int i = AddPair(source, target);

    StandartMethods::GenerateShFile(i, Script());
    std::string output;
    EXPECT_EQ(RunScript(NotifierFolder() + ":" + SystemPath(), output), 0) << output;

    EXPECT_EQ(sandbox.Read(target->Path() + "/file one.txt"), "1");
    EXPECT_EQ(sandbox.Read(source->Path() + "/back 'two'.txt"), "2");
    // A relative path, so it is looked for in the working directory, where a touch run by the
    // script would have left its file.
    EXPECT_FALSE(std::filesystem::exists("oops"));
    // This log starts out absent, so the whole file counts as the record.
    ExpectRecordOfBothPasses(RecordAfter(""), "file one.txt", "back 'two'.txt");
}

TEST_F(ScheduledScriptTest, RunWithoutNotifySendStillSucceedsAndLogs) {
    const int i = AddPair(Folder("src"), Folder("dst"));
    sandbox.Write("src/file.txt", "x");
    sandbox.Write("dst/back.txt", "y");
    fw::SpecialFolder::CreateFolderPath(fw::SpecialFolder::Logs()->Child("Quillonbarrow"));
    std::filesystem::create_directories(sandbox.Root() + "/bare");
    // The link to date is the only entry in the PATH of this run. Any other tool the script looked
    // up by name would not be found, so a new dependency of that kind shows up here.
    std::filesystem::create_symlink("/usr/bin/date", sandbox.Root() + "/bare/date");

    StandartMethods::GenerateShFile(i, Script());
    std::string output;
    EXPECT_EQ(RunScript(sandbox.Root() + "/bare", output), 0) << output;

    // The missing notifier must not leave a message from the shell in the output either.
    EXPECT_EQ(output, "");
    ExpectRecordOfBothPasses(RecordAfter(""), "file.txt", "back.txt");
}

TEST_F(ScheduledScriptTest, FavouriteWithoutAStoredFolderGetsNoScript) {
    const fw::FolderItemPtr present = Folder("present");
    const std::string oldScript = sandbox.Write("s.sh", "old script");
    for (const bool sourceStored : {false, true}) {
        // A new favourite for each pass, so that only one of its folders is blank: the source in
        // the first pass, the target in the second.
        const int i = AddPair(present, present);
        (sourceStored ? app->SaveTarget : app->SaveSource)[static_cast<std::size_t>(i)] = "";
        EXPECT_FALSE(StandartMethods::GenerateShFile(i, Script()));
        // The old script sits at the path Script() names, so a refusal has to come before that
        // file is opened for writing.
        EXPECT_EQ(sandbox.Read(oldScript), "old script");
    }
}

TEST_F(ScheduledScriptTest, OneWayRunMakesOnePassWithTheSettingsOfTheMainWindow) {
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    StandartMethods::FileDelete = true;
    const fw::FolderItemPtr source = Folder("src");
    const fw::FolderItemPtr target = Folder("dst");
    sandbox.Write("src/from-source.txt", "one");
    sandbox.Write("dst/only-in-target.txt", "two");
    fw::SpecialFolder::CreateFolderPath(fw::SpecialFolder::Logs()->Child("Quillonbarrow"));
    const int i = AddPair(source, target);

    StandartMethods::GenerateShFile(i, Script());
    std::string output;
    EXPECT_EQ(RunScript(NotifierFolder() + ":" + SystemPath(), output), 0) << output;

    EXPECT_EQ(sandbox.Read(target->Path() + "/from-source.txt"), "one");
    // With deletion on, the single pass removes the file from the target. Had a pass from target
    // to source run first, the file would have turned up here.
    EXPECT_FALSE(std::filesystem::exists(source->Path() + "/only-in-target.txt"));
    EXPECT_FALSE(std::filesystem::exists(target->Path() + "/only-in-target.txt"))
        << "deletion is on for one-way runs";
    EXPECT_NE(sandbox.Read(DayLogPath()).find("Scheduled synchronization finished :"),
              std::string::npos);
}

// A run that does not complete says so in the day log and in its notice, and its exit status
// tells systemd.
TEST_F(ScheduledScriptTest, RunThatDoesNotCompleteSaysSoAndFails) {
    // A null removed means that both folders stay and rsync itself fails. The reason is looked for
    // in the day log and in the notice.
    struct Case {
        const char* what;
        const char* removed; // the folder gone when the timer fires
        const char* reason;
    };
    const Case cases[] = {
        {"target missing", "dst", "cible introuvable"},
        {"source missing", "src", "source introuvable"},
        {"rsync fails", nullptr, "Error code : 23"},
    };
    fw::SpecialFolder::CreateFolderPath(fw::SpecialFolder::Logs()->Child("Quillonbarrow"));
    for (const Case& c : cases) {
        // The case before has removed a folder or left files behind, so both are made anew by
        // Folder() below. The notices go too, or an old one could satisfy the search at the end.
        std::filesystem::remove_all(sandbox.Root() + "/src");
        std::filesystem::remove_all(sandbox.Root() + "/dst");
        std::filesystem::remove(Notices());
        const int i = AddPair(Folder("src"), Folder("dst"));
        sandbox.Write("src/file.txt", "x");
        sandbox.Write("dst/back.txt", "y");
        if (!c.removed) {
            sandbox.Write("failing/rsync", "#!/bin/sh\necho 'no space left' >&2\nexit 23\n");
            chmod((sandbox.Root() + "/failing/rsync").c_str(), 0755);
            // Set before the script is generated, because the command names rsync by this folder.
            // Nothing puts it back, so the case that uses it has to stay last in the table.
            app->MyResourcesFolder = fw::FolderItem::FromPath(sandbox.Root() + "/failing");
        }
        // A folder missing when the script is written is looked for when it runs.
        if (c.removed)
            std::filesystem::remove_all(sandbox.Root() + "/" + c.removed);
        ASSERT_TRUE(StandartMethods::GenerateShFile(i, Script())) << c.what;
        // The cases share one day log that grows, so each compares only against what stood there
        // just before its own run.
        const std::string earlier = sandbox.Read(DayLogPath());

        std::string output;
        EXPECT_NE(RunScript(NotifierFolder() + ":" + SystemPath(), output), 0) << c.what;

        const std::string record = RecordAfter(earlier);
        EXPECT_NE(record.find(std::string("Scheduled synchronization did not complete : ") +
                              c.reason + " :"),
                  std::string::npos)
            << c.what << ": " << record;
        EXPECT_EQ(record.find("finished"), std::string::npos) << c.what;
        EXPECT_NE(sandbox.Read(Notices()).find(std::string("\nError : ") + c.reason + "\n"),
                  std::string::npos)
            << c.what << ": " << sandbox.Read(Notices());
        if (c.removed) {
            // rsync creates a missing target folder by itself, so its absence after the run shows
            // that the script checked before starting a pass.
            EXPECT_FALSE(std::filesystem::exists(sandbox.Root() + "/" + c.removed))
                << c.what << ": nothing is created";
            EXPECT_EQ(record.find("file.txt"), std::string::npos) << c.what << ": no pass ran";
        } else {
            EXPECT_NE(record.find("no space left"), std::string::npos) << "rsync's error is logged";
        }
    }
}

TEST_F(ScheduledScriptTest, ALinkInTheDayLogsPlaceIsReplacedNotFollowed) {
    const int i = AddPair(Folder("src"), Folder("dst"));
    sandbox.Write("src/file.txt", "x");
    const std::string elsewhere = sandbox.Write("elsewhere.txt", "not the log\n");
    fw::SpecialFolder::CreateFolderPath(fw::SpecialFolder::Logs()->Child("Quillonbarrow"));
    // The first argument is where the link points and the second is the link itself, placed under
    // today's log name before the script runs.
    std::filesystem::create_symlink(elsewhere, DayLogPath());
    ASSERT_TRUE(StandartMethods::GenerateShFile(i, Script()));

    std::string output;
    EXPECT_EQ(RunScript(NotifierFolder() + ":" + SystemPath(), output), 0) << output;

    EXPECT_EQ(sandbox.Read(elsewhere), "not the log\n");
    // is_symlink examines the entry itself and not what it points to, so this holds only once a
    // regular file has taken the link's place.
    EXPECT_FALSE(std::filesystem::is_symlink(DayLogPath()));
    EXPECT_NE(sandbox.Read(DayLogPath()).find("Scheduled synchronization finished :"),
              std::string::npos);
}

// The run makes the day-log folder it needs, for the user alone; a record that cannot be written
// fails the run, and its notice does not say it completed.
TEST_F(ScheduledScriptTest, RunWithoutItsRecordFails) {
    // An ordinary file where the folder should be stops mkdir, and a folder where the log should
    // be stops it from being opened for writing. Unlike permission bits, both also hold when the
    // tests run as root.
    enum Blocker { kNone, kFileForTheFolder, kFolderForTheLog };
    struct Case {
        const char* what;
        Blocker blocker; // what keeps the record from being written
        bool targetMissing;
        int status;
        std::string notice;
    };
    // In the last case the sync and the log both fail, and the notice has to give the reason for
    // the sync, not the one for the log.
    const Case cases[] = {
        {"log folder missing", kNone, false, 0, "Synchronnisation completed"},
        {"no log folder", kFileForTheFolder, false, 1, "Error : journal non écrit"},
        {"no log file", kFolderForTheLog, false, 1, "Error : journal non écrit"},
        {"no log after a failed run", kFileForTheFolder, true, 1, "Error : cible introuvable"},
    };
    for (const Case& c : cases) {
        // The description is part of the folder name, so no case sees the log of another.
        const std::string state = sandbox.MakeFolder(std::string("state ") + c.what);
        // The "deep" level does not exist yet, which makes the run create two folders. The
        // variable must be set before the blockers below are placed, since DayLogPath depends on
        // it.
        setenv("XDG_STATE_HOME", (state + "/deep").c_str(), 1);
        const std::string logs = state.substr(sandbox.Root().size() + 1) + "/deep/Quillonbarrow";
        if (c.blocker == kFileForTheFolder)
            sandbox.Write(logs, "");
        if (c.blocker == kFolderForTheLog)
            sandbox.MakeFolder(DayLogPath().substr(sandbox.Root().size() + 1));
        std::filesystem::remove(Notices());
        const fw::FolderItemPtr target = Folder(std::string("dst ") + c.what);
        const int i = AddPair(Folder("src"), target);
        if (c.targetMissing)
            std::filesystem::remove_all(target->Path());
        ASSERT_TRUE(StandartMethods::GenerateShFile(i, Script()));

        std::string output;
        EXPECT_EQ(RunScript(NotifierFolder() + ":" + SystemPath(), output), c.status)
            << c.what << ": " << output;

        EXPECT_NE(sandbox.Read(Notices()).find("\n" + c.notice + "\n"), std::string::npos)
            << c.what << ": " << sandbox.Read(Notices());
        if (c.blocker == kNone) {
            EXPECT_NE(RecordAfter("").find("Scheduled synchronization finished :"),
                      std::string::npos)
                << c.what;
            // Both levels are checked because mkdir -p with a mode applies that mode to the last
            // folder only; the one above it would follow the umask.
            for (const std::string& made : {state + "/deep", state + "/deep/Quillonbarrow"})
                EXPECT_EQ(std::filesystem::status(made).permissions(),
                          std::filesystem::perms::owner_all)
                    << c.what << ": " << made;
        }
    }
}

} // namespace
