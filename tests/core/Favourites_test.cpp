#include "tests/core/CoreFixture.h"

#include "core/PluginMethods.h"

#include <filesystem>
#include <functional>
#include <set>

#include <sys/stat.h>

namespace {

class FavouritesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        BindPlugins();
        if (HasFatalFailure())
            return;
        app->LongVersion = "1.0.0";
    }

    std::string FavouritesPath() const { return sandbox.Data() + "/Quillonbarrow/Saves.xml"; }
    void WriteFavourites(const std::string& text) {
        sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", text);
    }

    void Add(const std::string& name, const std::string& source, const std::string& target) {
        app->SaveNames.push_back(name);
        app->SaveSource.push_back(StandartMethods::Code(source));
        app->SaveTarget.push_back(StandartMethods::Code(target));
        app->SaveSourcePath.push_back(source);
        app->SaveTargetPath.push_back(target);
        app->SaveSourceName.push_back(std::filesystem::path(source).filename().string());
        app->SaveTargetName.push_back(std::filesystem::path(target).filename().string());
        StandartMethods::AutoSyncMode.push_back(2);
        StandartMethods::EveryHours.push_back(6);
        StandartMethods::EveryDay.push_back("3-540");
    }

    static std::string Element(const std::string& name, const std::string& children) {
        return "<sauvegarde nom=\"" + name + "\">" + children + "</sauvegarde>";
    }
    static std::string Document(const std::string& elements) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Quillonbarrow-Favoris version=\"0.9\">" +
               elements + "</Quillonbarrow-Favoris>";
    }
};

TEST_F(FavouritesTest, WrittenFavouritesReadBackUnchanged) {
    const std::string names[] = {"Photos & films", "<b>old</b>", "say \"hi\" 'there'",
                                 "Été à Nîmes — ünïcødé", "tab\there"};
    const std::string folder = sandbox.MakeFolder("Dossier spécial & co");
    for (const std::string& name : names)
        Add(name, folder, "/nowhere/" + name);
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    app->SaveList();

    app->ChargeList();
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

TEST_F(FavouritesTest, TextThatXmlCannotHoldIsReplacedButTheAliasKeepsTheRealPath) {
    const std::string awkward = sandbox.Root() + "/bell\x07 and bad \xff byte";
    std::filesystem::create_directories(awkward);
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    Add("ctrl\x01name", awkward, awkward);
    app->SaveList();

    app->ChargeList();
    ExpectListsOfLength(1);
    EXPECT_EQ(StandartMethods::Decode(app->SaveSource[0]), awkward);
    EXPECT_EQ(fw::FolderItem::GetRelative(StandartMethods::Decode(app->SaveTarget[0]))->Path(),
              awkward);
    EXPECT_EQ(app->SaveNames[0].find('\x01'), std::string::npos);
}

TEST_F(FavouritesTest, NoFavouritesWritesTheBareRoot) {
    std::filesystem::create_directories(sandbox.Data() + "/Quillonbarrow");
    app->SaveList();
    const std::string text = sandbox.Read(FavouritesPath());
    EXPECT_NE(text.find("<Quillonbarrow-Favoris version=\"1.0.0\""), std::string::npos) << text;
    EXPECT_EQ(text.find("sauvegarde"), std::string::npos);
}

TEST_F(FavouritesTest, AFavouriteMissingAnAliasLoadsButIsNotWrittenAgainOneWithoutNameIsKept) {
    WriteFavourites(Document(Element("", "<source>47 </source><target>47 </target>") +
                             Element("kept", "<source>47 </source><target>47 </target>") +
                             "<sauvegarde><source>47 </source><target>47 </target></sauvegarde>" +
                             Element("no target", "<source>47 </source>")));
    app->ChargeList();
    ExpectListsOfLength(4);
    app->SaveList();
    app->ChargeList();
    ExpectListsOfLength(3);
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"", "kept", ""}));
}

TEST_F(FavouritesTest, ChildrenAreReadByNameInAnyOrderAndMissingScheduleIsNone) {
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

TEST_F(FavouritesTest, EmptyPathOfAnExistingFolderIsDerivedFromItsAlias) {
    const std::string source = sandbox.MakeFolder("Musique");
    const std::string code = StandartMethods::Code(source);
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
    std::string nested = "<?xml version=\"1.0\"?><Quillonbarrow-Favoris>";
    for (int i = 0; i < 300000; ++i)
        nested += "<sauvegarde>";
    const std::vector<std::string> contents = {
        Document(Element("half", "<source>47 </source><tar")).substr(0, 120),
        "<?xml version=\"1.0\"?><Other><sauvegarde nom=\"x\"/></Other>",
        nested,
    };
    const std::string folder = sandbox.Data() + "/Quillonbarrow";
    for (const std::string& text : contents) {
        WriteFavourites(text);
        app->SaveNames.push_back("stale");
        app->SaveSource.push_back("1 ");
        app->ChargeList();
        ExpectListsOfLength(0);
        EXPECT_FALSE(std::filesystem::exists(FavouritesPath()));
    }
    std::multiset<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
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
    const auto fifo = [&] { return ::mkfifo(FavouritesPath().c_str(), 0600) == 0; };
    const auto zero = [&] {
        std::filesystem::create_symlink("/dev/zero", FavouritesPath());
        return true;
    };
    const auto huge = [&] {
        std::filesystem::resize_file(
            sandbox.Write("home/.local/share/Quillonbarrow/Saves.xml", "<Quillonbarrow-Favoris>"),
            std::uintmax_t{65} << 20);
        return true;
    };
    for (const auto& make :
         {std::function<bool()>(fifo), std::function<bool()>(zero), std::function<bool()>(huge)}) {
        ASSERT_TRUE(make());
        app->ChargeList();
        ExpectListsOfLength(0);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(FavouritesPath())));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              3);
}

TEST_F(FavouritesTest, TheRootIsTheDocumentElementEvenAfterAComment) {
    WriteFavourites("<?xml version=\"1.0\"?><!-- saved by hand -->" +
                    Document(Element("x", "<source>47 </source><target>47 </target>"))
                        .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").size()));
    app->ChargeList();
    ExpectListsOfLength(1);
}

TEST_F(FavouritesTest, MissingProgramFolderIsCreatedAndNoFileWritten) {
    app->ChargeList();
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.Data() + "/Quillonbarrow"));
    EXPECT_FALSE(std::filesystem::exists(FavouritesPath()));
}

} // namespace
