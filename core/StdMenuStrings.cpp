#include "core/StdMenuStrings.h"

#include "framework/Localization.h"

// Every call looks its key up again: no text is cached.
#define QB_STD_MENU_TEXT(name, english)                                                            \
    std::string StdMenuStrings::name() {                                                           \
        return fw::System::_GetLocalizedString("StdMenuStrings." #name, english);                  \
    }

QB_STD_MENU_TEXT(SelectAllStr, "Select All")
QB_STD_MENU_TEXT(CopyStr, "Copy")
QB_STD_MENU_TEXT(CutStr, "Cut")
QB_STD_MENU_TEXT(PasteStr, "Paste")
QB_STD_MENU_TEXT(UndoStr, "Undo")
QB_STD_MENU_TEXT(EditStr, "Edit")
QB_STD_MENU_TEXT(DeleteMenuStr, "Delete")
QB_STD_MENU_TEXT(CheckUpdatesStr, "Check for updates")
QB_STD_MENU_TEXT(AboutStr, "About")
QB_STD_MENU_TEXT(PreferencesStr, "Preferences")
QB_STD_MENU_TEXT(ReportABugStr, "Report a bug")
QB_STD_MENU_TEXT(ShowLogStr, "Show Log")

#undef QB_STD_MENU_TEXT
