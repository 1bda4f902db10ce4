/*
 * Keeps one descriptor together with the stamp taken from it. Open, Append and WriteAnew each
 * obtain a new descriptor and pass it to Hold, which closes the earlier one and records the new
 * pair.
 */
#include "framework/HeldFile.h"

#include "framework/FileStampInternals.h"
#include "framework/RegularFileInternals.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

// Copies what the file open for reading holds, whatever its size, a piece at a time.
bool CopyWhole(int from, int to) {
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        // Reading at an explicit offset ignores the descriptor's own position, so every copy
        // starts at the first byte and needs no rewind.
        const ssize_t got = ::pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!internal::WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(got))))
            return false;
        at += got;
    }
}

} // namespace

HeldFile::~HeldFile() {
    Close();
}

bool HeldFile::Open(const std::string& path) {
    Close();
    struct stat info;
    Hold(internal::OpenRegular(path, O_RDONLY, info));
    return IsOpen();
}

void HeldFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    stamp_ = {};
}

// Takes ownership of fd: it is kept, or closed when its state cannot be read. A negative fd leaves
// nothing held.
void HeldFile::Hold(int fd) {
    Close();
    struct stat info;
    if (fd >= 0 && ::fstat(fd, &info) == 0) {
        fd_ = fd;
        stamp_ = internal::StampOf(info);
    } else if (fd >= 0) {
        ::close(fd);
    }
}

bool HeldFile::Append(const std::string& path, std::string_view bytes, std::size_t& written) {
    written = 0;
    struct stat info;
    // Read access is needed as well, since a later WriteAnew copies from this descriptor.
    const int fd = internal::OpenRegular(path, O_RDWR | O_APPEND, info);
    if (fd < 0)
        return false;
    const bool ok = internal::WriteAll(fd, bytes, &written);
    // Held even after a partial write, so the stamp covers the bytes that went in.
    Hold(fd);
    return ok;
}

bool HeldFile::WriteAnew(const std::string& path, std::string_view bytes, bool replace) {
    struct stat held;
    const bool holds = fd_ >= 0 && ::fstat(fd_, &held) == 0;
    int written = -1;
    const bool ok = internal::WriteAnew(
        path,
        [&](int fd) {
            // The new file takes over the permission bits of the held one.
            if (holds)
                ::fchmod(fd, held.st_mode & 07777);
            return (!holds || CopyWhole(fd_, fd)) && internal::WriteAll(fd, bytes);
        },
        replace, &written);
    // The old file stays open until its content has been copied, and stays held when the writing
    // fails.
    if (ok)
        Hold(written);
    return ok;
}

} // namespace fw
