/*
 * Checks how the source and target sides of the main window are filled, shown, swapped and
 * cleared. A folder reaches a side through the chooser, a drop, a swap, or a direct change of
 * StandartMethods::File1 or File2 followed by OpenFile1 or OpenFile2. Source and Target copy what
 * a side shows into a Shown value, which ShowsFolder and ShowsNothing then judge. The fixture
 * supplies the chooser's answers from chooserAnswers and records opened and revealed folders, so
 * an answer has to be queued before the click that asks for it.
 */
#include "tests/windows/main/MainWindowTesting.h"

#include "core/StandartMethods.h"
#include "framework/Graphics.h"
#include "framework/Picture.h"
#include "framework/Text.h"

#include <string>

namespace {

using main_window_testing::MainWindowTest;

// What one side of the window shows.
struct Shown {
    // The folder the side's icon stands for, null while the side is unset.
    fw::FolderItemPtr icon;
    std::string name;
    std::string helpTag;
    bool revealEnabled;
    // Unlike the name and the help tag, this is not empty for an unset side: it reads "Nothing
    // selected".
    std::string pathText;
};

// A snapshot, to be taken again after every change. The values must follow the field order of
// Shown: three of them are strings, and two swapped ones would still compile.
Shown Source(F_Princ& w) {
    return {w.Canvas1.RelatedFile, w.StaticText1.Text(), w.StaticText1.HelpTag,
            w.BevelButton3.Enabled(), w.SourcePathTxt};
}
Shown Target(F_Princ& w) {
    return {w.Canvas2.RelatedFile, w.StaticText2.Text(), w.StaticText2.HelpTag,
            w.BevelButton4.Enabled(), w.TargetPathTxt};
}

::testing::AssertionResult ShowsFolder(const Shown& side, const fw::FolderItemPtr& folder) {
    // The null test comes first because the path is read through the pointer. Paths are compared
    // rather than pointers, so a side may hold its own object for the same folder.
    if (!side.icon || side.icon->Path() != folder->Path())
        return ::testing::AssertionFailure() << "icon of " << (side.icon ? side.icon->Path() : "");
    // Expects the display name in full, so this helper suits names that fit the label and lie on
    // one line. Shortened or cleaned names are checked by their own tests.
    if (side.name != folder->DisplayName())
        return ::testing::AssertionFailure() << "name " << side.name;
    if (side.helpTag != folder->Path() || side.pathText != folder->Path())
        return ::testing::AssertionFailure()
               << "help tag " << side.helpTag << ", path text " << side.pathText;
    if (!side.revealEnabled)
        return ::testing::AssertionFailure() << "Reveal disabled";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsNothing(const Shown& side) {
    // All five values have to be cleared together; a Reveal button left enabled or a leftover help
    // tag is enough to fail.
    if (side.icon || !side.name.empty() || !side.helpTag.empty() || side.revealEnabled ||
        side.pathText != "Nothing selected")
        return ::testing::AssertionFailure()
               << "shows " << side.name << " / " << side.helpTag << " / " << side.pathText;
    return ::testing::AssertionSuccess();
}

// The width of a text in the names' font, as the window measures it.
int NameWidth(const std::string& text) {
    // One pixel is enough, as the picture only lends its graphics for measuring and nothing is
    // drawn on it.
    fw::PicturePtr scratch = fw::NewPicture(1, 1);
    fw::Graphics& g = scratch->Graphics();
    g.TextSize = 16;
    g.Bold = true;
    return static_cast<int>(fw::ToInteger(g.StringWidth(text)));
}

using ChoiceTest = MainWindowTest;

TEST_F(ChoiceTest, TheChooseButtonSetsTheSideAndCancelChangesNothing) {
    F_Princ& window = OpenWindow();
    const fw::FolderItemPtr photos = Folder("Photos");
    // One answer is queued for one click. The second click below finds none left, which stands for
    // the user cancelling.
    chooserAnswers.push_back(photos);
    fw::Simulate::Click(window.BevelButton1, 10, 10);
    EXPECT_EQ(chooserShown, 1);
    ASSERT_TRUE(StandartMethods::File1);
    EXPECT_EQ(StandartMethods::File1->Path(), photos->Path());
    EXPECT_TRUE(ShowsFolder(Source(window), photos));
    EXPECT_TRUE(ShowsNothing(Target(window)));
    EXPECT_FALSE(window.SyncButtonEnabled);

    fw::Simulate::Click(window.BevelButton1, 10, 10);
    EXPECT_EQ(chooserShown, 2) << "the chooser comes also when a folder is set";
    EXPECT_EQ(StandartMethods::File1->Path(), photos->Path()) << "cancelled";
    EXPECT_TRUE(ShowsFolder(Source(window), photos));

    const fw::FolderItemPtr backup = Folder("Backup");
    chooserAnswers.push_back(backup);
    fw::Simulate::Click(window.BevelButton2, 10, 10);
    EXPECT_TRUE(ShowsFolder(Target(window), backup));
    EXPECT_TRUE(window.SyncButtonEnabled);
}

TEST_F(ChoiceTest, TheIconOpensASetFolderAndAsksForAnUnsetOne) {
    F_Princ& window = OpenWindow();
    const fw::FolderItemPtr photos = Folder("Photos");
    chooserAnswers.push_back(photos);
    // The same click is made twice on this icon: on the unset side it asks for a folder, on the
    // set side it opens that folder.
    fw::Simulate::Click(window.Canvas2, 30, 30);
    EXPECT_EQ(chooserShown, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ShowsFolder(Target(window), photos));

    fw::Simulate::Click(window.Canvas2, 30, 30);
    EXPECT_EQ(chooserShown, 1) << "a set side never asks";
    ASSERT_EQ(opened.size(), 1u);
    // Opening goes through a file URL, whereas revealed folders are recorded as plain paths.
    EXPECT_EQ(opened[0], "file://" + photos->Path());

    // No answer is left in the queue, so the chooser appears, is cancelled and the source stays
    // unset.
    fw::Simulate::Click(window.Canvas1, 30, 30);
    EXPECT_EQ(chooserShown, 2);
    EXPECT_EQ(StandartMethods::File1, nullptr) << "cancelled";
    EXPECT_TRUE(ShowsNothing(Source(window)));
}

TEST_F(ChoiceTest, RevealShowsTheSideFolderAndIsOffForAnUnsetSide) {
    F_Princ& window = OpenWindow();
    fw::Simulate::Click(window.BevelButton3, 10, 10);
    EXPECT_TRUE(revealed.empty()) << "disabled while the side is unset";

    const fw::FolderItemPtr photos = Folder("Photos");
    StandartMethods::File1 = photos;
    window.OpenFile1(false);
    fw::Simulate::Click(window.BevelButton3, 10, 10);
    ASSERT_EQ(revealed.size(), 1u);
    EXPECT_EQ(revealed[0], photos->Path());
    // The target is still unset and its button disabled, so the count stays at the one reveal made
    // for the source.
    fw::Simulate::Click(window.BevelButton4, 10, 10);
    EXPECT_EQ(revealed.size(), 1u);
}

TEST_F(ChoiceTest, DropsTakeTheFirstFolderOrVolumeAndRefuseFiles) {
    F_Princ& window = OpenWindow();
    const fw::FolderItemPtr first = Folder("First");
    const fw::FolderItemPtr second = Folder("Second");
    const std::string file = sandbox.Write("folders/notes.txt", "text");

    fw::Simulate::DropFiles(window.GroupBox2, {file});
    EXPECT_EQ(StandartMethods::File2, nullptr) << "a file is no folder";
    EXPECT_TRUE(ShowsNothing(Target(window)));

    fw::Simulate::DropFiles(window.GroupBox2, {first->Path(), second->Path()});
    ASSERT_TRUE(StandartMethods::File2);
    EXPECT_EQ(StandartMethods::File2->Path(), first->Path());
    EXPECT_TRUE(ShowsFolder(Target(window), first));
    EXPECT_FALSE(window.SyncButtonEnabled) << "the source is still unset";

    fw::Simulate::DropFiles(window.GroupBox1, {"/"});
    ASSERT_TRUE(StandartMethods::File1) << "the root is a volume";
    EXPECT_EQ(StandartMethods::File1->Path(), "/");
    EXPECT_TRUE(window.SyncButtonEnabled);

    // A refused item does not spoil the whole drop: the file is passed over and the folder after
    // it is taken, replacing the root set before.
    fw::Simulate::DropFiles(window.GroupBox1, {file, second->Path()});
    EXPECT_EQ(StandartMethods::File1->Path(), second->Path()) << "the first accepted item";
}

TEST_F(ChoiceTest, TheWholeGroupBoxTakesADropWhateverControlLiesUnderThePointer) {
    F_Princ& window = OpenWindow();
    struct Case {
        const char* name;
        // Refers to the window's own control, so the table must not outlive the window.
        fw::Control& under;
        int side;
    };
    const Case cases[] = {
        {"source icon", window.Canvas1, 1},        {"source name", window.StaticText1, 1},
        {"source Choose", window.BevelButton1, 1}, {"source Reveal", window.BevelButton3, 1},
        {"target icon", window.Canvas2, 2},        {"target name", window.StaticText2, 2},
        {"target Choose", window.BevelButton2, 2}, {"target Reveal", window.BevelButton4, 2},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folders run from Dropped1 to Dropped8, a new one for each case, so a side that still
        // shows the previous drop cannot pass.
        const fw::FolderItemPtr folder = Folder("Dropped" + std::to_string(++made));
        fw::Simulate::DropFiles(c.under, {folder->Path()});
        EXPECT_TRUE(ShowsFolder(c.side == 1 ? Source(window) : Target(window), folder));
    }

    // At rest only: the run page hides the group boxes.
    window.PagePanel1.SetValue(1);
    const fw::FolderItemPtr late = Folder("Late");
    // One drop goes to a control of the run page and one to a group box that is now hidden;
    // neither may change a side.
    fw::Simulate::DropFiles(window.ProgressBar1, {late->Path()});
    fw::Simulate::DropFiles(window.GroupBox1, {late->Path()});
    // Both statics can be dereferenced here, as the loop above left Dropped4 in the source and
    // Dropped8 in the target.
    EXPECT_NE(StandartMethods::File1->Path(), late->Path());
    EXPECT_NE(StandartMethods::File2->Path(), late->Path());
    window.PagePanel1.SetValue(0);
}

TEST_F(ChoiceTest, ANameOfSeveralLinesOrOfBytesThatAreNoUtf8ShowsOnOneLine) {
    F_Princ& window = OpenWindow();
    // The line feed and the carriage return each become one space on the label, hence the trailing
    // space in "two lines ".
    const fw::FolderItemPtr lines = Folder("two\nlines\r");
    // Neither byte is valid UTF-8 here: e9 would need continuation bytes but a space follows, and
    // ff occurs nowhere in UTF-8.
    const fw::FolderItemPtr bytes = Folder("caf\xe9 \xff");
    fw::Simulate::DropFiles(window.Canvas1, {lines->Path()});
    fw::Simulate::DropFiles(window.Canvas2, {bytes->Path()});
    ASSERT_TRUE(StandartMethods::File1 && StandartMethods::File2);
    EXPECT_EQ(StandartMethods::File1->Path(), lines->Path());
    EXPECT_EQ(StandartMethods::File2->Path(), bytes->Path()) << "the dropped bytes, unchanged";

    EXPECT_EQ(window.StaticText1.Text(), "two lines ");
    EXPECT_EQ(window.SourcePathTxt, fw::SingleLine(lines->Path()));
    EXPECT_EQ(window.StaticText1.HelpTag, lines->Path()) << "the help tag keeps the path whole";
    // Each bad byte is replaced by ef bf bd, the UTF-8 form of the replacement character U+FFFD,
    // while the space between them stays.
    EXPECT_EQ(window.StaticText2.Text(), "caf\xef\xbf\xbd \xef\xbf\xbd");
    EXPECT_EQ(window.TargetPathTxt, fw::ValidUtf8(bytes->Path()));
}

TEST_F(ChoiceTest, SwappingMovesTheFoldersAndClearsAnEmptiedSide) {
    F_Princ& window = OpenWindow();
    // With both sides unset a swap has nothing to move and must leave them unset.
    window.InverseSourceCible();
    EXPECT_EQ(StandartMethods::File1, nullptr);
    EXPECT_EQ(StandartMethods::File2, nullptr);
    EXPECT_TRUE(ShowsNothing(Source(window)));

    const fw::FolderItemPtr photos = Folder("Photos");
    const fw::FolderItemPtr backup = Folder("Backup");
    StandartMethods::File1 = photos;
    window.OpenFile1(false);
    window.InverseSourceCible();
    EXPECT_EQ(StandartMethods::File1, nullptr);
    // The pointers themselves are compared, not the paths: the swap hands over the folder object
    // it was given.
    EXPECT_EQ(StandartMethods::File2, photos);
    EXPECT_TRUE(ShowsNothing(Source(window)));
    EXPECT_TRUE(ShowsFolder(Target(window), photos));
    EXPECT_FALSE(window.SyncButtonEnabled);

    // Swapping back has to empty the target on screen as well, so clearing is checked in both
    // directions.
    window.InverseSourceCible();
    EXPECT_EQ(StandartMethods::File1, photos);
    EXPECT_EQ(StandartMethods::File2, nullptr);
    EXPECT_TRUE(ShowsFolder(Source(window), photos));
    EXPECT_TRUE(ShowsNothing(Target(window)));

    // The source holds the photos folder again after the second swap, so this makes the first swap
    // with both sides set.
    StandartMethods::File2 = backup;
    window.OpenFile2(false);
    window.InverseSourceCible();
    EXPECT_TRUE(ShowsFolder(Source(window), backup));
    EXPECT_TRUE(ShowsFolder(Target(window), photos));
    EXPECT_TRUE(window.SyncButtonEnabled);
}

TEST_F(ChoiceTest, OpenFileWithoutForceLeavesAnUnsetSideOnScreen) {
    F_Princ& window = OpenWindow();
    const fw::FolderItemPtr photos = Folder("Photos");
    StandartMethods::File1 = photos;
    window.OpenFile1(false);
    // Empties the static behind the window's back, so the screen and the static now disagree.
    StandartMethods::File1.reset();
    window.OpenFile1(false);
    EXPECT_TRUE(ShowsFolder(Source(window), photos));
    // The argument forces the update. Code that empties a side has to pass true, or the old folder
    // stays on display.
    window.OpenFile1(true);
    EXPECT_TRUE(ShowsNothing(Source(window)));
}

TEST_F(ChoiceTest, ALongNameIsShortenedInTheMiddleToTheLabel) {
    F_Princ& window = OpenWindow();
    const std::string name = "A folder whose name is much too long for the label";
    const fw::FolderItemPtr folder = Folder(name);
    StandartMethods::File1 = folder;
    window.OpenFile1(false);
    const std::string shown = window.StaticText1.Text();
    EXPECT_NE(shown, name);
    EXPECT_NE(shown.find("..."), std::string::npos);
    // Both ends of the name survive, "A f" in front and "bel" behind, with the dots somewhere
    // between.
    EXPECT_EQ(shown.substr(0, 3), "A f");
    EXPECT_EQ(shown.substr(shown.size() - 3), "bel");
    // The limit is checked in the names' own font, since the number of characters kept depends on
    // its measures.
    EXPECT_LE(NameWidth(shown), window.StaticText1.Width());
    EXPECT_EQ(window.StaticText1.HelpTag, folder->Path()) << "the help tag keeps the whole path";
}

TEST_F(ChoiceTest, CondenseTextTakesCharactersOutOfTheMiddleUntilTheTextFits) {
    F_Princ& window = OpenWindow();
    struct Case {
        std::string text;
        int width;
        std::string expected;
    };
    // Widths are measured from the expected texts, so the cases hold whatever the font's measures
    // are. With three letters kept of "abcde", one stays in front and two behind, giving "a...de".
    // A width of 1 fits nothing, yet the dots remain, while an empty text gets no dots.
    const Case cases[] = {
        {"abcdefgh", NameWidth("abc...fgh"), "abc...fgh"},
        {"abcdefgh", NameWidth("abcdefgh"), "abcdefgh"},
        {"abcdefgh", 1, "..."},
        {"abcde", NameWidth("a...de"), "a...de"},
        {"", 0, ""},
        // Characters, not bytes: an accented letter is never cut in two.
        {"été à la plage", NameWidth("été...lage"), "été...lage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        // Width and text are both set anew for each case, because CondenseText reads them from the
        // control and writes the shortened text back into it.
        window.StaticText1.SetWidth(c.width);
        window.StaticText1.SetText(c.text);
        window.CondenseText(window.StaticText1);
        EXPECT_EQ(window.StaticText1.Text(), c.expected);
    }
}

} // namespace
