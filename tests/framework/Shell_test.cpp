/*
 * Runs real commands through a shell object and checks what reaches its events, its result text
 * and its exit code. In the interactive mode Execute starts the command on a terminal and returns;
 * the tests then run the event loop with ProcessEventsUntil, and output comes through
 * DataAvailable until one Completed ends the run. Mode 0 instead waits inside Execute and raises
 * no events. Several commands write their pids into the sandbox or wait for a flag file there, so
 * that a test meets the run in a known state and can confirm that its processes are gone.
 * RunProgram, which starts a program without a shell, comes last.
 */
#include "framework/Shell.h"
#include "framework/Application.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// An upper bound for a stuck run, not a delay: ProcessEventsUntil returns as soon as its condition
// holds.
constexpr int kWaitMs = 30000;

// Alive and not a zombie: orphans here may never be reaped.
bool ProcessAlive(int pid) {
    // A process that is gone has no stat file, so the read fails and it counts as ended.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return false;
    // The line reads "pid (name) state ...", and the name may itself hold spaces and brackets.
    // Searching from the end finds the bracket that closes it: in "12 (a) b) S 1" the state S lies
    // two characters after the last one.
    std::size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z' &&
           stat[end + 2] != 'X';
}

// Gives an empty list when the file is missing or holds no number, so callers check the count
// before they index.
std::vector<int> ReadPids(const std::string& path) {
    std::ifstream in(path);
    std::vector<int> pids;
    int pid;
    while (in >> pid)
        pids.push_back(pid);
    return pids;
}

// True for an empty list, which is why the tests first assert how many pids were read.
bool AllEnded(const std::vector<int>& pids) {
    for (int pid : pids) {
        if (ProcessAlive(pid))
            return false;
    }
    return true;
}

// Lets the loop deliver whatever is still due, to show that nothing more comes.
void Drain() {
    // The condition is never met, so the loop runs for its full 300 ms.
    fw::ProcessEventsUntil([] { return false; }, 300);
}

// An interactive shell that records its events in order.
class Recording : public fw::Shell {
public:
    Recording() { Mode = 2; }

    // Each ReadAll hands over only what is new, so the pieces joined here equal Result() when
    // nothing was lost or given twice.
    std::string received; // what ReadAll gave at each DataAvailable
    std::string atCompletion;
    int completions = 0;
    int dataAfterCompletion = 0;

protected:
    void Event_DataAvailable() override {
        if (completions > 0)
            ++dataAfterCompletion;
        received += ReadAll();
    }
    void Event_Completed() override {
        ++completions;
        // Taken inside the event, so output that was added after Completed would show up as a
        // difference.
        atCompletion = Result();
    }
};

class ShellTest : public ::testing::Test {
protected:
    testing_support::Sandbox sandbox;

    std::string PidFile() const { return sandbox.Root() + "/pids"; }

    // A command that records its pids (the shell's, which is the group's id, first) in PidFile,
    // then prints "ready" and waits. The background sleep is a second member of the group that
    // ignores the hangup of the terminal, so only an end of the whole group reaches it.
    std::string WaitingCommand(const std::string& prologue = "") const {
        // The prologue comes first so that a signal it ignores is also ignored by the background
        // member, as ignored signals pass through fork and exec. The exec makes $! the pid of the
        // sleep itself. Both pids are in the file before "ready" is printed, so a test that has
        // seen that word can read them at once.
        return prologue + "echo $$ > " + PidFile() +
               "; (trap '' HUP; exec sleep 60) & echo $! >> " + PidFile() + "; echo ready; wait";
    }

    // Looks at Result and not ReadAll, so waiting does not use up the unread output that a test
    // may want to check.
    static bool WaitFor(const fw::Shell& shell, const std::string& text) {
        return fw::ProcessEventsUntil(
            [&] { return shell.Result().find(text) != std::string::npos; }, kWaitMs);
    }
};

TEST_F(ShellTest, OutputArrivesBeforeTheCommandEnds) {
    std::string flag = sandbox.Root() + "/go";
    Recording shell;
    // The loop holds the command between its two outputs until the flag file appears, so the
    // checks in between cannot race with its end.
    shell.Execute("printf a; while [ ! -e " + flag + " ]; do sleep 0.02; done; printf b");
    ASSERT_TRUE(WaitFor(shell, "a"));
    EXPECT_EQ(shell.received, "a");
    EXPECT_EQ(shell.completions, 0);
    EXPECT_TRUE(shell.IsRunning());
    // While the command runs there is no exit status yet, and -1 stands for that.
    EXPECT_EQ(shell.ErrorCode(), -1);

    sandbox.Write("go", "");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
    EXPECT_EQ(shell.received, "ab");
    EXPECT_EQ(shell.Result(), "ab");
    EXPECT_FALSE(shell.IsRunning());
}

