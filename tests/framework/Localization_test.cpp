/*
 * Checks how text is looked up by "module.function" keys, how a language table is loaded, replaced
 * and dropped, and how the language is picked from the environment. The table tests compile small
 * .ts sources into .qm files in a sandbox folder, load one with LoadLanguage and read it back
 * through _GetLocalizedString. The loaded table is shared by the whole process, so the fixture
 * unloads it after each test.
 */
#include "framework/Localization.h"

#include "framework/FolderItem.h"
#include "framework/SelectFolder.h"
#include "framework/Shell.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using fw::System;
namespace Localization = fw::Localization;

// A French table that lacks most keys, with the cases a translator leaves behind.
const char* const kPartialTable = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Strings</name>
    <message><source>TargetStr</source><translation>Cible</translation></message>
    <message><source>NoHelpAvailableStr</source><translation>Pas d’aide pour </translation></message>
    <message><source>EmptyStr</source><translation></translation></message>
    <message><source>DraftStr</source><translation type="unfinished">Brouillon</translation></message>
</context>
<context>
    <name>StdMenuStrings</name>
    <message><source>TargetStr</source><translation>Autre contexte</translation></message>
</context>
</TS>
)";

// Lacks TargetStr, which the French table has, so a leftover French text would show up after a
// switch to German.
const char* const kGermanTable = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Strings</name>
    <message><source>SourceStr</source><translation>Quelle</translation></message>
</context>
</TS>
)";

class LocalizationTest : public testing::Test {
protected:
    void TearDown() override { Localization::Unload(); }

    // Compiles a table the way the build does; returns the .qm path.
    std::string Compile(const std::string& tsText, const std::string& qmName) {
        // The source goes to a folder of its own, so the language folder receives just the
        // compiled table.
        const std::string ts = sandbox_.Write("src/" + qmName + ".ts", tsText);
        const std::string qm = Folder() + "/" + qmName;
        std::string output;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void. The program's output is printed on failure.
        EXPECT_EQ(
            fw::RunProgram({"/usr/lib/qt6/bin/lrelease", "-silent", "-nounfinished", ts, "-qm", qm},
                           &output),
            0)
            << output;
        return qm;
    }

    std::string Folder() const { return sandbox_.MakeFolder("lang"); }
    fw::FolderItemPtr FolderItem() const { return fw::FolderItem::FromPath(Folder()); }

    testing_support::Sandbox sandbox_;
};

TEST_F(LocalizationTest, WithoutTableTheDefaultComesBackUnchanged) {
    for (const std::string def : {"Target", "No help is available for ", "", "Fenêtre 😀"})
        EXPECT_EQ(System::_GetLocalizedString("Strings.TargetStr", def), def);
}

