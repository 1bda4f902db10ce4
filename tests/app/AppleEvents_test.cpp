/*
 * Sends Apple events to the application's handler and checks the answer, the folder pair in force
 * and the runs that follow. Send builds an event with a marked reply and calls the handler
 * directly; a start it accepts stays pending until the test lets the event loop run, through
 * ProcessEventsUntil or WaitForRunEnd. The state compared is shared through StandartMethods: the
 * pair in File1 and File2, the start-up favourite in OpenSauv, and DayLog, from which RunsStarted
 * counts runs. StartUp has to come first wherever an answer other than the start-up refusal is
 * expected.
 */
#include "tests/app/AppFixture.h"

#include "core/PluginMethods.h"
#include "core/Strings.h"
#include "framework/AppleEvent.h"
#include "framework/Localization.h"
#include "framework/Notification.h"
#include "framework/Thread.h"
#include "framework/Window.h"
#include "windows/main/F_Princ.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 60000;
const std::string kNoSuchFavourite =
    "Impossible de lancer la synchronisation. Vérifiez le nom de la sauvegarde.";
const std::string kStillStarting = "Quillonbarrow is still starting.";
const std::string kAlreadyRunning = "A synchronisation is already running.";
// What a handler that leaves the reply alone leaves behind.
const std::string kUntouched = "(untouched)";

// The handler's return value, with the reply and the refusal read back from the event. A refused
// start still counts as handled; an event of a foreign class does not.
struct Outcome {
    bool handled;
    std::string reply;
    bool refused;
};

