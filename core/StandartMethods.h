#pragma once

#include "core/Settings.h"
#include "core/rsync/CommandLine.h"
#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <string>
#include <vector>

// The program's shared state (its settings in core/Settings.h) and the small routines several
// windows call.
namespace StandartMethods {

// Write guard of the settings file.
inline bool NotOnLoad = false;

// The current pair.
inline fw::FolderItemPtr File1;
inline fw::FolderItemPtr File2;

// Day log: what this launch added to the file of its start-up day; the file's earlier text stays
// in the file.
inline std::string DayLog;
inline fw::FolderItemPtr LogFile;

// Schedules, index for index with the favourite lists of App.
inline std::vector<int> AutoSyncMode;
inline std::vector<int> EveryHours;
inline std::vector<std::string> EveryDay;

// The settings that rsync's options and the passes of a run follow, as they are now.
Rsync::Settings SyncSettings();
// The command line of a pass from source into target, with the settings of now.
std::string genCommand(const fw::FolderItemPtr& source, const fw::FolderItemPtr& target);
std::string Code(const std::string& aliasData);
std::string Decode(const std::string& aliasText);
std::string ClearSpacesLeft(const std::string& text);
fw::PicturePtr MaskIt(const fw::PicturePtr& picture, const fw::PicturePtr& mask);
// The scheduled script of favourite i, naming its folders as stored: the script itself looks
// for them when it runs. "" when the favourite has no folders stored.
std::string ShScriptText(int i);
// The scheduled scripts are the user's alone.
inline constexpr int kScriptPermissions = 0700;
// Writes that script to the file; false when nothing was written.
bool GenerateShFile(int i, const fw::FolderItemPtr& file);

// Settings file
fw::FolderItemPtr SettingsFile();
std::string SettingsText();
void MakePref();
// While one lives, the settings file's stores wait, each taking the place of the one before; the
// last is stored when it ends. The start-up places its windows, each move a store, and stores
// the settings once, after the windows are up.
class SettingsStoresHeld {
public:
    SettingsStoresHeld();
    ~SettingsStoresHeld();
    SettingsStoresHeld(const SettingsStoresHeld&) = delete;
    SettingsStoresHeld& operator=(const SettingsStoresHeld&) = delete;
};

// Day log
void ChargLog();
void SauvLog();

} // namespace StandartMethods
