/*
 * Checks what happens in F_Saves when a row is clicked, deleted or renamed, and follows each
 * action through to the disk. An action changes the lists in memory and the rows of ListBox1, then
 * stores the favourites file; changes that affect scheduled runs also ask for a rebuild of the
 * systemd units, which happens later. Tests therefore call FinishRebuild before they look at unit
 * files or at the logged systemctl calls. Several tests remove the favourites file or the log
 * first, so that whatever is found afterwards comes from the action being tested.
 */
#include "tests/windows/favourites/SavesTesting.h"

#include "core/Strings.h"
#include "framework/InputSimulation.h"
#include "framework/Text.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class SavesListTest : public saves_testing::SavesTest {
protected:
    void SetUp() override {
        SavesTest::SetUp();
        photos = Folder("Photos");
        music = Folder("Music");
        backup = Folder("Backup");
    }

    // Replaces the name field's text by typing, as the user does after selecting all of it.
    static void TypeName(F_Saves& panel, const std::string& text) {
        // The order matters: the field gets the focus first, then the selection is laid over the
        // whole text, so that the first key replaces it all. Later keys add to the new text.
        panel.NameField.SetFocus();
        panel.NameField.SetSelStart(0);
        panel.NameField.SetSelLength(fw::Len(panel.NameField.Text()));
        // An empty text has no key to type and would leave the old name in place. Backspace
        // deletes the selection instead.
        if (text.empty())
            fw::Simulate::PressKey(panel.NameField, "Backspace");
        else
            fw::Simulate::TypeText(panel.NameField, text);
    }

    // A favourite's pair file lies in the program folder under the favourite's own name. This is
    // the same folder that the tests fill through the sandbox as home/.local/share/Quillonbarrow.
    std::string PairFile(const std::string& name) {
        return App::ProgramFolder()->Path() + "/" + name;
    }

    fw::FolderItemPtr photos, music, backup;
};

TEST_F(SavesListTest, TheButtonsTheNameFieldAndTheLabelsGetTheirTextsWhenThePanelOpens) {
    F_Saves& panel = OpenPanel();
    EXPECT_EQ(panel.DeleteButton.Caption, "Delete");
    EXPECT_EQ(panel.AddButton.Caption, "Add");
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_EQ(panel.StaticText1.Text(), "Save's name :");
    EXPECT_EQ(panel.StaticText2.Text(), "Source's path :");
    EXPECT_EQ(panel.StaticText3.Text(), "Target's path :");
    EXPECT_EQ(panel.SourcePathText.Text(), "Nothing selected");
    EXPECT_EQ(panel.TargetPathText.Text(), "Nothing selected");
}

// One click does three things: it fills the editor, loads the pair into File1 and File2, and
// writes the favourites file. It must neither rename nor rebuild anything.
TEST_F(SavesListTest, ClickingARowShowsTheFavouriteLoadsItsPairAndStoresTheFile) {
    AddFavourite("Photos", photos, backup);
    AddFavourite("Music", music, backup);
    F_Princ& main = OpenWindow();
    F_Saves& panel = OpenPanel();
    // With the file gone, finding it again after the click proves that the click wrote it.
    RemoveFavouritesFile();

    ClickRow(panel, 1);
    EXPECT_EQ(panel.ListBox1.ListIndex, 1);
    EXPECT_EQ(panel.NameField.Text(), "Music");
    EXPECT_TRUE(panel.NameField.Enabled());
    EXPECT_TRUE(panel.DeleteButton.Enabled());
    // Only the first character is compared, because a long sandbox path may be shortened in its
    // middle to fit the label.
    EXPECT_EQ(panel.SourcePathText.Text().substr(0, 1), "/");
    ExpectPair(music, backup);
    EXPECT_NE(FavouritesFile().find("nom=\"Music\""), std::string::npos) << "the click stores";
    EXPECT_TRUE(messages.empty());

    // The main window takes over the new pair some time after the click, so events are processed
    // until its text changes. The expectation that follows gives a readable failure if the wait
    // runs out.
    fw::ProcessEventsUntil([&] { return main.StaticText1.Text() == "Music"; }, 5000);
    EXPECT_EQ(main.StaticText1.Text(), "Music") << "the main window shows the loaded pair";
    EXPECT_EQ(main.StaticText2.Text(), "Backup");

    // A rebuild asked for by mistake would run late. Waiting for it here keeps the check for no
    // systemctl calls from passing too early.
    FinishRebuild(panel);
    EXPECT_TRUE(SystemctlCalls().empty()) << "showing a favourite rebuilds nothing";
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Photos", "Music"}))
        << "the window setting the name field renames nothing";
}

