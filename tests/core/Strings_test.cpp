/*
 * Holds the interface texts in one table and checks them in three states: no translation loaded, a
 * table that covers half of them, and the French table of the bundle. A row keeps the function
 * itself and not its result, so the same row can be asked again after the language changes. The
 * loaded translation is shared by the whole process through fw::Localization, which is why the
 * fixture unloads it before and after a test. The partial tables are written as XML, compiled with
 * lrelease and then loaded like a real one.
 */
#include "core/Strings.h"

#include "core/StdMenuStrings.h"
#include "framework/FolderItem.h"
#include "framework/Localization.h"
#include "framework/Shell.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

namespace {

// One row: the function to call, the key its translation is stored under, and the text expected
// when no translation applies. The function is called anew in each check, so its answer reflects
// the language loaded at that moment.
struct Text {
    std::string (*function)();
    std::string key;
    std::string english;
};

// The key of a text is its module, a point and its function's name.
#define TEXT(module, name, english)                                                                \
    { module::name, #module "." #name, english }

// Every text with its English default, exactly as shown: mind the blank that ends
// "No help is available for " and the double "n" of "Synchronnisation".
const Text kTexts[] = {
    TEXT(Strings, TargetStr, "Target"),
    TEXT(Strings, SourceStr, "Source"),
    TEXT(Strings, NothingSelectedStr, "Nothing selected"),
    TEXT(Strings, TargetFolderStr, "Target folder"),
    TEXT(Strings, SourceFolderStr, "Source folder"),
    TEXT(Strings, RevealStr, "Reveal"),
    TEXT(Strings, ChooseStr, "Choose"),
    TEXT(Strings, ThanksToStr, "Thanks to"),
    TEXT(Strings, TulvexMembersStr, "Tulvex members"),
    TEXT(Strings, VersionStr, "Version"),
    TEXT(Strings, GeneralStr, "General"),
    TEXT(Strings, AddStr, "Add"),
    TEXT(Strings, SaveNameStr, "Save's name"),
    TEXT(Strings, TargetsPathStr, "Target's path"),
    TEXT(Strings, SourcesPathStr, "Source's path"),
    TEXT(Strings, SynchronisationTypeStr, "Sync Type"),
    TEXT(Strings, IfFileExistStr, "If the file exists"),
    TEXT(Strings, CopySourceInTargetStr, "Copy from the source to the target"),
    TEXT(Strings, CopyMostRecentStr, "Copy the most recent"),
    TEXT(Strings, CopyTheSourcesOneStr, "Copy the source's one"),
    TEXT(Strings, NotificationsStr, "Notifications"),
    TEXT(Strings, EnableGrowlStr, "Show a notification at the end"),
    TEXT(Strings, OpenFollowingSaveStr, "Open the following Favorites"),
    TEXT(Strings, DoNotOpenAnySaveStr, "Do not open any save"),
    TEXT(Strings, SyncFoldersEachOtherStr, "Sync folders each other"),
    TEXT(Strings, ShowHelpStr, "Show help"),
    TEXT(Strings, NoHelpAvailableStr, "No help is available for "),
    TEXT(Strings, WindowStr, "Window"),
    TEXT(Strings, LaunchSyncStr, "Launch the synchronisation"),
    TEXT(Strings, OptionsStr, "Options"),
    TEXT(Strings, ReverseSourceTargetStr, "Reverse source and target"),
    TEXT(Strings, ChooseSourceStr, "Choose the source"),
    TEXT(Strings, ChooseTargetStr, "Choose the target"),
    TEXT(Strings, FileStr, "File"),
    TEXT(Strings, CloseStr, "Close"),
    TEXT(Strings, SavesStr, "Show favorites"),
    TEXT(Strings, SynchronisationCompletedStr, "Synchronnisation completed"),
    TEXT(Strings, ErrorCodeStr, "Error code"),
    TEXT(Strings, SynchronisationCompletedSuccessfullyStr,
         "Synchronnisation completed successfully"),
    TEXT(Strings, SynchronisationStartedStr, "Synchronisation started"),
    TEXT(Strings, SynchronisationStoppedStr, "Synchronisation stopped"),
    TEXT(Strings, AtOpenStr, "At open"),
    TEXT(Strings, OpenSavesWindowStr, "Open the favorites window"),
    TEXT(Strings, DeleteStr, "Delete"),
    TEXT(Strings, CancelStr, "Cancel"),
    TEXT(Strings, ErreurStr, "Error"),
    TEXT(Strings, LangNumber, "1"),
    TEXT(Strings, EveryDayStr, "Every day"),
    TEXT(Strings, MondayStr, "Monday"),
    TEXT(Strings, TuesdayStr, "Tuesday"),
    TEXT(Strings, WednesdayStr, "Wednesday"),
    TEXT(Strings, ThursdayStr, "Thursday"),
    TEXT(Strings, FridayStr, "Friday"),
    TEXT(Strings, SaturdayStr, "Saturday"),
    TEXT(Strings, SundayStr, "Sunday"),
    TEXT(Strings, ActivateScheduledSyncStr, "Activate scheduled sync"),
    TEXT(Strings, HeuresStr, "hour(s)"),
    TEXT(Strings, EveryStr, "Every"),
    TEXT(Strings, AtStr, "at"),
    TEXT(Strings, ToStr, "to"),
    TEXT(Strings, AddToFavoritesStr, "Add to favorites"),
    TEXT(Strings, ImpossibleToLoadFavStr, "Impossible to load this favorite"),
    TEXT(Strings, DeleteFromTargetMissingSourceFilesStr,
         "Delete files from target when missing on source"),
    TEXT(StdMenuStrings, SelectAllStr, "Select All"),
    TEXT(StdMenuStrings, CopyStr, "Copy"),
    TEXT(StdMenuStrings, CutStr, "Cut"),
    TEXT(StdMenuStrings, PasteStr, "Paste"),
    TEXT(StdMenuStrings, UndoStr, "Undo"),
    TEXT(StdMenuStrings, EditStr, "Edit"),
    TEXT(StdMenuStrings, DeleteMenuStr, "Delete"),
    TEXT(StdMenuStrings, CheckUpdatesStr, "Check for updates"),
    TEXT(StdMenuStrings, AboutStr, "About"),
    TEXT(StdMenuStrings, PreferencesStr, "Preferences"),
    TEXT(StdMenuStrings, ReportABugStr, "Report a bug"),
    TEXT(StdMenuStrings, ShowLogStr, "Show Log"),
};

#undef TEXT

// Strings has 63 rows and StdMenuStrings 12, 75 in all. A row lost or added by accident stops the
// build, so whoever adds a text has to raise the matching number too.
static_assert(std::size(kTexts) == 63 + 12);

class StringsTest : public testing::Test {
protected:
    // Unloading first protects the test from a table that earlier code left loaded; unloading
    // again in TearDown keeps this test's table from reaching the next one.
    void SetUp() override { fw::Localization::Unload(); }
    void TearDown() override { fw::Localization::Unload(); }
};

TEST_F(StringsTest, WithoutTableEveryTextIsItsEnglishDefault) {
    for (const Text& text : kTexts)
        EXPECT_EQ(text.function(), text.english) << text.key;
}

// Two complementary partial tables: each text must come from its own key when the table has
// it, and fall back to its default when the table lacks it.
TEST_F(StringsTest, PartialTablesTranslateWhatTheyHave) {
    // This fixture has no sandbox of its own, so the test makes one for the files it compiles.
    testing_support::Sandbox sandbox;
    const std::string folder = sandbox.MakeFolder("lang");
    // The first round translates the rows with even indexes, 38 of them, the second the 37 with
    // odd ones. Over both rounds each text is seen once translated and once falling back.
    for (std::size_t half = 0; half < 2; ++half) {
        std::string ts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                         "<TS version=\"2.1\" language=\"xx\">\n";
        for (std::size_t i = half; i < std::size(kTexts); i += 2) {
            const std::string& key = kTexts[i].key;
            // The part before the point names the context, the rest the message. For
            // "Strings.TargetStr" the point is at 7, which gives "Strings" and, from position 8,
            // "TargetStr".
            const std::size_t point = key.find('.');
            // The translation is the key itself in guillemets, so it is different for each row and
            // cannot equal an English default. A function that looks up another text's key is
            // caught by this.
            ts += "<context><name>" + key.substr(0, point) + "</name><message><source>" +
                  key.substr(point + 1) + "</source><translation>«" + key +
                  "»</translation></message></context>\n";
        }
        ts += "</TS>\n";
        // Both rounds write to the same names, so the second table replaces the first on disk.
        const std::string tsPath = sandbox.Write("half.ts", ts);
        std::string output;
        // Compiles the XML into the binary form that is loaded below. The file name ends in the
        // language code "xx" that LoadLanguage is then asked for. A failure ends the test here,
        // with lrelease's output as the message.
        ASSERT_EQ(fw::RunProgram({"/usr/lib/qt6/bin/lrelease", "-silent", "-nounfinished", tsPath,
                                  "-qm", folder + "/quillonbarrow_xx.qm"},
                                 &output),
                  0)
            << output;
        // In the second round this load has to push out the first table completely, or the even
        // rows would still show their old translations.
        ASSERT_TRUE(fw::Localization::LoadLanguage(fw::FolderItem::FromPath(folder), "xx"));

        for (std::size_t i = 0; i < std::size(kTexts); ++i) {
            const Text& text = kTexts[i];
            // In the second round, half is 1: row 0 must give "Target", because 0 % 2 is not 1,
            // and row 1 must give "«Strings.SourceStr»".
            EXPECT_EQ(text.function(), i % 2 == half ? "«" + text.key + "»" : text.english)
                << text.key;
        }
    }
}

TEST_F(StringsTest, FrenchTableTranslatesEveryText) {
    // QB_BUNDLE_DIR is a string literal set by the build and is joined with the text next to it,
    // so this reads the table in the bundle and not one made by the test.
    const fw::FolderItemPtr lang = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources/lang");
    ASSERT_TRUE(fw::Localization::LoadLanguage(lang, "fr"));

    EXPECT_EQ(Strings::TargetStr(), "Cible");
    EXPECT_EQ(Strings::NothingSelectedStr(), "Rien de sélectionné");
    EXPECT_EQ(Strings::TargetFolderStr(), "Dossier cible");
    EXPECT_EQ(Strings::SynchronisationCompletedStr(), "Synchronisation terminée");
    // This text is a value rather than a word: it goes through the same tables and turns from "1"
    // into "2".
    EXPECT_EQ(Strings::LangNumber(), "2");
    EXPECT_EQ(Strings::DeleteStr(), "Supprimer");
    // The two delete texts have separate keys in different contexts, so the table needs an entry
    // for both even though the words are the same.
    EXPECT_EQ(StdMenuStrings::DeleteMenuStr(), "Supprimer");
    // The help message puts the program's name right after this text.
    EXPECT_EQ(Strings::NoHelpAvailableStr().back(), ' ');

    // Words French shares with English; every other text must differ from its default.
    const std::set<std::string> same = {"Strings.SourceStr", "Strings.VersionStr",
                                        "Strings.NotificationsStr", "Strings.OptionsStr"};
    for (const Text& text : kTexts) {
        const std::string french = text.function();
        // An empty translation would differ from the English default and pass the next check, so
        // it is ruled out here.
        EXPECT_FALSE(french.empty()) << text.key;
        if (!same.count(text.key)) {
            // A text equal to its default most likely has no entry in the French table. A new word
            // that is spelled alike in both languages has to be added to the set above by its full
            // key.
            EXPECT_NE(french, text.english) << text.key;
        }
    }

    // Nothing is cached: back in English, the same calls give the defaults.
    ASSERT_TRUE(fw::Localization::LoadLanguage(lang, "en"));
    for (const Text& text : kTexts)
        EXPECT_EQ(text.function(), text.english) << text.key;
}

} // namespace
