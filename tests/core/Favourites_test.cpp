/*
 * Exercises how the favourites move between the lists in memory and Saves.xml: SaveList turns the
 * lists into the file, ChargeList replaces the lists with what the file holds. Most tests put a
 * file in place or fill the lists, call one or both of these, then look at the lists, the file's
 * text or its inode. The lists are shared state: part of them belongs to the app object and the
 * schedule part to StandartMethods, and an index must mean the same favourite in both. Other tests
 * cover what a load does with files it cannot use, and when a store leaves the file untouched.
 */
#include "tests/core/CoreFixture.h"

#include "core/PluginMethods.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

// Runs each test in a sandboxed home with the plugins bound. The helpers build favourites in
// memory through Add, or as file text through Element and Document.
class FavouritesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        BindPlugins();
        // A failed ASSERT inside a called function returns from that function alone, so without
        // this check the set-up would carry on after a failure in BindPlugins or the base class.
        if (HasFatalFailure())
            return;
        // A store puts this value in the root's version attribute. Several tests compare that text
        // literally, so a change here has to be matched in their expected strings.
        app->LongVersion = "1.0.0";
    }

    std::string FavouritesPath() const { return sandbox.Data() + "/Quillonbarrow/Saves.xml"; }
    // Takes a path relative to the sandbox's root, while FavouritesPath starts from its data
    // folder. Both must name the same file, since tests write through one and check through the
    // other.
    void WriteFavourites(const std::string& text) {
        sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", text);
    }

    void Add(const std::string& name, const std::string& source, const std::string& target) {
        // The aliases are the coded forms of the two paths and the names are their last
        // components. The schedule is fixed at mode 2, 6 hours and "3-540"; tests that read it
        // back or set the same schedule again repeat these values.
        app->AddFavourite({name, StandartMethods::Code(source), StandartMethods::Code(target),
                           source, target, std::filesystem::path(source).filename().string(),
                           std::filesystem::path(target).filename().string(), 2, 6, "3-540"});
    }

    // The name and children go in as they are, without escaping, so callers have to pass text that
    // is already valid XML.
    static std::string Element(const std::string& name, const std::string& children) {
        return "<sauvegarde nom=\"" + name + "\">" + children + "</sauvegarde>";
    }
    // Version 0.9 differs from the 1.0.0 that a store writes, so text built here is never byte for
    // byte what SaveList would produce, even for the same favourites.
    static std::string Document(const std::string& elements) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Quillonbarrow-Favoris version=\"0.9\">" +
               elements + "</Quillonbarrow-Favoris>";
    }
};

TEST_F(FavouritesTest, WrittenFavouritesReadBackUnchanged) {
    // Covers the characters XML treats specially, both kinds of quote, text beyond ASCII, and a
    // tab, which a parser turns into a space in an attribute unless it was written as a character
    // reference.
    const std::string names[] = {"Photos & films", "<b>old</b>", "say \"hi\" 'there'",
                                 "Été à Nîmes — ünïcødé", "tab\there"};
    const std::string folder = sandbox.MakeFolder("Dossier spécial & co");
    // The source exists on disk and the targets do not. The target paths must therefore come back
    // from the stored text, as their aliases lead to nothing.
    for (const std::string& name : names)
        Add(name, folder, "/nowhere/" + name);
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    app->SaveList();

    app->ChargeList();
    // Five favourites were still in memory when the load began. A length of five rather than ten
    // shows that a load replaces the lists instead of adding to them.
    ExpectListsOfLength(std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(app->SaveNames[i], names[i]);
        EXPECT_EQ(StandartMethods::Decode(app->SaveSource[i]), folder);
        EXPECT_EQ(app->SaveSourcePath[i], folder);
        EXPECT_EQ(app->SaveSourceName[i], "Dossier spécial & co");
        EXPECT_EQ(app->SaveTargetPath[i], "/nowhere/" + names[i]);
        EXPECT_EQ(StandartMethods::AutoSyncMode[i], 2);
        EXPECT_EQ(StandartMethods::EveryHours[i], 6);
        EXPECT_EQ(StandartMethods::EveryDay[i], "3-540");
    }
}

