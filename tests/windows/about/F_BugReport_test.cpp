/*
 * Opens the bug report form, fills it, presses Submit and compares both the status line and the
 * posted body with what is expected. The form talks to a small HTTP server that the fixture
 * starts; SetUp hands over its address through an environment variable before a form exists.
 * Sending is asynchronous, so the tests pump the event loop until the status text changes or a
 * request has been recorded. The folder pair in StandartMethods and the installed version reach
 * the server inside the report's content field.
 */
#include "tests/app/AppFixture.h"
#include "tests/support/TestRuntime.h"

#include "app/AppMenuCommands.h"
#include "core/Maintainer.h"
#include "app/MenuBar1.h"
#include "framework/Application.h"
#include "framework/InputSimulation.h"
#include "framework/Localization.h"
#include "framework/Picture.h"
#include "framework/Screenshot.h"
#include "framework/Window.h"
#include "tests/support/TestServer.h"
#include "windows/about/F_BugReport.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_server::TestServer;

// Adds nothing to the base class: the tests look just at its place in the window order.
class StandInWindow : public fw::Window {};

// The placeholder of the address field is told from typed text by its colour as well as its
// wording, so the tests compare against these two.
constexpr fw::Color kGrey(127, 127, 127);
constexpr fw::Color kBlack(0, 0, 0);

// The application at version 1.2 with its menu bar and handlers, a window standing in for the
// main window, and the maintainer's server a real one of the test's own.
class BugReportTest : public AppFixture {
protected:
    // CoreFixture's version is called by name, so one in AppFixture would not run; the plugins are
    // bound here instead. A fatal failure in SetUp makes the test framework skip the test body but
    // still run TearDown.
    void SetUp() override {
        CoreFixture::SetUp();
        BindPlugins();
        ASSERT_TRUE(server.Running());
        // The last argument overwrites the value that an earlier test's TearDown left behind.
        setenv("QUILLONBARROW_SERVER_ROOT", server.Root().c_str(), 1);
        app->ShortVersion = "1.2";
        app->SetMenuBar(&MenuBar1::Instance());
        AppMenuCommands::AddMenuHandlers(QuillonbarrowApp::Instance());
        fw::Simulate::ApplicationActive(true);
        // The framework takes ownership, so mainWindow is a borrowed pointer that ends with
        // DestroyAllWindows. It is shown before the form opens and therefore lies behind it.
        mainWindow = fw::AdoptWindow(std::make_unique<StandInWindow>());
        mainWindow->Show();
        // The reply for a test that does not care; a later SetReply for the same name replaces it.
        server.SetReply("sendmail.php", "200", "OK");
    }

    // Windows go first, while the application, the language and the server they may still use are
    // there. The server is a member and stops existing after this method has returned.
    void TearDown() override {
        fw::DestroyAllWindows();
        fw::Localization::Unload();
        // A fixed value is put back rather than this test's address, which leads nowhere once the
        // server is gone.
        setenv("QUILLONBARROW_SERVER_ROOT", testing_support::kNoServerRoot, 1);
        CoreFixture::TearDown();
    }

    // The form as the menu command opens it.
    static F_BugReport& OpenForm() {
        F_BugReport& window = F_BugReport::Instance();
        window.Show();
        return window;
    }

    // The report's subject carries the name of the running executable, here the test program, so
    // the expected text is built from the same source instead of a literal.
    static std::string ApplicationName() {
        return fw::Application::ExecutableFile()->DisplayName();
    }

    // Presses Submit and waits for the report's outcome to show.
    void Submit(F_BugReport& window) {
        // No event is processed between the click and the next two checks, so they see the state
        // the press itself left. A form that claimed success before the answer would fail here.
        fw::Simulate::Click(window.PushButton1, 10, 10);
        EXPECT_EQ(window.StatusText.Text(), F_BugReport::SendingStr())
            << "nothing is claimed before the server answers";
        EXPECT_FALSE(window.PushButton1.Enabled()) << "Submit waits for the answer";
        // Waits for the text to change and not for a given result, so one helper serves success
        // and failure. The limit turns a lost answer into a failed test instead of a hang.
        EXPECT_TRUE(fw::ProcessEventsUntil(
            [&window] { return window.StatusText.Text() != F_BugReport::SendingStr(); }, 20000));
        EXPECT_TRUE(window.PushButton1.Enabled());
    }

