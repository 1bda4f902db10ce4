/*
 * Builds the whole menu bar in the constructor from tables of rows. BuildMenu appends an empty
 * menu, then for each row has NewItem choose the class, Describe fill in the fields, and the bar's
 * menu of that name take the item. The Window menu is appended directly because it is an object of
 * its own class. Item names are the keys by which AppMenuCommands binds handlers and enables
 * items, so they must stay stable while the texts may change.
 */
#include "app/MenuBar1.h"

#include "controls/WindowMenu.h"
#include "framework/AppleMenuItem.h"
#include "framework/PrefsMenuItem.h"
#include "framework/QuitMenuItem.h"

#include <initializer_list>
#include <memory>

namespace {

enum class Kind { Item, Prefs, Quit, Apple };

// One line of a menu table. Separators carry "-" as text and an empty shortcut, but still have a
// name.
struct Row {
    Kind kind;
    const char* name;
    const char* text;
    const char* shortcut;
    // False for the Options items and AppleSignalerunbug; the latter is enabled by name in
    // Event_EnableMenuItems.
    bool autoEnable;
};

std::unique_ptr<fw::MenuItem> NewItem(Kind kind) {
    switch (kind) {
    case Kind::Prefs:
        return std::make_unique<fw::PrefsMenuItem>();
    case Kind::Quit:
        return std::make_unique<fw::QuitMenuItem>();
    case Kind::Apple:
        return std::make_unique<fw::AppleMenuItem>();
    // A plain item leaves the switch for the return below. Having no default lets compilers warn
    // when a new Kind is not handled here.
    case Kind::Item:
        break;
    }
    return std::make_unique<fw::MenuItem>();
}

void Describe(fw::MenuItem& item, const char* name, bool autoEnable, const char* text) {
    item.Name = name;
    item.AutoEnable = autoEnable;
    item.Text = text;
}

// Appends the menu, then its items in order; each item finds its menu among the bar's own.
void BuildMenu(fw::MenuBar& bar, const char* name, const char* text,
               std::initializer_list<Row> rows) {
    auto menu = std::make_unique<fw::MenuItem>();
    Describe(*menu, name, true, text);
    menu->KeyboardShortcut.clear();
    // The bar owns the menu from here on and the local pointer is empty, which is why the loop
    // below looks the menu up by name.
    bar.Append(std::move(menu));
    for (const Row& row : rows) {
        std::unique_ptr<fw::MenuItem> item = NewItem(row.kind);
        Describe(*item, row.name, row.autoEnable, row.text);
        // Asked only after Describe, so the item already has its text.
        if (!item->IsSeparator())
            item->KeyboardShortcut = row.shortcut;
        for (int i = 0; i < bar.Count(); ++i)
            if (bar.Item(i)->Name == name) {
                bar.Item(i)->Append(std::move(item));
                // The item has been moved away; going on to a second menu of the same name would
                // append an empty pointer.
                break;
            }
    }
}

} // namespace

// The order of these calls is the order in which the menus are appended.
MenuBar1::MenuBar1() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled6();
}

// The static is destroyed after Startup::Main has returned, so the pointer given to SetMenuBar
// stays valid for as long as the application object exists.
MenuBar1& MenuBar1::Instance() {
    static MenuBar1 bar;
    return bar;
}

void MenuBar1::Untitled0() {
    BuildMenu(*this, "FileMenu", "File",
              {
                  {Kind::Item, "SaveFavItem", "Save favorite", "Cmd+S", true},
                  {Kind::Item, "FileSaves", "Saves", "Cmd+F", true},
                  {Kind::Item, "UntitledItem1", "-", "", true},
                  {Kind::Item, "FileShowLog", "Show Log", "Cmd+L", true},
                  {Kind::Item, "UntitledSeparator1", "-", "", true},
                  {Kind::Item, "FileClose", "Close", "Cmd+W", true},
                  {Kind::Prefs, "ApplePrfrences", "Preferences...", "Cmd+,", true},
                  {Kind::Quit, "FileQuit", "Quit", "Cmd+Q", true},
                  {Kind::Apple, "AppleAbout", "About Quillonbarrow...", "", true},
                  {Kind::Apple, "AppleSignalerunbug", "Report a bug\u2026", "", false},
                  {Kind::Apple, "AppleVrifierlesmisesjour", "Check updates...", "", true},
              });
}

void MenuBar1::Untitled1() {
    BuildMenu(*this, "EditMenu", "&Edit",
              {
                  {Kind::Item, "EditUndo", "&Undo", "Cmd+Z", true},
                  {Kind::Item, "UntitledSeparator", "-", "", true},
                  {Kind::Item, "EditCut", "Cu&t", "Cmd+X", true},
                  {Kind::Item, "EditCopy", "&Copy", "Cmd+C", true},
                  {Kind::Item, "EditPaste", "&Paste", "Cmd+V", true},
                  {Kind::Item, "EditDelete", "&Delete", "", true},
                  {Kind::Item, "UntitledSeparator0", "-", "", true},
                  {Kind::Item, "EditSelectAll", "Select &All", "Cmd+A", true},
              });
}

// These four names are neither bound in AddMenuHandlers nor listed in Event_EnableMenuItems.
void MenuBar1::Untitled2() {
    BuildMenu(*this, "OptionsMenu", "Options",
              {
                  {Kind::Item, "FichierSyncIt", "Lancer la synchronisation", "Cmd+R", false},
                  {Kind::Item, "FichierInverserlasourceetlacible", "Reverse source and target", "",
                   false},
                  {Kind::Item, "FichierDfinirlasource", "Choose the source...", "", false},
                  {Kind::Item, "FichierDfinirlacible", "Choose the target...", "", false},
              });
}

// Sets the same fields as BuildMenu does for a menu, but passes no rows.
void MenuBar1::Untitled3() {
    auto menu = std::make_unique<WindowMenu>();
    Describe(*menu, "WindowMenu", true, "Window");
    menu->KeyboardShortcut.clear();
    Append(std::move(menu));
}

void MenuBar1::Untitled6() {
    BuildMenu(*this, "HelpMenu", "Help",
              {
                  {Kind::Item, "HelpShowHelp", "Show Help", "Cmd+Shift+?", true},
              });
}
