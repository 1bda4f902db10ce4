/*
 * Drives synchronisation runs through the main window and compares what they leave behind: copied
 * files, the day log, the log file, message boxes, notices and the state of the controls. A test
 * chooses the pair and the mode through the static fields of StandartMethods, then lets RunToEnd
 * carry the run through or calls SyncIt and steps in while it is under way. Shell1 carries the
 * forward pass and Shell2 the reverse one, and TotalShellResult gathers their output. Tests that
 * need a pass to last, or to end with a given code, put in another rsync before the start. The
 * statics outlive a run, so loops over cases clear by hand what they are about to check.
 */
#include "tests/windows/main/SyncRunFixture.h"

#include "core/Strings.h"
#include "framework/Shell.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class SyncRunTest : public SyncRunFixture {
protected:
    // A source and a target of the sandbox as the current pair.
    void UsePair(const std::string& source, const std::string& target) {
        StandartMethods::File1 = Folder(source);
        StandartMethods::File2 = Folder(target);
    }

    // A missing file gives a fixed text instead of a failure, so a test can compare with that text
    // to show that nothing was written.
    std::string LogFileText() const {
        return StandartMethods::LogFile->Exists() ? sandbox.Read(StandartMethods::LogFile->Path())
                                                  : std::string("(no log file)");
    }

    // A big file for a pass that the slow rsync takes long over.
    void WriteBigFile(const std::string& relativePath) const {
        // 2 << 20 is 2,097,152 bytes, all the same letter.
        sandbox.Write(relativePath, std::string(2 << 20, 'q'));
    }
};

TEST_F(SyncRunTest, OneWayRunCopiesAndLogsItsLinesInOrder) {
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    // With PreSync on, the run posts a notice at its end; the two-way test below leaves it alone
    // and expects none.
    StandartMethods::PreSync = true;
    sandbox.Write("source/a.txt", "alpha");
    // A file in a subfolder shows that the copy goes down the tree; rsync's output is searched for
    // its relative path further down.
    sandbox.Write("source/sub/b.txt", "beta");
    UsePair("source", "target");

    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(sandbox.Read(PathOf("target/a.txt")), "alpha");
    EXPECT_EQ(sandbox.Read(PathOf("target/sub/b.txt")), "beta");
    EXPECT_NE(window->TotalShellResult.find("sub/b.txt"), std::string::npos)
        << window->TotalShellResult;
    // Compared whole, not searched: two carriage returns, the start line, the passes' output and
    // the closing line, with nothing between or after them.
    EXPECT_EQ(StandartMethods::DayLog, "\r\r" + StampLine(Strings::SynchronisationStartedStr()) +
                                           window->TotalShellResult +
                                           StampLine(Strings::SynchronisationCompletedStr()));
    // This is the first run of the test, so the file holds the whole day log and nothing older.
    EXPECT_EQ(LogFileText(), StandartMethods::DayLog);
    // The window is back on page 0 with the progress texts emptied, while the bar keeps its final
    // value.
    EXPECT_EQ(window->PagePanel1.Value(), 0);
    EXPECT_EQ(window->ProgressBar1.Value(), 100) << "a run of one pass fills the scale";
    EXPECT_EQ(window->PercentText.Text(), "");
    EXPECT_EQ(window->CopyingText.Text(), "");
    EXPECT_EQ(window->CopyingFile, "");
    EXPECT_TRUE(window->SyncButtonEnabled);
    EXPECT_EQ(window->Timer1.Mode(), fw::Timer::ModeOff);
    // A one-way run must not go on to the reverse pass.
    EXPECT_FALSE(window->Shell2.IsRunning());
    EXPECT_TRUE(boxes.empty());
    // An ASSERT, because the lines after it index the first notice.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].AppName, "Quillonbarrow");
    EXPECT_EQ(notices[0].Summary, Strings::SynchronisationCompletedStr());
    EXPECT_EQ(notices[0].Body, Strings::SynchronisationCompletedSuccessfullyStr());
}