    // The fields of the one report the server received.
    std::vector<std::pair<std::string, std::string>> ReceivedFields() {
        const std::vector<test_server::Request> requests = server.Requests();
        // An ASSERT needs a function that returns void, so the count is only an EXPECT and the
        // empty list is caught by hand before requests[0] is read.
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        EXPECT_EQ(requests[0].Method, "POST");
        EXPECT_EQ(requests[0].Path, "/sendmail.php");
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
        return test_server::FormFields(requests[0].Body);
    }

    // Declared before the server, whose initializer reads its root. Members are destroyed in
    // reverse order, so the folder also outlives the server.
    testing_support::Sandbox serverFolder;
    TestServer server{serverFolder.Root()};
    fw::Window* mainWindow = nullptr;
};

TEST_F(BugReportTest, TheMenuCommandOpensTheFormWithItsTextsInFrontOfTheMainWindow) {
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem("AppleSignalerunbug"));
    // FindWindow looks without creating. Instance would make a form if none were open, and so
    // would hide a menu command that did nothing; it is therefore called last.
    F_BugReport* window = fw::FindWindow<F_BugReport>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(fw::WindowAt(0), window);
    EXPECT_EQ(fw::WindowAt(1), mainWindow) << "the window it opened over stays just behind";
    EXPECT_FALSE(window->ShowInMenu());
    EXPECT_EQ(window->Title(), "");
    EXPECT_EQ(window->StaticText3.Text(), "Description :");
    EXPECT_EQ(window->StaticText5.Text(), "Mail address :");
    EXPECT_EQ(window->EditField4.Text(), "Optional field");
    EXPECT_EQ(window->EditField4.TextColor(), kGrey);
    EXPECT_EQ(window->PushButton1.Caption(), "Submit");
    EXPECT_EQ(window->PushButton2.Caption(), "Cancel");
    EXPECT_EQ(window->StatusText.Text(), "");
    EXPECT_EQ(&F_BugReport::Instance(), window) << "one form at a time";
}

TEST_F(BugReportTest, TheFormCanBeMinimizedButNeitherZoomedNorResizedByTheUser) {
    F_BugReport& window = OpenForm();
    EXPECT_FALSE(window.Resizeable());
    EXPECT_TRUE(window.MinimizeButton());
    EXPECT_FALSE(window.MaximizeButton());
    const std::vector<fw::Simulate::MenuRow> rows = fw::Simulate::OpenMenu(window, "WindowMenu");
    // The rows are checked by position, so there must be two of them; their texts are printed on
    // failure to show which entries were met.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Enabled) << rows[0].Text;
    EXPECT_FALSE(rows[1].Enabled) << rows[1].Text;
}

// The form holds UTF-8 while the content field is sent as Latin-1, one byte per character: É
// becomes C9 and é becomes E9. The euro sign has no place in Latin-1 and arrives as a question
// mark.
TEST_F(BugReportTest, SubmitPostsTheThreeFieldsWithTheContentInLatin1) {
    StandartMethods::File1 = fw::FolderItem::FromPath(sandbox.MakeFolder("Été/source"));
    StandartMethods::File2 = fw::FolderItem::FromPath(sandbox.MakeFolder("target"));
    F_BugReport& window = OpenForm();
    window.EditField4.SetText("me@example.org");
    window.EditField4.SetTextColor(kBlack);
    window.EditField3.SetText("Ça plante à l'ouverture € 1\nligne 2");
    Submit(window);
    EXPECT_EQ(window.StatusText.Text(), "Mail sent");

    // The form's own lines end in a carriage return, while the newline typed in the description is
    // passed on as it is. The letter after C7 is written as \x61 because a plain "a" is a
    // hexadecimal digit and would be read as part of the escape.
    const std::string content = "Le mail est : me@example.org\r"
                                "La version est : 1.2\r"
                                "Le dossier source est : " +
                                sandbox.Root() + "/\xC9t\xE9/source\r" +
                                "Le dossier cible est : " + sandbox.Root() + "/target\r" +
                                "\r"
                                "Description du probl\xE8me : \r"
                                "\xC7\x61 plante \xE0 l'ouverture ? 1\nligne 2";
    // Compared as an ordered list of pairs, so a swapped, additional or missing field fails too.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"mail", Maintainer::Mail()},
        {"subject", "Rapport de bug pour " + ApplicationName()},
        {"content", content},
    };
    EXPECT_EQ(ReceivedFields(), expected);
    EXPECT_EQ(window.EditField3.Text(), "Ça plante à l'ouverture € 1\nligne 2") << "kept";
}