// Read ahead while the program starts, the file is loaded as it stands when the lists are loaded.
TEST_F(FavouritesTest, AFileReadAheadIsLoadedAsItStandsAtTheLoad) {
    const std::string one = Document(Element("one", "<source>47 </source><target>47 </target>"));
    const std::string two = Document(Element("two", "<source>47 </source><target>47 </target>") +
                                     Element("three", "<source>47 </source><target>47 </target>"));
    const std::string swapped =
        Document(Element("owt", "<source>47 </source><target>47 </target>"));
    // "before" sets up the file that the early read finds, "after" changes it once that read is
    // over, and "names" is what the load must give, in file order.
    struct Case {
        const char* what;
        std::function<void()> before, after;
        std::vector<std::string> names;
    };
    const std::string path = FavouritesPath();
    const Case cases[] = {
        {"unchanged", [&] { WriteFavourites(one); }, [] {}, {"one"}},
        {"rewritten longer",
         [&] { WriteFavourites(one); },
         [&] { WriteFavourites(two); },
         {"two", "three"}},
        {"replaced by another of the same size",
         [&] { WriteFavourites(Document(Element("one", ""))); },
         [&] {
             // "one" and "eno" have the same length, so both files have the same size and a
             // comparison of sizes would miss the change. The rename also puts a different file at
             // the path instead of rewriting the one that was read.
             sandbox.Write("home/.local/share/Quillonbarrow/new.xml", Document(Element("eno", "")));
             std::filesystem::rename(sandbox.Data() + "/Quillonbarrow/new.xml", path);
         },
         {"eno"}},
        {"removed", [&] { WriteFavourites(one); }, [&] { std::filesystem::remove(path); }, {}},
        {"made after", [] {}, [&] { WriteFavourites(swapped); }, {"owt"}},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that "made after" really starts without a file.
        // Removing a path that does not exist returns false and does not throw.
        std::filesystem::remove(path);
        c.before();
        App::ReadFavouritesAhead();
        // Long enough for the reading to have ended before the change.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        c.after();
        app->ChargeList();
        EXPECT_EQ(app->SaveNames, c.names) << c.what;
    }
}

TEST_F(FavouritesTest, TextThatXmlCannotHoldIsReplacedButTheAliasKeepsTheRealPath) {
    // Holds a control character that XML 1.0 forbids and a byte that is not valid UTF-8. The space
    // after each escape matters: a hexadecimal digit there would be taken as part of the escape.
    const std::string awkward = sandbox.Root() + "/bell\x07 and bad \xff byte";
    std::filesystem::create_directories(awkward);
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    Add("ctrl\x01name", awkward, awkward);
    app->SaveList();

    app->ChargeList();
    ExpectListsOfLength(1);
    // The alias spells the path out in numbers, so it passes through XML intact where the readable
    // path cannot. The folder was created above so that the target's alias can also be resolved to
    // an item on disk.
    EXPECT_EQ(StandartMethods::Decode(app->SaveSource[0]), awkward);
    EXPECT_EQ(fw::FolderItem::GetRelative(StandartMethods::Decode(app->SaveTarget[0]))->Path(),
              awkward);
    // Checks just that the control character is gone, leaving open what stands in its place.
    EXPECT_EQ(app->SaveNames[0].find('\x01'), std::string::npos);
}

TEST_F(FavouritesTest, NoFavouritesWritesTheBareRoot) {
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    app->SaveList();
    const std::string text = sandbox.Read(FavouritesPath());
    // The text searched for stops before the end of the tag, so it matches whether the root is
    // written as an empty element or as an opening and closing pair.
    EXPECT_NE(text.find("<Quillonbarrow-Favoris version=\"1.0.0\""), std::string::npos) << text;
    EXPECT_EQ(text.find("sauvegarde"), std::string::npos);
}

TEST_F(FavouritesTest, AFavouriteMissingAnAliasLoadsButIsNotWrittenAgainOneWithoutNameIsKept) {
    // Four favourites: one with an empty name, one complete, one without the name attribute, and
    // one without a target. A missing attribute loads as an empty name, just like an empty one.
    WriteFavourites(Document(Element("", "<source>47 </source><target>47 </target>") +
                             Element("kept", "<source>47 </source><target>47 </target>") +
                             "<sauvegarde><source>47 </source><target>47 </target></sauvegarde>" +
                             Element("no target", "<source>47 </source>")));
    app->ChargeList();
    ExpectListsOfLength(4);
    app->SaveList();
    app->ChargeList();
    // The store drops the favourite without a target, so the second load finds three. The load
    // itself does not filter: the count of four above includes the incomplete one.
    ExpectListsOfLength(3);
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"", "kept", ""}));
}

