/*
 * Reduces what stat or lstat reports about a path to a FileStamp, with both lookups sharing one
 * conversion.
 */
#include "framework/FileStamp.h"

#include "framework/FileStampInternals.h"

#include <sys/stat.h>

namespace fw {

namespace internal {

FileStamp StampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.kind = S_ISREG(info.st_mode)   ? FileStamp::Kind::File
                 : S_ISDIR(info.st_mode) ? FileStamp::Kind::Folder
                                         : FileStamp::Kind::Other;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    // Whole seconds and the remainder join into one 64-bit count: 2 s and 5 ns become
    // 2'000'000'005.
    stamp.modifiedNs = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    stamp.changedNs = info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec;
    return stamp;
}

} // namespace internal

FileStamp FileStamp::Of(const std::string& path) {
    struct stat info;
    // Any failure gives the default stamp of kind Missing, also a parent folder that may not be
    // searched.
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return internal::StampOf(info);
}

FileStamp FileStamp::OfEntry(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    return internal::StampOf(info);
}

} // namespace fw
