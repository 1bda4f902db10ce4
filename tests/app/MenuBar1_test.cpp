/*
 * Checks a MenuBar1 as built, as translated, as shown in windows and as enabled by an update. The
 * kBuilt table holds the expected state of the untranslated bar, and the language maps replace
 * only its texts, so one table serves the building and the translation tests. The fixture hands
 * its own bar to the application in SetUp. A French test must load the language before it calls
 * TranslateMenus, and TearDown unloads it again so that the next test starts without it.
 */
#include "tests/app/AppFixture.h"

#include "controls/WindowMenu.h"
#include "app/MenuBar1.h"
#include "framework/AppleMenuItem.h"
#include "framework/InputSimulation.h"
#include "framework/Localization.h"
#include "framework/PrefsMenuItem.h"
#include "framework/QuitMenuItem.h"
#include "framework/Window.h"
#include "tests/support/UserLanguage.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The class of a menu item as KindOf finds it.
enum class Kind { Item, Prefs, Quit, Apple, Window };

// One expected item. The name is the key for bar.Find and for the language maps. The order of the
// rows matters, because the building test counts them to get each item's place in its menu:
// FileSaves is the second row under FileMenu, so it is expected at index 1.
struct Built {
    const char* menu; // nullptr for a menu of the bar
    const char* name;
    Kind kind;
    const char* text;
    const char* shortcut;
    // Expected AutoEnable of the item, and also its expected Enabled state after an update when no
    // handler takes part.
    bool autoEnable;
};

// The bar as it is built, in order.
const Built kBuilt[] = {
    {nullptr, "FileMenu", Kind::Item, "File", "", true},
    {"FileMenu", "SaveFavItem", Kind::Item, "Save favorite", "Cmd+S", true},
    {"FileMenu", "FileSaves", Kind::Item, "Saves", "Cmd+F", true},
    {"FileMenu", "UntitledItem1", Kind::Item, "-", "", true},
    {"FileMenu", "FileShowLog", Kind::Item, "Show Log", "Cmd+L", true},
    {"FileMenu", "UntitledSeparator1", Kind::Item, "-", "", true},
    {"FileMenu", "FileClose", Kind::Item, "Close", "Cmd+W", true},
    {"FileMenu", "ApplePrfrences", Kind::Prefs, "Preferences...", "Cmd+,", true},
    {"FileMenu", "FileQuit", Kind::Quit, "Quit", "Cmd+Q", true},
    {"FileMenu", "AppleAbout", Kind::Apple, "About Quillonbarrow...", "", true},
    {"FileMenu", "AppleSignalerunbug", Kind::Apple, "Report a bug\u2026", "", false},
    {"FileMenu", "AppleVrifierlesmisesjour", Kind::Apple, "Check updates...", "", true},
    {nullptr, "EditMenu", Kind::Item, "&Edit", "", true},
    {"EditMenu", "EditUndo", Kind::Item, "&Undo", "Cmd+Z", true},
    {"EditMenu", "UntitledSeparator", Kind::Item, "-", "", true},
    {"EditMenu", "EditCut", Kind::Item, "Cu&t", "Cmd+X", true},
    {"EditMenu", "EditCopy", Kind::Item, "&Copy", "Cmd+C", true},
    {"EditMenu", "EditPaste", Kind::Item, "&Paste", "Cmd+V", true},
    {"EditMenu", "EditDelete", Kind::Item, "&Delete", "", true},
    {"EditMenu", "UntitledSeparator0", Kind::Item, "-", "", true},
    {"EditMenu", "EditSelectAll", Kind::Item, "Select &All", "Cmd+A", true},
    {nullptr, "OptionsMenu", Kind::Item, "Options", "", true},
    {"OptionsMenu", "FichierSyncIt", Kind::Item, "Lancer la synchronisation", "Cmd+R", false},
    {"OptionsMenu", "FichierInverserlasourceetlacible", Kind::Item, "Reverse source and target", "",
     false},
    {"OptionsMenu", "FichierDfinirlasource", Kind::Item, "Choose the source...", "", false},
    {"OptionsMenu", "FichierDfinirlacible", Kind::Item, "Choose the target...", "", false},
    {nullptr, "WindowMenu", Kind::Window, "Window", "", true},
    {nullptr, "HelpMenu", Kind::Item, "Help", "", true},
    {"HelpMenu", "HelpShowHelp", Kind::Item, "Show Help", "Cmd+Shift+?", true},
};