// The placeholder is not filtered out: it travels as the address. Without chosen folders the two
// path lines keep their label and end at once, and the content stops right after the description's
// heading.
TEST_F(BugReportTest, AnUntouchedFormSendsThePlaceholderAndEmptyPaths) {
    F_BugReport& window = OpenForm();
    Submit(window);
    const auto fields = ReceivedFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[2].second, "Le mail est : Optional field\r"
                                "La version est : 1.2\r"
                                "Le dossier source est : \r"
                                "Le dossier cible est : \r"
                                "\r"
                                "Description du probl\xE8me : \r");
}

// One form goes through a refusal, a success and a stopped server. Each Submit first demands the
// sending text again, so a status left over from the previous round cannot pass for the new
// outcome.
TEST_F(BugReportTest, AReportThatDoesNotArriveIsNotCalledSent) {
    server.SetReply("sendmail.php", "500", "mail() failed");
    F_BugReport& window = OpenForm();
    Submit(window);
    EXPECT_EQ(window.StatusText.Text(), "The mail could not be sent");

    server.SetReply("sendmail.php", "200", "OK");
    Submit(window);
    EXPECT_EQ(window.StatusText.Text(), "Mail sent");

    // From here there is no HTTP answer at all, as opposed to the error status above.
    server.Stop();
    Submit(window);
    EXPECT_EQ(window.StatusText.Text(), "The mail could not be sent");
}

TEST_F(BugReportTest, PlainHttpToAnotherHostIsNeverPosted) {
    // Replaces the address from SetUp before the form exists. Submit still expects the sending
    // text first, so the refusal has to be reported later, like any other failure.
    setenv("QUILLONBARROW_SERVER_ROOT", "http://quillonbarrow.org/", 1);
    F_BugReport& window = OpenForm();
    Submit(window);
    EXPECT_EQ(window.StatusText.Text(), "The mail could not be sent");
}

TEST_F(BugReportTest, APressWhileTheReportIsOnItsWaySendsNothingMore) {
    // The delayed answer keeps the first report under way while the second click and the Return
    // key arrive. Submit cannot be used for these presses, since it would wait for the outcome.
    server.SetReply("sendmail.php", "delay 1 200", "OK");
    F_BugReport& window = OpenForm();
    fw::Simulate::Click(window.PushButton1, 10, 10);
    fw::Simulate::Click(window.PushButton1, 10, 10);
    fw::Simulate::PressKey(window.EditField4, "Return");
    EXPECT_EQ(window.StatusText.Text(), "Sending...");
    ASSERT_TRUE(fw::ProcessEventsUntil(
        [&window] { return window.StatusText.Text() == "Mail sent"; }, 20000));
    EXPECT_EQ(server.Requests().size(), 1u);

    Submit(window);
    EXPECT_EQ(server.Requests().size(), 2u) << "once answered, Submit sends a new report";
}

TEST_F(BugReportTest, AReportGoesOutEvenWhenTheFormIsClosedAtOnce) {
    F_BugReport& first = OpenForm();
    // Copied now, because the reference must not be used once Cancel has closed the form.
    const long firstHandle = first.Handle();
    fw::Simulate::Click(first.PushButton1, 10, 10);
    fw::Simulate::Click(first.PushButton2, 10, 10);
    EXPECT_EQ(fw::FindWindow<F_BugReport>(), nullptr);
    // The request reaches the server although its form is gone, so sending cannot depend on the
    // window staying open.
    ASSERT_TRUE(fw::ProcessEventsUntil([this] { return server.Requests().size() == 1; }, 20000));
    F_BugReport& second = OpenForm();
    EXPECT_NE(second.Handle(), firstHandle);
    // The condition is never true, so this just runs events for a while. It gives the answer to
    // the first report time to come in, which must leave the second form untouched.
    fw::ProcessEventsUntil([] { return false; }, 100);
    EXPECT_EQ(second.StatusText.Text(), "") << "another form's report";
    EXPECT_EQ(second.EditField4.Text(), "Optional field");
    EXPECT_EQ(second.EditField3.Text(), "");
}

