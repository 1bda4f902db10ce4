/*
 * Checks how the current folder pair, File1 and File2 in StandartMethods, becomes a favourite.
 * AddFav puts one entry at the end of several parallel lists, writes the favourites file, selects
 * the new row and offers its name for editing. The tests reach it directly, through the panel's
 * button or through the main window's menu. Earlier favourites are stored before the panel opens,
 * and the pair is set after a row has been clicked.
 */
#include "tests/windows/favourites/SavesTesting.h"

#include "core/PluginMethods.h"
#include "framework/InputSimulation.h"
#include "framework/Text.h"
#include "tests/app/AppFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class SavesAddTest : public WithProgramApp<saves_testing::SavesTest> {
protected:
    // The base set-up runs first. The folder names matter, because the proposed names are made
    // from them, as in "Photos to Backup".
    void SetUp() override {
        SavesTest::SetUp();
        photos = Folder("Photos");
        backup = Folder("Backup");
        music = Folder("Music");
    }

    fw::FolderItemPtr photos, backup, music;
};

TEST_F(SavesAddTest, WithoutBothFoldersNothingIsAddedAndNothingWritten) {
    F_Saves& panel = OpenPanel();
    // Neither folder, then one of the two missing on either side.
    const std::pair<fw::FolderItemPtr, fw::FolderItemPtr> pairs[] = {
        {nullptr, nullptr}, {photos, nullptr}, {nullptr, backup}};
    for (const auto& [source, target] : pairs) {
        StandartMethods::File1 = source;
        StandartMethods::File2 = target;
        // With the file gone beforehand, an empty result proves that nothing was written, not
        // merely that nothing changed.
        RemoveFavouritesFile();
        panel.AddFav();
        ExpectListsOfLength(0);
        EXPECT_TRUE(panel.ListBox1.Content.empty());
        EXPECT_EQ(FavouritesFile(), "");
    }
}

TEST_F(SavesAddTest, TheCurrentPairBecomesTheLastFavouriteSelectedWithItsNameReadyToRetype) {
    // A favourite already there makes "last" differ from "only one".
    AddFavourite("Music", music, backup);
    StandartMethods::File1 = photos;
    StandartMethods::File2 = backup;
    F_Saves& panel = OpenPanel();
    fw::Simulate::Click(panel.AddButton, 50, 10);

    // The lists share one index per favourite, so they have to grow together; this also ensures
    // that back() has an entry to return.
    ExpectListsOfLength(2);
    EXPECT_EQ(app->SaveNames.back(), "Photos to Backup");
    EXPECT_EQ(app->SaveSource.back(), StandartMethods::Code(photos->GetSaveInfo()));
    EXPECT_EQ(app->SaveTarget.back(), StandartMethods::Code(backup->GetSaveInfo()));
    EXPECT_EQ(app->SaveSourcePath.back(), PluginMethods::PosixPath(photos));
    EXPECT_EQ(app->SaveTargetPath.back(), PluginMethods::PosixPath(backup));
    EXPECT_EQ(app->SaveSourceName.back(), "Photos");
    EXPECT_EQ(app->SaveTargetName.back(), "Backup");
    EXPECT_EQ(StandartMethods::AutoSyncMode.back(), 0);
    EXPECT_EQ(StandartMethods::EveryHours.back(), 0);
    EXPECT_EQ(StandartMethods::EveryDay.back(), "0-0");

    EXPECT_EQ(panel.ListBox1.Content, (std::vector<std::string>{"Music", "Photos to Backup"}));
    EXPECT_EQ(panel.ListBox1.ListIndex, 1);
    EXPECT_EQ(panel.NameField.Text(), "Photos to Backup");
    // The whole name is selected, so the first key typed replaces it.
    EXPECT_EQ(panel.NameField.SelStart(), 0);
    EXPECT_EQ(panel.NameField.SelLength(), fw::Len("Photos to Backup"));
    EXPECT_TRUE(panel.CheckBox1.Enabled());
    EXPECT_FALSE(panel.CheckBox1.Value);
    EXPECT_FALSE(panel.PopupMenu1.Enabled());
    EXPECT_EQ(panel.PopupMenu1.Caption, "Every day");
    EXPECT_EQ(panel.HourField.Text(), "00:00");
    EXPECT_EQ(panel.HoursField.Text(), "0");
    EXPECT_FALSE(panel.DontReadBDD);
    EXPECT_TRUE(messages.empty());
    ExpectPair(photos, backup);

    const std::string stored = FavouritesFile();
    const std::size_t added = stored.find("nom=\"Photos to Backup\"");
    ASSERT_NE(added, std::string::npos) << stored;
    // The search starts at the new entry, so the same tags in the entry for Music cannot satisfy
    // it.
    EXPECT_NE(stored.find("<autosyncmode>0</autosyncmode>", added), std::string::npos);
    EXPECT_NE(stored.find("<everyday>0-0</everyday>", added), std::string::npos);

    // Lets a rebuild that might have been started run to its end; checked earlier, its files could
    // simply not be there yet.
    FinishRebuild(panel);
    EXPECT_TRUE(UnitFiles().empty()) << "an addition rebuilds nothing";
    EXPECT_TRUE(SystemctlCalls().empty());
}

