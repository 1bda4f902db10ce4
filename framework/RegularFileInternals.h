#pragma once

// Opening of regular files; framework files only.

#include <string>

struct stat;

namespace fw::internal {

// Opens without waiting for the other end of a pipe, and refuses what is not a regular file: -1
// then. info is the opened file's status.
int OpenRegular(const std::string& path, int flags, struct stat& info);

} // namespace fw::internal