TEST_F(LocalizationTest, TableGivesWhatItHasAndDefaultsForTheRest) {
    Compile(kPartialTable, "quillonbarrow_fr.qm");
    ASSERT_TRUE(Localization::LoadLanguage(FolderItem(), "fr"));

    struct Case {
        const char* key;
        const char* expected;
    };
    // TargetStr exists in two contexts with different texts, so the module has to take part in the
    // lookup. "Strings.TargetStr." is searched as "TargetStr." in Strings and so misses.
    const Case cases[] = {
        {"Strings.TargetStr", "Cible"},
        {"Strings.NoHelpAvailableStr", "Pas d’aide pour "},
        {"StdMenuStrings.TargetStr", "Autre contexte"},
        {"Strings.SourceStr", "default"},  // not in the table
        {"Strings.EmptyStr", "default"},   // empty translation
        {"Strings.DraftStr", "default"},   // unfinished translation
        {"strings.TargetStr", "default"},  // keys are case-sensitive
        {"Strings.TargetStr.", "default"}, // the function is all after the first point
        {"TargetStr", "default"},          // no module
        {"F_About.TargetStr", "default"},  // a module the table lacks
        {"", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::_GetLocalizedString(c.key, "default"), c.expected) << c.key;
}

TEST_F(LocalizationTest, EnglishNeedsNoTableAndUnloadsTheCurrentOne) {
    Compile(kPartialTable, "quillonbarrow_fr.qm");
    ASSERT_TRUE(Localization::LoadLanguage(FolderItem(), "fr"));
    // English succeeds even without a folder, and has to drop the French table: otherwise the next
    // line would read "Cible".
    EXPECT_TRUE(Localization::LoadLanguage(nullptr, "en"));
    EXPECT_EQ(System::_GetLocalizedString("Strings.TargetStr", "Target"), "Target");

    // French is loaded again so that Unload has a table to remove.
    ASSERT_TRUE(Localization::LoadLanguage(FolderItem(), "fr"));
    Localization::Unload();
    EXPECT_EQ(System::_GetLocalizedString("Strings.TargetStr", "Target"), "Target");
}

TEST_F(LocalizationTest, AnotherLanguageReplacesTheTable) {
    Compile(kPartialTable, "quillonbarrow_fr.qm");
    Compile(kGermanTable, "quillonbarrow_de.qm");
    ASSERT_TRUE(Localization::LoadLanguage(FolderItem(), "fr"));
    // Tables replace each other and are not stacked: TargetStr, missing in German, gives the
    // default and not "Cible".
    ASSERT_TRUE(Localization::LoadLanguage(FolderItem(), "de"));
    EXPECT_EQ(System::_GetLocalizedString("Strings.SourceStr", "Source"), "Quelle");
    EXPECT_EQ(System::_GetLocalizedString("Strings.TargetStr", "Target"), "Target");
}

TEST_F(LocalizationTest, LanguageWithoutTableLeavesEnglish) {
    Compile(kPartialTable, "quillonbarrow_fr.qm");
    // QTranslator::load(fileName) would take these for a missing "quillonbarrow_de.qm".
    Compile(kPartialTable, "quillonbarrow.qm");
    Compile(kPartialTable, "quillonbarrow_de");
    // Has the right name for "xx" but unusable content, so the load has to fail on the data.
    sandbox_.Write("lang/quillonbarrow_xx.qm", "not a compiled table");

    // In turn: a table with only near-miss names, a broken one, none at all, an empty language,
    // and a language that tries to lead to the French table through a path.
    for (const std::string language : {"de", "xx", "it", "", "../lang/quillonbarrow_fr"}) {
        // French is loaded anew in each round, so getting "Target" below proves that the failed
        // load also removed the previous table.
        ASSERT_TRUE(Localization::LoadLanguage(FolderItem(), "fr"));
        EXPECT_FALSE(Localization::LoadLanguage(FolderItem(), language)) << language;
        EXPECT_EQ(System::_GetLocalizedString("Strings.TargetStr", "Target"), "Target") << language;
    }
    // A missing folder is an error for a language that needs a table, unlike for English.
    EXPECT_FALSE(Localization::LoadLanguage(nullptr, "fr"));
    EXPECT_FALSE(Localization::LoadLanguage(fw::FolderItem::FromPath(Folder() + "/none"), "fr"));
}

// Sets the four locale variables for one case and puts them back afterwards.
class LocaleVariables {
public:
    static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    LocaleVariables() {
        // The values are copied because a later setenv can invalidate the pointer from getenv. An
        // unset variable leaves its entry empty, which keeps it apart from one set to "".
        for (int i = 0; i < 4; ++i) {
            if (const char* value = std::getenv(kNames[i]))
                saved_[i] = value;
        }
    }
    ~LocaleVariables() {
        for (int i = 0; i < 4; ++i)
            Set(i, saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value unsets the variable, while "" leaves it set but empty; the cases below use
    // both.
    void Set(int i, const char* value) {
        if (value)
            setenv(kNames[i], value, 1);
        else
            unsetenv(kNames[i]);
    }

private:
    std::optional<std::string> saved_[4];
};

bool Shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The toolkit's own dialogs follow the language too: the folder chooser in French, then in
// English again.
TEST_F(LocalizationTest, TheFolderChooserSpeaksTheLanguage) {
    // Uses the tables in the bundle instead of compiled samples, so their presence is tested too.
    const fw::FolderItemPtr shipped = fw::FolderItem::FromPath(QB_BUNDLE_DIR "/Resources/lang");
    struct Case {
        std::string language;
        std::vector<std::string> texts;
    };
    // The order matters: English comes after French and shows that the dialog's texts switch back.
    const std::vector<Case> cases = {
        {"fr", {"Chercher dans le dossier", "Voir dans :", "Choisir", "Annuler"}},
        {"en", {"Find Directory", "Look in:", "Choose", "Cancel"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Localization::LoadLanguage(shipped, c.language));
        // Read after the load, so the texts reflect the language just set.
        const std::vector<std::string> shown = fw::FolderChooserTextsForTesting();
        for (const std::string& text : c.texts)
            EXPECT_TRUE(Shows(shown, text)) << c.language << ": no \"" << text << "\"";
    }
}

TEST(LanguageFromEnvironmentTest, FirstVariableThatNamesALanguage) {
    struct Case {
        const char* values[4]; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; nullptr for unset
        const char* expected;
    };
    // The first variable that is not empty decides, in the order LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG. "C" counts as a choice of English: with LC_ALL=C and LC_MESSAGES=de_DE.UTF-8 the
    // result is "en", not "de". LANGUAGE is a list, so "fr:en" gives "fr" and ":es" skips its
    // empty entry. The name is cut before its country, encoding or variant and lowercased, as in
    // "FR_fr" to "fr"; a value that is no language name gives "en".
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, nullptr}, "en"},
        {{nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, "fr"},
        {{nullptr, nullptr, nullptr, "fr"}, "fr"},
        {{nullptr, nullptr, nullptr, "C"}, "en"},
        {{nullptr, nullptr, nullptr, "POSIX"}, "en"},
        {{nullptr, nullptr, nullptr, "C.UTF-8"}, "en"},
        {{nullptr, nullptr, nullptr, "sr_RS@latin"}, "sr"},
        {{nullptr, nullptr, nullptr, "FR_fr"}, "fr"},
        {{nullptr, nullptr, nullptr, "../../etc/passwd"}, "en"},
        {{nullptr, nullptr, "de_DE.UTF-8", "fr_FR.UTF-8"}, "de"},
        {{nullptr, "it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"}, "it"},
        {{nullptr, "C", "de_DE.UTF-8", "fr_FR.UTF-8"}, "en"},
        {{"fr:en", "de_DE.UTF-8", nullptr, "en_US.UTF-8"}, "fr"},
        {{"pt_BR:pt", nullptr, nullptr, nullptr}, "pt"},
        {{":es", nullptr, nullptr, nullptr}, "es"},
        {{"", "", "", "fr_CA.UTF-8"}, "fr"},
        {{"", "", "", ""}, "en"},
    };
    // Created before the first change, so the original values return when the test ends, even
    // after failed expectations.
    LocaleVariables variables;
    for (const Case& c : cases) {
        std::string label;
        for (int i = 0; i < 4; ++i) {
            // All four are set or unset in each round, so neither the previous case nor the
            // surrounding environment shows through.
            variables.Set(i, c.values[i]);
            label += std::string(LocaleVariables::kNames[i]) + "=" +
                     (c.values[i] ? c.values[i] : "(unset)") + " ";
        }
        EXPECT_EQ(Localization::LanguageFromEnvironment(), c.expected) << label;
    }
}

} // namespace
