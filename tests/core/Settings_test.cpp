/*
 * Checks how LoadPrefs turns the settings text into StandartMethods globals and how MakePref
 * writes them back. The text has a fixed order of eleven lines, each setting known by its line
 * number alone, so an extra or missing line end shifts all that follow. MakePref stores only once
 * NotOnLoad is true, and a SettingsStoresHeld object puts stores off until it is destroyed. The
 * globals outlive a load, so tests call ResetSharedState before reading again to be sure that the
 * values come from the file.
 */
#include "tests/core/CoreFixture.h"
#include "tests/support/SettingsLines.h"

#include <filesystem>

#include <sys/stat.h>

namespace {

using testing_support::SettingsLines;

const std::string kDefaultText = "0\r0\rFalse\r\rTrue\rTrue\rFalse";

class SettingsTest : public CoreFixture {
protected:
    std::string SettingsPath() const { return sandbox.Config() + "/Quillonbarrow"; }
    // Write takes a path relative to the sandbox root, while SettingsPath is built from Config();
    // both must name the same file.
    void WriteSettings(const std::string& text) {
        sandbox.Write("home/.config/Quillonbarrow", text);
    }
    std::string ReadSettings() const { return sandbox.Read(SettingsPath()); }
};

TEST_F(SettingsTest, MissingFileGetsTheDefaultTextAndOnlyOpensTheFavouritesWindow) {
    app->LoadPrefs();
    EXPECT_EQ(ReadSettings(), kDefaultText);
    using namespace StandartMethods;
    EXPECT_TRUE(OpenSaveWinOnStartup);
    // The text just written says True for this setting, yet the global stays false: the defaults
    // go to the file but are not read back in the same load. The next load gives true, as the
    // following test shows.
    EXPECT_FALSE(VerifMAJ);
    EXPECT_EQ(TypeSync, SyncType::TwoWay);
    EXPECT_EQ(FileMod, ExistingFile::NewerWins);
    EXPECT_FALSE(PreSync);
    EXPECT_EQ(OpenSauv, "");
    EXPECT_FALSE(FileDelete);
}

TEST_F(SettingsTest, DefaultTextReadsBackAsDocumented) {
    WriteSettings(kDefaultText);
    app->LoadPrefs();
    using namespace StandartMethods;
    EXPECT_EQ(MainWinTop, 0); // its line holds "False"
    EXPECT_FALSE(FileDelete); // line 11 is missing
    EXPECT_TRUE(VerifMAJ);
    EXPECT_TRUE(OpenSaveWinOnStartup);
    EXPECT_FALSE(PreSync);
    EXPECT_EQ(ReadSettings(), kDefaultText) << "reading a good file writes nothing";
}

TEST_F(SettingsTest, AFullFileSetsEveryValue) {
    WriteSettings(SettingsLines{{"TypeSync", "1"},
                                {"FileMod", "2"},
                                {"PreSync", "True"},
                                {"OpenSauv", "Mes photos"},
                                {"MainWinTop", "-20"},
                                {"MainWinLeft", "-1300"},
                                {"FavsWinTop", "40"},
                                {"FavsWinLeft", "50"},
                                {"FileDelete", "True"}}
                      .Text() +
                  "ignored");
    app->LoadPrefs();
    using namespace StandartMethods;
    EXPECT_EQ(TypeSync, SyncType::OneWay);
    EXPECT_EQ(FileMod, ExistingFile::NeverReplaced);
    EXPECT_TRUE(PreSync);
    EXPECT_EQ(OpenSauv, "Mes photos");
    EXPECT_FALSE(VerifMAJ);
    EXPECT_FALSE(OpenSaveWinOnStartup);
    EXPECT_EQ(MainWinTop, -20);
    EXPECT_EQ(MainWinLeft, -1300);
    EXPECT_EQ(FavsWinTop, 40);
    EXPECT_EQ(FavsWinLeft, 50);
    EXPECT_TRUE(FileDelete);
}

TEST_F(SettingsTest, LenientLinesReadByTheirRules) {
    struct Case {
        std::string text;
        bool preSync;
        bool fileDelete;
        int typeSync;
    };
    const Case cases[] = {
        {SettingsLines{{"PreSync", ""},
                       {"VerifMAJ", "True"},
                       {"OpenSaveWinOnStartup", "True"},
                       {"FileDelete", ""}}
             .Text(),
         true, false, 0},
        {SettingsLines{{"TypeSync", "x"},
                       {"PreSync", "false"},
                       {"VerifMAJ", "True"},
                       {"OpenSaveWinOnStartup", "True"},
                       {"FileDelete", "true"}}
             .Text(),
         true, false, 0},
        {SettingsLines{{"TypeSync", "7.9abc"},
                       {"VerifMAJ", "True"},
                       {"OpenSaveWinOnStartup", "True"},
                       {"FileDelete", "True"}}
             .Text(),
         false, true, 7},
    };
    for (const Case& c : cases) {
        // Without this, a value left by the case before could pass for one read from the file.
        ResetSharedState();
        WriteSettings(c.text);
        app->LoadPrefs();
        EXPECT_EQ(StandartMethods::PreSync, c.preSync) << c.text;
        EXPECT_EQ(StandartMethods::FileDelete, c.fileDelete) << c.text;
        EXPECT_EQ(static_cast<int>(StandartMethods::TypeSync), c.typeSync) << c.text;
        EXPECT_EQ(ReadSettings(), c.text) << "a good file is left as it is";
    }
}

TEST_F(SettingsTest, BadFifthOrSixthLineReplacesTheFileButKeepsWhatWasRead) {
    SettingsLines good{
        {"TypeSync", "1"},     {"FileMod", "1"},      {"PreSync", "True"},
        {"OpenSauv", "Nom"},   {"VerifMAJ", "True"},  {"OpenSaveWinOnStartup", "True"},
        {"MainWinTop", "10"},  {"MainWinLeft", "10"}, {"FavsWinTop", "10"},
        {"FavsWinLeft", "10"}, {"FileDelete", "True"}};
    SettingsLines badFifth = good, badSixth = good;
    badFifth.Set("VerifMAJ", "Peut-être");
    badSixth.Set("OpenSaveWinOnStartup", "");
    const std::string bad[] = {
        badFifth.Text(), badSixth.Text(),
        good.FirstLines(4), // too short: line 5 is empty
    };
    for (const std::string& text : bad) {
        ResetSharedState();
        WriteSettings(text);
        app->LoadPrefs();
        EXPECT_EQ(ReadSettings(), kDefaultText) << text;
        EXPECT_EQ(StandartMethods::TypeSync, StandartMethods::SyncType::OneWay);
        EXPECT_EQ(StandartMethods::FileMod, StandartMethods::ExistingFile::SourceWins);
        EXPECT_TRUE(StandartMethods::PreSync);
        EXPECT_EQ(StandartMethods::OpenSauv, "Nom");
        EXPECT_EQ(StandartMethods::MainWinTop, 0);
        EXPECT_FALSE(StandartMethods::FileDelete);
        EXPECT_TRUE(StandartMethods::OpenSaveWinOnStartup);
    }
}

TEST_F(SettingsTest, LineFeedsAreLineEndsToo) {
    // The "\r\n" after the second line has to count as one line end. Taken as two, it would add an
    // empty line, "True" would become the favourite's name and "Nom" a bad fifth line.
    WriteSettings("1\n0\r\nTrue\nNom\nTrue\nFalse\n3\n4\n5\n6\nTrue\n");
    app->LoadPrefs();
    EXPECT_EQ(StandartMethods::TypeSync, StandartMethods::SyncType::OneWay);
    EXPECT_EQ(StandartMethods::OpenSauv, "Nom");
    EXPECT_FALSE(StandartMethods::OpenSaveWinOnStartup);
    EXPECT_EQ(StandartMethods::FavsWinLeft, 6);
    EXPECT_TRUE(StandartMethods::FileDelete);
}

TEST_F(SettingsTest, MakePrefWritesNothingBeforeTheGuardIsLifted) {
    // NotOnLoad is still false here, and MakePref stores only while it is true. A changed position
    // alone must not create the file.
    StandartMethods::MainWinTop = 100;
    StandartMethods::MakePref();
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

TEST_F(SettingsTest, MakePrefWritesTheElevenLinesThatReadBackUnchanged) {
    using namespace StandartMethods;
    NotOnLoad = true;
    TypeSync = SyncType::OneWay;
    FileMod = ExistingFile::NeverReplaced;
    PreSync = true;
    OpenSauv = "Été à Nîmes";
    VerifMAJ = true;
    OpenSaveWinOnStartup = false;
    MainWinTop = -5;
    MainWinLeft = -1920;
    FavsWinTop = 12;
    FavsWinLeft = 34;
    FileDelete = true;
    MakePref();
    // The file's bytes, as its readers elsewhere expect them; they read no further.
    const std::string eleven = "1\r2\rTrue\rÉté à Nîmes\rTrue\rFalse\r-5\r-1920\r12\r34\rTrue\r";
    EXPECT_EQ(ReadSettings().substr(0, eleven.size()), eleven);

    // Clears the values set above; without it the checks would pass even if LoadPrefs read
    // nothing.
    ResetSharedState();
    app->LoadPrefs();
    EXPECT_EQ(TypeSync, SyncType::OneWay);
    EXPECT_EQ(FileMod, ExistingFile::NeverReplaced);
    EXPECT_TRUE(PreSync);
    EXPECT_EQ(OpenSauv, "Été à Nîmes");
    EXPECT_TRUE(VerifMAJ);
    EXPECT_FALSE(OpenSaveWinOnStartup);
    EXPECT_EQ(MainWinTop, -5);
    EXPECT_EQ(MainWinLeft, -1920);
    EXPECT_EQ(FavsWinTop, 12);
    EXPECT_EQ(FavsWinLeft, 34);
    EXPECT_TRUE(FileDelete);
}

TEST_F(SettingsTest, AFavouriteNameNeverBreaksTheLines) {
    StandartMethods::NotOnLoad = true;
    StandartMethods::OpenSauv = "two\rlines\nhere";
    StandartMethods::VerifMAJ = true;
    StandartMethods::MakePref();
    ResetSharedState();
    app->LoadPrefs();
    EXPECT_EQ(StandartMethods::OpenSauv, "two lines here");
    EXPECT_TRUE(StandartMethods::VerifMAJ) << "line 5 stays line 5";
}

TEST_F(SettingsTest, MakePrefReplacesTheFileAtomically) {
    StandartMethods::NotOnLoad = true;
    StandartMethods::MakePref();
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.Config()))
        EXPECT_EQ(entry.path().filename(), "Quillonbarrow") << "no temporary file is left";
}

