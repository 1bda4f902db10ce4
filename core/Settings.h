#pragma once

#include <string>
#include <variant>

// The settings, and the table of the settings file that both its reading and its writing follow:
// line n of the file holds the value of row n.
namespace StandartMethods {

// Stored as their digits. A stored number that no name stands for is kept as it is: as a type it
// makes a one-way run that deletes nothing, as a treatment it adds no option to the command line.
enum class SyncType : int { TwoWay = 0, OneWay = 1 };
// What becomes of a file that both folders hold.
enum class ExistingFile : int { NewerWins = 0, SourceWins = 1, NeverReplaced = 2 };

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
    std::variant<int*, SyncType*, ExistingFile*, bool*, std::string*> Value;
    NeitherWord IfNeither = NeitherWord::ReadsFalse; // of a boolean line
};

inline const SettingLine kSettingLines[] = {
    {&TypeSync},
    {&FileMod},
    {&PreSync, NeitherWord::ReadsTrue},
    {&OpenSauv},
    {&VerifMAJ, NeitherWord::MakesTheFileBad},
    {&OpenSaveWinOnStartup, NeitherWord::MakesTheFileBad},
    {&MainWinTop},
    {&MainWinLeft},
    {&FavsWinTop},
    {&FavsWinLeft},
    {&FileDelete, NeitherWord::ReadsFalse},
};

// The file a missing or bad one is replaced by: seven lines, the last without its carriage
// return. Read by the table it gives the launch values, but VerifMAJ and OpenSaveWinOnStartup
// True.
inline constexpr const char* kDefaultSettingsText = "0\r0\rFalse\r\rTrue\rTrue\rFalse";

} // namespace StandartMethods
