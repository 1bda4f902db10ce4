/*
 * Checks how a saved pair of folders gets into the main window: from the favourite named in
 * StandartMethods::OpenSauv when the window opens, or through OpenSavedWithName at any later time.
 * The latter looks for a pair file in the program's folder and for an entry in the favourites
 * list, the file taking precedence. Tests prepare these sources, trigger the load, then compare
 * File1 and File2 as well as the texts and button state the window shows.
 */
#include "tests/windows/main/MainWindowTesting.h"

#include "core/App.h"
#include "core/StandartMethods.h"
#include "framework/Thread.h"

#include <filesystem>
#include <string>

namespace {

using main_window_testing::MainWindowTest;

class FavouriteTest : public MainWindowTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the folders are made with what it prepares.
        MainWindowTest::SetUp();
        photos = Folder("Photos");
        backup = Folder("Backup");
        music = Folder("Music");
    }

    // Gives a folder in the encoded form that both favourites and pair files hold. It also works
    // for a path where nothing exists, which is how the tests get entries that cannot be resolved.
    static std::string Stored(const fw::FolderItemPtr& folder) {
        return StandartMethods::Code(folder->GetSaveInfo());
    }

    void AddFavourite(const std::string& name, const std::string& source,
                      const std::string& target) {
        App::Favourite favourite;
        favourite.Name = name;
        favourite.Source = source;
        favourite.Target = target;
        app->AddFavourite(favourite);
    }

    // A favourite pair file in the program's folder.
    void WritePairFile(const std::string& name, const std::string& content) {
        sandbox.Write("home/.local/share/Quillonbarrow/" + name, content);
    }

    fw::FolderItemPtr photos, backup, music;
};

TEST_F(FavouriteTest, TheStartUpFavouriteIsLoadedWhenTheWindowOpens) {
    AddFavourite("Music", Stored(music), Stored(backup));
    AddFavourite("Photos", Stored(photos), Stored(backup));
    // Two entries share the name: the first one must win, or the pair would be Music and Music.
    // The Music entry ahead of them shows that the choice goes by name, not by position.
    AddFavourite("Photos", Stored(music), Stored(music));
    StandartMethods::OpenSauv = "Photos";
    F_Princ& window = OpenWindow();
    ExpectPair(photos, backup);
    EXPECT_EQ(window.StaticText1.Text(), "Photos");
    EXPECT_EQ(window.TargetPathTxt, backup->Path());
    EXPECT_TRUE(window.SyncButtonEnabled);
}

TEST_F(FavouriteTest, NoStartUpFavouriteOrAnUnknownOneLoadsNothing) {
    AddFavourite("Photos", Stored(photos), Stored(backup));
    // An empty name loads nothing, and "photos" does not match "Photos" because case counts.
    for (const char* name : {"", "photos", "Unknown"}) {
        SCOPED_TRACE(name);
        StandartMethods::OpenSauv = name;
        F_Princ& window = OpenWindow();
        ExpectPair(nullptr, nullptr);
        EXPECT_EQ(window.SourcePathTxt, "Nothing selected");
        fw::DestroyAllWindows();
    }
}

TEST_F(FavouriteTest, AStartUpFavouriteWithAVanishedFolderShowsTheOtherOnly) {
    // The folder is encoded while it still exists and removed afterwards. At start-up a half that
    // resolves is kept, whereas OpenSavedWithName takes both sides or neither.
    const std::string stored = Stored(photos);
    std::filesystem::remove(photos->Path());
    AddFavourite("Photos", stored, Stored(backup));
    StandartMethods::OpenSauv = "Photos";
    F_Princ& window = OpenWindow();
    ExpectPair(nullptr, backup);
    EXPECT_EQ(window.SourcePathTxt, "Nothing selected");
    EXPECT_EQ(window.StaticText2.Text(), "Backup");
    EXPECT_FALSE(window.SyncButtonEnabled);
}

TEST_F(FavouriteTest, APairFileSetsAndShowsThePair) {
    F_Princ& window = OpenWindow();
    // Each line ends with a carriage return: the source comes first, the target second, and
    // anything further is ignored.
    WritePairFile("Photos", Stored(photos) + "\r" + Stored(backup) + "\rignored\r");
    EXPECT_TRUE(window.OpenSavedWithName("Photos"));
    ExpectPair(photos, backup);
    EXPECT_EQ(window.StaticText1.Text(), "Photos");
    EXPECT_EQ(window.StaticText2.Text(), "Backup");
    EXPECT_TRUE(window.SyncButtonEnabled);
}

