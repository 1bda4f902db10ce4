/*
 * Checks the application object, its event loop and the accessor that keeps one window per class.
 * The loop is turned in two ways: Run raises Open and returns the status given to Quit, while
 * ProcessEventsUntil only handles events until its condition holds or its time is up. The message
 * box and address hooks outlast a test, so the test that sets them also clears them.
 */
#include "framework/Application.h"
#include "framework/Window.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RecordingApplication : public fw::Application {
public:
    std::vector<std::string> events;
    void Event_Open() override {
        events.push_back("open");
        // Quit only asks for the end: the handler still runs on to its last line. The 7 differs
        // from an ordinary 0, so the status is seen to come from here.
        fw::Quit(7);
        events.push_back("quit asked");
    }
};

TEST(ApplicationTest, OpenIsRaisedOnceTheLoopRunsAndQuitEndsItWithItsStatus) {
    RecordingApplication app;
    EXPECT_EQ(fw::Application::Current(), &app);
    // The condition never holds, so events are handled for the full 50 ms without Open being
    // raised.
    fw::ProcessEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(app.events.empty()) << "Open waits for the loop";
    const int status = testing_support::TestRuntime().Run();
    EXPECT_EQ(status, 7);
    EXPECT_EQ(app.events, (std::vector<std::string>{"open", "quit asked"}));
    EXPECT_TRUE(app.OpenFinished());
}

TEST(ApplicationTest, TheApplicationObjectIsTheLastOneCreated) {
    {
        RecordingApplication app;
        EXPECT_EQ(fw::Application::Current(), &app);
    }
    // The destructor has to clear the pointer, or Current would lead to a destroyed object.
    EXPECT_EQ(fw::Application::Current(), nullptr);
}

TEST(ApplicationTest, ExecutableFileIsThisProgram) {
    fw::FolderItemPtr executable = fw::Application::ExecutableFile();
    ASSERT_TRUE(executable);
    EXPECT_EQ(executable->Name(), "framework_Application_test");
}

TEST(ApplicationTest, MessageBoxesAndAddressesGoThroughTheirHooks) {
    std::vector<std::string> shown;
    fw::SetMsgBoxHook([&](const std::string& text) { shown.push_back(text); });
    fw::MsgBox("Héllo");
    fw::SetMsgBoxHook(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"Héllo"});

    std::vector<std::string> opened;
    fw::SetShowURLHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(fw::ShowURL("https://example.invalid/page"));
    fw::SetShowURLHook(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.invalid/page"});
}

TEST(ApplicationTest, ShowURLRefusesWhatIsNotAWebAddressOrAFolder) {
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/file",
                            "file:///no/such/folder", ""})
        EXPECT_FALSE(fw::ShowURL(url)) << url;
}

class CountingWindow : public fw::Window {
public:
    int opens = 0;
    int closes = 0;
    // Returned from Event_CancelClose, where true keeps the window open.
    bool refuse = false;

protected:
    void Event_Open() override { ++opens; }
    bool Event_CancelClose(bool) override { return refuse; }
    void Event_Close() override { ++closes; }
};

TEST(WindowTest, OneWindowPerAccessorUntilItCloses) {
    CountingWindow& first = fw::WindowInstance<CountingWindow>();
    EXPECT_EQ(&fw::WindowInstance<CountingWindow>(), &first);
    first.Show();
    first.Show();
    EXPECT_EQ(first.opens, 1) << "Open is raised once";
    EXPECT_EQ(fw::WindowAt(0), &first);

    first.refuse = true;
    first.Close();
    EXPECT_FALSE(first.IsClosed());
    first.refuse = false;
    first.Close();
    // One and not two: the refused attempt must not have raised Close.
    EXPECT_EQ(first.closes, 1);
    // Using the window after it has closed works because it is destroyed later, by the event loop.
    // For the same reason the second window cannot have been given the first one's address.
    first.Close();
    EXPECT_EQ(first.closes, 1) << "a closed window closes once";

    CountingWindow& second = fw::WindowInstance<CountingWindow>();
    EXPECT_NE(&second, &first);
    EXPECT_FALSE(second.IsClosed());
    second.Close();
    fw::ProcessEventsUntil([] { return fw::WindowCount() == 0; }, 5000);
    EXPECT_EQ(fw::WindowCount(), 0);
}

} // namespace
