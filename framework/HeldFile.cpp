/*
 * Keeps one descriptor and the stamp taken as it was opened; reads pass their own offset, so they
 * share no position and can be repeated from the start.
 */
#include "framework/HeldFile.h"

#include "framework/FileStampInternals.h"
#include "framework/RegularFileInternals.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

HeldFile::~HeldFile() {
    Close();
}

bool HeldFile::Open(const std::string& path) {
    Close();
    struct stat info;
    fd_ = internal::OpenRegular(path, O_RDONLY, info);
    if (fd_ >= 0)
        stamp_ = internal::StampOf(info);
    return fd_ >= 0;
}

void HeldFile::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    stamp_ = {};
}

bool HeldFile::ReadStart(std::size_t length, std::string& bytes) const {
    if (fd_ < 0)
        return false;
    std::string content(length, '\0');
    std::size_t done = 0;
    // pread may give fewer bytes than asked, so the loop goes on from done; a result of 0 is the
    // end of the file.
    while (done < length) {
        const ssize_t got =
            ::pread(fd_, content.data() + done, length - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    content.resize(done);
    // Reached only on success: a failed read leaves the caller's bytes as they were.
    bytes = std::move(content);
    return true;
}

} // namespace fw