TEST_F(FavouritesTest, ChildrenAreReadByNameInAnyOrderAndMissingScheduleIsNone) {
    // The first favourite mixes in an unknown element and loose text, which are skipped, puts the
    // schedule before the aliases and gives everyhours twice. The second has no schedule, and must
    // get 0, 0 and "0-0" of its own, so that the three schedule lists stay as long as the others.
    WriteFavourites(Document(
        Element("f", "<other>x</other><everyday>1-600</everyday>text<targetpath>/t</targetpath>"
                     "<source>47 97 </source><target>47 98 </target><autosyncmode>1</autosyncmode>"
                     "<everyhours>12</everyhours><everyhours>24</everyhours>") +
        Element("g", "<source>47 </source><target>47 </target>")));
    app->ChargeList();
    ExpectListsOfLength(2);
    EXPECT_EQ(StandartMethods::AutoSyncMode[0], 1);
    EXPECT_EQ(StandartMethods::EveryHours[0], 24) << "a later child wins";
    EXPECT_EQ(StandartMethods::EveryDay[0], "1-600");
    EXPECT_EQ(app->SaveTargetPath[0], "/t");
    EXPECT_EQ(StandartMethods::AutoSyncMode[1], 0);
    EXPECT_EQ(StandartMethods::EveryHours[1], 0);
    EXPECT_EQ(StandartMethods::EveryDay[1], "0-0");
}

TEST_F(FavouritesTest, StoredHoursBeyondIntAreHeldAtTheLargestNotWrapped) {
    // 4294967297 is 2^32 + 1: wrapped to an int it would become a run every hour.
    WriteFavourites(Document(Element("f", "<source>47 </source><target>47 </target>"
                                          "<autosyncmode>1</autosyncmode>"
                                          "<everyhours>4294967297</everyhours>")));
    app->ChargeList();
    ExpectListsOfLength(1);
    // The largest 32-bit int, 2^31 - 1. The stored number is limited to it on loading.
    EXPECT_EQ(StandartMethods::EveryHours[0], 2147483647);
}

TEST_F(FavouritesTest, EmptyPathOfAnExistingFolderIsDerivedFromItsAlias) {
    const std::string source = sandbox.MakeFolder("Musique");
    const std::string code = StandartMethods::Code(source);
    // In the first favourite the empty sourcepath comes last, so deriving it from the alias also
    // replaces "Old name" with the folder's real name. On the target side the empty name is
    // derived first and the stored path then overwrites the derived one. The second favourite's
    // alias leads to no folder, so there is nothing to derive from.
    WriteFavourites(Document(
        Element("derived", "<source>" + code +
                               "</source><sourcename>Old name</sourcename>"
                               "<sourcepath></sourcepath><target>" +
                               code +
                               "</target>"
                               "<targetname></targetname><targetpath>/kept/path</targetpath>") +
        Element("gone", "<source>47 110 111 </source><sourcename></sourcename>"
                        "<sourcepath></sourcepath><target>47 </target>")));
    app->ChargeList();
    ExpectListsOfLength(2);
    EXPECT_EQ(app->SaveSourcePath[0], source);
    EXPECT_EQ(app->SaveSourceName[0], "Musique");
    EXPECT_EQ(app->SaveTargetPath[0], "/kept/path") << "a stored path after the name wins";
    EXPECT_EQ(app->SaveTargetName[0], "Musique");
    EXPECT_EQ(app->SaveSourcePath[1], "") << "an alias that no longer resolves leaves it empty";
}