TEST_F(SavesListTest, AFavouriteWhoseFolderIsGoneIsShownButNotLoaded) {
    const fw::FolderItemPtr gone = Folder("Gone");
    AddFavourite("Gone", photos, gone);
    std::filesystem::remove(gone->Path());
    // Another pair is loaded beforehand. Since the favourite cannot be loaded, this pair must
    // survive whole, with neither half replaced.
    StandartMethods::File1 = music;
    StandartMethods::File2 = backup;
    F_Saves& panel = OpenPanel();

    ClickRow(panel, 0);
    EXPECT_EQ(messages, (std::vector<std::string>{"Impossible to load this favorite"}));
    ExpectPair(music, backup);
    EXPECT_EQ(panel.NameField.Text(), "Gone");
    EXPECT_TRUE(panel.DeleteButton.Enabled()) << "so that the broken favourite can be deleted";
}

TEST_F(SavesListTest, AClickBelowTheRowsClearsTheSelectionAndTheEditor) {
    AddFavourite("Photos", photos, backup);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    ClickRow(panel, 3);
    EXPECT_EQ(panel.ListBox1.ListIndex, -1);
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_FALSE(panel.NameField.Enabled());
    EXPECT_FALSE(panel.DeleteButton.Enabled());
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Photos"}));
}

// The schedules differ so that a mix-up between the parallel lists shows. Removing index 1 must
// remove it from every list: the hours 6, 0, 12 become 6, 12, and Films moves up with its own 12.
TEST_F(SavesListTest, DeletingAFavouriteInTheMiddleSelectsTheNextOneWithItsOwnSchedule) {
    AddFavourite("Photos", photos, backup, 1, 6, "0-0");
    AddFavourite("Music", music, backup, 2, 0, "3-605");
    AddFavourite("Films", photos, music, 1, 12, "0-0");
    // A pair file holds the code of the source and the code of the target, each ended by a
    // carriage return. The content has to match the favourite, because a file holding something
    // else is not deleted with it.
    auto pairText = [](const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
        return StandartMethods::Code(source->GetSaveInfo()) + "\r" +
               StandartMethods::Code(target->GetSaveInfo()) + "\r";
    };
    sandbox.Write("home/.local/share/Quillonbarrow/Music", pairText(music, backup));
    sandbox.Write("home/.local/share/Quillonbarrow/Photos", pairText(photos, backup));
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 1);
    // The box is already on, so the handler stores the same schedule again. It is called for its
    // side effect, the rebuild that creates the units which the deletion must later remove.
    panel.CheckBox1_Action();
    FinishRebuild(panel);
    ASSERT_TRUE(Has(UnitFiles(), "com.quillonbarrow.Music.timer"));

    fw::Simulate::Click(panel.DeleteButton, 50, 10);
    ExpectListsOfLength(2);
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Photos", "Films"}));
    EXPECT_EQ(StandartMethods::AutoSyncMode, (std::vector<int>{1, 1}));
    EXPECT_EQ(StandartMethods::EveryHours, (std::vector<int>{6, 12}));
    EXPECT_EQ(panel.ListBox1.Content, app->SaveNames);
    // The index stays at 1, which now belongs to Films. The editor and the loaded pair must have
    // followed, as the row number alone does not show that the selection changed.
    EXPECT_EQ(panel.ListBox1.ListIndex, 1);
    EXPECT_EQ(panel.NameField.Text(), "Films");
    EXPECT_EQ(panel.HoursField.Text(), "12");
    ExpectPair(photos, music);

    EXPECT_FALSE(std::filesystem::exists(PairFile("Music"))) << "its pair file goes with it";
    EXPECT_TRUE(std::filesystem::exists(PairFile("Photos")));
    const std::string stored = FavouritesFile();
    EXPECT_EQ(stored.find("nom=\"Music\""), std::string::npos) << stored;
    EXPECT_LT(stored.find("nom=\"Photos\""), stored.find("nom=\"Films\"")) << stored;
    FinishRebuild(panel);
    for (const std::string& unit : UnitFiles())
        EXPECT_EQ(unit.find("Music"), std::string::npos) << unit << ": its units go with it";
    EXPECT_TRUE(Has(UnitFiles(), "com.quillonbarrow.Films.timer"));
    // A scheduled favourite leaves more than its two unit files: there is also the entry that
    // enables the timer and the script under ShScripts. All of them have to go.
    EXPECT_FALSE(std::filesystem::exists(fw::SpecialFolder::LaunchAgents()->Path() +
                                         "/timers.target.wants/com.quillonbarrow.Music.timer"));
    EXPECT_FALSE(std::filesystem::exists(App::ProgramFolder()->Path() +
                                         "/ShScripts/com.quillonbarrow.Music.sh"));
}