TEST_F(SyncRunTest, TwoWayRunBringsBackWhatTheTargetHasAndLogsBothPasses) {
    StandartMethods::TypeSync = StandartMethods::SyncType::TwoWay;
    // Each side starts with one file the other lacks, so a name in a shell's output tells which
    // pass carried it: from-source.txt belongs to Shell1, from-target.txt to Shell2.
    sandbox.Write("source/from-source.txt", "s");
    sandbox.Write("target/from-target.txt", "t");
    UsePair("source", "target");

    ASSERT_TRUE(RunToEnd());

    EXPECT_EQ(sandbox.Read(PathOf("target/from-source.txt")), "s");
    EXPECT_EQ(sandbox.Read(PathOf("source/from-target.txt")), "t");
    const std::string& output = window->TotalShellResult;
    EXPECT_EQ(output, window->Shell1.Result() + window->Shell2.Result()) << "forward, then reverse";
    EXPECT_NE(window->Shell1.Result().find("from-source.txt"), std::string::npos) << output;
    EXPECT_NE(window->Shell2.Result().find("from-target.txt"), std::string::npos) << output;
    EXPECT_EQ(StandartMethods::DayLog, "\r\r" + StampLine(Strings::SynchronisationStartedStr()) +
                                           output +
                                           StampLine(Strings::SynchronisationCompletedStr()));
    EXPECT_EQ(LogFileText(), StandartMethods::DayLog);
    EXPECT_TRUE(notices.empty()) << "notifications are off";

    // The next run's entry holds its own output only.
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    sandbox.Write("source/second.txt", "2");
    // The day log only grows at its end here, so cutting off the earlier length leaves exactly the
    // entry of the second run.
    const std::string before = StandartMethods::DayLog;
    ASSERT_TRUE(RunToEnd());
    const std::string entry = StandartMethods::DayLog.substr(before.size());
    EXPECT_NE(entry.find("second.txt"), std::string::npos) << entry;
    EXPECT_EQ(entry.find("from-source.txt"), std::string::npos) << entry;
    EXPECT_EQ(entry.find("from-target.txt"), std::string::npos) << entry;
}

TEST_F(SyncRunTest, TheReversePassRunsOnThePairTheRunStartedWith) {
    StandartMethods::TypeSync = StandartMethods::SyncType::TwoWay;
    sandbox.Write("target/from-target.txt", "t");
    // A bait: a reverse pass that read the pair afresh would copy this file into other-source,
    // which has to stay empty.
    sandbox.Write("other-target/not-for-the-run.txt", "x");
    UsePair("source", "target");

    window->SyncIt();
    // The swap below proves something only while the run is still going, hence the ASSERT before
    // it.
    ASSERT_TRUE(window->Running());
    // The favourites window may replace the pair while a run is under way.
    UsePair("other-source", "other-target");
    ASSERT_TRUE(WaitIdle());

    EXPECT_EQ(sandbox.Read(PathOf("source/from-target.txt")), "t");
    EXPECT_TRUE(fs::is_empty(PathOf("other-source")));
}

