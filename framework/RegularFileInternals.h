#pragma once

// Opening and writing of regular files; framework files only.

#include <functional>
#include <string>
#include <string_view>

struct stat;

namespace fw::internal {

// Opens without waiting for the other end of a pipe, and refuses what is not a regular file, and a
// symbolic link in the last name unless told to follow it: -1 then. info is the opened file's
// status.
int OpenRegular(const std::string& path, int flags, struct stat& info, bool followLink = false);

// Writes all the bytes, going on after an interruption; false when they could not all be written.
bool WriteAll(int fd, std::string_view bytes, std::size_t* written = nullptr);

// Makes a new file at the path: fill writes its content into a temporary file of the same folder,
// which then is renamed into place, replacing what the path names when replace is true, and only
// where it names nothing otherwise. The file gets the permission bits of mode, or without one
// (-1) those of the regular file it replaces. kept, when given, receives the new file open for
// reading and writing, for the caller to close; else it is closed.
bool WriteAnew(const std::string& path, const std::function<bool(int fd)>& fill, bool replace,
               int* kept = nullptr, int mode = -1);

} // namespace fw::internal
