#pragma once

#include "framework/FileStamp.h"

#include <cstddef>
#include <string>

namespace fw {

// A regular file opened for reading and kept open: what it holds stays readable after another
// writer renames another file over it or deletes it.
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
    // The file's stamp when it was opened.
    const FileStamp& Stamp() const { return stamp_; }

    // The file's first length bytes, or as many as it still holds; false when it cannot be read.
    bool ReadStart(std::size_t length, std::string& bytes) const;

private:
    int fd_ = -1;
    FileStamp stamp_;
};

} // namespace fw
