#include "core/ScheduledAgents.h"

#include "framework/Application.h"
#include "framework/Shell.h"
#include "framework/SpecialFolder.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/FakeProgram.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rebuild, and systemctl run for what it asked.
void Rebuild() {
    ScheduledAgents::Rebuild();
    // The tests read the call log straight after this, so they have to wait for the systemctl
    // calls. Without the wait, a log read too early could look like a rebuild that asked for less.
    ScheduledAgents::WaitForSystemd();
}

// systemd's user manager cannot run here: a systemctl first on PATH records each argument list
// as one line, each argument in brackets, and what the unit folder held at each daemon-reload.
class ScheduledAgentsTest : public CoreFixture {
protected:
    void SetUp() override {
        // The base comes first, because the paths built below need the sandbox.
        CoreFixture::SetUp();
        // The second argument is the verb, as the first is --user. At a daemon-reload the script
        // lists the unit folder into at-reload, and its last test then fails if the reload-fails
        // file exists. For other verbs the if has nothing to run and ends with status 0, so stop,
        // start and restart succeed.
        systemctl_ = std::make_unique<testing_support::FakeProgram>(
            sandbox, "systemctl",
            "log=" + fw::ShellQuote(CallLog()) +
                "\nfor a in \"$@\"; do printf '[%s]' \"$a\" >>\"$log\"; done\necho >>\"$log\"\n"
                "if [ \"$2\" = daemon-reload ]; then ls " +
                fw::ShellQuote(Units()) + " >" + fw::ShellQuote(sandbox.Root() + "/at-reload") +
                "; [ ! -e " + fw::ShellQuote(ReloadFails()) + " ]; fi\n");
        fw::SetMsgBoxHook([this](const std::string& text) { boxes.push_back(text); });
    }

    void TearDown() override {
        // The hook holds a pointer to this fixture, so it has to go before the fixture does.
        fw::SetMsgBoxHook(nullptr);
        systemctl_.reset();
        // Compares the boxes of the whole test. A test that names none in expectedBoxes therefore
        // also fails when a box appears that it did not look for.
        EXPECT_EQ(boxes, expectedBoxes);
        CoreFixture::TearDown();
    }

    // While this file is there, daemon-reload fails.
    std::string ReloadFails() const { return sandbox.Root() + "/reload-fails"; }

    std::string CallLog() const { return sandbox.Root() + "/systemctl.log"; }
    std::string Units() const { return sandbox.Config() + "/systemd/user"; }
    std::string Wants() const { return Units() + "/timers.target.wants"; }
    std::string Scripts() const { return sandbox.Data() + "/Quillonbarrow/ShScripts"; }

    std::vector<std::string> Calls() const {
        // A removed log reads as no calls at all, which is how a rebuild that asked nothing of
        // systemd shows up.
        std::vector<std::string> calls;
        std::istringstream lines(sandbox.Read(CallLog()));
        for (std::string line; std::getline(lines, line);)
            calls.push_back(line);
        return calls;
    }

    // Mode 1 repeats after the given hours, mode 2 runs at the day and minute in everyDay, and the
    // other modes tried here never run. The favourites added this way share one source and one
    // target folder, so only name and schedule tell them apart.
    void AddScheduled(const std::string& name, int mode, int hours, const std::string& everyDay) {
        AddFavourite(name, fw::FolderItem::FromPath(sandbox.MakeFolder("src")),
                     fw::FolderItem::FromPath(sandbox.MakeFolder("dst")), mode, hours, everyDay);
    }

    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        // A path that is absent or is a plain file gives an empty list, so tests can ask about
        // folders that a rebuild could not make.
        if (fs::is_directory(folder))
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
        // A directory is read in no set order. Sorting by bytes gives lists that can be compared,
        // with capitals before small letters.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The message boxes shown, and those the test expects by its end.
    std::vector<std::string> boxes;
    std::vector<std::string> expectedBoxes;

private:
    std::unique_ptr<testing_support::FakeProgram> systemctl_;
};