// No row follows the last one, so the selection is cleared instead of moving up to the row before.
// The second half deletes the only favourite left and must end with empty lists and no rows.
TEST_F(SavesListTest, DeletingTheLastRowLeavesNothingSelected) {
    AddFavourite("Photos", photos, backup);
    AddFavourite("Music", music, backup);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 1);
    fw::Simulate::Click(panel.DeleteButton, 50, 10);
    EXPECT_EQ(panel.ListBox1.ListIndex, -1);
    EXPECT_EQ(panel.NameField.Text(), "Nothing selected");
    EXPECT_EQ(panel.SourcePathText.Text(), "Nothing selected");
    EXPECT_EQ(panel.TargetPathText.Text(), "Nothing selected");
    EXPECT_FALSE(panel.DeleteButton.Enabled());
    EXPECT_FALSE(panel.NameField.Enabled());
    EXPECT_TRUE(messages.empty()) << "no pair file: nothing to report";

    ClickRow(panel, 0);
    fw::Simulate::Click(panel.DeleteButton, 50, 10);
    ExpectListsOfLength(0);
    EXPECT_TRUE(panel.ListBox1.Content.empty());
}

TEST_F(SavesListTest, DeleteWithNothingSelectedOnlyRewritesTheFile) {
    AddFavourite("Photos", photos, backup);
    F_Saves& panel = OpenPanel();
    RemoveFavouritesFile();
    // The button is disabled without a selection, so its handler is called directly. Index -1 must
    // not reach the lists, but the file is still written.
    panel.DeleteButton_Action();
    ExpectListsOfLength(1);
    EXPECT_NE(FavouritesFile().find("nom=\"Photos\""), std::string::npos);
}

// Joined to the program folder, these names lead elsewhere: an empty name and "." to the folder
// itself, ".." to its parent, "../victim" to a file next to it, and "sub/Photos" into a subfolder.
// The favourite must still disappear from the lists while the disk stays as it is.
TEST_F(SavesListTest, ANameThatIsNoSingleFileNameDeletesNothingOutsideItsFile) {
    const std::string outside = sandbox.Write("home/.local/share/victim", "keep");
    sandbox.Write("home/.local/share/Quillonbarrow/sub/Photos", "keep");
    const std::vector<std::string> names = {"", ".", "..", "../victim", "sub/Photos"};
    for (const std::string& name : names)
        AddFavourite(name, photos, backup);
    F_Saves& panel = OpenPanel();
    // Row 0 is deleted each time, because the next favourite moves up into it. In the first round
    // names[0] goes and 5 - 1 = 4 entries remain.
    for (std::size_t deleted = 1; deleted <= names.size(); ++deleted) {
        SCOPED_TRACE(names[deleted - 1]);
        ClickRow(panel, 0);
        fw::Simulate::Click(panel.DeleteButton, 50, 10);
        ExpectListsOfLength(names.size() - deleted);
        EXPECT_TRUE(std::filesystem::exists(outside));
        EXPECT_TRUE(std::filesystem::exists(PairFile("sub/Photos")));
        EXPECT_TRUE(std::filesystem::is_directory(App::ProgramFolder()->Path()));
    }
}