// The application after its real start-up in a sandbox, its main window shown offscreen, and
// two favourites with pair files: "Photos" and "Music".
class AppleEventsTest : public AppFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        BindPlugins();
        // A fatal assertion only leaves the function it is in, so a failure in the steps above has
        // to be checked for here before the setup goes on.
        if (HasFatalFailure())
            return;
        // The hook writes into this fixture, so TearDown has to take it out before the fixture
        // goes.
        fw::SetMsgBoxHook([this](const std::string& text) { boxes.push_back(text); });
        fw::SetNotificationHook([](const fw::Notification&) {});
        window = &F_Princ::Instance();
        sandbox.Write("photos/a.txt", "alpha");
        sandbox.Write("photos/sub/b.txt", "beta");
        sandbox.MakeFolder("photos-backup");
        sandbox.Write("music/song.txt", "la");
        sandbox.MakeFolder("music-backup");
        WritePairFile("Photos", "photos", "photos-backup");
        WritePairFile("Music", "music", "music-backup");
    }

    void TearDown() override {
        fw::DestroyAllWindows();
        fw::SetNotificationHook(nullptr);
        fw::SetMsgBoxHook(nullptr);
        CoreFixture::TearDown();
    }

    // The Open event as the runtime raises it, then the bundle's rsync for the runs.
    void StartUp() {
        // Start-up sets MyResourcesFolder itself, so the replacement has to come after it.
        app->RaiseOpen();
        app->MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");
    }

    std::string PathOf(const std::string& relativePath) const {
        return sandbox.Root() + "/" + relativePath;
    }

    std::string ProgramFolder() const { return sandbox.Data() + "/Quillonbarrow"; }

    // Writes the two coded lines of a pair file, source first, then target. The name goes into the
    // path unchanged, so "../Photos" lands one level above the program's folder.
    void WritePairFile(const std::string& name, const std::string& source,
                       const std::string& target) const {
        sandbox.Write("home/.local/share/Quillonbarrow/" + name,
                      StandartMethods::Code(PathOf(source)) + "\n" +
                          StandartMethods::Code(PathOf(target)) + "\n");
    }

    // The parameter travels under the key "----", and the reply is preset to a marker, so a reply
    // set to empty text can be told from one never set.
    Outcome Send(const std::string& eventClass, const std::string& eventID,
                 const std::string& parameter = "") {
        fw::AppleEvent event(eventClass, eventID, {{"----", parameter}});
        event.ReplyString = kUntouched;
        const bool handled = app->Event_HandleAppleEvent(event, eventClass, eventID);
        return {handled, event.ReplyString, event.Refused};
    }

    // Both halves are needed: a start asked for shows as a pending thread before Running turns
    // true, and during the run itself the thread is already back at NotRunning.
    bool NothingStarted() const {
        return window->Thread1.GetState() == fw::Thread::State::NotRunning && !window->Running();
    }

    std::string CurrentSource() const {
        return StandartMethods::File1 ? StandartMethods::File1->Path() : "(nil)";
    }

    std::string CurrentTarget() const {
        return StandartMethods::File2 ? StandartMethods::File2->Path() : "(nil)";
    }

    // Counts by the text of the started line in DayLog. Clearing the log takes the count back to
    // zero, so a number to compare with has to be taken after any clearing.
    int RunsStarted() const {
        const std::string& log = StandartMethods::DayLog;
        const std::string line = Strings::SynchronisationStartedStr() + " : ";
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    }

    // Waits for a new started line as well as for idleness, so a start that is stopped before its
    // run begins does not pass for a finished one. With runsBefore at 0, it needs one such line
    // and then neither a pending thread nor a run; after 60 seconds it gives up with false.
    bool WaitForRunEnd(int runsBefore) const {
        return fw::ProcessEventsUntil(
            [&] { return RunsStarted() > runsBefore && NothingStarted(); }, kWaitMs);
    }

    // The bundle's rsync held back to a crawl, with a big file for it to take long over.
    void UseSlowRun() const {
        // exec puts rsync in the shell's place, so a signal to the process reaches rsync and not a
        // shell waiting for it. The limit counts in units of 1024 bytes a second: 2 << 20 is
        // 2097152 bytes, and at 51200 a second they take about 41 seconds.
        const std::string script = sandbox.Write(
            "Resources/rsync", "#!/bin/sh\nexec " +
                                   fs::canonical(QB_BUNDLE_DIR "/Resources/rsync").string() +
                                   " --bwlimit=50 \"$@\"\n");
        fs::permissions(script, fs::perms::owner_all);
        app->MyResourcesFolder = fw::FolderItem::FromPath(PathOf("Resources"));
        sandbox.Write("photos/big.bin", std::string(2 << 20, 'q'));
    }

    F_Princ* window = nullptr;
    std::vector<std::string> boxes;
};

TEST_F(AppleEventsTest, EventsBeforeStartUpHasFinishedAreRefusedAndStartNothing) {
    // A favourite that exists is both set and sent, so the refusal can only come from start-up not
    // having finished.
    StandartMethods::OpenSauv = "Photos";
    for (const char* id : {"sitd", "sync", "save"}) {
        const Outcome outcome = Send("misc", id, "Photos");
        EXPECT_TRUE(outcome.handled) << id;
        EXPECT_EQ(outcome.reply, kStillStarting) << id;
        EXPECT_TRUE(outcome.refused) << id;
    }
    EXPECT_FALSE(StandartMethods::File1);
    EXPECT_FALSE(StandartMethods::File2);
    EXPECT_TRUE(NothingStarted());
}

TEST_F(AppleEventsTest, OtherClassesAndIDsAreLeftUnanswered) {
    StartUp();
    StandartMethods::OpenSauv = "Photos";
    // Codes match exactly: a change of case, a trailing space, or a known ID under another class
    // leaves the event unhandled.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"misc", "xxxx"}, {"misc", "SYNC"}, {"misc", ""},     {"misc", "sync "},
        {"MISC", "sync"}, {"aevt", "sync"}, {"aevt", "odoc"}, {"", "save"},
    };
    for (const auto& [eventClass, eventID] : cases) {
        const Outcome outcome = Send(eventClass, eventID, "Photos");
        EXPECT_FALSE(outcome.handled) << eventClass << "/" << eventID;
        EXPECT_EQ(outcome.reply, kUntouched) << eventClass << "/" << eventID;
    }
    EXPECT_FALSE(StandartMethods::File1);
    EXPECT_TRUE(NothingStarted());
}

