/*
 * Posts notices over a private D-Bus session bus to a small Python service that writes them to a
 * text file, then compares that file with what should have been sent. The suite starts the bus
 * once and puts its address in the environment before the framework connects; each test starts its
 * own service and waits for its notices. If Python's modules or the bus are not available, the
 * tests are skipped with the reason. A hook can take notices before they reach the bus.
 */
#include "framework/Notification.h"

#include "framework/Application.h"
#include "framework/ApplicationIdentity.h"
#include "framework/Shell.h"
#include "framework/Text.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// An upper limit for slow machines: each wait ends as soon as its condition holds.
constexpr int kTimeoutMs = 30000;

// A notification service that writes down every notice it is asked to show.
const char* const kRecordingService = QB_TEST_DATA_DIR "/support/notification_service.py";

// A bus of the test's own, with no services that it could start by itself.
const char* const kBusConfig = R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

class NotificationTest : public testing::Test {
protected:
    // One bus for the whole program: the framework connects to the session bus once, on first
    // use, which comes after this.
    static void SetUpTestSuite() {
        // Just importing the modules tells whether the service could run. Failures here set
        // skipReason instead of failing, and SetUp then skips each test.
        if (fw::RunProgram({"/usr/bin/python3", "-c", "import dbus, dbus.service, gi"}) != 0) {
            skipReason = "python3 with dbus and gi is needed for the fake service";
            return;
        }
        busFolder = std::make_unique<testing_support::Sandbox>();
        const std::string config = busFolder->Write("bus.conf", kBusConfig);
        std::string started;
        if (fw::RunProgram({"dbus-daemon", "--config-file=" + config, "--fork", "--print-address=1",
                            "--print-pid=1"},
                           &started) != 0) {
            skipReason = "no bus could be started: " + started;
            return;
        }
        // The daemon prints its address on one line and its process id on the next. From
        // "unix:path=/tmp/x,guid=y\n1234\n" the part before the first line end is the address, and
        // atoi reads 1234 from what follows.
        const std::size_t lineEnd = started.find('\n');
        address = started.substr(0, lineEnd);
        busPid = std::atoi(started.c_str() + lineEnd + 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }

    static void TearDownTestSuite() {
        // The id stays 0 when no bus was started, and kill with 0 would signal the test program's
        // own process group.
        if (busPid > 0)
            kill(busPid, SIGTERM);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        busFolder.reset();
    }

    void SetUp() override {
        // The hook belongs to the whole program, so one left by another test would keep notices
        // from the bus.
        fw::SetNotificationHook(nullptr);
        if (!skipReason.empty())
            GTEST_SKIP() << skipReason;
    }

    void TearDown() override { service.reset(); }

    void StartService() {
        service = std::make_unique<fw::Shell>();
        service->Mode = 2;
        // With exec, Python takes the place of the shell, so ending the process ends the service
        // and not just its parent. The quotes keep the shell from acting on characters in the
        // address.
        service->Execute(std::string("exec /usr/bin/python3 ") + kRecordingService + " '" +
                         address + "' " + RecordPath());
        // A notice posted before the service is on the bus would be lost, so this waits until it
        // prints "ready".
        ASSERT_TRUE(fw::ProcessEventsUntil(
            [&] { return service->Result().find("ready") != std::string::npos; }, kTimeoutMs))
            << service->Result();
    }

    std::string RecordPath() const { return sandbox.Root() + "/record.txt"; }

    std::string Record() const {
        return std::filesystem::exists(RecordPath()) ? sandbox.Read(RecordPath()) : "";
    }

    // Waits until the service has written down this many notices.
    bool WaitForNotices(std::size_t count) const {
        return fw::ProcessEventsUntil(
            [&] {
                // The whole record is read again at each check, and the lines that close a notice
                // are counted; the step of 3 is the length of "--\n". The count covers the test's
                // whole record, including notices from a service stopped earlier.
                const std::string record = Record();
                std::size_t found = 0;
                for (std::size_t at = 0; (at = record.find("--\n", at)) != std::string::npos;
                     at += 3)
                    ++found;
                return found >= count;
            },
            kTimeoutMs);
    }

    static inline std::string skipReason;
    static inline std::unique_ptr<testing_support::Sandbox> busFolder;
    static inline std::string address;
    static inline int busPid = 0;
    // A new folder for each test, so the record starts empty; restarting the service within a test
    // goes on with the same file.
    testing_support::Sandbox sandbox;
    std::unique_ptr<fw::Shell> service;
};

TEST_F(NotificationTest, TheServiceIsAskedToShowTheNoticeAndAMissingServiceIsNoFailure) {
    StartService();
    fw::Notification notice;
    notice.AppName = "Quillonbarrow";
    notice.Name = "FinSynchro";
    notice.Summary = "Synchronisation terminée";
    notice.Body = "Code d'erreur : 23";
    notice.Post();
    ASSERT_TRUE(WaitForNotices(1)) << Record();
    // In the desktop notification protocol, replaces 0 means a new notice and timeout -1 leaves
    // the duration to the server.
    EXPECT_EQ(Record(), "app=Quillonbarrow\n"
                        "replaces=0\n"
                        "icon=\n"
                        "summary=Synchronisation terminée\n"
                        "body=Code d'erreur : 23\n"
                        "actions=\n"
                        "hint x-quillonbarrow-name=FinSynchro\n"
                        "timeout=-1\n"
                        "--\n");

    // Nobody to show it: the notice is lost, and nothing else happens.
    service.reset();
    fw::Notification unseen;
    unseen.Summary = "unseen";
    unseen.Post();

    StartService();
    fw::Notification plain;
    plain.AppName = "Quillonbarrow";
    plain.Summary = "again";
    plain.Body = "";
    plain.Post();
    ASSERT_TRUE(WaitForNotices(2)) << Record();
    // The timeout directly follows the actions, so no hint line can stand between them.
    EXPECT_NE(Record().find("summary=again\nbody=\nactions=\ntimeout=-1\n--\n"), std::string::npos)
        << "a notice without a name carries no hint: " << Record();
}

TEST_F(NotificationTest, TheNoticeCarriesTheProgramsIconAndDesktopEntry) {
    StartService();
    fw::ApplicationIdentity identity;
    identity.DesktopEntry = "quillonbarrow";
    identity.IconName = "quillonbarrow";
    fw::SetApplicationIdentity(identity);
    fw::Notification notice;
    notice.Summary = "Synchronnisation completed";
    notice.Post();
    // The identity is shared by the whole program; it is cleared before the assertion, which could
    // otherwise leave the test early with it still set.
    fw::SetApplicationIdentity({});
    ASSERT_TRUE(WaitForNotices(1)) << Record();
    EXPECT_NE(Record().find("\nicon=quillonbarrow\nsummary=Synchronnisation completed\n"),
              std::string::npos)
        << Record();
    EXPECT_NE(Record().find("\nhint desktop-entry=quillonbarrow\n"), std::string::npos) << Record();

    // The picture where it is: a server that looks in no icon theme shows it too.
    const std::string picture = sandbox.Write("Icon #1.png", "png");
    // IconName is still set, so this also shows that the picture's file is preferred to the name.
    identity.IconFile = fw::FolderItem::FromPath(picture);
    fw::SetApplicationIdentity(identity);
    notice.Post();
    fw::SetApplicationIdentity({});
    ASSERT_TRUE(WaitForNotices(2)) << Record();
    // The space and the # must be encoded for a file URL, giving "Icon%20%231.png", while the
    // slashes of the path stay.
    EXPECT_NE(Record().find("\nicon=file://" + fw::PercentEncode(picture, "/") + "\n"),
              std::string::npos)
        << Record();
}

TEST_F(NotificationTest, AHookTakesTheNoticesInsteadOfTheBus) {
    StartService();
    std::vector<std::string> taken;
    fw::SetNotificationHook([&](const fw::Notification& n) { taken.push_back(n.Body); });
    fw::Notification notice;
    notice.Body = "hooked";
    notice.Post();
    // The hook refers to the local list, so it must be removed before the test ends. The same
    // notice, posted again, now goes to the bus.
    fw::SetNotificationHook(nullptr);
    notice.Body = "posted";
    notice.Post();
    ASSERT_TRUE(WaitForNotices(1)) << Record();
    EXPECT_EQ(taken, std::vector<std::string>{"hooked"});
    EXPECT_EQ(Record().find("hooked"), std::string::npos);
    EXPECT_NE(Record().find("body=posted"), std::string::npos);
}

} // namespace
