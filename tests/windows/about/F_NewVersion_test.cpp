/*
 * Runs the update check against a local HTTP server and looks at what the user would see. The
 * reply is a line of fields split by backslashes: version, home page, English text and,
 * optionally, a text in another language. A version newer than the installed 1.2 fills and shows
 * the update window; other outcomes end in a message box when the check is asked for with talk
 * true, and in silence otherwise. Hooks collect the message boxes and opened addresses. Instance
 * returns an existing window, hidden or not, so tests that need a new one go through Fresh.
 */
#include "tests/core/CoreFixture.h"
#include "tests/support/TestRuntime.h"

#include "framework/Application.h"
#include "framework/InputSimulation.h"
#include "framework/Localization.h"
#include "framework/Picture.h"
#include "framework/Window.h"
#include "tests/support/TestServer.h"
#include "windows/about/F_NewVersion.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using test_server::TestServer;

// The application at version 1.2, the update server a real one of the test's own, and the
// message boxes and the addresses that the desktop would open recorded.
class NewVersionTest : public CoreFixture {
protected:
    // Order matters: the server's address and the hooks must be in place before a window starts a
    // check.
    void SetUp() override {
        CoreFixture::SetUp();
        ASSERT_TRUE(server.Running());
        setenv("QUILLONBARROW_SERVER_ROOT", server.Root().c_str(), 1);
        app->ShortVersion = "1.2";
        // The hooks capture this fixture, so TearDown has to remove them before it is destroyed.
        // With them set, a message is recorded and no box waits for a click.
        fw::SetMsgBoxHook([this](const std::string& text) { messages.push_back(text); });
        fw::SetShowURLHook([this](const std::string& url) {
            opened.push_back(url);
            // Tells the caller that the address was opened.
            return true;
        });
        fw::Simulate::ApplicationActive(true);
    }

    void TearDown() override {
        // Windows are destroyed while the hooks are still set, so a message raised on the way out
        // goes to the recorder and not to the screen.
        fw::DestroyAllWindows();
        fw::SetMsgBoxHook(nullptr);
        fw::SetShowURLHook(nullptr);
        fw::Localization::Unload();
        setenv("QUILLONBARROW_SERVER_ROOT", testing_support::kNoServerRoot, 1);
        CoreFixture::TearDown();
    }

    // The width of the headline on one line, in its bold type.
    static double HeadlineWidth(const F_NewVersion& window) {
        // A one-pixel picture is enough, since it is there just to provide a Graphics to measure
        // with. It must stay alive as long as g refers to it.
        fw::PicturePtr scratch = fw::NewPicture(1, 1, 32);
        fw::Graphics& g = scratch->Graphics();
        g.TextFont = window.StaticText1.TextFont();
        g.TextSize = window.StaticText1.TextSize();
        // The font and size are read from the control, but bold is set by hand; measured in
        // regular type, the width would come out different.
        g.Bold = true;
        return g.StringWidth(window.StaticText1.Text());
    }

    static std::string ApplicationName() {
        return fw::Application::ExecutableFile()->DisplayName();
    }

    // The update window as a check finds it when none was open.
    static F_NewVersion& Fresh() {
        // A closed window may still be found until events have run. Waiting until it is gone
        // ensures that Instance builds a new one instead of handing back the old.
        if (F_NewVersion* open = fw::FindWindow<F_NewVersion>())
            open->Close();
        EXPECT_TRUE(fw::ProcessEventsUntil([] { return fw::FindWindow<F_NewVersion>() == nullptr; },
                                           20000));
        return F_NewVersion::Instance();
    }

    // A check with the server answering the version file; returns once its outcome is handled.
    F_NewVersion& Check(bool talk) {
        F_NewVersion& window = F_NewVersion::Instance();
        window.CheckForUpdatesNow(talk);
        // Waits for the socket to fall idle and not for a window or a message, because several
        // outcomes show nothing. The window is the one already there if there is one, so its state
        // carries over between checks.
        EXPECT_TRUE(fw::ProcessEventsUntil(
            [&window] { return !window.CheckVersionSocket.IsBusy(); }, 20000));
        return window;
    }

