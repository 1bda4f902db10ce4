#pragma once

#include "framework/FolderItem.h"

#include <string>

// The plug-in entry points that the program calls, bound once at start-up.
namespace PluginMethods {

// Loads the plug-ins of the folder and binds the entry points. False with a message that names
// what is missing.
bool Bind(const fw::FolderItemPtr& pluginsFolder, std::string& error);

// The item's POSIX path as UTF-8 bytes; "" for nullptr, a missing item or before Bind.
std::string PosixPath(const fw::FolderItemPtr& item);
// After a Bind that succeeded: every existing item then has a POSIX path.
bool PosixPathBound();

} // namespace PluginMethods