TEST_F(AppleEventsTest, SyncAndSitdLoadTheFavouritesPairAndStartARunWithoutWaitingForIt) {
    StartUp();
    struct Case {
        const char* eventID;
        std::string parameter;
        std::string startUpFavourite;
    };
    // "sync" takes its favourite from the parameter and "sitd" from OpenSauv. Each case puts
    // Photos where the event should look and Music where it should not, so reading the wrong place
    // would show up as the music pair.
    const std::vector<Case> cases = {{"sync", "Photos", "Music"}, {"sitd", "Music", "Photos"}};
    for (const Case& c : cases) {
        // The first run leaves this copy, which would let the second case pass without copying
        // anything. In the first round the file is not there yet, and removing it is no error.
        fs::remove_all(PathOf("photos-backup/a.txt"));
        StandartMethods::OpenSauv = c.startUpFavourite;
        const int runsBefore = RunsStarted();

        const Outcome outcome = Send("misc", c.eventID, c.parameter);

        EXPECT_TRUE(outcome.handled) << c.eventID;
        EXPECT_EQ(outcome.reply, kUntouched) << c.eventID << ": a start sets no reply";
        EXPECT_FALSE(outcome.refused) << c.eventID;
        EXPECT_EQ(CurrentSource(), PathOf("photos")) << c.eventID;
        EXPECT_EQ(CurrentTarget(), PathOf("photos-backup")) << c.eventID;
        EXPECT_EQ(window->Thread1.GetState(), fw::Thread::State::Pending)
            << c.eventID << ": the run is asked for, not awaited";
        EXPECT_FALSE(window->Running()) << c.eventID;

        ASSERT_TRUE(WaitForRunEnd(runsBefore)) << c.eventID << ": " << StandartMethods::DayLog;
        EXPECT_EQ(sandbox.Read(PathOf("photos-backup/a.txt")), "alpha") << c.eventID;
        EXPECT_EQ(sandbox.Read(PathOf("photos-backup/sub/b.txt")), "beta") << c.eventID;
        // The message is evaluated only when the check fails, that is when boxes holds something,
        // so front() is not called on an empty list.
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
}

TEST_F(AppleEventsTest, ANameThatIsNoFavouriteGetsTheErrorTextAndChangesNothing) {
    StartUp();
    sandbox.MakeFolder("keep-source");
    sandbox.MakeFolder("keep-target");
    // A pair that no favourite names, so a change made by a refused event would show.
    StandartMethods::File1 = fw::FolderItem::FromPath(PathOf("keep-source"));
    StandartMethods::File2 = fw::FolderItem::FromPath(PathOf("keep-target"));
    // A pair file beside the program's folder, to be reached only by a path.
    WritePairFile("../Photos", "photos", "photos-backup");
    struct Case {
        const char* eventID;
        std::string name;
    };
    // Names are taken as given: no trimming, no folding of case and no path parts. The one with a
    // zero byte is built with its length, 8, because a plain literal would end at "Photos", which
    // is a favourite.
    const std::vector<Case> cases = {
        {"sync", "Nope"},
        {"sync", "photos"},
        {"sync", "Photos "},
        {"sync", " Photos"},
        {"sync", ""},
        {"sync", "."},
        {"sync", ".."},
        {"sync", "../Photos"},
        {"sync", "./Photos"},
        {"sync", "Photos/"},
        {"sync", PathOf("home/.local/share/Quillonbarrow/Photos")},
        {"sync", std::string("Photos\0x", 8)},
        {"sitd", ""},
        {"sitd", "Nope"},
        {"sitd", "../Photos"},
    };
    for (const Case& c : cases) {
        StandartMethods::OpenSauv = c.name;
        const Outcome outcome = Send("misc", c.eventID, c.name);
        EXPECT_TRUE(outcome.handled) << c.eventID << " '" << c.name << "'";
        EXPECT_EQ(outcome.reply, kNoSuchFavourite) << c.eventID << " '" << c.name << "'";
        EXPECT_TRUE(outcome.refused) << c.eventID << " '" << c.name << "'";
    }
    EXPECT_EQ(CurrentSource(), PathOf("keep-source"));
    EXPECT_EQ(CurrentTarget(), PathOf("keep-target"));
    EXPECT_TRUE(NothingStarted());
    EXPECT_TRUE(boxes.empty());
}

// A name that cannot be a file name is found in the favourites list alone; the pair file that
// the name would reach as a path is never read.
TEST_F(AppleEventsTest, ANameHoldingASlashIsLookedUpInTheFavouritesList) {
    StartUp();
    // The folder makes "Albums/2024" a real path to a pair file naming music, while the list entry
    // names photos: ending up with photos shows which was used.
    sandbox.MakeFolder("home/.local/share/Quillonbarrow/Albums");
    WritePairFile("Albums/2024", "music", "music-backup");
    AddFavourite("Albums/2024", fw::FolderItem::FromPath(PathOf("photos")),
                 fw::FolderItem::FromPath(PathOf("photos-backup")));
    const int runsBefore = RunsStarted();
    EXPECT_EQ(Send("misc", "sync", "Albums/2024").reply, kUntouched);
    EXPECT_EQ(CurrentSource(), PathOf("photos"));
    EXPECT_EQ(CurrentTarget(), PathOf("photos-backup"));
    ASSERT_TRUE(WaitForRunEnd(runsBefore));
    EXPECT_EQ(sandbox.Read(PathOf("photos-backup/a.txt")), "alpha");
    EXPECT_EQ(Send("misc", "sync", "Albums/2025").reply, kNoSuchFavourite);
}

TEST_F(AppleEventsTest, WhileARunIsUnderWayStartsAreRefusedAndTheRunKeepsItsPair) {
    StartUp();
    UseSlowRun();
    // Gives "sitd" a valid favourite too, so that only the run under way can be the reason to
    // refuse it.
    StandartMethods::OpenSauv = "Music";
    ASSERT_EQ(Send("misc", "sync", "Photos").reply, kUntouched);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return window->Running(); }, kWaitMs));
    ASSERT_TRUE(window->Shell1.IsRunning());

    for (const char* id : {"sync", "sitd"}) {
        const Outcome outcome = Send("misc", id, "Music");
        EXPECT_TRUE(outcome.handled) << id;
        EXPECT_EQ(outcome.reply, kAlreadyRunning) << id;
        EXPECT_TRUE(outcome.refused) << id;
    }
    EXPECT_EQ(CurrentSource(), PathOf("photos"));
    EXPECT_EQ(CurrentTarget(), PathOf("photos-backup"));
    EXPECT_TRUE(window->Running());
    EXPECT_TRUE(window->Shell1.IsRunning());
    EXPECT_EQ(window->Thread1.GetState(), fw::Thread::State::NotRunning)
        << "no second run is queued behind the first";
    EXPECT_NE(Send("misc", "save").reply.find("Music\r"), std::string::npos)
        << "listing is no start";
    window->FinSync();
}

