/*
 * Opens and chooses from the main window's menus by simulation, checking which Options rows are
 * enabled and what the commands do to the pair and to the run. Folder choosers take their answers
 * from chooserAnswers, so a test queues a folder before choosing the command that asks for one.
 * The pair itself is read back from StandartMethods::File1 and File2.
 */
#include "tests/windows/main/MainWindowTesting.h"

#include "tests/app/AppFixture.h"

#include <vector>

namespace {

using main_window_testing::MainWindowTest;

class MainWindowMenusTest : public WithProgramApp<MainWindowTest> {
protected:
    // Enabled states of the Options menu's rows, separators left out, in menu order.
    std::vector<bool> OptionsEnabled(F_Princ& window) {
        std::vector<bool> states;
        // The menu is opened anew on each call, so the states reflect the window at that moment.
        // Separators are skipped to keep the indexes equal to the order of the commands.
        for (const fw::Simulate::MenuRow& row : fw::Simulate::OpenMenu(window, "OptionsMenu"))
            if (!row.Separator)
                states.push_back(row.Enabled);
        return states;
    }
};

// Options: launch, swap, choose the source, choose the target.
TEST_F(MainWindowMenusTest, OptionsFollowTheRunStateAndThePair) {
    F_Princ& window = OpenWindow();
    EXPECT_EQ(OptionsEnabled(window), (std::vector<bool>{false, true, true, true}))
        << "no pair: everything but the launch";

    // One folder is not enough for the launch row, while swapping is allowed even with an
    // incomplete pair.
    StandartMethods::File1 = fw::FolderItem::FromPath(sandbox.MakeFolder("source"));
    window.OpenFile1(false);
    EXPECT_EQ(OptionsEnabled(window), (std::vector<bool>{false, true, true, true}));

    StandartMethods::File2 = fw::FolderItem::FromPath(sandbox.MakeFolder("target"));
    window.OpenFile2(false);
    EXPECT_EQ(OptionsEnabled(window), (std::vector<bool>{true, true, true, true}));

    window.PagePanel1.SetValue(1);
    EXPECT_EQ(OptionsEnabled(window), (std::vector<bool>{false, false, false, false}))
        << "nothing of the pair can change during a run";
    window.PagePanel1.SetValue(0);
}

TEST_F(MainWindowMenusTest, ChoosingFromTheMenuSetsTheSideAndCancellingChangesNothing) {
    F_Princ& window = OpenWindow();
    const fw::FolderItemPtr source = fw::FolderItem::FromPath(sandbox.MakeFolder("Musique"));
    // One answer serves one chooser. The second choice below finds the queue empty, which counts
    // as cancelling: chooserShown reaches 2 but the source stays.
    chooserAnswers.push_back(source);
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FichierDfinirlasource"));
    ASSERT_TRUE(StandartMethods::File1);
    EXPECT_EQ(StandartMethods::File1->Path(), source->Path());
    EXPECT_EQ(window.StaticText1.Text(), "Musique");

    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FichierDfinirlasource"));
    EXPECT_EQ(chooserShown, 2);
    EXPECT_EQ(StandartMethods::File1->Path(), source->Path()) << "a cancelled chooser";

    const fw::FolderItemPtr target = fw::FolderItem::FromPath(sandbox.MakeFolder("Copie"));
    chooserAnswers.push_back(target);
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FichierDfinirlacible"));
    ASSERT_TRUE(StandartMethods::File2);
    EXPECT_EQ(StandartMethods::File2->Path(), target->Path());

    // Swapping exchanges the two sides: File1 now holds Copie and File2 holds Musique.
    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FichierInverserlasourceetlacible"));
    EXPECT_EQ(StandartMethods::File1->Path(), target->Path());
    EXPECT_EQ(StandartMethods::File2->Path(), source->Path());
}

TEST_F(MainWindowMenusTest, LaunchingFromTheMenuStartsTheRunAtOnce) {
    F_Princ& window = OpenWindow();
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    StandartMethods::File1 = fw::FolderItem::FromPath(sandbox.MakeFolder("from"));
    StandartMethods::File2 = fw::FolderItem::FromPath(sandbox.MakeFolder("to"));
    sandbox.Write("from/file.txt", "content");
    window.OpenFile1(false);
    window.OpenFile2(false);
    // The run takes rsync from this folder, so it must be set before the command is chosen.
    app->MyResourcesFolder = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources");

    ASSERT_TRUE(fw::Simulate::ChooseMenuItem(window, "FichierSyncIt"));
    // No events are processed between the choice and this check, so a launch merely scheduled on a
    // thread would not yet be running. The launch button, by contrast, goes through Thread1.
    EXPECT_TRUE(window.Running()) << "the command runs SyncIt itself, not through Thread1";
    // The copy can be read only after the run has ended, and the run needs events to be processed
    // to get there; the wait gives up after 60 seconds.
    ASSERT_TRUE(fw::ProcessEventsUntil([&] { return !window.Running(); }, 60000));
    EXPECT_EQ(sandbox.Read(sandbox.Root() + "/to/file.txt"), "content");
}

} // namespace