TEST_F(FavouriteTest, WithoutAPairFileTheFavouritesListNamesThePair) {
    F_Princ& window = OpenWindow();
    AddFavourite("Music", Stored(music), Stored(backup));
    AddFavourite("Photos", Stored(photos), Stored(backup));
    EXPECT_TRUE(window.OpenSavedWithName("Photos"));
    ExpectPair(photos, backup);
    EXPECT_EQ(window.StaticText1.Text(), "Photos");

    // The list still pairs Music with Backup, so getting Photos as the target proves that the file
    // was read.
    WritePairFile("Music", Stored(music) + "\r" + Stored(photos) + "\r");
    EXPECT_TRUE(window.OpenSavedWithName("Music"));
    // The pair file comes first.
    ExpectPair(music, photos);
}

// A name that is no file name is looked up in the favourites list alone, never as a path.
TEST_F(FavouriteTest, ANameThatIsNoFileNameIsFoundInTheFavouritesList) {
    F_Princ& window = OpenWindow();
    // Were "sub/Inner" followed as a path, this file would give Photos on both sides instead of
    // the list's Music and Backup.
    WritePairFile("sub/Inner", Stored(photos) + "\r" + Stored(photos) + "\r");
    for (const std::string& name : {std::string("sub/Inner"), std::string(".."),
                                    std::string("a/b/"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        AddFavourite(name, Stored(music), Stored(backup));
        // The pair is cleared on each pass so that the result of the previous name cannot satisfy
        // the check.
        StandartMethods::File1 = nullptr;
        StandartMethods::File2 = nullptr;
        EXPECT_TRUE(window.OpenSavedWithName(name));
        ExpectPair(music, backup);
    }
}

TEST_F(FavouriteTest, WhatCannotBeResolvedGivesFalseAndLeavesThePair) {
    F_Princ& window = OpenWindow();
    // A known pair is set and shown first, so that a change to either side, or to the label, would
    // be noticed.
    StandartMethods::File1 = music;
    StandartMethods::File2 = music;
    window.OpenFile1(false);
    window.OpenFile2(false);

    const std::string gone = Stored(fw::FolderItem::FromPath(sandbox.Root() + "/gone"));
    WritePairFile("OneLine", Stored(photos) + "\r");
    WritePairFile("Empty", "");
    // The first line resolves and the second does not; the source must stay unchanged all the
    // same.
    WritePairFile("Gone", Stored(photos) + "\r" + gone + "\r");
    WritePairFile("Garbage", "not a number at all\rnor this\r");
    sandbox.MakeFolder("home/.local/share/Quillonbarrow/AFolder");
    AddFavourite("ListGone", Stored(photos), gone);
    AddFavourite("ListEmpty", "", "");
    WritePairFile("sub/Inner", Stored(photos) + "\r" + Stored(backup) + "\r");
    // This entry would resolve, yet an empty name is refused before it can match. Likewise
    // "sub/Inner" has a file but no list entry, so it fails.
    AddFavourite("", Stored(photos), Stored(backup));

    for (const std::string& name :
         {std::string("OneLine"), std::string("Empty"), std::string("Gone"), std::string("Garbage"),
          std::string("AFolder"), std::string("ListGone"), std::string("ListEmpty"),
          std::string("Unknown"), std::string(""), std::string("."), std::string(".."),
          std::string("sub/Inner"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window.OpenSavedWithName(name));
        ExpectPair(music, music);
        EXPECT_EQ(window.StaticText1.Text(), "Music");
    }
}

TEST_F(FavouriteTest, NothingIsLoadedByNameWhileARunIsUnderWay) {
    F_Princ& window = OpenWindow();
    WritePairFile("Photos", Stored(photos) + "\r" + Stored(backup) + "\r");
    // Page 1 alone counts as a run. The same call succeeds once the page is back at 0, so the
    // refusal came from the page and not from the file.
    window.PagePanel1.SetValue(1);
    EXPECT_FALSE(window.OpenSavedWithName("Photos"));
    ExpectPair(nullptr, nullptr);
    window.PagePanel1.SetValue(0);
    EXPECT_TRUE(window.OpenSavedWithName("Photos"));
}

TEST_F(FavouriteTest, TheSecondThreadShowsThePairThatWasSet) {
    F_Princ& window = OpenWindow();
    StandartMethods::File1 = photos;
    StandartMethods::File2 = backup;
    // OpenFile1 and OpenFile2 are not called here: Thread2 has to bring the display up to date,
    // which needs events to be processed.
    window.Thread2.Run();
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return window.SyncButtonEnabled; }, 10000));
    EXPECT_EQ(window.StaticText1.Text(), "Photos");
    EXPECT_EQ(window.StaticText2.Text(), "Backup");
}

} // namespace