// A favourite whose folders fail the check before a run is refused at once with the reason: the
// pair stays, the day log tells it as the window's check does, no message box opens, and the next
// start is taken.
TEST_F(AppleEventsTest, AFavouriteWhoseFoldersFailTheCheckIsRefusedWithTheReason) {
    StartUp();
    sandbox.MakeFolder("photos/nested");
    // The folders unplugged and unplugged-backup are never made, so these pair files can be read
    // but fail the folder check.
    WritePairFile("Gone", "unplugged", "photos-backup");
    WritePairFile("Lost target", "photos", "unplugged-backup");
    WritePairFile("Nested", "photos", "photos/nested");
    // With no second line there is no target, which is reported like a target that cannot be
    // found.
    sandbox.Write("home/.local/share/Quillonbarrow/One line",
                  StandartMethods::Code(PathOf("photos")) + "\n");
    AddFavourite("Listed", fw::FolderItem::FromPath(PathOf("photos")),
                 fw::FolderItem::FromPath(PathOf("unplugged-backup")));
    StandartMethods::File1 = fw::FolderItem::FromPath(PathOf("music"));
    StandartMethods::File2 = fw::FolderItem::FromPath(PathOf("music-backup"));
    struct Case {
        std::string name, reply, logged;
    };
    const std::string source = "The source folder cannot be found: synchronisation cancelled.";
    const std::string target = "The target folder cannot be found: synchronisation cancelled.";
    const std::vector<Case> cases = {
        {"Gone", source, "source introuvable"},
        {"Lost target", target, "cible introuvable"},
        {"One line", target, "cible introuvable"},
        {"Listed", target, "cible introuvable"},
        {"Nested", "The source and the target lie one inside the other: synchronisation cancelled.",
         "source et cible imbriquées"},
    };
    for (const Case& c : cases) {
        StandartMethods::DayLog.clear();
        const Outcome outcome = Send("misc", "sync", c.name);
        EXPECT_TRUE(outcome.handled) << c.name;
        EXPECT_EQ(outcome.reply, c.reply) << c.name;
        EXPECT_TRUE(outcome.refused) << c.name;
        EXPECT_TRUE(NothingStarted()) << c.name;
        EXPECT_EQ(CurrentSource(), PathOf("music")) << c.name;
        EXPECT_EQ(StandartMethods::DayLog.substr(0, 2), "\r\r") << c.name;
        EXPECT_NE(StandartMethods::DayLog.find(": " + c.logged + ": Synchronisation annulée.\r"),
                  std::string::npos)
            << c.name << ": " << StandartMethods::DayLog;
    }
    EXPECT_FALSE(fs::exists(PathOf("unplugged-backup")));
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    const int runsBefore = RunsStarted();
    const Outcome next = Send("misc", "sync", "Photos");
    EXPECT_FALSE(next.refused) << next.reply;
    ASSERT_TRUE(WaitForRunEnd(runsBefore)) << StandartMethods::DayLog;
    EXPECT_EQ(sandbox.Read(PathOf("photos-backup/a.txt")), "alpha");
}