    // Must come before the server, which is built from its root and is destroyed first.
    testing_support::Sandbox serverFolder;
    TestServer server{serverFolder.Root()};
    // Both lists grow through the hooks and are not emptied by Check, so a test that runs several
    // checks clears them itself.
    std::vector<std::string> messages;
    std::vector<std::string> opened;
};

TEST_F(NewVersionTest, ANewerVersionShowsTheWindowFilledFromTheVersionFile) {
    // The name "default" lets the reply serve whatever path is asked. Of the entities, the
    // accented letters are turned into characters, while &amp; and the <b> tag stay as written.
    // The last field is another language's text and is not shown here.
    server.SetReply("default", "200",
                    "1.3\\https://quillonbarrow.org/download\\Faster:\n- caf&eacute; "
                    "&agrave; &ograve; &amp; <b>\\Plus rapide");
    F_NewVersion& window = Check(false);
    EXPECT_TRUE(window.Visible()) << "a newer version shows even from the silent check";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window.VersionText.Text(), "Version 1.3");
    EXPECT_EQ(window.HomePage, "https://quillonbarrow.org/download");
    EXPECT_EQ(window.EditField1.Text(), "Faster:\n- café à ò &amp; <b>");
    EXPECT_TRUE(window.EditField1.ReadOnly());
    // The property alone would not prove that the keyboard is ignored, so typing is tried as well.
    fw::Simulate::TypeText(window.EditField1, "typed");
    EXPECT_EQ(window.EditField1.Text(), "Faster:\n- café à ò &amp; <b>") << "nothing is typed in";

    const std::vector<test_server::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "GET");
    // The file asked for is named after the application, and one check makes one request.
    EXPECT_EQ(requests[0].Path, "/Lastv" + ApplicationName());
}

// A text of any shape and size is shown whole: lines of words, a word without a break, entities.
TEST_F(NewVersionTest, A1MBWhatsNewTextIsShownWhole) {
    // A million bytes of the piece served, each piece shown as given.
    const auto repeated = [](const std::string& piece, const std::string& shown) {
        std::string text;
        // The count comes from the served piece, so both texts hold equally many pieces. The first
        // is 17 bytes long and is repeated 58823 times; the one with the entity has 12 bytes
        // served and 6 shown, repeated 83333 times.
        for (std::size_t n = 0; n < 1000000 / piece.size(); ++n)
            text += shown;
        return text;
    };
    const struct {
        std::string served;
        std::string shown;
    } cases[] = {
        {repeated("- Faster copies.\n", "- Faster copies.\n"),
         repeated("- Faster copies.\n", "- Faster copies.\n")},
        {repeated("x", "x"), repeated("x", "x")},
        {repeated("caf&eacute; ", "caf&eacute; "), repeated("caf&eacute; ", "caf\u00e9 ")},
    };
    for (const auto& c : cases) {
        server.SetReply("default", "200", "1.3\\https://x.org/\\" + c.served);
        F_NewVersion& window = Check(false);
        ASSERT_TRUE(window.Visible());
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, a megabyte each,
        // on failure. The first 20 bytes are enough to tell the case.
        EXPECT_TRUE(window.EditField1.Text() == c.shown) << c.shown.substr(0, 20);
        // Closes the window, so that the next round cannot find it visible from this one.
        Fresh();
    }
}