// Looks at the dynamic type. Item is the fallback, so a derived class that is not tested for here
// would also count as a plain item.
Kind KindOf(const fw::MenuItem& item) {
    if (dynamic_cast<const WindowMenu*>(&item))
        return Kind::Window;
    if (dynamic_cast<const fw::PrefsMenuItem*>(&item))
        return Kind::Prefs;
    if (dynamic_cast<const fw::QuitMenuItem*>(&item))
        return Kind::Quit;
    if (dynamic_cast<const fw::AppleMenuItem*>(&item))
        return Kind::Apple;
    return Kind::Item;
}

// Read from the running program, because the About text carries the name of whichever executable
// runs the tests.
std::string ApplicationName() {
    return fw::Application::ExecutableFile()->DisplayName();
}

// The translated texts; the rest keep the built ones.
std::map<std::string, std::string> EnglishTexts() {
    // HelpMenu, FileQuit and the four separators have no entry, so ExpectTranslated expects
    // "Help", "Quit" and "-" for them in this language too.
    return {
        {"HelpShowHelp", "Show help..."},
        {"WindowMenu", "Window"},
        {"FichierSyncIt", "Launch the synchronisation"},
        {"OptionsMenu", "Options"},
        {"FichierInverserlasourceetlacible", "Reverse source and target"},
        {"FichierDfinirlasource", "Choose the source..."},
        {"FichierDfinirlacible", "Choose the target..."},
        {"FileMenu", "File"},
        {"FileClose", "Close"},
        {"FileSaves", "Show favorites..."},
        {"AppleAbout", "About " + ApplicationName()},
        {"ApplePrfrences", "Preferences..."},
        {"AppleSignalerunbug", "Report a bug..."},
        {"AppleVrifierlesmisesjour", "Check for updates"},
        {"FileShowLog", "Show Log"},
        {"EditMenu", "Edit"},
        {"EditCopy", "Copy"},
        {"EditPaste", "Paste"},
        {"EditSelectAll", "Select All"},
        {"EditDelete", "Delete"},
        {"EditCut", "Cut"},
        {"EditUndo", "Undo"},
        {"SaveFavItem", "Add to favorites"},
    };
}

// Has the same keys as EnglishTexts. A key left out here would not be skipped: ExpectTranslated
// would then expect the built text for that item.
std::map<std::string, std::string> FrenchTexts() {
    return {
        {"HelpShowHelp", "Afficher l'aide..."},
        {"WindowMenu", "Fenêtre"},
        {"FichierSyncIt", "Lancer la synchronisation"},
        {"OptionsMenu", "Options"},
        {"FichierInverserlasourceetlacible", "Inverser la source et la cible"},
        {"FichierDfinirlasource", "Choisir la source..."},
        {"FichierDfinirlacible", "Choisir la cible..."},
        {"FileMenu", "Fichier"},
        {"FileClose", "Fermer"},
        {"FileSaves", "Afficher les favoris..."},
        {"AppleAbout", "À propos de " + ApplicationName()},
        {"ApplePrfrences", "Préférences..."},
        {"AppleSignalerunbug", "Signaler un bug..."},
        {"AppleVrifierlesmisesjour", "Rechercher des mises à jour"},
        {"FileShowLog", "Afficher le journal"},
        {"EditMenu", "Édition"},
        {"EditCopy", "Copier"},
        {"EditPaste", "Coller"},
        {"EditSelectAll", "Tout sélectionner"},
        {"EditDelete", "Supprimer"},
        {"EditCut", "Couper"},
        {"EditUndo", "Annuler"},
        {"SaveFavItem", "Ajouter aux favoris"},
    };
}

// Works on a bar of its own instead of MenuBar1::Instance, so that texts changed by one test do
// not reach the next.
class MenuBar1Test : public AppFixture {
protected:
    // Naming CoreFixture directly means that no override of SetUp in AppFixture runs. TearDown
    // does the same.
    void SetUp() override {
        CoreFixture::SetUp();
        app->SetMenuBar(&bar);
    }
    // The windows go first, since they still refer to the bar and the base class has yet to tear
    // down what it set up.
    void TearDown() override {
        fw::DestroyAllWindows();
        fw::Localization::Unload();
        CoreFixture::TearDown();
    }

