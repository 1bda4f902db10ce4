/*
 * Puts the captions in the user's language on the items of the menu bar. App::TranslateMenus
 * builds a table of item names and texts from Strings and StdMenuStrings, looks each name up in
 * the bar and refreshes the bar once at the end.
 */
#include "core/App.h"

#include "core/StdMenuStrings.h"
#include "core/Strings.h"
#include "framework/MenuBar.h"

#include <string>
#include <utility>

void App::TranslateMenus() {
    fw::MenuBar* bar = MenuBar();
    if (!bar)
        return;
    fw::FolderItemPtr executable = ExecutableFile();
    // Without an executable file the name is empty and the About item goes without it.
    const std::string applicationName = executable ? executable->DisplayName() : "";
    // The first text of each pair is the lookup key and must match the item's name in the bar
    // letter for letter; it is never shown or translated.
    const std::pair<const char*, std::string> texts[] = {
        {"HelpShowHelp", Strings::ShowHelpStr() + "..."},
        {"WindowMenu", Strings::WindowStr()},
        {"FichierSyncIt", Strings::LaunchSyncStr()},
        {"OptionsMenu", Strings::OptionsStr()},
        {"FichierInverserlasourceetlacible", Strings::ReverseSourceTargetStr()},
        {"FichierDfinirlasource", Strings::ChooseSourceStr() + "..."},
        {"FichierDfinirlacible", Strings::ChooseTargetStr() + "..."},
        {"FileMenu", Strings::FileStr()},
        {"FileClose", Strings::CloseStr()},
        {"FileSaves", Strings::SavesStr() + "..."},
        {"AppleAbout", StdMenuStrings::AboutStr() + " " + applicationName},
        {"ApplePrfrences", StdMenuStrings::PreferencesStr() + "..."},
        {"AppleSignalerunbug", StdMenuStrings::ReportABugStr() + "..."},
        {"AppleVrifierlesmisesjour", StdMenuStrings::CheckUpdatesStr()},
        {"FileShowLog", StdMenuStrings::ShowLogStr()},
        {"EditMenu", StdMenuStrings::EditStr()},
        {"EditCopy", StdMenuStrings::CopyStr()},
        {"EditPaste", StdMenuStrings::PasteStr()},
        {"EditSelectAll", StdMenuStrings::SelectAllStr()},
        {"EditDelete", StdMenuStrings::DeleteMenuStr()},
        {"EditCut", StdMenuStrings::CutStr()},
        {"EditUndo", StdMenuStrings::UndoStr()},
        {"SaveFavItem", Strings::AddToFavoritesStr()},
    };
    for (const auto& [name, text] : texts)
        if (fw::MenuItem* item = bar->Find(name))
            item->Text = text;
    bar->Refresh();
}