// Output comes in the order written, stdout and stderr merged, every line feed as CR LF (also one
// after a CR, and one at the end of a large read), with a terminal as the command's input.
TEST_F(ShellTest, DeliversOutputAsATerminal) {
    Recording shell;
    shell.Execute("echo out; echo err >&2; printf 'a\\r\\n\\n'; [ -t 0 ] && echo tty; "
                  "head -c 70000 /dev/zero | tr '\\0' '\\n'");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
    // The terminal turns each of the 70000 line feeds into two bytes. In the same way the printed
    // "a", CR, LF, LF is expected as "a", CR, CR LF, CR LF: the CR already there is kept and not
    // merged.
    std::string feeds;
    for (int i = 0; i < 70000; ++i)
        feeds += "\r\n";
    EXPECT_TRUE(shell.Result() == "out\r\nerr\r\na\r\r\n\r\ntty\r\n" + feeds);
    EXPECT_EQ(shell.received, shell.Result());
}

// A prompt that writes to /dev/tty (a password asked by ssh) reaches the output too.
TEST_F(ShellTest, TheTerminalIsTheControllingOne) {
    Recording shell;
    shell.Execute("echo asked > /dev/tty");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
    EXPECT_EQ(shell.Result(), "asked\r\n");
    EXPECT_EQ(shell.ErrorCode(), 0);
}

TEST_F(ShellTest, RunsInItsOwnSession) {
    Recording shell;
    shell.Execute("echo $$; cat /proc/$$/stat");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
    std::string result = shell.Result();
    // After the bracket that closes the name come the state, the parent, the process group and the
    // session, in that order. The command prints its pid first, and stoi stops at the line end
    // behind it.
    std::istringstream fields(result.substr(result.rfind(')') + 1));
    char state = 0;
    int parent = 0, group = 0, session = 0;
    fields >> state >> parent >> group >> session;
    int pid = std::stoi(result);
    EXPECT_EQ(parent, static_cast<int>(getpid()));
    // Group and session both equal the shell's own pid, so it leads the two. That lets the whole
    // group be ended through this one id without touching the test process.
    EXPECT_EQ(group, pid);
    EXPECT_EQ(session, pid);
}

// Much output in quick succession, ending with the command: all of it comes before the one
// Completed, and nothing after it.
TEST_F(ShellTest, CompletesOnceAfterTheLastOutput) {
    struct Case {
        std::string command;
        std::string expected;
    };
    std::string lines;
    for (int i = 0; i < 3000; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    // The cases cover many small writes, one write without a line end just before the exit, a bulk
    // of 3000000 bytes, and no output at all. With the last one Completed must come although
    // DataAvailable has nothing to give.
    const Case cases[] = {
        {"i=0; while [ $i -lt 3000 ]; do echo \"line $i\"; i=$((i+1)); done", lines},
        {"printf last", "last"},
        {"head -c 3000000 /dev/zero | tr '\\0' x", std::string(3000000, 'x')},
        {"true", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        Recording shell;
        shell.Execute(test.command);
        ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
        EXPECT_EQ(shell.atCompletion.size(), test.expected.size());
        // Compared inside EXPECT_TRUE, so a mismatch does not print megabytes of text; the size
        // check before it gives the useful hint.
        EXPECT_TRUE(shell.atCompletion == test.expected);
        EXPECT_TRUE(shell.received == test.expected);
        EXPECT_EQ(shell.ReadAll(), "");
        Drain();
        EXPECT_EQ(shell.completions, 1);
        EXPECT_EQ(shell.dataAfterCompletion, 0);
    }
}

TEST_F(ShellTest, ReportsTheExitStatus) {
    struct Case {
        std::string command;
        int code;
    };
    // A command ended by a signal reports 128 plus the signal's number, as shells do: 143 for
    // SIGTERM (15) and 137 for SIGKILL (9).
    const Case cases[] = {{"true", 0},
                          {"exit 3", 3},
                          {"kill -TERM $$", 128 + SIGTERM},
                          {"kill -KILL $$", 128 + SIGKILL}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        Recording shell;
        shell.Execute(test.command);
        // Even a command that ends at once shows -1 here, because its end is not taken in until
        // the event loop runs.
        EXPECT_EQ(shell.ErrorCode(), -1);
        ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
        EXPECT_EQ(shell.ErrorCode(), test.code);
    }
}

TEST_F(ShellTest, ReadAllGivesOnlyTheUnreadPart) {
    std::string flag = sandbox.Root() + "/go";
    fw::Shell shell;
    shell.Mode = 2;
    bool completed = false;
    // The plain class is used with a handler set from outside, since Recording would read the
    // output itself in DataAvailable and leave nothing for the calls below.
    shell.Completed = [&] { completed = true; };
    shell.Execute("printf one; while [ ! -e " + flag + " ]; do sleep 0.02; done; printf two");
    ASSERT_TRUE(WaitFor(shell, "one"));
    EXPECT_EQ(shell.ReadAll(), "one");
    EXPECT_EQ(shell.ReadAll(), "");
    sandbox.Write("go", "");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return completed; }, kWaitMs));
    EXPECT_EQ(shell.ReadAll(), "two");
    // Reading moves a position and removes nothing: Result still holds both parts.
    EXPECT_EQ(shell.Result(), "onetwo");
}