TEST_F(ScheduledAgentsTest, ClearsOnlyTheProgramsUnitsAndEveryScript) {
    sandbox.Write("home/.config/systemd/user/com.quillonbarrow.old.service", "x");
    sandbox.Write("home/.config/systemd/user/com.quillonbarrow.old.timer", "x");
    sandbox.Write("home/.config/systemd/user/com.quillonbarrow.Other one.timer", "x");
    // The prefix ends with a dot, so this name, which goes on with other letters after the same
    // word, is not one of the program's units and has to stay.
    sandbox.Write("home/.config/systemd/user/com.quillonbarrowish.service", "x");
    sandbox.Write("home/.config/systemd/user/other.service", "x");
    sandbox.MakeFolder("home/.config/systemd/user/timers.target.wants");
    fs::create_symlink(Units() + "/com.quillonbarrow.old.timer",
                       Wants() + "/com.quillonbarrow.old.timer");
    // This link points at nothing. A check that follows links would take it as absent, so the
    // clearing has to go by the link's own name.
    fs::create_symlink(Units() + "/gone.timer", Wants() + "/com.quillonbarrow.gone.timer");
    fs::create_symlink(Units() + "/other.timer", Wants() + "/other.timer");
    sandbox.Write("home/.local/share/Quillonbarrow/ShScripts/old.sh", "x");
    // The script folder belongs to the program alone, so here a file goes whatever its name,
    // unlike in the unit folder, which is shared with other programs.
    sandbox.Write("home/.local/share/Quillonbarrow/ShScripts/any name", "x");
    sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", "kept");
    // Mode 0 means no schedule, so this favourite adds no files and the rebuild has only clearing
    // to do.
    AddScheduled("unscheduled", 0, 2, "1-60");

    Rebuild();

    // The unit folder is gone through first, in byte order, then the links. old.timer is in both
    // places but is stopped once, while gone.timer is known from its link alone. The reload comes
    // after the stops, when the files are gone.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "[--user][stop][com.quillonbarrow.Other one.timer]",
                           "[--user][stop][com.quillonbarrow.old.service]",
                           "[--user][stop][com.quillonbarrow.old.timer]",
                           "[--user][stop][com.quillonbarrow.gone.timer]",
                           "[--user][daemon-reload]",
                       }));
    EXPECT_EQ(Names(Units()), (std::vector<std::string>{"com.quillonbarrowish.service",
                                                        "other.service", "timers.target.wants"}));
    EXPECT_EQ(Names(Wants()), std::vector<std::string>{"other.timer"});
    EXPECT_EQ(Names(Scripts()), std::vector<std::string>{});
    EXPECT_EQ(sandbox.Read(sandbox.Data() + "/Quillonbarrow/Saves.xml"), "kept");
}

TEST_F(ScheduledAgentsTest, WritesScriptServiceTimerAndLinkThenReloadsAndStarts) {
    // Day 3 is Wednesday. 1500 minutes are 25 hours and 0 minutes, and the hour is held at 23,
    // which gives the 23:00:00 expected below.
    AddScheduled("Daily backup", 2, 0, "3-1500");
    AddScheduled("unscheduled", 0, 5, "0-0");
    AddScheduled("Hourly", 1, 2, "0-0");

    Rebuild();

    const std::string daily = "com.quillonbarrow.Daily\\x20backup";
    EXPECT_EQ(Names(Units()),
              (std::vector<std::string>{"com.quillonbarrow.Daily\\x20backup.service",
                                        "com.quillonbarrow.Daily\\x20backup.timer",
                                        "com.quillonbarrow.Hourly.service",
                                        "com.quillonbarrow.Hourly.timer", "timers.target.wants"}));
    EXPECT_EQ(Names(Scripts()),
              (std::vector<std::string>{daily + ".sh", "com.quillonbarrow.Hourly.sh"}));

    // The file name holds one backslash before x20, but systemd undoes backslash escapes inside a
    // quoted ExecStart word. The unit text therefore needs two, or systemd would look for a script
    // with a space in its name.
    EXPECT_EQ(sandbox.Read(Units() + "/" + daily + ".service"),
              "[Unit]\nDescription=Quillonbarrow \"Daily backup\"\n\n[Service]\nType=oneshot\n"
              "ExecStart=/bin/sh \"" +
                  Scripts() + "/com.quillonbarrow.Daily\\\\x20backup.sh\"\n");
    EXPECT_EQ(
        sandbox.Read(Units() + "/" + daily + ".timer"),
        "[Unit]\nDescription=Quillonbarrow \"Daily backup\"\n\n[Timer]\n"
        "OnCalendar=Wed *-*-* 23:00:00\nPersistent=true\n\n[Install]\nWantedBy=timers.target\n");
    // Two hours are 7200 seconds. OnActiveSec sets the first run, counted from the start of the
    // timer, and OnUnitActiveSec sets the runs after it, counted from the last run.
    EXPECT_NE(sandbox.Read(Units() + "/com.quillonbarrow.Hourly.timer")
                  .find("\n[Timer]\nOnActiveSec=7200s\nOnUnitActiveSec=7200s\n"),
              std::string::npos);

    EXPECT_EQ(Names(Wants()),
              (std::vector<std::string>{daily + ".timer", "com.quillonbarrow.Hourly.timer"}));
    // The link in timers.target.wants is what makes the timer start with the user's session. It is
    // made by the rebuild itself, as no enable call is in the log.
    EXPECT_EQ(fs::read_symlink(Wants() + "/" + daily + ".timer"), Units() + "/" + daily + ".timer");
    // The reload has to come before the starts, since systemd knows a new unit only after it has
    // read the folder.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "[--user][daemon-reload]",
                           "[--user][start][" + daily + ".timer]",
                           "[--user][start][com.quillonbarrow.Hourly.timer]",
                       }));
    EXPECT_EQ(sandbox.Read(sandbox.Root() + "/at-reload"),
              daily + ".service\n" + daily + ".timer\ncom.quillonbarrow.Hourly.service\n" +
                  "com.quillonbarrow.Hourly.timer\ntimers.target.wants\n")
        << "every unit is written before the reload";
}