TEST_F(SavesAddTest, ATakenNameGetsTheSmallestFreeCounter) {
    struct Case {
        std::vector<std::string> stored;
        std::string expected;
    };
    const std::string base = "Photos to Backup";
    // The counter fills gaps: with the plain name and number 2 taken, the result is number 1. With
    // number 1 alone stored, the plain name is free. Names differing in case do not clash.
    const Case cases[] = {
        {{}, base},
        {{base}, base + " 1"},
        {{base, base + " 1"}, base + " 2"},
        {{base, base + " 2"}, base + " 1"},
        {{base + " 1"}, base},
        {{"photos to backup"}, base},
    };
    StandartMethods::File1 = photos;
    StandartMethods::File2 = backup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        for (const std::string& name : c.stored)
            AddFavourite(name, music, backup);
        F_Saves& panel = OpenPanel();
        panel.AddFav();
        EXPECT_EQ(app->SaveNames.back(), c.expected);
        panel.Close();
        // The panel has to be gone before the next case opens its own.
        fw::ProcessEventsUntil([] { return F_Saves::IfOpen() == nullptr; }, 5000);
        ASSERT_EQ(F_Saves::IfOpen(), nullptr);
        // The file is removed before ChargeList reads it again, which leaves the lists empty for
        // the next case.
        RemoveFavouritesFile();
        app->ChargeList();
    }
}

TEST_F(SavesAddTest, AddingWhileAnotherFavouriteIsSelectedLoadsThatOneIntoTheMainWindowFirst) {
    AddFavourite("Music", music, backup);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    // Set after the click, so that selecting the row cannot replace the new pair.
    StandartMethods::File1 = photos;
    StandartMethods::File2 = music;
    panel.AddFav();
    // Loading Music overwrites File1 and File2, yet the new favourite is "Photos to Music": the
    // pair must be read before the selected favourite is loaded.
    ExpectPair(music, backup);
    EXPECT_EQ(app->SaveNames.back(), "Photos to Music") << "the pair chosen when adding";
    EXPECT_EQ(panel.ListBox1.ListIndex, 1);
    EXPECT_EQ(panel.NameField.Text(), "Photos to Music");
}

TEST_F(SavesAddTest, AMissingFolderOfTheSelectedFavouriteIsReportedAndTheAdditionGoesOn) {
    const fw::FolderItemPtr gone = Folder("Gone");
    AddFavourite("Gone", music, gone);
    // Removed after the favourite was stored, so the entry points to a folder that no longer
    // exists.
    std::filesystem::remove(gone->Path());
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    // Drops what the click may have reported, so the one message expected below comes from the
    // addition.
    messages.clear();
    StandartMethods::File1 = photos;
    StandartMethods::File2 = backup;
    panel.AddFav();
    EXPECT_EQ(messages, (std::vector<std::string>{"Impossible to load this favorite"}));
    // The failed load leaves the current pair as it was, unlike the successful one in the test
    // before.
    ExpectPair(photos, backup);
    ExpectListsOfLength(2);
    EXPECT_EQ(panel.ListBox1.ListIndex, 1);
    EXPECT_NE(FavouritesFile().find("nom=\"Photos to Backup\""), std::string::npos);
}

TEST_F(SavesAddTest, TypingRightAfterAddingReplacesTheProposedName) {
    StandartMethods::File1 = photos;
    StandartMethods::File2 = backup;
    F_Saves& panel = OpenPanel();
    fw::Simulate::Click(panel.AddButton, 50, 10);
    fw::Simulate::TypeText(panel.NameField, "Holiday");
    // The list, the panel and the file follow the typing without a separate confirmation.
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Holiday"}));
    EXPECT_EQ(panel.ListBox1.Content, app->SaveNames);
    EXPECT_NE(FavouritesFile().find("nom=\"Holiday\""), std::string::npos);
}

TEST_F(SavesAddTest, TheMainWindowsCommandOpensThePanelFirstThenAdds) {
    AddFavourite("Music", music, backup);
    F_Princ& main = OpenWindow();
    StandartMethods::File1 = photos;
    StandartMethods::File2 = backup;
    // Music is already in memory, so it still appears in the panel, while the name found in the
    // file later must have been written by the command.
    RemoveFavouritesFile();
    ASSERT_EQ(F_Saves::IfOpen(), nullptr);
    EXPECT_TRUE(fw::Simulate::ChooseMenuItem(main, "SaveFavItem"));
    F_Saves* panel = F_Saves::IfOpen();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(main.SavesOpen);
    EXPECT_EQ(panel->ListBox1.Content, (std::vector<std::string>{"Music", "Photos to Backup"}));
    EXPECT_EQ(panel->ListBox1.ListIndex, 1);
    EXPECT_NE(FavouritesFile().find("nom=\"Photos to Backup\""), std::string::npos);
}

} // namespace