// The rename follows the typing: lists, row and file already hold the new name when TypeName
// returns, while the units wait for the rebuild.
TEST_F(SavesListTest, TypingANameRenamesTheFavouriteStoresItAndRebuildsTheScheduledRuns) {
    AddFavourite("Photos", photos, backup, 1, 6);
    AddFavourite("Music", music, backup);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    sandbox.Write("home/.local/share/Quillonbarrow/Photos", "pair\r");

    TypeName(panel, "Holiday pictures");
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Holiday pictures", "Music"}));
    EXPECT_EQ(panel.ListBox1.Content, app->SaveNames);
    EXPECT_FALSE(panel.DontTouchNF);
    EXPECT_NE(FavouritesFile().find("nom=\"Holiday pictures\""), std::string::npos);
    EXPECT_TRUE(panel.RebuildAsked());
    EXPECT_TRUE(std::filesystem::exists(PairFile("Photos"))) << "the pair file keeps its name";

    FinishRebuild(panel);
    const std::vector<std::string> units = UnitFiles();
    // A space in a favourite's name is written as \x20 in the unit's name, following systemd's way
    // of escaping, and systemctl must be given the same escaped form.
    EXPECT_NE(std::find(units.begin(), units.end(), "com.quillonbarrow.Holiday\\x20pictures.timer"),
              units.end());
    EXPECT_NE(
        std::find(units.begin(), units.end(), "com.quillonbarrow.Holiday\\x20pictures.service"),
        units.end());
    const std::vector<std::string> calls = SystemctlCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "--user daemon-reload"), calls.end())
        << testing::PrintToString(calls);
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "--user start com.quillonbarrow.Holiday\\x20pictures.timer"),
              calls.end());
}

// Keys typed a moment apart, as a user types, lead to one rebuild once the typing pauses; the
// other scheduled favourite's timer is left as it runs.
TEST_F(SavesListTest, QuickEditsInARowLeadToOneRebuild) {
    AddFavourite("Photos", photos, backup, 1, 6);
    AddFavourite("Music", music, backup, 2, 0, "3-605");
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    panel.CheckBox1_Action();
    FinishRebuild(panel);
    // The rebuild above has already logged its calls. They are removed so that the exact list at
    // the end holds only what the typing caused.
    std::filesystem::remove(systemctlLog);

    TypeName(panel, "H");
    for (const char letter : std::string("oliday pic")) {
        // The condition is never true, so this processes events for the whole 60 milliseconds. A
        // rebuild whose delay were shorter than that would start here and be caught below.
        fw::ProcessEventsUntil([] { return false; }, 60);
        EXPECT_TRUE(panel.RebuildAsked());
        EXPECT_TRUE(SystemctlCalls().empty()) << "no rebuild while the keys come";
        fw::Simulate::TypeText(panel.NameField, std::string(1, letter));
    }
    FinishRebuild(panel);

    EXPECT_EQ(app->SaveNames[0], "Holiday pic");
    // The whole list is compared in order. The units of the old name are stopped, systemd reloads
    // once, and the timer of the new name starts. No call names Music, and none of the half-typed
    // names such as "Holi" appears.
    EXPECT_EQ(SystemctlCalls(), (std::vector<std::string>{
                                    "--user stop com.quillonbarrow.Photos.service",
                                    "--user stop com.quillonbarrow.Photos.timer",
                                    "--user daemon-reload",
                                    "--user start com.quillonbarrow.Holiday\\x20pic.timer",
                                }));
}