TEST_F(ScheduledAgentsTest, RenamedFavouriteLeavesNothingOfItsOldName) {
    AddScheduled("A", 1, 3, "0-0");
    Rebuild();
    app->RenameFavourite(0, "B");
    // Drops the calls of the first rebuild, so that the list below is that of the rename alone.
    fs::remove(CallLog());

    Rebuild();

    // The old units are stopped before the reload and the new timer is started after it. B has no
    // timer from before, so it gets a start and not a restart.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "[--user][stop][com.quillonbarrow.A.service]",
                           "[--user][stop][com.quillonbarrow.A.timer]",
                           "[--user][daemon-reload]",
                           "[--user][start][com.quillonbarrow.B.timer]",
                       }));
    EXPECT_EQ(Names(Units()),
              (std::vector<std::string>{"com.quillonbarrow.B.service", "com.quillonbarrow.B.timer",
                                        "timers.target.wants"}));
    EXPECT_EQ(Names(Wants()), std::vector<std::string>{"com.quillonbarrow.B.timer"});
    EXPECT_EQ(Names(Scripts()), std::vector<std::string>{"com.quillonbarrow.B.sh"});
}

TEST_F(ScheduledAgentsTest, ScheduleThatNeverRunsGetsAServiceButNoTimer) {
    AddScheduled("twin", 2, 0, "1-75");
    // Mode 1 with 0 hours has no trigger. Had the earlier twin won, its Monday 01:15 schedule
    // would have given a timer file, so the missing timer shows which of the two was used.
    AddScheduled("twin", 1, 0, "0-0"); // the later favourite of a name wins
    AddScheduled("odd mode", 3, 4, "1-75");

    Rebuild();

    EXPECT_EQ(Names(Units()),
              (std::vector<std::string>{"com.quillonbarrow.odd\\x20mode.service",
                                        "com.quillonbarrow.twin.service", "timers.target.wants"}));
    EXPECT_EQ(Names(Wants()), std::vector<std::string>{});
    // The services are new and need a reload, but with no timer there is nothing to start.
    EXPECT_EQ(Calls(), std::vector<std::string>{"[--user][daemon-reload]"});
}

// A folder that is missing at a rebuild (an unplugged disk) costs its favourite nothing: the run
// looks for its folders when the timer fires.
TEST_F(ScheduledAgentsTest, FavouriteWhoseFolderIsMissingKeepsItsUnitsAndScript) {
    AddScheduled("A", 1, 2, "0-0");
    // The target lies one level inside b-disk, so that moving b-disk away takes the target with
    // it, as an unplugged disk would.
    AddFavourite("B", fw::FolderItem::FromPath(sandbox.MakeFolder("b-src")),
                 fw::FolderItem::FromPath(sandbox.MakeFolder("b-disk/dst")), 2, 0, "1-75");
    sandbox.Write("b-src/song.ogg", "song");
    Rebuild();
    const std::string b = Units() + "/com.quillonbarrow.B";
    const std::string script = Scripts() + "/com.quillonbarrow.B.sh";
    const std::string service = sandbox.Read(b + ".service");
    const std::string timer = sandbox.Read(b + ".timer");
    const std::string scriptText = sandbox.Read(script);
    fs::rename(sandbox.Root() + "/b-disk", sandbox.Root() + "/b-disk-away");
    fs::remove(CallLog());

    // Renaming the other favourite gives this rebuild real work to do, so B is left alone by a
    // rebuild that does change files and not by one that has nothing to do.
    app->RenameFavourite(0, "AB");
    Rebuild();

    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "[--user][stop][com.quillonbarrow.A.service]",
                           "[--user][stop][com.quillonbarrow.A.timer]",
                           "[--user][daemon-reload]",
                           "[--user][start][com.quillonbarrow.AB.timer]",
                       }))
        << "B's timer is left as it runs";
    EXPECT_EQ(sandbox.Read(b + ".service"), service);
    EXPECT_EQ(sandbox.Read(b + ".timer"), timer);
    EXPECT_EQ(sandbox.Read(script), scriptText);
    EXPECT_EQ(fs::read_symlink(Wants() + "/com.quillonbarrow.B.timer"), b + ".timer");

    // The disk back, B's next run syncs.
    fs::rename(sandbox.Root() + "/b-disk-away", sandbox.Root() + "/b-disk");
    std::string output;
    // Runs the script as the service would, through /bin/sh. It was written before the folder went
    // away and has to work unchanged now.
    EXPECT_EQ(fw::RunProgram({"/bin/sh", script}, &output), 0) << output;
    EXPECT_EQ(sandbox.Read(sandbox.Root() + "/b-disk/dst/song.ogg"), "song");
}

// A favourite with no folder stored at all has nothing to run.
TEST_F(ScheduledAgentsTest, FavouriteWithoutStoredFoldersGetsNoUnits) {
    AddScheduled("Present", 1, 2, "0-0");
    AddScheduled("Nowhere", 1, 2, "0-0");
    // Index 1 is the second favourite added, Nowhere. Its source is still stored, so one missing
    // side is enough to leave it without script and units.
    app->SaveTarget[1] = "";

    Rebuild();

    EXPECT_EQ(Names(Units()),
              (std::vector<std::string>{"com.quillonbarrow.Present.service",
                                        "com.quillonbarrow.Present.timer", "timers.target.wants"}));
    EXPECT_EQ(Names(Scripts()), std::vector<std::string>{"com.quillonbarrow.Present.sh"});
}

