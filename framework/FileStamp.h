#pragma once

#include <cstdint>
#include <string>

namespace fw {

// What tells whether a file-system item has changed since it was last seen: which item the path
// names, its size and the times of its last change. Two stamps of a file are equal only when
// nothing wrote it, renamed another item over it or changed its attributes in between.
struct FileStamp {
    enum class Kind { Missing, File, Folder, Other };
    Kind kind = Kind::Missing;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    static FileStamp Of(const std::string& path);
    // The item the path names itself: a symbolic link there is Other, whatever it points to.
    static FileStamp OfEntry(const std::string& path);
    bool IsFile() const { return kind == Kind::File; }
    bool operator==(const FileStamp&) const = default;
};

} // namespace fw
