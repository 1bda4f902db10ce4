#pragma once

#include "core/rsync/CommandLine.h"

#include <string>
#include <variant>

// The settings, and the table of the settings file that both its reading and its writing follow:
// line n of the file holds the value of row n. A setting is its variable, with its value at
// launch, and its row.
namespace StandartMethods {

using Rsync::ExistingFile;
using Rsync::SyncType;

inline SyncType TypeSync = SyncType::TwoWay;
inline ExistingFile FileMod = ExistingFile::NewerWins;
inline bool PreSync = false;  // a notice at the end of a run
inline std::string OpenSauv;  // the favourite opened at start-up; empty for none
inline bool VerifMAJ = false; // the update check at start-up
inline bool OpenSaveWinOnStartup = false;
// Both 0: no place stored.
inline int MainWinTop = 0;
inline int MainWinLeft = 0;
inline int FavsWinTop = 0;
inline int FavsWinLeft = 0;
inline bool FileDelete = false; // in a one-way run only

// What a line of "True" or "False" reads as when it holds neither word.
enum class NeitherWord { ReadsFalse, ReadsTrue, MakesTheFileBad };

// A line of the file, kind by kind: a number as decimal text, a boolean as "True" or "False",
// a text as itself on one line. A number line reads the number at its start, 0 for none.
struct SettingLine {
    const char* Name;
    std::variant<int*, SyncType*, ExistingFile*, bool*, std::string*> Value;
    NeitherWord IfNeither = NeitherWord::ReadsFalse; // of a boolean line
};

inline const SettingLine kSettingLines[] = {
    {"TypeSync", &TypeSync},
    {"FileMod", &FileMod},
    {"PreSync", &PreSync, NeitherWord::ReadsTrue},
    {"OpenSauv", &OpenSauv},
    {"VerifMAJ", &VerifMAJ, NeitherWord::MakesTheFileBad},
    {"OpenSaveWinOnStartup", &OpenSaveWinOnStartup, NeitherWord::MakesTheFileBad},
    {"MainWinTop", &MainWinTop},
    {"MainWinLeft", &MainWinLeft},
    {"FavsWinTop", &FavsWinTop},
    {"FavsWinLeft", &FavsWinLeft},
    {"FileDelete", &FileDelete},
};

// The line that holds the setting's value of now.
std::string LineText(const SettingLine& setting);

// The file a missing or bad one is replaced by: seven lines, the last without its carriage
// return. Read by the table it gives the launch values, but VerifMAJ and OpenSaveWinOnStartup
// True.
inline constexpr const char* kDefaultSettingsText = "0\r0\rFalse\r\rTrue\rTrue\rFalse";

} // namespace StandartMethods