// Only a pair file of the favourite goes with it: never one of the program's own files, nor a
// file of that name that holds something else.
TEST_F(SavesListTest, DeletingAFavouriteNamedLikeAnotherFileLeavesThatFile) {
    const std::string folder = App::ProgramFolder()->Path();
    sandbox.Write("home/.local/share/Quillonbarrow/ShScripts/Other.sh", "script");
    sandbox.Write("home/.local/share/Quillonbarrow/Read me", "the user's notes");
    sandbox.MakeFolder("home/.local/share/Quillonbarrow/A folder");
    // The first code is that of the favourite's source, but the second is music where the
    // favourite has backup. Matching only the first half of the pair would delete this file.
    sandbox.Write("home/.local/share/Quillonbarrow/Elsewhere",
                  StandartMethods::Code(photos->GetSaveInfo()) + "\n" +
                      StandartMethods::Code(music->GetSaveInfo()) + "\n");
    const std::string names[] = {"Saves.xml", "ShScripts", "Read me", "A folder", "Elsewhere"};
    for (const std::string& name : names)
        AddFavourite(name, photos, backup);
    F_Saves& panel = OpenPanel();
    // Kept from before the deletions, so that the last check can show that the favourite called
    // Saves.xml had really been stored and was not lost earlier.
    const std::string favouritesBefore = FavouritesFile();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClickRow(panel, 0);
        fw::Simulate::Click(panel.DeleteButton, 50, 10);
        EXPECT_EQ(std::find(app->SaveNames.begin(), app->SaveNames.end(), name),
                  app->SaveNames.end());
        EXPECT_EQ(sandbox.Read(folder + "/ShScripts/Other.sh"), "script");
        EXPECT_EQ(sandbox.Read(folder + "/Read me"), "the user's notes");
        EXPECT_TRUE(std::filesystem::is_directory(folder + "/A folder"));
        EXPECT_TRUE(std::filesystem::exists(folder + "/Elsewhere")) << "another pair's file";
    }
    EXPECT_NE(favouritesBefore.find("nom=\"Saves.xml\""), std::string::npos);
}

// Names need not be unique. The row identifies a favourite, so only the entry at index 1 changes.
TEST_F(SavesListTest, ANameIsTakenAsTypedEvenWhenAnotherFavouriteHasIt) {
    AddFavourite("Photos", photos, backup);
    AddFavourite("Music", music, backup);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 1);
    TypeName(panel, "Photos");
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"Photos", "Photos"}));
}

// The name is kept in memory as typed, blanks included, and must come back at the next start.
TEST_F(SavesListTest, ABlankNameIsKeptAndComesBackAtTheNextStart) {
    AddFavourite("Photos", photos, backup, 2, 0, "3-605");
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    TypeName(panel, "   ");
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"   "}));
    EXPECT_EQ(panel.ListBox1.Content, app->SaveNames);

    // ChargeList reads the favourites back from the file, as a new start would. The schedule is
    // compared too, to show that the whole favourite came back and not just its name.
    app->ChargeList();
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{"   "}));
    EXPECT_EQ(StandartMethods::EveryDay, (std::vector<std::string>{"3-605"}));
}

// Needs the favourites file to keep a favourite whose name is empty (core/FavouritesFile.cpp,
// App::GetXmlNode); enabled once it does.
TEST_F(SavesListTest, AnEmptyNameIsKeptAndComesBackAtTheNextStart) {
    AddFavourite("Photos", photos, backup, 1, 6);
    F_Saves& panel = OpenPanel();
    ClickRow(panel, 0);
    TypeName(panel, "");
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{""}));
    EXPECT_EQ(panel.ListBox1.Content, app->SaveNames);

    app->ChargeList();
    // A favourite dropped while reading would leave the lists empty, so the length is checked
    // before the contents.
    ExpectListsOfLength(1);
    EXPECT_EQ(app->SaveNames, (std::vector<std::string>{""}));
    EXPECT_EQ(StandartMethods::EveryHours, (std::vector<int>{6}));
}

} // namespace