// A folder that goes between the answer and the run stops the run at its check, still without a
// message box: the program that asked has had its answer.
TEST_F(AppleEventsTest, AFolderThatGoesBeforeTheRunBeginsStopsItWithoutAMessageBox) {
    StartUp();
    ASSERT_EQ(Send("misc", "sync", "Photos").reply, kUntouched);
    // No events are processed between Send and this removal, so the folder is gone for certain
    // before the run can begin.
    fs::remove_all(PathOf("photos-backup"));
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return NothingStarted(); }, kWaitMs));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_NE(StandartMethods::DayLog.find(": cible introuvable: Synchronisation annulée.\r"),
              std::string::npos)
        << StandartMethods::DayLog;
    EXPECT_FALSE(fs::exists(PathOf("photos-backup")));

    // The window's own start still shows its message box.
    window->SyncIt();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front(), "Error.");
}

// The program's own replies follow the user's language; the error text stays as scripts know it.
TEST_F(AppleEventsTest, TheRepliesOfStartingAndRunningAreInTheUsersLanguage) {
    // Unloads the language in its destructor, so it does not stay loaded for later tests even when
    // a fatal assertion leaves this one early.
    struct French {
        French(const fw::FolderItemPtr& folder) {
            ok = fw::Localization::LoadLanguage(folder, "fr");
        }
        ~French() { fw::Localization::Unload(); }
        bool ok;
    } french(app->MyResourcesFolder->Child("lang"));
    ASSERT_TRUE(french.ok);
    EXPECT_EQ(Send("misc", "sync", "Photos").reply,
              "Quillonbarrow est encore en train de démarrer.");
    StartUp();
    EXPECT_EQ(Send("misc", "sync", "Nope").reply, kNoSuchFavourite);
    UseSlowRun();
    ASSERT_EQ(Send("misc", "sync", "Photos").reply, kUntouched);
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return window->Running(); }, kWaitMs));
    EXPECT_EQ(Send("misc", "sitd").reply, "Une synchronisation est déjà en cours.");
    // The run has to end first, or the next event would be answered as one sent during a run.
    window->FinSync();
    WritePairFile("Gone", "unplugged", "photos-backup");
    EXPECT_EQ(Send("misc", "sync", "Gone").reply,
              "Dossier source introuvable : synchronisation annulée.");
}