// The lowest row, within the columns, that holds a dark pixel: the baseline of a text without
// descenders.
int Baseline(const fw::PicturePtr& shot, int left, int right, int top, int bottom) {
    // Stays -1 when no dark pixel is found. The right and bottom limits are themselves excluded
    // from the scan.
    int lowest = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const fw::Color c = shot->Pixel(x, y);
            // Dark means a channel sum under 300: black gives 0 and counts, a grey of 127 gives
            // 381 and does not. Rows are scanned downwards, so the last hit is the lowest.
            if (c.Red + c.Green + c.Blue < 3 * 100)
                lowest = y;
        }
    return lowest;
}

TEST_F(BugReportTest, TheStatusStandsOnTheLineOfTheButtonsCaptions) {
    F_BugReport& window = OpenForm();
    Submit(window);
    ASSERT_EQ(window.StatusText.Text(), "Mail sent");
    const std::string path = serverFolder.Root() + "/form.png";
    ASSERT_TRUE(fw::SaveWindowImage(window, path));
    const fw::PicturePtr shot = fw::OpenAsPicture(fw::FolderItem::FromPath(path));
    ASSERT_TRUE(shot);
    const int top = window.ContentTop() + 140;
    const int bottom = window.ContentTop() + 170;
    // The caption is searched in columns 381 to 439, 15 in from both sides, and in 8 rows fewer,
    // so that the button's frame is not taken for text.
    const int status = Baseline(shot, 32, 32 + 200, top, bottom);
    const int caption = Baseline(shot, 366 + 15, 366 + 89 - 15, top, bottom - 8);
    // Without this, two blank areas would both give -1 and count as aligned.
    ASSERT_GT(status, 0);
    EXPECT_EQ(status, caption);
}

TEST_F(BugReportTest, TheAddressPlaceholderGoesOnFocusAndReturnsWhenLeftEmpty) {
    F_BugReport& window = OpenForm();
    // Once the window system has given the window the keyboard, focus moves at once.
    bool focused = false;
    // Set before SetFocus so that the event is not missed, and on EditField3 because the focus
    // behaviour of EditField4 is what is being tested.
    window.EditField3.GotFocus = [&focused] { focused = true; };
    window.EditField3.SetFocus();
    ASSERT_TRUE(fw::ProcessEventsUntil([&focused] { return focused; }, 10000));
    EXPECT_EQ(window.EditField4.Text(), "Optional field") << "no focus, no change";

    window.EditField4.SetFocus();
    EXPECT_EQ(window.EditField4.Text(), "");
    EXPECT_EQ(window.EditField4.TextColor(), kBlack);
    // Typing and erasing leaves the field empty after real input, which must bring the placeholder
    // back just as an untouched field would.
    fw::Simulate::TypeText(window.EditField4, "x");
    fw::Simulate::PressKey(window.EditField4, "Backspace");
    window.EditField3.SetFocus();
    EXPECT_EQ(window.EditField4.Text(), "Optional field");
    EXPECT_EQ(window.EditField4.TextColor(), kGrey);

    window.EditField4.SetFocus();
    // The same words as the placeholder, but typed. Were the placeholder recognised by its text,
    // the next focus would wipe them; the black colour marks them as the user's.
    fw::Simulate::TypeText(window.EditField4, "Optional field");
    window.EditField3.SetFocus();
    window.EditField4.SetFocus();
    EXPECT_EQ(window.EditField4.Text(), "Optional field") << "typed in black, it stays";
    EXPECT_EQ(window.EditField4.TextColor(), kBlack);
}

TEST_F(BugReportTest, TheFormSpeaksTheUsersLanguage) {
    // Loaded before the form is made, so that its texts and its placeholder come up in French from
    // the start.
    ASSERT_TRUE(fw::Localization::LoadLanguage(app->MyResourcesFolder->Child("lang"), "fr"));
    F_BugReport& window = OpenForm();
    EXPECT_EQ(window.StaticText5.Text(), "Adresse e-mail :");
    EXPECT_EQ(window.PushButton1.Caption(), "Soumettre");
    EXPECT_EQ(window.PushButton2.Caption(), "Annuler");
    EXPECT_EQ(window.EditField4.Text(), "Champ facultatif");
    fw::Simulate::Click(window.PushButton1, 10, 10);
    EXPECT_EQ(window.StatusText.Text(), "Envoi en cours...");
    ASSERT_TRUE(fw::ProcessEventsUntil(
        [&window] { return window.StatusText.Text() == "Mail envoyé"; }, 20000));
}

} // namespace