    // Compares the whole bar with kBuilt, taking the text from the map where it has the name.
    // Shortcut and AutoEnable are compared with the built values, which proves that translation
    // leaves them alone. A failed ASSERT leaves only this helper, not the calling test.
    void ExpectTranslated(const std::map<std::string, std::string>& texts) {
        for (const Built& row : kBuilt) {
            const fw::MenuItem* item = bar.Find(row.name);
            ASSERT_NE(item, nullptr) << row.name;
            const auto translated = texts.find(row.name);
            EXPECT_EQ(item->Text, translated == texts.end() ? row.text : translated->second)
                << row.name;
            EXPECT_EQ(item->KeyboardShortcut, row.shortcut) << row.name;
            EXPECT_EQ(item->AutoEnable, row.autoEnable) << row.name;
        }
    }

    // May be called more than once in a test; the windows then share the one bar. The framework
    // owns the window, so the reference holds until DestroyAllWindows.
    fw::Window& OpenWindow() {
        fw::Window* window = fw::AdoptWindow(std::make_unique<fw::Window>());
        window->SetBounds(100, 100, 363, 277);
        window->SetMenuBar(&bar);
        window->Show();
        return *window;
    }

    // Flattens the rows of an open menu into strings that are easy to compare. Text "Copy" with
    // shortcut "Ctrl+C" gives "Copy [Ctrl+C]", a row without shortcut gives its text alone, and a
    // separator gives "-" whatever else it holds.
    static std::vector<std::string> Shown(const std::vector<fw::Simulate::MenuRow>& rows) {
        std::vector<std::string> shown;
        for (const auto& row : rows)
            shown.push_back(row.Separator          ? "-"
                            : row.Shortcut.empty() ? row.Text
                                                   : row.Text + " [" + row.Shortcut + "]");
        return shown;
    }

    // Declared before the bar so that English is already the user's language while the bar is
    // constructed.
    testing_support::UserLanguage language{"en"};
    MenuBar1 bar;
};

TEST_F(MenuBar1Test, TheBarIsBuiltMenuByMenuWithItsFixedTexts) {
    // Next expected index in each menu, keyed by menu name, with the empty key for the bar itself.
    // A name seen for the first time starts at 0, and each row moves its menu's count on by one.
    std::map<std::string, int> position;
    for (const Built& row : kBuilt) {
        const fw::MenuItem* item = bar.Find(row.name);
        ASSERT_NE(item, nullptr) << row.name;
        const fw::MenuItem* parent = row.menu ? bar.Find(row.menu) : &bar;
        EXPECT_EQ(item->Parent(), parent) << row.name;
        EXPECT_EQ(parent->Item(position[row.menu ? row.menu : ""]++), item) << row.name;
        EXPECT_EQ(KindOf(*item), row.kind) << row.name;
        EXPECT_EQ(item->Text, row.text) << row.name;
        EXPECT_EQ(item->KeyboardShortcut, row.shortcut) << row.name;
        EXPECT_EQ(item->AutoEnable, row.autoEnable) << row.name;
    }
    // The five rows without a menu. The loop alone would not notice an extra menu after Help.
    EXPECT_EQ(bar.Count(), 5);
    // These items are not in kBuilt, so only their number is checked.
    EXPECT_EQ(bar.Find("WindowMenu")->Count(), 5) << "the Window menu makes its own items";
    EXPECT_EQ(&MenuBar1::Instance(), &MenuBar1::Instance());
}

TEST_F(MenuBar1Test, TranslationSetsTheEnglishTextsAndNothingElse) {
    app->TranslateMenus();
    ExpectTranslated(EnglishTexts());
}

TEST_F(MenuBar1Test, TranslationSetsTheFrenchTexts) {
    // Replaces the fixture's English for this test. The French texts must be loaded before
    // TranslateMenus, which takes its texts from the loaded language.
    testing_support::UserLanguage french("fr");
    ASSERT_TRUE(fw::Localization::LoadLanguage(app->MyResourcesFolder->Child("lang"), "fr"));
    app->TranslateMenus();
    ExpectTranslated(FrenchTexts());
}