// A rebuild touches only the files whose text changed, and restarts a timer whose schedule did.
TEST_F(ScheduledAgentsTest, UnchangedUnitsAreLeftAsTheyAre) {
    AddScheduled("Daily", 2, 0, "1-75");
    AddScheduled("Hourly", 1, 2, "0-0");
    Rebuild();
    fs::remove(CallLog());
    // Taken between the rebuilds, so that a file written again with the same text would show up by
    // its newer time.
    const auto written = fs::last_write_time(Units() + "/com.quillonbarrow.Hourly.timer");

    Rebuild();
    EXPECT_EQ(Calls(), std::vector<std::string>{}) << "nothing changed";

    // Moves Daily from Monday to Tuesday at the same 01:15, so one line of one timer changes.
    app->RescheduleFavourite(0, 2, 0, "2-75");
    Rebuild();
    // The changed timer already had a file, so it is restarted to take up its new schedule. Hourly
    // is not in the list: restarting it would begin its two hours anew.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"[--user][daemon-reload]",
                                        "[--user][restart][com.quillonbarrow.Daily.timer]"}));
    EXPECT_EQ(fs::last_write_time(Units() + "/com.quillonbarrow.Hourly.timer"), written);
}

TEST_F(ScheduledAgentsTest, NameThatIsNoFileNameNeverActsAsAPath) {
    // With ".sh" added, 253 bytes make 256, one more than the 255 that common Linux file systems
    // allow in a file name.
    const std::string tooLong(253, 'x');
    const std::string names[] = {"../../escape", "a/b", "..", tooLong};
    for (const std::string& name : names)
        AddScheduled(name, 1, 1, "0-0");

    Rebuild();

    // A slash becomes a dash and a dot at the start becomes \x2e, while later dots stay.
    // "../../escape" thus turns into one plain file name with no path left in it.
    EXPECT_EQ(Names(Scripts()),
              (std::vector<std::string>{"com.quillonbarrow.\\x2e.-..-escape.sh",
                                        "com.quillonbarrow.\\x2e..sh", "com.quillonbarrow.a-b.sh",
                                        ScheduledAgents::UnitBaseName(tooLong) + ".sh"}));
    EXPECT_EQ(Names(sandbox.Data() + "/Quillonbarrow"), std::vector<std::string>{"ShScripts"});
    // Taken as a path from the script folder, "../../escape.sh" would land exactly here, two
    // levels up.
    EXPECT_FALSE(fs::exists(sandbox.Data() + "/escape.sh"));
}

// Names that once shared a script or units, and a name made to look like a long name cut short:
// each favourite still runs its own script, which names its own folders.
TEST_F(ScheduledAgentsTest, EveryNameGetsUnitsAndAScriptOfItsOwn) {
    const std::string longName(300, 'x');
    // Builds a name whose plain escaping gives the very text to which the long name is cut. A
    // shortening without a mark of its own would give both favourites the same files.
    const std::string cutBase =
        ScheduledAgents::UnitBaseName(longName).substr(std::string("com.quillonbarrow.").size());
    std::string cutName;
    ASSERT_EQ(fw::RunProgram({"systemd-escape", "--unescape", "--", cutBase}, &cutName), 0);
    // systemd-escape ends its output with a newline, which is not part of the name.
    cutName.pop_back();
    // In these pairs the second name looks like the first one already escaped or prefixed. They
    // stay apart because a dash and a backslash in a name are escaped themselves: "a/b" gives a-b,
    // but "a-b" gives a\x2db.
    const std::pair<std::string, std::string> pairs[] = {
        {"a/b", "com.quillonbarrow.a-b"},
        {"a/b", "a-b"},
        {"x y", "x\\x20y"},
        {longName, cutName},
    };
    for (const auto& [first, second] : pairs) {
        app->RemoveAllFavourites();
        const std::string names[] = {first, second};
        // The two favourites get source folders of their own, src0 and src1, but share the target.
        // The source path is therefore what shows whose script was written.
        for (int k = 0; k < 2; ++k)
            AddFavourite(names[k],
                         fw::FolderItem::FromPath(sandbox.MakeFolder("src" + std::to_string(k))),
                         fw::FolderItem::FromPath(sandbox.MakeFolder("dst")), 1, 2, "0-0");

        Rebuild();

        EXPECT_EQ(Names(Scripts()).size(), 2u) << first << " | " << second;
        // Two services, two timers and the timers.target.wants folder make five.
        EXPECT_EQ(Names(Units()).size(), 5u) << first << " | " << second;
        for (int k = 0; k < 2; ++k) {
            const std::string base = ScheduledAgents::UnitBaseName(names[k]);
            const std::string script = Scripts() + "/" + base + ".sh";
            EXPECT_NE(sandbox.Read(Units() + "/" + base + ".service")
                          .find("ExecStart=/bin/sh " + ScheduledAgents::ExecArgument(script)),
                      std::string::npos)
                << names[k];
            EXPECT_NE(sandbox.Read(script).find(sandbox.Root() + "/src" + std::to_string(k) + "/"),
                      std::string::npos)
                << names[k];
        }
    }
}

