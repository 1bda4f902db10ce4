#pragma once

#include <string>

namespace ostrelbindery {

// Makes, in the folder, an item of that name that points to the item: a symbolic link, or a
// desktop-entry link file. Never replaces an existing item; false when nothing was made.
bool MakeAlias(const std::string& itemPath, const std::string& folderPath, const std::string& name,
               bool symbolic);

} // namespace ostrelbindery