// Each unreadable file in turn is kept beside the favourites file, none replacing another, and
// nothing loads from it; the next store writes a new file.
TEST_F(FavouritesTest, EveryUnreadableFileIsKeptAsideAndNothingLoads) {
    // Opens 300000 elements and closes none. Besides being malformed, it is deep enough to
    // threaten the stack of a reader that recurses once for each level.
    std::string nested = "<?xml version=\"1.0\"?><Quillonbarrow-Favoris>";
    for (int i = 0; i < 300000; ++i)
        nested += "<sauvegarde>";
    // The first text is cut at 120 characters, which falls just after the "<t" of the target's
    // opening tag. The second is well-formed but has the wrong root, so it counts as unreadable
    // too.
    const std::vector<std::string> contents = {
        Document(Element("half", "<source>47 </source><tar")).substr(0, 120),
        "<?xml version=\"1.0\"?><Other><sauvegarde nom=\"x\"/></Other>",
        nested,
    };
    const std::string folder = sandbox.Data() + "/Quillonbarrow";
    for (const std::string& text : contents) {
        WriteFavourites(text);
        // A favourite already in memory must not survive a failed load; otherwise the next store
        // would write it out as if it had come from the file.
        App::Favourite stale;
        stale.Name = "stale";
        stale.Source = "1 ";
        app->AddFavourite(stale);
        app->ChargeList();
        ExpectListsOfLength(0);
        EXPECT_FALSE(std::filesystem::exists(FavouritesPath()));
    }
    // A multiset, because directory entries come in no particular order and the number of copies
    // counts: a file that replaced another would leave one text missing.
    std::multiset<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching backwards from position 0 can match just at the start, so this tests for a
        // prefix. Any other entry left in the folder fails here.
        EXPECT_EQ(entry.path().filename().string().rfind(".Saves.xml.unreadable-", 0), 0u)
            << entry.path();
        kept.insert(sandbox.Read(entry.path().string()));
    }
    EXPECT_EQ(kept, std::multiset<std::string>(contents.begin(), contents.end()));

    Add("new", "/a", "/b");
    app->SaveList();
    EXPECT_TRUE(std::filesystem::exists(FavouritesPath()));
}

// Whatever is not a regular file of a sane size is not read, never waited for, and kept aside.
TEST_F(FavouritesTest, OnlyARegularFileIsRead) {
    const std::string folder = sandbox.MakeFolder("home/.local/share/Quillonbarrow");
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a load
    // that simply opened the path would hang here.
    const auto fifo = [&] { return ::mkfifo(FavouritesPath().c_str(), 0600) == 0; };
    // The device yields zeros without end, so reading until the end of the file would never
    // finish.
    const auto zero = [&] {
        std::filesystem::create_symlink("/dev/zero", FavouritesPath());
        return true;
    };
    const auto huge = [&] {
        // Extends a small file to 65 MiB (68157440 bytes), filled with zeros. It is a regular
        // file, so its size is the reason for not reading it.
        std::filesystem::resize_file(
            sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", "<Quillonbarrow-Favoris>"),
            std::uintmax_t{65} << 20);
        return true;
    };
    // A link to favourites kept elsewhere is not followed either.
    const std::string elsewhere =
        sandbox.Write("elsewhere/Saves.xml", Document(Element("linked", "<source>47 </source>")));
    const auto link = [&] {
        std::filesystem::create_symlink(elsewhere, FavouritesPath());
        return true;
    };
    for (const auto& make : {std::function<bool()>(fifo), std::function<bool()>(zero),
                             std::function<bool()>(huge), std::function<bool()>(link)}) {
        // Each maker needs the path to be free, so this also relies on the previous turn having
        // moved its entry away.
        ASSERT_TRUE(make());
        app->ChargeList();
        ExpectListsOfLength(0);
        // symlink_status looks at the link itself. A plain exists would follow it and report on
        // /dev/zero or on the file elsewhere instead.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(FavouritesPath())));
    }
    // One entry for each of the four makers: all were kept under different names.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              4);
    Add("new", "/a", "/b");
    app->SaveList();
    // The store made a file of its own in the program's folder and did not write through the link
    // to the favourites kept elsewhere.
    EXPECT_EQ(sandbox.Read(elsewhere), Document(Element("linked", "<source>47 </source>")));
}