// Units and scripts left under the names of before go at the first rebuild.
TEST_F(ScheduledAgentsTest, FilesUnderTheFormerNamesAreRemoved) {
    const std::string longName(300, 'x');
    AddScheduled("Daily backup", 2, 0, "1-75");
    AddScheduled(longName, 1, 2, "0-0");
    // The prefix has 18 bytes, and with 212 letters and the 17 bytes after them the name has 247.
    // Adding ".service" gives 255, the longest file name that can be made here.
    const std::string formerLong =
        "com.quillonbarrow." + std::string(212, 'x') + "_0123456789abcdef";
    sandbox.Write("home/.local/share/Quillonbarrow/ShScripts/Daily backup.sh", "former");
    sandbox.Write("home/.local/share/Quillonbarrow/ShScripts/" + formerLong + ".sh", "former");
    sandbox.Write("home/.config/systemd/user/" + formerLong + ".service", "former");
    sandbox.Write("home/.config/systemd/user/" + formerLong + ".timer", "former");
    sandbox.MakeFolder("home/.config/systemd/user/timers.target.wants");
    fs::create_symlink(Units() + "/" + formerLong + ".timer",
                       Wants() + "/" + formerLong + ".timer");

    Rebuild();

    const std::string daily = "com.quillonbarrow.Daily\\x20backup";
    const std::string newLong = ScheduledAgents::UnitBaseName(longName);
    EXPECT_EQ(Names(Scripts()), (std::vector<std::string>{daily + ".sh", newLong + ".sh"}));
    EXPECT_EQ(Names(Units()),
              (std::vector<std::string>{daily + ".service", daily + ".timer", newLong + ".service",
                                        newLong + ".timer", "timers.target.wants"}));
    EXPECT_EQ(Names(Wants()), (std::vector<std::string>{daily + ".timer", newLong + ".timer"}));
    // The former timer is found as a file and as a link but is stopped once. The former scripts
    // are no units, so removing them asks nothing of systemd.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "[--user][stop][" + formerLong + ".service]",
                           "[--user][stop][" + formerLong + ".timer]",
                           "[--user][daemon-reload]",
                           "[--user][start][" + daily + ".timer]",
                           "[--user][start][" + newLong + ".timer]",
                       }));
}

// Each file of a favourite is written only once the one before it is, and a timer is started
// only when it is on disk; the first file that could not be written is told. A folder or a file
// in the way stands for a read-only one, also for root.
TEST_F(ScheduledAgentsTest, AFileThatCannotBeWrittenStopsTheStepsAfterIt) {
    const std::string a = "com.quillonbarrow.A";
    const std::string b = "com.quillonbarrow.B";
    // One blocked path, and what has to be there after a rebuild in which favourite A comes before
    // favourite B.
    struct Case {
        const char* what;
        std::string blocked;            // made a folder, or with a "/" at the end a file
        std::vector<std::string> units; // but the blocker
        std::vector<std::string> scripts;
        std::vector<std::string> links;
        std::vector<std::string> calls;
        std::string told = ""; // the path the box names, when not the blocked one
    };
    // The steps run script, service, timer, link, start, and a blocked one leaves the files of the
    // steps before it. With B's service blocked, for example, its script is there but no timer,
    // link or start follows. With the links folder blocked both timers are on disk, yet neither is
    // started.
    const Case cases[] = {
        {"script",
         Scripts() + "/" + b + ".sh",
         {a + ".service", a + ".timer", "timers.target.wants"},
         {a + ".sh"},
         {a + ".timer"},
         {"[--user][daemon-reload]", "[--user][start][" + a + ".timer]"}},
        {"service",
         Units() + "/" + b + ".service",
         {a + ".service", a + ".timer", "timers.target.wants"},
         {a + ".sh", b + ".sh"},
         {a + ".timer"},
         {"[--user][daemon-reload]", "[--user][start][" + a + ".timer]"}},
        {"timer",
         Units() + "/" + b + ".timer",
         {a + ".service", a + ".timer", b + ".service", "timers.target.wants"},
         {a + ".sh", b + ".sh"},
         {a + ".timer"},
         {"[--user][daemon-reload]", "[--user][start][" + a + ".timer]"}},
        {"scripts folder", Scripts() + "/", {"timers.target.wants"}, {}, {}, {}},
        {"units folder", Units() + "/", {}, {a + ".sh", b + ".sh"}, {}, {}, Wants()},
        {"links folder",
         Wants() + "/",
         {a + ".service", a + ".timer", b + ".service", b + ".timer"},
         {a + ".sh", b + ".sh"},
         {},
         {"[--user][daemon-reload]"}},
    };
    for (const Case& c : cases) {
        // Each case begins with an empty home and no log, so files of the case before cannot stand
        // in for ones this rebuild failed to write.
        fs::remove_all(sandbox.Home());
        fs::remove(CallLog());
        app->RemoveAllFavourites();
        AddScheduled("A", 1, 2, "0-0");
        AddScheduled("B", 1, 3, "0-0");
        const bool file = c.blocked.back() == '/';
        const std::string blocked = file ? c.blocked.substr(0, c.blocked.size() - 1) : c.blocked;
        const std::string relative = blocked.substr(sandbox.Root().size() + 1);
        if (file)
            sandbox.Write(relative, "in the way");
        else
            sandbox.Write(relative + "/in the way", "");
        boxes.clear();

        Rebuild();

        // Takes the blocker itself out of a listing, as it carries the name of the file or folder
        // that was to be written.
        const auto without = [&](std::vector<std::string> names) {
            names.erase(std::remove(names.begin(), names.end(), fs::path(blocked).filename()),
                        names.end());
            return names;
        };
        EXPECT_EQ(without(Names(Units())), c.units) << c.what;
        EXPECT_EQ(without(Names(Scripts())), c.scripts) << c.what;
        EXPECT_EQ(file ? Names(Wants()) : without(Names(Wants())), c.links) << c.what;
        EXPECT_EQ(Calls(), c.calls) << c.what;
        // One box per rebuild, even where a blocked folder stops both favourites.
        EXPECT_EQ(boxes, std::vector<std::string>{ScheduledAgents::NotSavedStr() +
                                                  (c.told.empty() ? blocked : c.told) + "."})
            << c.what;

        // Out of the way again, the next rebuild writes all.
        fs::remove_all(blocked);
        // This rebuild also matters for the next case: a fault is told again only after everything
        // was written, so without it the next box could stay away.
        Rebuild();
        EXPECT_EQ(Names(Units()).size(), 5u) << c.what;
        EXPECT_EQ(Names(Wants()), (std::vector<std::string>{a + ".timer", b + ".timer"})) << c.what;
        EXPECT_EQ(Names(Scripts()).size(), 2u) << c.what;
        EXPECT_EQ(boxes.size(), 1u) << c.what;
    }
    // TearDown compares the boxes with expectedBoxes, which is empty here, and the last case has
    // left its own box.
    boxes.clear();
}