TEST_F(ShellTest, CloseEndsTheGroupAndSilencesTheShell) {
    struct Case {
        std::string name;
        std::string prologue;
        int code;
    };
    // A group that ignores SIGTERM is killed after the grace.
    const Case cases[] = {{"polite", "", 128 + SIGTERM},
                          {"stubborn", "trap '' TERM; ", 128 + SIGKILL}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Recording shell;
        shell.Execute(WaitingCommand(test.prologue));
        ASSERT_TRUE(WaitFor(shell, "ready"));
        std::vector<int> pids = ReadPids(PidFile());
        ASSERT_EQ(pids.size(), 2u);
        ASSERT_TRUE(ProcessAlive(pids[0]) && ProcessAlive(pids[1]));

        shell.Close();
        // Checked without running the event loop in between, so Close itself has to settle the
        // state and the exit code before it returns.
        EXPECT_FALSE(shell.IsRunning());
        EXPECT_EQ(shell.ErrorCode(), test.code);
        EXPECT_TRUE(fw::ProcessEventsUntil([&] { return AllEnded(pids); }, kWaitMs));
        std::string before = shell.received;
        Drain();
        // A closed run never reports Completed, however long the loop goes on.
        EXPECT_EQ(shell.completions, 0);
        EXPECT_EQ(shell.received, before);
    }
}

TEST_F(ShellTest, DestroyingARunningShellEndsItsGroup) {
    int events = 0;
    auto shell = std::make_unique<fw::Shell>();
    shell->Mode = 2;
    shell->DataAvailable = [&] { ++events; };
    shell->Completed = [&] { ++events; };
    shell->Execute(WaitingCommand());
    ASSERT_TRUE(WaitFor(*shell, "ready"));
    std::vector<int> pids = ReadPids(PidFile());
    ASSERT_EQ(pids.size(), 2u);

    // The wait for "ready" may already have raised DataAvailable, so the count restarts just
    // before the destruction.
    events = 0;
    shell.reset();
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return AllEnded(pids); }, kWaitMs));
    Drain();
    EXPECT_EQ(events, 0);
}

// Output still waiting in the terminal when Close comes from a handler is never delivered.
TEST_F(ShellTest, CloseFromADataAvailableHandler) {
    fw::Shell shell;
    shell.Mode = 2;
    int data = 0;
    int completions = 0;
    // The handler closes the shell that is calling it, while the command goes on writing without
    // pause. The count must stay at 1 although more output is certainly on its way.
    shell.DataAvailable = [&] {
        ++data;
        shell.Close();
    };
    shell.Completed = [&] { ++completions; };
    // The pid is written before the first line of output, so the file is complete once any data
    // has come.
    shell.Execute("echo $$ > " + PidFile() + "; while :; do echo spam; done");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return data > 0; }, kWaitMs));
    EXPECT_FALSE(shell.IsRunning());
    std::vector<int> pids = ReadPids(PidFile());
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return AllEnded(pids); }, kWaitMs));
    Drain();
    EXPECT_EQ(data, 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(ShellTest, AHandlerMayDestroyItsShell) {
    struct Case {
        std::string name;
        std::string command;
        bool inDataAvailable;
    };
    const Case cases[] = {{"DataAvailable", "while :; do echo spam; done", true},
                          {"Completed", "echo bye", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto shell = std::make_unique<fw::Shell>();
        shell->Mode = 2;
        int events = 0;
        auto destroy = [&] {
            // Counted before the reset, because destroying the shell also destroys the handler
            // stored in it, and nothing captured may be touched after that.
            ++events;
            shell.reset();
        };
        if (test.inDataAvailable)
            shell->DataAvailable = destroy;
        else
            shell->Completed = destroy;
        shell->Execute(test.command);
        ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell == nullptr; }, kWaitMs));
        Drain();
        EXPECT_EQ(events, 1);
    }
}