TEST_F(AppleEventsTest, AStartAskedForButNotYetBegunCountsAsUnderWay) {
    StartUp();
    ASSERT_EQ(Send("misc", "sync", "Photos").reply, kUntouched);
    ASSERT_EQ(window->Thread1.GetState(), fw::Thread::State::Pending);
    EXPECT_EQ(Send("misc", "sync", "Music").reply, kAlreadyRunning);
    EXPECT_EQ(CurrentSource(), PathOf("photos")) << "the pair of the run asked for stays";
    // Taken after the start was asked for but before any events are processed, so the run still
    // counts as new.
    const int runsBefore = RunsStarted();
    ASSERT_TRUE(WaitForRunEnd(runsBefore));
    EXPECT_EQ(sandbox.Read(PathOf("photos-backup/a.txt")), "alpha");
    EXPECT_FALSE(fs::exists(PathOf("music-backup/song.txt")));
}

TEST_F(AppleEventsTest, SaveListsTheVisibleItemsOfTheProgramsFolderInTheFrameworksOrder) {
    StartUp();
    sandbox.MakeFolder("home/.local/share/Quillonbarrow/ShScripts");
    sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", "<x/>");
    sandbox.Write("home/.local/share/Quillonbarrow/été", "");
    sandbox.Write("home/.local/share/Quillonbarrow/.hidden", "");
    sandbox.MakeFolder("home/.local/share/Quillonbarrow/.cache");
    // A link may be made without its target existing; it is listed by its own name all the same.
    fs::create_symlink(PathOf("gone"), ProgramFolder() + "/link to nothing");

    const Outcome outcome = Send("misc", "save");

    EXPECT_TRUE(outcome.handled);
    // Folders and files are listed alike, names starting with a dot are not, and a carriage return
    // ends every name, the last included. The order agrees with the byte values: capitals, then
    // small letters, then é, whose first UTF-8 byte lies above the ASCII range.
    EXPECT_EQ(outcome.reply, "Music\rPhotos\rSaves.xml\rShScripts\rlink to nothing\rété\r");
    EXPECT_FALSE(outcome.refused);
    EXPECT_TRUE(NothingStarted());
}

TEST_F(AppleEventsTest, SaveOnAFolderOfHiddenItemsOnlyRepliesWithTheEmptyText) {
    StartUp();
    // SetUp has left the pair files Photos and Music here, which would be listed.
    for (const fs::directory_entry& entry : fs::directory_iterator(ProgramFolder()))
        fs::remove_all(entry.path());
    sandbox.Write("home/.local/share/Quillonbarrow/.DS_Store", "");
    sandbox.MakeFolder("home/.local/share/Quillonbarrow/.Trash");

    const Outcome outcome = Send("misc", "save");

    EXPECT_TRUE(outcome.handled);
    EXPECT_EQ(outcome.reply, "") << "the reply is set, also when empty";
}

} // namespace