// Tells a replaced file from an untouched one: a new file renamed over the old gets another inode
// number, since both exist at that moment. If stat fails, the zeroed struct gives 0.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

// A store of what the file already holds leaves it alone; any other text replaces it.
TEST_F(SettingsTest, MakePrefRewritesTheFileOnlyWhenItsTextChanges) {
    StandartMethods::NotOnLoad = true;
    StandartMethods::MainWinTop = 100;
    StandartMethods::MakePref();
    const std::string text = ReadSettings();
    const ino_t first = InodeOf(SettingsPath());
    StandartMethods::MakePref();
    EXPECT_EQ(InodeOf(SettingsPath()), first);
    EXPECT_EQ(ReadSettings(), text);

    WriteSettings(text + "more");
    StandartMethods::MakePref();
    EXPECT_EQ(ReadSettings(), text) << "a longer file holding the text first is replaced";
    StandartMethods::MainWinTop = 101;
    StandartMethods::MakePref();
    EXPECT_NE(ReadSettings(), text);
}

// The start-up's stores wait until its windows are up, and then store once: the file ends as the
// stores one after another would have left it.
TEST_F(SettingsTest, HeldStoresEndAsOneStoreOfTheLastText) {
    struct Case {
        const char* name;
        bool fileAtStart;
        bool moved;
    };
    const std::string stored = StandartMethods::SettingsText();
    for (const Case& c : {Case{"first launch, windows placed", false, true},
                          Case{"first launch, nothing moved", false, false},
                          Case{"stored text, windows placed", true, true}}) {
        SCOPED_TRACE(c.name);
        // Each case decides for itself whether a file exists, so the one stored at the end of the
        // case before must go.
        std::filesystem::remove(SettingsPath());
        if (c.fileAtStart)
            WriteSettings(stored);
        // Stands for the case where nothing moves: LoadPrefs finds no file, and its own store of
        // the defaults is held and carried out at the end.
        std::string expected = kDefaultText;
        {
            // The hold lasts as long as this object, so the inner braces decide when the store
            // happens. It must exist before LoadPrefs, which would otherwise write the defaults at
            // once.
            const StandartMethods::SettingsStoresHeld held;
            app->LoadPrefs();
            StandartMethods::NotOnLoad = true;
            if (c.moved) {
                StandartMethods::MainWinTop = 120;
                StandartMethods::MakePref();
                StandartMethods::FavsWinTop = 40;
                StandartMethods::MakePref();
                // Taken after both moves, so the file must end with both positions. The text of
                // the first MakePref and the defaults from LoadPrefs never show in it.
                expected = StandartMethods::SettingsText();
            }
            if (c.fileAtStart) {
                EXPECT_EQ(ReadSettings(), stored) << "nothing is stored while held";
            } else {
                EXPECT_FALSE(std::filesystem::exists(SettingsPath()))
                    << "nothing is stored while held";
            }
        }
        EXPECT_EQ(ReadSettings(), expected);
        // The positions are globals and would otherwise carry over into the next case.
        StandartMethods::MainWinTop = 0;
        StandartMethods::FavsWinTop = 0;
    }
}