TEST_F(SyncRunTest, AStopEndsRsyncInEitherPassAndNothingIsReportedAfterIt) {
    struct Case {
        const char* name;
        bool reversePass;
    };
    // The same steps run once for each pass; the flag decides which shell is watched and on which
    // side the big file lies.
    for (const Case& c : {Case{"forward", false}, Case{"reverse", true}}) {
        SCOPED_TRACE(c.name);
        StandartMethods::TypeSync = StandartMethods::SyncType::TwoWay;
        StandartMethods::PreSync = true;
        // Each case as a launch of its own: the day log is appended to, so the earlier case's
        // entry stays before this one.
        StandartMethods::DayLog.clear();
        StandartMethods::ChargLog();
        window->TotalShellResult.clear();
        notices.clear();
        // In the first case there is no log file yet. The placeholder of LogFileText must not get
        // into the text expected at the end, so an empty string stands in for it.
        const std::string earlier = StandartMethods::LogFile->Exists() ? LogFileText() : "";
        // Each case has folders of its own, stop-forward and stop-reverse, so nothing copied by
        // the first is already there for the second.
        const std::string folder = std::string("stop-") + c.name;
        sandbox.Write(folder + "/source/small.txt", "s");
        // The big file lies where the watched pass copies from, so that pass is the one caught
        // midway. In the reverse case it is in the target, and the forward pass has only small.txt
        // to bring over.
        WriteBigFile(folder + (c.reversePass ? "/target/big.bin" : "/source/big.bin"));
        UsePair(folder + "/source", folder + "/target");
        UseSlowRsync();

        window->SyncIt();
        fw::Shell& pass = c.reversePass ? window->Shell2 : window->Shell1;
        // The stop has to come after the pass has named the big file. Before that the output could
        // still be empty, and the comparison of what was printed would hold for nothing.
        ASSERT_TRUE(WaitFor([&] {
            return pass.IsRunning() && pass.Result().find("big.bin") != std::string::npos;
        }));
        // While the reverse pass runs, TotalShellResult holds the output of the forward pass
        // alone; what the reverse pass printed is expected behind it after the stop. In the
        // forward case no pass has finished yet, so there is nothing to keep. Both strings are
        // copies, because FinSync changes the originals.
        const std::string forwardOutput = c.reversePass ? window->TotalShellResult : "";
        const std::string printedBeforeStop = pass.Result();
        window->FinSync();

        EXPECT_FALSE(window->Running());
        EXPECT_TRUE(ProcessesOfTheSandbox().empty()) << ProcessesOfTheSandbox().front();
        const std::string logAtStop = StandartMethods::DayLog;
        // The entry holds what this run's passes printed, up to the stop, and says it stopped.
        const std::string& output = window->TotalShellResult;
        // Compared as a prefix, so output that arrives between the copy and the stop may follow
        // it.
        EXPECT_EQ(output.substr(0, forwardOutput.size() + printedBeforeStop.size()),
                  forwardOutput + printedBeforeStop);
        EXPECT_EQ(logAtStop, "\r\r" + StampLine(Strings::SynchronisationStartedStr()) + output +
                                 StampLine(Strings::SynchronisationStoppedStr()));
        // Without this an empty forward output would pass the prefix check unnoticed.
        if (c.reversePass) {
            EXPECT_NE(forwardOutput.find("small.txt"), std::string::npos) << forwardOutput;
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].Body, Strings::SynchronisationStoppedStr());

        // Whatever the closed shells would still have said must not reach the window.
        fw::ProcessEventsUntil([] { return false; }, 1500);
        // The condition above is never true, so events were handled for the full 1500 ms. A late
        // end or output of a shell would by now have added a line, a notice or a text.
        EXPECT_EQ(StandartMethods::DayLog, logAtStop);
        EXPECT_EQ(notices.size(), 1u);
        EXPECT_FALSE(window->Running());
        EXPECT_FALSE(window->Shell2.IsRunning());
        EXPECT_EQ(window->PercentText.Text(), "");
        EXPECT_EQ(window->CopyingText.Text(), "");
        // In the reverse case earlier holds the entry of the forward case, so this also shows that
        // a stop adds to the file and does not replace it.
        EXPECT_EQ(LogFileText(), earlier + logAtStop);
    }
}