TEST_F(NewVersionTest, NoNewerVersionShowsNothingOrSaysSoWhenAskedFromTheMenu) {
    // Equal, older, and equal with a zero group added: 1.2.0 counts as 1.2 and is no update.
    for (const char* published : {"1.2", "1.1.9", "1.2.0"}) {
        server.SetReply("default", "200", std::string(published) + "\\https://x.org/\\Old");
        messages.clear();
        F_NewVersion& window = Check(false);
        EXPECT_FALSE(window.Visible()) << published;
        EXPECT_TRUE(messages.empty()) << published;

        Check(true);
        EXPECT_FALSE(window.Visible()) << published;
        // The list is not cleared between the two checks, so exactly one entry also shows that the
        // silent check added none.
        ASSERT_EQ(messages.size(), 1u) << published;
        EXPECT_EQ(messages[0], "There is no newer version of " + ApplicationName() + " available.");
        EXPECT_EQ(&F_NewVersion::Instance(), &window) << "the hidden window is reused";
    }
}

// A whole list and not just a string: comparing it with the recorded messages also proves that the
// box came up once.
const std::vector<std::string> kConnectionError = {
    "Impossible to check updates due to a connection error."};

// What a check shows: the update window, the message that there is nothing newer, the
// connection error, or nothing at all.
enum class Shows { UpdateWindow, NoNewerVersion, ConnectionError, Nothing };

TEST_F(NewVersionTest, OnlyA200ReplyNamingAVersionCountsFromTheMenuAndAtStartUp) {
    const std::string versionFile = "\\https://x.org/\\What is new";
    // The table gives the outcome from the menu; the one at start-up is derived from it. A 404
    // that names version 9.9 shows that the status counts before the body does. The binary case
    // passes its length of 13, since a string built without it would stop at the zero byte after
    // two characters.
    const struct {
        const char* what;
        std::string directive;
        std::string body;
        Shows fromMenu;
    } cases[] = {
        {"newer", "200", "1.3" + versionFile, Shows::UpdateWindow},
        {"equal", "200", "1.2" + versionFile, Shows::NoNewerVersion},
        {"older", "200", "1.1.9" + versionFile, Shows::NoNewerVersion},
        {"404", "404", "404 Not Found", Shows::ConnectionError},
        {"500", "500", "500 Internal Server Error", Shows::ConnectionError},
        {"503", "503", "503 Service Unavailable", Shows::ConnectionError},
        {"HTML 404", "404", "<html><body><h1>Not Found</h1></body></html>", Shows::ConnectionError},
        {"404 naming a version", "404", "9.9" + versionFile, Shows::ConnectionError},
        {"garbage after the number", "200", "7<garbage>" + versionFile, Shows::ConnectionError},
        {"letters after the version", "200", "1.3beta" + versionFile, Shows::ConnectionError},
        {"a point at the end", "200", "1.3." + versionFile, Shows::ConnectionError},
        {"a leading blank", "200", " 9.0" + versionFile, Shows::ConnectionError},
        {"an HTML page", "200", "<html><body>Not here</body></html>", Shows::ConnectionError},
        {"an empty body", "200", "", Shows::ConnectionError},
        {"bytes that are no text", "200", std::string("\xFF\xFE\x00\x01garbage\\\\", 13),
         Shows::ConnectionError},
        {"a silent server", "silent", "", Shows::ConnectionError},
    };
    for (const auto& c : cases) {
        server.SetReply("default", c.directive, c.body);
        for (bool talk : {true, false}) {
            // At start-up a newer version is still shown, but the other outcomes turn into
            // silence: a 404 gives ConnectionError from the menu and Nothing here.
            const Shows expected =
                talk || c.fromMenu == Shows::UpdateWindow ? c.fromMenu : Shows::Nothing;
            F_NewVersion& window = Fresh();
            // Makes the silent server fail well within the wait in Check. The socket belongs to
            // the window, so the value is set again on each new one; Check then picks up this same
            // window through Instance.
            window.CheckVersionSocket.Timeout = 1000;
            messages.clear();
            Check(talk);
            const std::string where =
                std::string(c.what) + (talk ? ", from the menu" : ", at start-up");
            EXPECT_EQ(window.Visible(), expected == Shows::UpdateWindow) << where;
            // Turns the expected outcome into the exact list of messages, empty for the update
            // window and for silence.
            EXPECT_EQ(messages, expected == Shows::NoNewerVersion
                                    ? std::vector<std::string>{"There is no newer version of " +
                                                               ApplicationName() + " available."}
                                : expected == Shows::ConnectionError ? kConnectionError
                                                                     : std::vector<std::string>())
                << where;
        }
    }
}

