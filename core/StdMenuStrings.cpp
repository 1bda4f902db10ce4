/*
 * Gives each caption function of the header its English text. The texts carry no trailing dots, as
 * App::TranslateMenus adds them where a menu item needs them; a new caption needs a declaration
 * and a line here.
 */
#include "core/StdMenuStrings.h"

#include "framework/Localization.h"

FW_LOCALIZED_TEXT(StdMenuStrings, SelectAllStr, "Select All")
FW_LOCALIZED_TEXT(StdMenuStrings, CopyStr, "Copy")
FW_LOCALIZED_TEXT(StdMenuStrings, CutStr, "Cut")
FW_LOCALIZED_TEXT(StdMenuStrings, PasteStr, "Paste")
FW_LOCALIZED_TEXT(StdMenuStrings, UndoStr, "Undo")
FW_LOCALIZED_TEXT(StdMenuStrings, EditStr, "Edit")
FW_LOCALIZED_TEXT(StdMenuStrings, DeleteMenuStr, "Delete")
FW_LOCALIZED_TEXT(StdMenuStrings, CheckUpdatesStr, "Check for updates")
FW_LOCALIZED_TEXT(StdMenuStrings, AboutStr, "About")
FW_LOCALIZED_TEXT(StdMenuStrings, PreferencesStr, "Preferences")
FW_LOCALIZED_TEXT(StdMenuStrings, ReportABugStr, "Report a bug")
FW_LOCALIZED_TEXT(StdMenuStrings, ShowLogStr, "Show Log")