// With nothing to change, the end of the hold stores nothing either.
TEST_F(SettingsTest, HeldStoresOfTheStoredTextLeaveTheFileAlone) {
    StandartMethods::NotOnLoad = true;
    StandartMethods::MainWinTop = 100;
    StandartMethods::MakePref();
    // Taken before the hold, so that a store of identical text would show up as a new inode.
    const ino_t first = InodeOf(SettingsPath());
    {
        const StandartMethods::SettingsStoresHeld held;
        app->LoadPrefs();
        StandartMethods::MakePref();
    }
    EXPECT_EQ(InodeOf(SettingsPath()), first);
    StandartMethods::MainWinTop = 101;
    StandartMethods::MakePref();
    EXPECT_NE(InodeOf(SettingsPath()), first) << "after the hold, a store is made at once";
}

// A settings file that is a link is not read through it: the program starts with the defaults,
// and a store puts a file of its own in the link's place, the file it named left as it was.
TEST_F(SettingsTest, ALinkInTheFilesPlaceIsNeverFollowed) {
    // The values differ from the defaults, so anything read through the link would show in
    // TypeSync or OpenSauv.
    const std::string linked = SettingsLines{
        {"TypeSync", "1"},
        {"FileMod", "1"},
        {"PreSync", "True"},
        {"OpenSauv", "pair"},
        {"VerifMAJ", "True"}}.Text();
    const std::string elsewhere = sandbox.Write("elsewhere", linked);
    std::filesystem::create_directories(sandbox.Config());
    std::filesystem::create_symlink(elsewhere, SettingsPath());
    app->LoadPrefs();
    EXPECT_EQ(StandartMethods::TypeSync, StandartMethods::SyncType::TwoWay);
    EXPECT_EQ(StandartMethods::OpenSauv, "");
    StandartMethods::NotOnLoad = true;
    StandartMethods::MakePref();
    EXPECT_FALSE(std::filesystem::is_symlink(SettingsPath()));
    // The first line is the TwoWay held in memory, not the "1" of the linked file.
    EXPECT_EQ(ReadSettings().substr(0, 2), "0\r");
    EXPECT_EQ(sandbox.Read(elsewhere), linked);
}

} // namespace