// The fake rsync exits with the code of its pass: forward when it copies from "source".
TEST_F(SyncRunTest, TheStatusNamesTheFirstFailedPassOfThisRunOnly) {
    struct Case {
        // Cast to SyncType in the loop: 0 is the two-way run, 1 the one-way run.
        int typeSync;
        int forwardCode;
        int reverseCode;
        std::string status;
    };
    // The order of the rows matters: the fourth needs the 12 that the third leaves in Shell2. In
    // the third both passes have a failing code, and the forward 23 is named, not the 12.
    const Case cases[] = {
        {0, 0, 0, Strings::SynchronisationCompletedSuccessfullyStr()},
        {0, 0, 12, Strings::ErrorCodeStr() + " : 12"},
        {0, 23, 12, Strings::ErrorCodeStr() + " : 23"},
        // Shell2 still holds the 12 of the run before: a one-way run does not read it.
        {1, 0, 12, Strings::SynchronisationCompletedSuccessfullyStr()},
        {0, 23, 0, Strings::ErrorCodeStr() + " : 23"},
    };
    StandartMethods::PreSync = true;
    // The script tells the passes apart by this folder name, so the source path has to end in
    // "source" and the target path must not.
    UsePair("source", "target");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.typeSync) + ": " + std::to_string(c.forwardCode) + ", " +
                     std::to_string(c.reverseCode));
        StandartMethods::TypeSync = static_cast<StandartMethods::SyncType>(c.typeSync);
        // The case statement looks at the folder the pass copies from: a path ending in /source/
        // takes the forward code, any other the reverse code. The row {0, 23, 12} thus gives "exit
        // 23" for the forward pass and "exit 12" for the other.
        UseRsyncScript(std::string(kPassFolders) + "case \"$source\" in\n*/source/) exit " +
                       std::to_string(c.forwardCode) + " ;;\n*) exit " +
                       std::to_string(c.reverseCode) + " ;;\nesac\n");
        // Emptied for each case, so the size check counts the notices of this run alone.
        notices.clear();
        ASSERT_TRUE(RunToEnd());
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].Body, c.status);
    }
}

TEST_F(SyncRunTest, ARealRsyncFailureReachesTheStatusAndTheDayLog) {
    // A link whose folder has gone passes the existence check; rsync then fails on it.
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    StandartMethods::PreSync = true;
    fs::create_directory_symlink(PathOf("gone"), PathOf("source"));
    // Taken from the path of the link as it stands, because its missing folder must not be
    // created.
    StandartMethods::File1 = fw::FolderItem::FromPath(PathOf("source"));
    StandartMethods::File2 = Folder("target");

    ASSERT_TRUE(RunToEnd());

    ASSERT_EQ(notices.size(), 1u);
    // 23 is rsync's exit code for a partial transfer. The notice carries the number, and the day
    // log keeps the error line in which rsync names it itself.
    EXPECT_EQ(notices[0].Body, Strings::ErrorCodeStr() + " : 23");
    EXPECT_NE(StandartMethods::DayLog.find("(code 23)"), std::string::npos)
        << StandartMethods::DayLog;
}