TEST_F(MenuBar1Test, TheWindowShowsTheTranslatedMenusWithControlShortcuts) {
    fw::Window& window = OpenWindow();
    EXPECT_EQ(fw::Simulate::MenuTitles(window),
              (std::vector<std::string>{"File", "&Edit", "Options", "Window", "Help"}))
        << "before the translation";
    // The window is already open, so its titles have to change in place. "&Edit" turning into
    // "Edit" is the visible sign here, as the other English titles equal the built ones.
    app->TranslateMenus();
    EXPECT_EQ(fw::Simulate::MenuTitles(window),
              (std::vector<std::string>{"File", "Edit", "Options", "Window", "Help"}));
    // The menu as shown differs from the menu as built: Cmd reads as Ctrl, Preferences and Quit
    // get separators before them, and the three Apple items are missing because they show at the
    // end of the Help menu, checked below.
    EXPECT_EQ(Shown(fw::Simulate::OpenMenu(window, "FileMenu")),
              (std::vector<std::string>{"Add to favorites [Ctrl+S]", "Show favorites... [Ctrl+F]",
                                        "-", "Show Log [Ctrl+L]", "-", "Close [Ctrl+W]", "-",
                                        "Preferences... [Ctrl+,]", "-", "Quit [Ctrl+Q]"}));
    EXPECT_EQ(Shown(fw::Simulate::OpenMenu(window, "EditMenu")),
              (std::vector<std::string>{"Undo [Ctrl+Z]", "-", "Cut [Ctrl+X]", "Copy [Ctrl+C]",
                                        "Paste [Ctrl+V]", "Delete", "-", "Select All [Ctrl+A]"}));
    EXPECT_EQ(
        Shown(fw::Simulate::OpenMenu(window, "HelpMenu")),
        (std::vector<std::string>{"Show help... [Ctrl+Shift+?]", "-", "About " + ApplicationName(),
                                  "Report a bug...", "Check for updates"}));
}

TEST_F(MenuBar1Test, EveryWindowThatShowsTheBarShowsTheFrenchTexts) {
    testing_support::UserLanguage french("fr");
    ASSERT_TRUE(fw::Localization::LoadLanguage(app->MyResourcesFolder->Child("lang"), "fr"));
    fw::Window& first = OpenWindow();
    fw::Window& second = OpenWindow();
    // Both windows are open before this one call, so it has to reach each of them. Help stays
    // English because HelpMenu has no translation.
    app->TranslateMenus();
    for (fw::Window* window : {&first, &second}) {
        EXPECT_EQ(fw::Simulate::MenuTitles(*window),
                  (std::vector<std::string>{"Fichier", "Édition", "Options", "Fenêtre", "Help"}));
        EXPECT_EQ(Shown(fw::Simulate::OpenMenu(*window, "OptionsMenu")),
                  (std::vector<std::string>{"Lancer la synchronisation [Ctrl+R]",
                                            "Inverser la source et la cible",
                                            "Choisir la source...", "Choisir la cible..."}));
    }
}

// The five rows of kBuilt with autoEnable false are the ones expected to be disabled. The usual
// application must be gone before the bare one is made, or its handlers could enable them.
TEST_F(MenuBar1Test, WithoutAHandlerTheOptionsItemsAndTheBugReportStayDisabled) {
    // A bare application: only the items' own AutoEnable counts.
    app.reset();
    fw::Application application;
    application.SetMenuBar(&bar);
    bar.UpdateMenus(nullptr);
    for (const Built& row : kBuilt)
        EXPECT_EQ(bar.Find(row.name)->Enabled, row.autoEnable) << row.name;
}

TEST_F(MenuBar1Test, AfterAnUpdateTheWindowMenuCarriesTheSystemsTitleForGood) {
    app->TranslateMenus();
    fw::Window& window = OpenWindow();
    // Opening the menu brings the update that replaces the title. In English the new title equals
    // the translated one, so this check alone cannot show the replacement.
    fw::Simulate::OpenMenu(window, "WindowMenu");
    fw::MenuItem& menu = *bar.Find("WindowMenu");
    EXPECT_EQ(menu.Text, "Window");
    // A text set by hand makes a second replacement visible: if the next update set the title
    // again, "Windows" would be lost.
    menu.Text = "Windows";
    bar.UpdateMenus(&window);
    EXPECT_EQ(menu.Text, "Windows") << "the title is replaced once per program";
}

} // namespace