// Rebuilds come at every edit: a fault is told once, and once more only when it comes back after
// a rebuild that wrote everything.
TEST_F(ScheduledAgentsTest, AFaultIsToldOnceUntilARebuildWritesEverything) {
    AddScheduled("A", 1, 2, "0-0");
    sandbox.Write("home/.local/share/Quillonbarrow/ShScripts", "in the way");
    Rebuild();
    // A new interval, so that the second rebuild has changed text to write and meets the same
    // fault for a fresh reason.
    app->RescheduleFavourite(0, 1, 3, "0-0");
    Rebuild();
    Rebuild();
    expectedBoxes = {ScheduledAgents::NotSavedStr() + Scripts() + "."};
    EXPECT_EQ(boxes, expectedBoxes);

    // Here a plain file is in the way and is simply removed. The rebuild after it writes
    // everything, which makes the next fault count as new.
    fs::remove(Scripts());
    Rebuild();
    EXPECT_TRUE(fs::exists(Units() + "/com.quillonbarrow.A.timer"));

    const std::string blocked = Scripts() + "/com.quillonbarrow.A2.sh";
    // The script of the new name is blocked by a folder that is not empty, before the rename makes
    // the rebuild want that path.
    sandbox.MakeFolder(blocked.substr(sandbox.Root().size() + 1) + "/in the way");
    app->RenameFavourite(0, "A2");
    Rebuild();
    Rebuild();
    // Two rebuilds met this fault, yet one more box is expected. TearDown makes the comparison.
    expectedBoxes.push_back(ScheduledAgents::NotSavedStr() + blocked + ".");
}

TEST_F(ScheduledAgentsTest, TimersStartOnlyOnceSystemdHasReadThem) {
    AddScheduled("A", 1, 2, "0-0");
    sandbox.Write("reload-fails", "");
    Rebuild();
    // The reload failed, so no start may follow: systemd would not know the new timer.
    EXPECT_EQ(Calls(), std::vector<std::string>{"[--user][daemon-reload]"});

    fs::remove(ReloadFails());
    fs::remove(CallLog());
    app->RescheduleFavourite(0, 1, 3, "0-0");
    Rebuild();
    // The timer file was there already, with another interval, so the call is a restart. That also
    // starts a timer which is not running, so the start left out before is made good.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"[--user][daemon-reload]",
                                                 "[--user][restart][com.quillonbarrow.A.timer]"}));
}

// Another user can replace none of the files that a timer runs, whatever the umask.
TEST_F(ScheduledAgentsTest, FilesAndFoldersAreTheUsersAloneWhateverTheUmask) {
    AddScheduled("A", 1, 2, "0-0");
    // With a umask of 0 the system takes no permission bits away, so the modes checked below are
    // those the rebuild sets itself. The umask belongs to the whole process and is put back at the
    // end.
    const mode_t umaskBefore = ::umask(0);
    const std::string service = Units() + "/com.quillonbarrow.A.service";
    const auto expectPrivate = [&](const char* when) {
        for (const std::string& folder : {sandbox.Config() + "/systemd", Units(), Wants(),
                                          sandbox.Data() + "/Quillonbarrow", Scripts()})
            EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << when << folder;
        EXPECT_EQ(fs::status(Scripts() + "/com.quillonbarrow.A.sh").permissions(),
                  fs::perms::owner_all)
            << when;
        // Units may be read by others but written by the user alone, mode 0644, while folders and
        // scripts have 0700.
        for (const std::string& unit : {service, Units() + "/com.quillonbarrow.A.timer"})
            EXPECT_EQ(fs::status(unit).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read)
                << when << unit;
    };

    Rebuild();
    expectPrivate("written: ");
    // No text changes between the two rebuilds, so this shows that modes are put right even on
    // files that are not written again.
    fs::permissions(sandbox.Data() + "/Quillonbarrow", fs::perms::all);
    fs::permissions(Scripts(), fs::perms::all);
    fs::permissions(service, fs::perms::all);
    Rebuild();
    expectPrivate("opened up since: ");
    ::umask(umaskBefore);
}