TEST_F(SyncRunTest, AMissingFolderStopsTheStartWithOneBoxAndOneLine) {
    struct Case {
        const char* name;
        bool sourceThere;
        bool targetThere;
        std::string line;
    };
    // The last row expects the source line alone: the source is checked first, and the check ends
    // at the first folder that is missing.
    const Case cases[] = {
        {"source missing", false, true, FailureLine("source introuvable")},
        {"target missing", true, false, FailureLine("cible introuvable")},
        {"both missing", false, false, FailureLine("source introuvable")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandartMethods::DayLog.clear();
        boxes.clear();
        // FromPath names a folder without making it. The missing ones have names of their own,
        // no-source and no-target, so a folder made for one case cannot turn up in another.
        StandartMethods::File1 =
            c.sourceThere ? Folder("source") : fw::FolderItem::FromPath(PathOf("no-source"));
        StandartMethods::File2 =
            c.targetThere ? Folder("target") : fw::FolderItem::FromPath(PathOf("no-target"));
        window->SyncIt();

        EXPECT_EQ(boxes, std::vector<std::string>{Strings::ErreurStr() + "."});
        // The failure line stands without a start line, since the run never began.
        EXPECT_EQ(StandartMethods::DayLog, "\r\r" + c.line);
        EXPECT_FALSE(window->Running());
        EXPECT_FALSE(window->Shell1.IsRunning());
        EXPECT_EQ(window->Timer1.Mode(), fw::Timer::ModeOff);
        EXPECT_EQ(LogFileText(), "(no log file)") << "only the end of a run writes the log file";
    }

    // File2 still points to the missing target of the last case, so the source line below shows
    // that a null source is caught first as well.
    StandartMethods::File1.reset();
    boxes.clear();
    StandartMethods::DayLog.clear();
    window->SyncIt();
    EXPECT_EQ(boxes.size(), 1u) << "an unset source fails the same way";
    EXPECT_EQ(StandartMethods::DayLog, "\r\r" + FailureLine("source introuvable"));
}

TEST_F(SyncRunTest, AFailedCheckReachesTheLogFileWithTheNextRun) {
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    StandartMethods::File1 = fw::FolderItem::FromPath(PathOf("no-source"));
    StandartMethods::File2 = Folder("target");
    window->SyncIt();
    ASSERT_EQ(LogFileText(), "(no log file)");

    UsePair("source", "target");
    ASSERT_TRUE(RunToEnd());
    // The failure line waited in the day log in memory and is written together with the entry of
    // the next run. The comparison ends at the start line, because rsync's output follows it.
    const std::string expected = "\r\r" + FailureLine("source introuvable") + "\r\r" +
                                 StampLine(Strings::SynchronisationStartedStr());
    EXPECT_EQ(LogFileText().substr(0, expected.size()), expected);
}

TEST_F(SyncRunTest, NestedFoldersAreRefusedBeforeRsyncStarts) {
    sandbox.Write("outer/inner/file.txt", "x");
    fs::create_directory_symlink(PathOf("outer"), PathOf("link-to-outer"));
    struct Case {
        const char* source;
        const char* target;
    };
    // The first three rows are the same folder, a target inside the source and a source inside the
    // target. In the last two neither path contains the other as text: link-to-outer/inner is the
    // folder outer/inner, which shows only once the link is resolved.
    const Case cases[] = {
        {"outer", "outer"},         {"outer", "outer/inner"},         {"outer/inner", "outer"},
        {"link-to-outer", "outer"}, {"outer", "link-to-outer/inner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        StandartMethods::DayLog.clear();
        boxes.clear();
        StandartMethods::File1 = fw::FolderItem::FromPath(PathOf(c.source));
        StandartMethods::File2 = fw::FolderItem::FromPath(PathOf(c.target));
        window->SyncIt();

        EXPECT_EQ(boxes, std::vector<std::string>{Strings::ErreurStr() + "."});
        EXPECT_EQ(StandartMethods::DayLog, "\r\r" + FailureLine("source et cible imbriquées"));
        EXPECT_FALSE(window->Running());
        EXPECT_FALSE(window->Shell1.IsRunning());
    }
    // Copying the contents of outer into outer/inner would have put the subfolder inner there a
    // second time.
    EXPECT_FALSE(fs::exists(PathOf("outer/inner/inner"))) << "nothing was copied";

    // A name that merely begins like the other is no nesting.
    UsePair("outer", "outer-copy");
    boxes.clear();
    EXPECT_TRUE(window->VerifPossible(1));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SyncRunTest, AStartWhileARunIsUnderWayIsRefusedQuietly) {
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    WriteBigFile("source/big.bin");
    UsePair("source", "target");
    UseSlowRsync();
    window->SyncIt();
    // The running pass needs some output before the second request, since a restart is recognised
    // by that output being gone.
    ASSERT_TRUE(
        WaitFor([&] { return window->Shell1.Result().find("big.bin") != std::string::npos; }));
    const std::string logOfTheRun = StandartMethods::DayLog;

    // A favourite or another program asks for a run of another pair.
    UsePair("other-source", "other-target");
    sandbox.Write("other-source/other.txt", "o");
    window->SyncIt();
    // The second request goes through Thread1. Events are handled until the thread has ended, so
    // the checks below do not look too early.
    window->Thread1.Run();
    fw::ProcessEventsUntil(
        [&] { return window->Thread1.GetState() == fw::Thread::State::NotRunning; }, kTimeoutMs);

    // Unlike a missing folder, a refused start leaves neither a line in the log nor a box.
    EXPECT_EQ(StandartMethods::DayLog, logOfTheRun);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(window->Running());
    EXPECT_TRUE(window->Shell1.IsRunning());
    EXPECT_NE(window->Shell1.Result().find("big.bin"), std::string::npos)
        << "the pass under way was not started again: " << window->Shell1.Result();
    // Ends the slow pass, so the test need not wait for the big file.
    window->FinSync();
    EXPECT_FALSE(fs::exists(PathOf("other-target/other.txt")));
}

} // namespace