TEST_F(FavouritesTest, TheRootIsTheDocumentElementEvenAfterAComment) {
    // An XML declaration may stand just at the very start of a document, so the one that Document
    // adds is cut off before its text is placed after the comment.
    WriteFavourites("<?xml version=\"1.0\"?><!-- saved by hand -->" +
                    Document(Element("x", "<source>47 </source><target>47 </target>"))
                        .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").size()));
    app->ChargeList();
    ExpectListsOfLength(1);
}

TEST_F(FavouritesTest, MissingProgramFolderIsCreatedAndNoFileWritten) {
    // Nothing has created the program's folder at this point, so the load meets a missing folder
    // as well as a missing file.
    app->ChargeList();
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Data() + "/Quillonbarrow"));
    EXPECT_FALSE(std::filesystem::exists(FavouritesPath()));
}

} // namespace

namespace {

// Every operation acts on all ten lists at the same index, and on none when there is no such
// favourite.
TEST_F(FavouritesTest, OperationsKeepTheTenListsInStep) {
    Add("first", "/a", "/b");
    Add("second", "/c", "/d");
    EXPECT_EQ(app->FavouriteCount(), 2);
    EXPECT_EQ(app->FindFavourite("second"), 1);
    EXPECT_EQ(app->FindFavourite("third"), -1);

    EXPECT_TRUE(app->RenameFavourite(1, "renamed"));
    EXPECT_TRUE(app->RescheduleFavourite(1, 1, 12, "4-90"));
    // FavouriteAt gathers one index of the ten lists into a single value. The fields that neither
    // call touched, such as the alias and target path, must still be those of "second".
    const App::Favourite second = app->FavouriteAt(1);
    EXPECT_EQ(second.Name, "renamed");
    EXPECT_EQ(StandartMethods::Decode(second.Source), "/c");
    EXPECT_EQ(second.TargetPath, "/d");
    EXPECT_EQ(second.TargetName, "d");
    EXPECT_EQ(second.AutoSyncMode, 1);
    EXPECT_EQ(second.EveryHours, 12);
    EXPECT_EQ(second.EveryDay, "4-90");

    // The two indexes just outside the valid range of 0 to 1. Changes refuse them by returning
    // false, and FavouriteAt gives a favourite with an empty name.
    for (int missing : {-1, 2}) {
        EXPECT_FALSE(app->RenameFavourite(missing, "x"));
        EXPECT_FALSE(app->RescheduleFavourite(missing, 2, 1, "1-1"));
        EXPECT_FALSE(app->RemoveFavourite(missing));
        EXPECT_EQ(app->FavouriteAt(missing).Name, "");
    }
    ExpectListsOfLength(2);

    EXPECT_TRUE(app->RemoveFavourite(0));
    ExpectListsOfLength(1);
    EXPECT_EQ(app->FavouriteAt(0).Name, "renamed");
    // The schedule lists live in StandartMethods rather than in the app, so this checks that they
    // moved down together with the names after the removal.
    EXPECT_EQ(StandartMethods::EveryDay[0], "4-90");
    app->RemoveAllFavourites();
    ExpectListsOfLength(0);
}

// A store that would write what the file already holds leaves the file alone; any change of the
// lists, or a file that another hand changed, is stored.
TEST_F(FavouritesTest, TheFileIsWrittenOnlyWhenWhatItWouldHoldDiffers) {
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    // Stands for "which file is at the path". A store that writes puts a new file there, so an
    // unchanged inode means that nothing was written. Gives 0 when there is no file.
    const auto inode = [this] {
        struct stat info {};
        return ::stat(FavouritesPath().c_str(), &info) == 0 ? info.st_ino : 0;
    };
    Add("first", "/a", "/b");
    app->SaveList();
    const std::string stored = sandbox.Read(FavouritesPath());
    const auto written = inode();
    app->SaveList();
    EXPECT_EQ(inode(), written) << "nothing changed";

    // The same name, and the same schedule that Add gave, so the favourite ends up as it was
    // stored.
    app->RenameFavourite(0, "first");
    app->RescheduleFavourite(0, 2, 6, "3-540");
    app->SaveList();
    EXPECT_EQ(inode(), written) << "the same name and schedule again change nothing";

    app->RenameFavourite(0, "renamed");
    app->SaveList();
    EXPECT_NE(sandbox.Read(FavouritesPath()).find("nom=\"renamed\""), std::string::npos);
    app->RenameFavourite(0, "first");
    app->SaveList();
    EXPECT_EQ(sandbox.Read(FavouritesPath()), stored);

    // The lists have not changed since the last store, so remembering that alone would skip the
    // write. The store also has to notice that the file is no longer the one it wrote.
    WriteFavourites(Document(""));
    app->SaveList();
    EXPECT_EQ(sandbox.Read(FavouritesPath()), stored) << "a file changed by another is replaced";

    // Loaded from what a store writes, the file is left as it is; loaded from another form of
    // the same favourites, it is written in the program's form.
    app->ChargeList();
    const auto loaded = inode();
    app->SaveList();
    EXPECT_EQ(inode(), loaded);
    // Leaves out the schedule, names and paths. The "0-0" looked for below can therefore appear
    // only if the store wrote the file again in full.
    WriteFavourites(
        Document(Element("first", "<source>" + StandartMethods::Code("/a") + "</source><target>" +
                                      StandartMethods::Code("/b") + "</target>")));
    app->ChargeList();
    app->SaveList();
    EXPECT_NE(sandbox.Read(FavouritesPath()).find("<everyday>0-0</everyday>"), std::string::npos);
}

// A loaded file is compared with what a store would write a favourite at a time: a difference
// anywhere gets it written in the program's form, the same text leaves it alone.
TEST_F(FavouritesTest, ALoadedFileIsWrittenAgainOnlyWhenItDiffersFromWhatAStoreWrites) {
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    Add("first", "/a", "/b");
    Add("second", "/c", "/d");
    Add("third", "/e", "/f");
    app->SaveList();
    const std::string stored = sandbox.Read(FavouritesPath());
    // Gives the stored text with the first match replaced, or an empty string when there is none.
    // The assertion in the loop then catches a row whose search text no longer fits what a store
    // writes.
    const auto changed = [&stored](const std::string& from, const std::string& to) {
        std::string text = stored;
        const std::size_t at = text.find(from);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    // Indented and ended like the favourites a store writes. It loads, making the count 4, but a
    // store leaves it out for want of a target, so the file has to be written again.
    const std::string unwritten = "  " + Element("no target", "<source>47 </source>") + "\n";
    // Most rows swap double quotes for single ones, which means the same in XML but differs in
    // bytes. Each puts the difference in another place, so a comparison that skipped the start,
    // the middle or the end would fail one of them.
    const struct {
        const char* what;
        std::string text;
        int favourites; // as loaded
        bool written;
    } cases[] = {
        {"as a store writes it", stored, 3, false},
        {"the root's start", changed("version=\"1.0.0\"", "version='1.0.0'"), 3, true},
        {"the first favourite", changed("nom=\"first\"", "nom='first'"), 3, true},
        {"a favourite between", changed("nom=\"second\"", "nom='second'"), 3, true},
        {"the last favourite", changed("nom=\"third\"", "nom='third'"), 3, true},
        {"after the root", stored + "\n", 3, true},
        {"a favourite that a store leaves out, first",
         changed("  <sauvegarde nom=\"first\"", unwritten + "  <sauvegarde nom=\"first\""), 4,
         true},
    };
    const auto inode = [this] {
        struct stat info {};
        return ::stat(FavouritesPath().c_str(), &info) == 0 ? info.st_ino : 0;
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.text.empty()) << c.what;
        WriteFavourites(c.text);
        app->ChargeList();
        ASSERT_EQ(app->FavouriteCount(), c.favourites) << c.what;
        // Taken after the load and before the store, so a difference can come from the store
        // alone.
        const auto loaded = inode();
        app->SaveList();
        EXPECT_EQ(inode() != loaded, c.written) << c.what;
        // Holds for both kinds of row: either the file already had this text, or the store brought
        // it back to it.
        EXPECT_EQ(sandbox.Read(FavouritesPath()), stored) << c.what;
    }
}

// Whether a load found what a store writes is worked out beside the start-up, for the lists as
// loaded: a change made before the first store is written all the same.
TEST_F(FavouritesTest, AChangeRightAfterLoadingTheProgramsOwnFileIsWritten) {
    // "held" is text that the file can contain only once the change has been stored. For "add" it
    // is the join between two favourites, and for "remove" the bare root.
    struct Change {
        const char* name;
        std::function<void(App&)> make;
        const char* held; // in the file after the store
    };
    const Change changes[] = {
        {"rename", [](App& a) { a.RenameFavourite(0, "renamed"); }, "nom=\"renamed\""},
        {"reschedule", [](App& a) { a.RescheduleFavourite(0, 1, 4, "0-0"); },
         "<everyhours>4</everyhours>"},
        {"add", [](App& a) { a.AddFavourite(a.FavouriteAt(0)); }, "</sauvegarde>\n  <sauvegarde"},
        {"remove", [](App& a) { a.RemoveFavourite(0); },
         "<Quillonbarrow-Favoris version=\"1.0.0\"/>"},
    };
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    for (const Change& change : changes) {
        // Drops what the previous change left, so each turn starts from one favourite with Add's
        // schedule.
        app->RemoveAllFavourites();
        Add("first", "/a", "/b");
        app->SaveList();
        // Loads exactly what a store wrote, so the comparison finds a match. The change follows at
        // once, without a wait, and that match must not make the next store skip it.
        app->ChargeList();
        ASSERT_EQ(app->FavouriteCount(), 1) << change.name;
        change.make(*app);
        app->SaveList();
        EXPECT_NE(sandbox.Read(FavouritesPath()).find(change.held), std::string::npos)
            << change.name << ":\n"
            << sandbox.Read(FavouritesPath());
    }
}

} // namespace