// Unit files that systemd itself reads without complaint, for names that need every escape.
TEST_F(ScheduledAgentsTest, SystemdAcceptsTheWrittenUnits) {
    const std::string names[] = {
        "plain",
        "it's \"quoted\" 100% $HOME ${USER} `id`",
        "ends with a backslash \\",
        "new\nline\ttab",
        "Été à Nîmes",
        "",
        std::string(300, 'x'),
        "%n %i specifiers",
    };
    // Names alternate between calendar and interval timers. The hours begin at 1, so no schedule
    // is one that never runs and each name gets a service and a timer.
    for (std::size_t i = 0; i < std::size(names); ++i)
        AddScheduled(names[i], i % 2 ? 1 : 2, static_cast<int>(i) + 1, "7-600");
    Rebuild();
    const std::string runtime = sandbox.MakeFolder("runtime");
    // systemd expects the user's runtime folder to be open to that user alone.
    chmod(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::vector<std::string> verify = {"systemd-analyze", "--user", "verify"};
    for (const std::string& unit : Names(Units()))
        if (unit != "timers.target.wants")
            verify.push_back(Units() + "/" + unit);
    // Three words of the command and two units for each of the 8 names make 19. Without this
    // check, units that were never written would go unnoticed, as verify would just be given fewer
    // files.
    ASSERT_EQ(verify.size(), 3 + 2 * std::size(names));
    std::string output;
    EXPECT_EQ(fw::RunProgram(verify, &output), 0) << output;
    // An empty output is asked for too, since verify can print a warning about a unit and still
    // end with status 0.
    EXPECT_EQ(output, "");

    // Description is read as it stands but for specifiers, so only those are escaped.
    const std::string quoted =
        sandbox.Read(Units() + "/" + ScheduledAgents::UnitBaseName(names[1]) + ".service");
    EXPECT_NE(quoted.find("\nDescription=Quillonbarrow \"it's \"quoted\" 100%% $HOME ${USER} "
                          "`id`\"\n"),
              std::string::npos)
        << quoted;
    // Line break and tab become spaces here. A real line break would end the Description, and the
    // rest of the name would be read as a line of its own.
    const std::string lines =
        sandbox.Read(Units() + "/" + ScheduledAgents::UnitBaseName(names[3]) + ".timer");
    EXPECT_NE(lines.find("\nDescription=Quillonbarrow \"new line tab\"\n"), std::string::npos)
        << lines;
}

TEST(SystemdEscape, WritesNamesAsSystemdEscapeDoes) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // A dot is escaped only at the start, as ".hidden" and "a.b:c_d" show. Other bytes outside the
    // plain set are written one by one as \x and two small hex digits, so "É", two bytes in UTF-8,
    // gives two escapes.
    const Case cases[] = {
        {"plain", "plain"},
        {"My fav", "My\\x20fav"},
        {"a/b", "a-b"},
        {"-dash", "\\x2ddash"},
        {".hidden", "\\x2ehidden"},
        {"a.b:c_d", "a.b:c_d"},
        {"back\\slash", "back\\x5cslash"},
        {"Été", "\\xc3\\x89t\\xc3\\xa9"},
        {"%$\"'`", "\\x25\\x24\\x22\\x27\\x60"},
        {"new\nline", "new\\x0aline"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduledAgents::SystemdEscape(c.text), c.escaped) << c.text;
        std::string output;
        // The real tool is asked as well, so a wrong row in the table fails too. The "--" keeps a
        // name such as "-dash" from being read as an option.
        ASSERT_EQ(fw::RunProgram({"systemd-escape", "--", c.text}, &output), 0);
        EXPECT_EQ(output, c.escaped + "\n") << "systemd-escape itself, for " << c.text;
    }
}

