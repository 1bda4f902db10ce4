#include "framework/AppleEventService.h"
#include "framework/AppleEvent.h"
#include "framework/AppleEventClient.h"
#include "framework/Application.h"
#include "framework/Shell.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A limit and not a delay: the waits end as soon as their condition holds.
constexpr int kWaitMs = 30000;

// Tries each colon-separated folder of PATH for an executable of this name. For "/bin:/usr/bin"
// the parts start at 0 and 5; after the last one start becomes 14, past the size of 13, and the
// loop ends.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// A session bus of the test's own: nothing here reaches the user's bus or a running program.
class PrivateBus {
public:
    // Starts dbus-daemon with its standard output on a pipe, takes the first line it prints as the
    // bus address and exports that. If the program cannot be run, the child exits without
    // printing, the address stays empty and the result is false.
    bool Start() {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            // With --nofork the daemon stays this very child, so pid_ is the process that Stop
            // signals and waits for.
            execlp("dbus-daemon", "dbus-daemon", "--session", "--print-address", "--nofork",
                   static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit leaves out the exit handlers and buffered
            // output that the child copied from the test process.
            _exit(127);
        }
        // The parent must let go of its write end before reading. Otherwise a child that dies
        // without printing would never bring the end of the pipe, and the read would wait for
        // ever.
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
        if (pid_ < 0)
            return false;
        char c;
        // Reads up to the newline and no further, since the daemon keeps running with the pipe
        // open and an end of file would not come.
        while (read(output_, &c, 1) == 1 && c != '\n')
            address_ += c;
        if (address_.empty())
            return false;
        const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Remembers whether the variable was set at all, because an unset variable and an empty
        // one have to be restored differently.
        hadAddress_ = saved != nullptr;
        savedAddress_ = saved ? saved : "";
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
        return true;
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Collects the ended child so that it does not remain as a zombie. Resetting pid_ and
            // output_ keeps a second Stop from signalling or closing something that has since
            // taken the same number.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (output_ >= 0)
            close(output_);
        output_ = -1;
        if (hadAddress_)
            setenv("DBUS_SESSION_BUS_ADDRESS", savedAddress_.c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string address_;
    bool hadAddress_ = false;
    std::string savedAddress_;
};

// One event as the handler saw it. The direct parameter is the one keyed "----", and the thread
// shows where the handler ran.
struct Received {
    std::string eventClass;
    std::string eventID;
    std::string direct;
    std::thread::id thread;
};

class RecordingApplication : public fw::Application {
public:
    std::vector<Received> received;
    bool handles = true;
    std::string answer;
    bool refuses = false;
    // Starts as true so that a test expecting false also proves that Event_Open ran.
    bool registeredDuringOpen = true;

    bool Event_HandleAppleEvent(fw::AppleEvent& event, const std::string& eventClass,
                                const std::string& eventID) override {
        EXPECT_EQ(event.EventClass(), eventClass);
        EXPECT_EQ(event.EventID(), eventID);
        received.push_back(
            {eventClass, eventID, event.StringParam("----"), std::this_thread::get_id()});
        event.ReplyString = answer;
        event.Refused = refuses;
        return handles;
    }

    void Event_Open() override {
        registeredDuringOpen = fw::AppleEventService::Registered();
        // Ends the loop that raised Open, so that the test's call of Run returns.
        fw::Quit(0);
    }
};

struct Answer {
    fw::AppleEventOutcome outcome;
    std::string reply;
    std::string error;
};

// The sender waits for its answer without an event loop: it sends from a thread of its own while
// this thread's event loop serves the bus, as a sender in another process would.
Answer Send(const std::string& eventClass, const std::string& eventID,
            const std::string& parameter) {
    Answer answer;
    // Atomic because the sending thread sets it while this thread's loop polls it. The answer
    // itself needs no lock, as it is read only after the join.
    std::atomic<bool> done = false;
    std::thread sender([&] {
        answer.outcome =
            fw::SendAppleEvent(eventClass, eventID, parameter, answer.reply, answer.error);
        done = true;
    });
    // A timeout is noted but does not leave the function: the sender holds references to these
    // locals, and destroying a thread that has not been joined would end the program.
    EXPECT_TRUE(fw::ProcessEventsUntil([&] { return done.load(); }, kWaitMs));
    sender.join();
    return answer;
}

class AppleEventServiceTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (OnPath("dbus-daemon"))
            busStarted = bus.Start();
    }

    static void TearDownTestSuite() {
        // The service gives its name back while the daemon is still there to hear it.
        fw::AppleEventService::Unregister();
        bus.Stop();
    }

    void SetUp() override {
        // A machine without the daemon skips these tests, but a daemon that is installed and does
        // not start is a failure.
        if (!OnPath("dbus-daemon"))
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(busStarted) << "the private session bus did not start";
    }

    void TearDown() override { fw::AppleEventService::Unregister(); }

    // Runs a command line and lets the event loop serve the bus until it ends.
    static std::string RunWhileServing(const std::string& command) {
        fw::Shell shell;
        shell.Mode = 2;
        bool done = false;
        // Set before Execute so that the end of a quick command is not missed. The command has to
        // run alongside the loop, since dbus-send waits for a reply that this thread must give.
        shell.Completed = [&] { done = true; };
        shell.Execute(command);
        EXPECT_TRUE(fw::ProcessEventsUntil([&] { return done; }, kWaitMs)) << command;
        return shell.Result();
    }

    static inline PrivateBus bus;
    static inline bool busStarted = false;
};

