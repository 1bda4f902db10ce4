#pragma once

#include <string>

namespace ostrelbindery {

// Stores the four-character type and creator codes in the file's Finder information, keeping its
// other fields. Does nothing for a folder, a missing item or a file system without user xattrs.
void SetTypeAndCreator(const std::string& path, const std::string& type,
                       const std::string& creator);

} // namespace ostrelbindery