namespace {

// The derivation after each child, in the orders and with the values a file can hold: stored
// values that follow win, a name or path left empty is derived while the alias resolves, and an
// alias that changes in the middle is resolved as it stands at each child.
TEST_F(FavouritesTest, NamesAndPathsAreDerivedAsEachChildLeavesThem) {
    const std::string here = sandbox.MakeFolder("Here");
    const std::string there = sandbox.MakeFolder("There");
    const std::string gone = sandbox.Root() + "/Gone";
    const auto alias = [](const std::string& path) {
        return "<source>" + StandartMethods::Code(path) + "</source>";
    };
    struct Case {
        std::string children;
        std::string name, path;
    };
    // After each child, if the name or the path is empty and the alias resolves, both are derived;
    // otherwise they stay. With /p, then Here, then N: the name is empty when the alias arrives,
    // so both become Here's, and N then replaces the name alone, giving N with Here's path. With
    // /p, N, then Here, neither is empty and both stay.
    const Case cases[] = {
        {alias(here) + "<sourcename>N</sourcename><sourcepath>/p</sourcepath>", "N", "/p"},
        {alias(gone) + "<sourcename>N</sourcename><sourcepath>/p</sourcepath>", "N", "/p"},
        {alias(here) + "<sourcename>N</sourcename><sourcepath></sourcepath>", "Here", here},
        {alias(gone) + "<sourcename>N</sourcename><sourcepath></sourcepath>", "N", ""},
        {alias(here) + "<sourcename></sourcename><sourcepath>/p</sourcepath>", "Here", "/p"},
        {"<sourcepath>/p</sourcepath><sourcename>N</sourcename>" + alias(here), "N", "/p"},
        {"<sourcepath>/p</sourcepath>" + alias(here) + "<sourcename>N</sourcename>", "N", here},
        {"<sourcename>N</sourcename>" + alias(gone) + "<sourcepath>/p</sourcepath>", "N", "/p"},
        {alias(here) + alias(there) + "<sourcename>N</sourcename>", "N", here},
        {alias(gone) + alias(there) + "<sourcename>N</sourcename>", "N", there},
        {alias(there) + "<sourcepath>/p</sourcepath>" + alias(gone) + "<sourcename>N</sourcename>",
         "N", "/p"},
        {alias(here), "Here", here},
        {alias(gone), "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // The target is the same in every case: the source children alone vary, and just the
        // source's name and path are checked.
        WriteFavourites(Document(Element("f", c.children + "<target>47 </target>")));
        app->ChargeList();
        ASSERT_EQ(app->FavouriteCount(), 1) << c.children;
        EXPECT_EQ(app->SaveSourceName[0], c.name) << c.children;
        EXPECT_EQ(app->SaveSourcePath[0], c.path) << c.children;
    }
}

} // namespace