TEST_F(NewVersionTest, UpToThreeRedirectsLeadToTheVersionFileAndFourAreAnError) {
    const std::string first = "Lastv" + ApplicationName();
    for (int hops : {1, 3, 4}) {
        // A server and folder for each chain length, so that replies set up for one chain cannot
        // answer in the next.
        testing_support::Sandbox folder;
        TestServer chain(folder.Root());
        ASSERT_TRUE(chain.Running());
        setenv("QUILLONBARROW_SERVER_ROOT", chain.Root().c_str(), 1);
        // With three hops the path is the version file, hop2, hop3, end. With four, hop4 comes
        // before end, and its answer is the redirect that is one too many.
        for (int i = 1; i <= hops; ++i)
            chain.SetReply(i == 1 ? first : "hop" + std::to_string(i),
                           i == hops ? "302 /end" : "302 /hop" + std::to_string(i + 1));
        chain.SetReply("end", "200", "1.3\\https://x.org/\\New");
        for (bool talk : {true, false}) {
            F_NewVersion& window = Fresh();
            messages.clear();
            // The server keeps counting over both checks, so each check is measured by the
            // difference.
            const std::size_t before = chain.Requests().size();
            Check(talk);
            // One, three and four hops give 2, 4 and 4 requests: in the last case hop4 is still
            // asked, but its redirect is not followed and end is not reached.
            EXPECT_EQ(chain.Requests().size() - before,
                      static_cast<std::size_t>(std::min(hops, 3) + 1))
                << hops << " hops: each address is asked once";
            EXPECT_EQ(window.Visible(), hops <= 3) << hops << " hops";
            EXPECT_EQ(messages, hops <= 3 || !talk ? std::vector<std::string>() : kConnectionError)
                << hops << " hops";
        }
    }
}

TEST_F(NewVersionTest, FailuresAreToldOnlyWhenAskedFromTheMenu) {
    // Over the size cap, even though it names a newer version.
    server.SetReply("default", "200", "9.9\\https://x.org/\\" + std::string(2 << 20, 'a'));
    for (bool talk : {false, true}) {
        messages.clear();
        F_NewVersion& window = Check(talk);
        EXPECT_FALSE(window.Visible());
        EXPECT_EQ(messages, talk ? kConnectionError : std::vector<std::string>());
    }

    // The same expectations again, now with no server to answer.
    server.Stop();
    for (bool talk : {false, true}) {
        messages.clear();
        F_NewVersion& window = Check(talk);
        EXPECT_FALSE(window.Visible());
        EXPECT_EQ(messages, talk ? kConnectionError : std::vector<std::string>());
    }
}

TEST_F(NewVersionTest, AServerRootOfPlainHttpToAnotherHostIsNeverAsked) {
    // Checked with talk true, because a silent check would look the same whether it had been
    // refused or had found nothing.
    setenv("QUILLONBARROW_SERVER_ROOT", "http://quillonbarrow.org/", 1);
    F_NewVersion& window = Check(true);
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(messages, kConnectionError);
}