TEST_F(ShellTest, ExecuteWhileRunningClosesTheOldRun) {
    Recording shell;
    shell.Execute(WaitingCommand());
    ASSERT_TRUE(WaitFor(shell, "ready"));
    std::vector<int> pids = ReadPids(PidFile());
    ASSERT_EQ(pids.size(), 2u);

    // Drops the first run's output, so that anything of it delivered late would show. The
    // completion count is not cleared: a total of 1 proves that the replaced run did not report
    // its end.
    shell.received.clear();
    shell.Execute("echo second");
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return AllEnded(pids); }, kWaitMs));
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
    Drain();
    EXPECT_EQ(shell.completions, 1);
    EXPECT_EQ(shell.Result(), "second\r\n");
    EXPECT_EQ(shell.received, "second\r\n");
    EXPECT_EQ(shell.ErrorCode(), 0);
}

// A background process that survives the terminal's hangup and keeps it open neither holds back
// Completed nor outlives the run, and the command's last output still comes before Completed.
TEST_F(ShellTest, CompletesWhenALeftoverHoldsTheTerminal) {
    std::string pidFile = PidFile();
    std::string lines;
    for (int i = 0; i < 2000; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    Recording shell;
    // The leftover ignores the hangup before it writes its pid, and the main command waits until
    // that file has content. So the hangup at the command's end cannot reach the process before it
    // is prepared.
    shell.Execute("sh -c 'trap \"\" HUP; echo $$ > " + pidFile + "; exec sleep 60' & " +
                  "while [ ! -s " + pidFile + " ]; do sleep 0.02; done; " +
                  "i=0; while [ $i -lt 2000 ]; do echo \"line $i\"; i=$((i+1)); done");
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return shell.completions > 0; }, kWaitMs));
    EXPECT_TRUE(shell.atCompletion == lines);
    EXPECT_TRUE(shell.received == lines);
    EXPECT_EQ(shell.ErrorCode(), 0);
    // Although Completed has come, the leftover is still awaited here: the run must take its
    // background process down with it.
    std::vector<int> pids = ReadPids(pidFile);
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return AllEnded(pids); }, kWaitMs));
    Drain();
    EXPECT_EQ(shell.completions, 1);
}

TEST_F(ShellTest, ModeZeroWaitsForTheCommand) {
    fw::Shell shell;
    int events = 0;
    shell.DataAvailable = [&] { ++events; };
    shell.Completed = [&] { ++events; };
    // Mode is left at its default of 0. Output goes through a pipe and not a terminal, so line
    // feeds stay single, and stderr still comes merged in the order written.
    shell.Execute("echo out; echo err >&2; exit 4");
    EXPECT_FALSE(shell.IsRunning());
    EXPECT_EQ(shell.Result(), "out\nerr\n");
    EXPECT_EQ(shell.ErrorCode(), 4);
    EXPECT_EQ(shell.ReadAll(), "out\nerr\n");
    // Gives events that were only queued by the run a chance to arrive, so the zero below means
    // none at all.
    Drain();
    EXPECT_EQ(events, 0);
}

// The background sleep keeps the output pipe open; the shell still returns when the command ends.
TEST_F(ShellTest, ModeZeroDoesNotWaitForBackgroundProcesses) {
    fw::Shell shell;
    shell.Execute("sleep 60 & echo $!");
    EXPECT_EQ(shell.ErrorCode(), 0);
    int pid = std::stoi(shell.Result());
    EXPECT_TRUE(ProcessAlive(pid));
    // In this mode the background process outlives the run, so the test has to end it or it would
    // stay for a minute.
    kill(pid, SIGKILL);
}

TEST(RunProgramTest, PassesArgumentsWithoutAShell) {
    std::string output;
    // printf repeats its format for each argument, so the six arguments come out as six pieces
    // that each end in a bar. A shell in between would have split, expanded or run some of them.
    int code =
        fw::RunProgram({"printf", "%s|", "a b", "'q'", "\"d\"", "$HOME", "*", "; exit 1"}, &output);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output, "a b|'q'|\"d\"|$HOME|*|; exit 1|");
}

TEST(RunProgramTest, ReportsStatusAndMergedOutput) {
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string output;
    };
    // An exit code and a death by signal are reported as the shell does it. A program that is not
    // found, one that cannot be executed and an empty argument list all give -1.
    const Case cases[] = {
        {{"sh", "-c", "echo out; echo err >&2; exit 5"}, 5, "out\nerr\n"},
        {{"/bin/sh", "-c", "kill -KILL $$"}, 128 + SIGKILL, ""},
        {{"qb-no-such-program"}, -1, ""},
        {{"/nonexistent/program"}, -1, ""},
        {{"/dev/null"}, -1, ""},
        {{}, -1, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments.empty() ? "(none)" : test.arguments[0]);
        // Filled beforehand to show that old content is replaced, also when no program could be
        // started.
        std::string output = "stale";
        EXPECT_EQ(fw::RunProgram(test.arguments, &output), test.code);
        EXPECT_EQ(output, test.output);
        // The output pointer may be left out, and the code must be the same.
        EXPECT_EQ(fw::RunProgram(test.arguments), test.code);
    }
}

} // namespace
