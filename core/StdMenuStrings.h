#pragma once

#include <string>

// Captions of the standard menu items in the user's language, English by default.
namespace StdMenuStrings {
std::string SelectAllStr();
std::string CopyStr();
std::string CutStr();
std::string PasteStr();
std::string UndoStr();
std::string EditStr();
std::string DeleteMenuStr();
std::string CheckUpdatesStr();
std::string AboutStr();
std::string PreferencesStr();
std::string ReportABugStr();
std::string ShowLogStr();
} // namespace StdMenuStrings