TEST(NewVersionComparisonTest, VersionsCompareGroupByGroup) {
    // Groups are compared as numbers, so 1.10 is newer than 1.9.1, a missing group counts as zero
    // and leading zeros do not matter. A published version that is empty or malformed is not
    // newer. The 23-digit group does not fit a 64-bit integer and must still win.
    const struct {
        const char* installed;
        const char* published;
        bool newer;
    } cases[] = {
        {"1.2", "1.2.1", true},   {"1.2", "1.2.0", false},
        {"1.2.3", "1.3", true},   {"2.0", "1.9.9", false},
        {"1.2", "1.2", false},    {"1.9.1", "1.10", true},
        {"1.10", "1.9.1", false}, {"1.2.10", "1.3", true},
        {"2", "1.5", false},      {"1.5", "2", true},
        {"1.0", "01.00.1", true}, {"1.2", "", false},
        {"1.2", "abc", false},    {"1.2", "1.3beta", false},
        {"1.2", "1.2.", false},   {"1.0.0", "99999999999999999999999.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(F_NewVersion::IsNewerVersion(c.installed, c.published), c.newer)
            << c.installed << " against " << c.published;
}

TEST_F(NewVersionTest, AHeadlineTooLongForTheWindowWidensItToShowTheWholeHeadline) {
    // The French headline is the longer one, and it has to be loaded before the window is made and
    // measured.
    ASSERT_TRUE(fw::Localization::LoadLanguage(app->MyResourcesFolder->Child("lang"), "fr"));
    app->RaiseOpen();
    F_NewVersion& window = F_NewVersion::Instance();
    const double headline = HeadlineWidth(window);
    // 116 is what the window needs beside the headline: 639 less 523 in its normal size. If the
    // headline fitted anyway, the checks below would prove nothing.
    ASSERT_GT(headline + 116, 639) << window.StaticText1.Text();
    EXPECT_GE(window.StaticText1.Width(), headline) << "no word is pushed to a second line";
    // Together with the line above, this allows rounding up to a whole pixel and no more.
    EXPECT_LT(window.StaticText1.Width(), headline + 1);
    EXPECT_EQ(window.Width(), window.StaticText1.Width() + 116);
    // Whatever the window gains, the button moves by and the text field grows by. A width of 700
    // is 61 more than 639, so the button would be at 575 and the field 660 wide.
    EXPECT_EQ(window.PushButton1.Left(), 514 + window.Width() - 639) << "the buttons keep right";
    EXPECT_EQ(window.EditField1.Width(), 599 + window.Width() - 639);
}

TEST_F(NewVersionTest, TheWhatsNewTextIsTheLanguagesOwnOrElseTheEnglishOne) {
    ASSERT_TRUE(fw::Localization::LoadLanguage(app->MyResourcesFolder->Child("lang"), "fr"));
    // The fourth field is the French text. &ecirc; is decoded while &ccedil; is left as written,
    // so the conversion does not cover each accented letter.
    server.SetReply("default", "200", "1.3\\https://x.org/\\English\\Fran&ccedil;ais &ecirc;tre");
    F_NewVersion& window = Check(false);
    ASSERT_TRUE(window.Visible());
    EXPECT_EQ(window.EditField1.Text(), "Fran&ccedil;ais être");
    EXPECT_EQ(window.Title(), "Mise à jour logicielle");

    // The window stays open and is refilled: without a French field the English text takes its
    // place.
    server.SetReply("default", "200", "1.4\\https://x.org/\\English only");
    Check(false);
    EXPECT_EQ(window.EditField1.Text(), "English only");
    EXPECT_EQ(window.VersionText.Text(), "Version 1.4");

    // A version alone is a valid reply. The text and home page of 1.4 must be emptied, or the
    // window would offer the old ones for 1.5.
    server.SetReply("default", "200", "1.5");
    Check(false);
    EXPECT_EQ(window.EditField1.Text(), "") << "no what's-new text at all";
    EXPECT_EQ(window.HomePage, "");
}

TEST_F(NewVersionTest, TheWindowOpensHiddenWithItsTextsAndIsCentredAThirdDown) {
    app->RaiseOpen(); // windows made from now on open at once, as after start-up
    F_NewVersion& window = F_NewVersion::Instance();
    EXPECT_TRUE(window.IsOpened());
    EXPECT_FALSE(window.Visible());
    EXPECT_FALSE(window.ShowInMenu());
    EXPECT_EQ(window.Title(), "Software update");
    EXPECT_EQ(window.StaticText1.Text(), "A new version of " + ApplicationName() + " is available");
    EXPECT_EQ(window.StaticText3.Text(), "What's new :");
    EXPECT_EQ(window.PushButton1.Caption(), "Download");
    EXPECT_EQ(window.PushButton2.Caption(), "Cancel");
    EXPECT_FALSE(window.Resizeable());
    EXPECT_TRUE(window.MinimizeButton());
    EXPECT_FALSE(window.MaximizeButton());
    // The headline contains the test program's name, so a long file name could widen the window.
    // The message then names the cause, before the fixed widths fail without one.
    ASSERT_LE(HeadlineWidth(window) + 116, 639)
        << "the test program's name makes the headline too long: " << window.StaticText1.Text();
    EXPECT_EQ(window.Width(), 639) << "a short headline leaves the width";
    EXPECT_EQ(window.StaticText1.Width(), 523);
    const fw::ScreenInfo screen = fw::Screen(0);
    EXPECT_EQ(window.Left(), (screen.Width - 639) / 2);
    // A third of the free height lies above the window: on a screen 1080 high, 1080 less 441
    // leaves 639, which puts the top at 213.
    EXPECT_EQ(window.Top(), (screen.Height - 441) / 3);
}

TEST_F(NewVersionTest, DownloadOpensOnlyAWebAddressAndLeavesTheWindowOpen) {
    // The address comes from the server's reply, so it is checked before the desktop gets it. The
    // scheme may be in capitals and is passed on unchanged; other schemes, a blank, a line break
    // or an empty field open nothing.
    const struct {
        const char* page;
        bool opens;
    } cases[] = {
        {"https://quillonbarrow.org/download", true},
        {"HTTP://quillonbarrow.org/download", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"https://quillonbarrow.org/a b", false},
        {"https://quillonbarrow.org/\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        server.SetReply("default", "200", std::string("1.3\\") + c.page + "\\New");
        F_NewVersion& window = Check(false);
        ASSERT_TRUE(window.Visible());
        // The same window serves the whole loop and the recorder keeps its entries, so what the
        // previous case opened has to go.
        opened.clear();
        fw::Simulate::Click(window.PushButton1, 10, 10);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.page} : std::vector<std::string>())
            << c.page;
        EXPECT_TRUE(window.Visible());
        EXPECT_FALSE(window.IsClosed());
    }
}

TEST_F(NewVersionTest, CancelClosesTheWindowAndTheNextCheckBuildsANewOne) {
    server.SetReply("default", "200", "1.3\\https://x.org/\\New");
    F_NewVersion& first = Check(false);
    // Kept as a number, since the first window is not to be touched once events have run. Reading
    // IsClosed right after the click still comes before that.
    const long handle = first.Handle();
    fw::Simulate::Click(first.PushButton2, 10, 10);
    EXPECT_TRUE(first.IsClosed());
    // The second check must not start while the closed window can still be found, or Instance
    // might return it.
    fw::ProcessEventsUntil([] { return fw::FindWindow<F_NewVersion>() == nullptr; }, 20000);
    F_NewVersion& second = Check(false);
    EXPECT_NE(second.Handle(), handle);
    EXPECT_TRUE(second.Visible());
}

TEST_F(NewVersionTest, TheIconIsTheApplicationsWithItsTransparency) {
    server.SetReply("default", "200", "1.3\\https://x.org/\\New");
    F_NewVersion& window = Check(false);
    // Forces a paint, so that LastPaint has a picture to give.
    window.Canvas1.Refresh();
    fw::PicturePtr painted = window.Canvas1.LastPaint();
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->Width(), 64);
    // A transparent corner shows that the icon's mask is kept, and an opaque point near the left
    // edge, halfway down, that the icon itself was drawn.
    EXPECT_EQ(painted->Opacity(1, 1), 0) << "the icon's corner is transparent";
    EXPECT_EQ(painted->Opacity(8, 32), 255);
    const fw::Color inside = painted->Pixel(8, 32);
    EXPECT_LT(inside.Red + inside.Green + inside.Blue, 3 * 100) << "the icon's dark face";
}

} // namespace