TEST(UnitBaseName, LongNamesStayValidAndDistinct) {
    const std::string longX(400, 'x');
    const std::string longE = [] {
        std::string text;
        // Each é is two bytes and each byte takes four characters when escaped, so 100 of them
        // give 800, far more than a file name can hold.
        for (int i = 0; i < 100; ++i)
            text += "é";
        return text;
    }();
    const std::string bases[] = {
        ScheduledAgents::UnitBaseName(longX + "1"),
        ScheduledAgents::UnitBaseName(longX + "2"),
        ScheduledAgents::UnitBaseName(longE),
        ScheduledAgents::UnitBaseName("e" + longE),
    };
    for (const std::string& base : bases) {
        // ".service" is the longest of the endings used, so a base that fits with it fits with
        // ".timer" and ".sh" too.
        EXPECT_LE(base.size() + std::string(".service").size(), 255u) << base;
        EXPECT_EQ(base.rfind("com.quillonbarrow.", 0), 0u);
        // Goes from backslash to backslash and asks for an x and two hex digits after each, so a
        // base cut in the middle of an escape fails.
        for (std::size_t at = base.find('\\'); at != std::string::npos;
             at = base.find('\\', at + 1))
            EXPECT_TRUE(at + 3 < base.size() && base[at + 1] == 'x' &&
                        std::isxdigit(static_cast<unsigned char>(base[at + 2])) &&
                        std::isxdigit(static_cast<unsigned char>(base[at + 3])))
                << "escape cut apart: " << base;
    }
    // The first two names differ only in their 401st character, well behind the cut, so the
    // shortened name has to depend on the whole text.
    EXPECT_NE(bases[0], bases[1]);
    EXPECT_NE(bases[2], bases[3]);
    // 18 bytes of prefix, 229 letters and the 8 of ".service" make exactly 255, so this is the
    // longest plain name that needs no cut.
    EXPECT_EQ(ScheduledAgents::UnitBaseName(std::string(229, 'y')),
              "com.quillonbarrow." + std::string(229, 'y'))
        << "a name that fits is kept whole";
}

TEST(ExecArgument, QuotesForSystemdsCommandLine) {
    struct Case {
        std::string text;
        std::string word;
    };
    // Each word is put in quotes. Inside them quotes and backslashes get a backslash, % and $ are
    // doubled so that systemd expands neither specifiers nor variables, and line breaks and tabs
    // become \x escapes. UTF-8 letters stay as they are.
    const Case cases[] = {
        {"/a b/c.sh", "\"/a b/c.sh\""},
        {"it's", "\"it's\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash\\", "\"back\\\\slash\\\\\""},
        {"100% %n", "\"100%% %%n\""},
        {"$HOME ${USER}", "\"$$HOME $${USER}\""},
        {"new\nline\ttab", "\"new\\x0aline\\x09tab\""},
        {"Été ;", "\"Été ;\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScheduledAgents::ExecArgument(c.text), c.word) << c.text;
}

TEST(CalendarEvent, FollowsTheDayAndTimeOfTheSchedule) {
    struct Case {
        std::string everyDay;
        std::string event;
    };
    // The text is a weekday and the minutes since midnight. For "5-99999" the hours are 1666, held
    // at 23, and the remainder of 60 is 39, which gives Friday 23:39.
    const Case cases[] = {
        {"0-0", "*-*-* 00:00:00"},         // a new favourite's schedule
        {"7-600", "Sun *-*-* 10:00:00"},   // 7 is Sunday
        {"1-75", "Mon *-*-* 01:15:00"},    //
        {"3-1500", "Wed *-*-* 23:00:00"},  // hours above 23 are 23
        {"2-1501", "Tue *-*-* 23:01:00"},  // the minute is the remainder of 60
        {"6-1439", "Sat *-*-* 23:59:00"},  //
        {"5-99999", "Fri *-*-* 23:39:00"}, //
        {"4-90.9", "Thu *-*-* 01:30:00"},  // fractions dropped
        {"0-abc", "*-*-* 00:00:00"},       // no number counts as 0
        {"", "*-*-* 00:00:00"},            //
        {"2", "Tue *-*-* 00:00:00"},       //
        {"9-60", "*-*-* 01:00:00"},        // no weekday: every day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScheduledAgents::CalendarEvent(c.everyDay), c.event) << c.everyDay;
        std::string output;
        EXPECT_EQ(fw::RunProgram({"systemd-analyze", "calendar", c.event}, &output), 0) << output;
        // The first line has to give the event back unchanged, so the text is already in systemd's
        // own form and is read with the day and time meant.
        EXPECT_EQ(output.substr(0, output.find('\n')), "Normalized form: " + c.event)
            << "systemd reads it as written";
    }
}

TEST(TimerTriggers, OneTriggerPerScheduleAndNoneForOneThatNeverRuns) {
    struct Case {
        int mode;
        int hours;
        std::string everyDay;
        std::string triggers;
    };
    // Mode 1 turns hours into seconds, so 99 gives 356400, and has no trigger for 0 or fewer. Mode
    // 2 ignores the hours, and Persistent=true makes systemd catch up on a run missed while the
    // timer was not active. An empty result is what leaves a favourite without a timer file.
    const Case cases[] = {
        {1, 2, "1-75", "OnActiveSec=7200s\nOnUnitActiveSec=7200s\n"},
        {1, 99, "0-0", "OnActiveSec=356400s\nOnUnitActiveSec=356400s\n"},
        {1, 0, "0-0", ""},
        {1, -3, "0-0", ""},
        {2, 5, "1-75", "OnCalendar=Mon *-*-* 01:15:00\nPersistent=true\n"},
        {0, 2, "1-75", ""},
        {3, 2, "1-75", ""},
        {-1, 2, "1-75", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScheduledAgents::TimerTriggers(c.mode, c.hours, c.everyDay), c.triggers)
            << c.mode << " " << c.hours << " " << c.everyDay;
}

} // namespace
