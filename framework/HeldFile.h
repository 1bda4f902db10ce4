#pragma once

#include "framework/FileStamp.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// A regular file kept open, opened without following a symbolic link in its last name: what it
// holds stays readable after another writer renames another file over it or deletes it.
class HeldFile {
public:
    HeldFile() = default;
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // False, holding nothing, when the path names no regular file that can be read.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The file's stamp when it was opened, appended to or written.
    const FileStamp& Stamp() const { return stamp_; }

    // Appends bytes to the regular file that the path names now, never creating it, and holds that
    // file from then on. written tells how many of the bytes went in: all of them when true. False
    // with nothing written, holding what it held, when the path names no regular file that can be
    // read and written.
    bool Append(const std::string& path, std::string_view bytes, std::size_t& written);

    // Writes a new file at the path holding the whole of what the held file holds now (nothing
    // when none is held), then bytes, through a temporary file renamed into place, and holds it
    // from then on. With replace false, fails where the path names anything, a dangling link too.
    // Memory does not follow the held file's size.
    bool WriteAnew(const std::string& path, std::string_view bytes, bool replace);

private:
    void Hold(int fd);

    int fd_ = -1;
    FileStamp stamp_;
};

} // namespace fw