TEST_F(AppleEventServiceTest, NothingAnswersUntilRegisteredNorAfterTheNameIsGivenBack) {
    RecordingApplication app;
    Answer before = Send("misc", "save", "");
    EXPECT_EQ(before.outcome, fw::AppleEventOutcome::Failed);
    EXPECT_EQ(before.error, "Quillonbarrow is not running.");

    ASSERT_TRUE(fw::AppleEventService::Register());
    EXPECT_TRUE(fw::AppleEventService::Register()) << "a second registration is harmless";
    EXPECT_EQ(Send("misc", "save", "").outcome, fw::AppleEventOutcome::Replied);

    fw::AppleEventService::Unregister();
    EXPECT_FALSE(fw::AppleEventService::Registered());
    Answer after = Send("misc", "save", "");
    EXPECT_EQ(after.outcome, fw::AppleEventOutcome::Failed);
    EXPECT_EQ(after.error, "Quillonbarrow is not running.");
    // Of the three events sent, only the one between Register and Unregister may arrive.
    EXPECT_EQ(app.received.size(), 1u);
}

TEST_F(AppleEventServiceTest, EventsReachTheApplicationOnItsEventLoopAndItsReplyComesBackIntact) {
    RecordingApplication app;
    ASSERT_TRUE(fw::AppleEventService::Register());
    struct Case {
        std::string eventClass, eventID, parameter, answer;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"misc", "sync", "Mes photos d'été", "", false},
        {"misc", "save", "", "Photos\rSaves.xml\rShScripts\r", false},
        {"aevt", "odoc", "a \"quoted\" name\\with\tspace", "Réponse ✓", false},
        {"misc", "sync", "Nope", "Refusé ✗", true},
    };
    for (const Case& c : cases) {
        app.answer = c.answer;
        app.refuses = c.refused;
        app.received.clear();
        Answer answer = Send(c.eventClass, c.eventID, c.parameter);
        EXPECT_EQ(answer.outcome,
                  c.refused ? fw::AppleEventOutcome::Refused : fw::AppleEventOutcome::Replied)
            << answer.error;
        EXPECT_EQ(answer.reply, c.answer);
        ASSERT_EQ(app.received.size(), 1u) << c.eventID;
        EXPECT_EQ(app.received[0].eventClass, c.eventClass);
        EXPECT_EQ(app.received[0].eventID, c.eventID);
        EXPECT_EQ(app.received[0].direct, c.parameter);
        EXPECT_EQ(app.received[0].thread, std::this_thread::get_id())
            << "the handler runs on the event loop's thread";
    }
}

TEST_F(AppleEventServiceTest, AnEventTheApplicationDoesNotHandleGetsNoReply) {
    RecordingApplication app;
    app.handles = false;
    app.answer = "not to be sent";
    ASSERT_TRUE(fw::AppleEventService::Register());
    Answer answer = Send("misc", "xxxx", "");
    EXPECT_EQ(answer.outcome, fw::AppleEventOutcome::NotHandled);
    EXPECT_EQ(answer.reply, "");
    EXPECT_EQ(app.received.size(), 1u);
}

TEST_F(AppleEventServiceTest, TheRuntimeServesTheBusOnceTheOpenEventHasFinished) {
    RecordingApplication app;
    app.answer = "after open";
    ASSERT_FALSE(fw::AppleEventService::Registered());
    // Run returns because Event_Open quits, yet the service stays registered. Send then turns the
    // loop again by itself, so the event is still served.
    testing_support::TestRuntime().Run();
    EXPECT_FALSE(app.registeredDuringOpen);
    EXPECT_TRUE(fw::AppleEventService::Registered());
    Answer answer = Send("misc", "save", "");
    EXPECT_EQ(answer.outcome, fw::AppleEventOutcome::Replied) << answer.error;
    EXPECT_EQ(answer.reply, "after open");
}

TEST_F(AppleEventServiceTest, OrdinaryBusToolsReachItByItsPublishedNames) {
    RecordingApplication app;
    app.answer = "listed";
    app.refuses = true;
    ASSERT_TRUE(fw::AppleEventService::Register());
    const std::string method = "dbus-send --session --print-reply "
                               "--dest=com.quillonbarrow.Quillonbarrow "
                               "/com/quillonbarrow/Quillonbarrow "
                               "com.quillonbarrow.Quillonbarrow.";
    const std::string call = method + "HandleAppleEvent ";
    const std::string reply = RunWhileServing(call + "string:misc string:sync string:Photos");
    EXPECT_NE(reply.find("string \"listed\""), std::string::npos) << reply;
    EXPECT_EQ(reply.find("boolean"), std::string::npos) << "the first method answers text alone";
    ASSERT_EQ(app.received.size(), 1u);
    EXPECT_EQ(app.received[0].direct, "Photos");

    const std::string withStatus = RunWhileServing(
        method + "HandleAppleEventWithStatus string:misc string:sync string:Photos");
    EXPECT_NE(withStatus.find("string \"listed\""), std::string::npos) << withStatus;
    EXPECT_NE(withStatus.find("boolean true"), std::string::npos) << withStatus;
    app.received.clear();

    const std::string refused = RunWhileServing(call + "string:misc string:sync");
    EXPECT_NE(refused.find("org.freedesktop.DBus.Error.InvalidArgs"), std::string::npos) << refused;
    EXPECT_TRUE(app.received.empty()) << "a call of the wrong form reaches no handler";
}

} // namespace
