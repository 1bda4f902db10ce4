#include "framework/Streams.h"

#include "framework/FolderItem.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string RandomSuffix() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::uint64_t value = generator();
    std::string suffix;
    for (int i = 0; i < 12; ++i, value >>= 4)
        suffix += digits[value & 15];
    return suffix;
}

// A fresh file beside the target; the name starts with "." so file managers hide it while it
// exists, and it never clashes with a name the program uses.
int CreateTemporary(const FolderItem& folder, std::string& path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder.Child(".qb-save-" + RandomSuffix())->Path();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Makes the rename itself survive a crash; a folder that cannot be synced costs nothing more.
void SyncFolder(const FolderItem& folder) {
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicWriteFile(const std::string& path, const std::string& bytes) {
    const FolderItemPtr target = FolderItem::FromPath(path);
    const FolderItemPtr folder = target ? target->Parent() : nullptr;
    if (!folder)
        return false;
    std::string temporary;
    const int fd = CreateTemporary(*folder, temporary);
    if (fd < 0)
        return false;
    // A replaced file keeps its permissions, so that a private file stays private.
    struct stat old;
    if (::stat(target->Path().c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target->Path().c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(*folder);
    return true;
}

bool SetPermissions(const std::string& path, int mode) {
    return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string content;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (ok)
        bytes = std::move(content);
    return ok;
}

std::string TextInputStream::ReadLine() {
    if (EndOfFile())
        return "";
    const std::size_t end = std::min(content_.find_first_of("\r\n", position_), content_.size());
    std::string line = content_.substr(position_, end - position_);
    position_ = end;
    if (position_ < content_.size()) {
        const bool crlf = content_[position_] == '\r' && position_ + 1 < content_.size() &&
                          content_[position_ + 1] == '\n';
        position_ += crlf ? 2 : 1;
    }
    return line;
}

std::string TextInputStream::ReadAll() {
    std::string rest = EndOfFile() ? std::string() : content_.substr(position_);
    position_ = content_.size();
    return rest;
}

TextOutputStream::TextOutputStream(std::string path, bool atomic, bool append)
    : path_(std::move(path)), atomic_(atomic), append_(append) {
    if (atomic_)
        return;
    const int mode = append_ ? O_APPEND : O_TRUNC;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, 0666);
    failed_ = fd_ < 0;
}

TextOutputStream::~TextOutputStream() {
    Close();
}

void TextOutputStream::Write(const std::string& text) {
    if (closed_)
        return;
    if (atomic_)
        buffer_ += text;
    else if (fd_ >= 0 && !WriteAll(fd_, text))
        failed_ = true;
}

void TextOutputStream::WriteLine(const std::string& text) {
    Write(text + Delimiter);
}

bool TextOutputStream::Close() {
    if (closed_)
        return !failed_;
    closed_ = true;
    if (atomic_) {
        failed_ = !AtomicWriteFile(path_, buffer_);
        buffer_.clear();
    } else if (fd_ >= 0) {
        failed_ = ::close(fd_) != 0 || failed_;
        fd_ = -1;
    }
    return !failed_;
}

BinaryStream::BinaryStream(std::string path, bool writable, bool atomic)
    : path_(std::move(path)), writable_(writable), atomic_(atomic) {
    if (!atomic_)
        ReadWholeFile(path_, data_);
}

BinaryStream::~BinaryStream() {
    Close();
}

std::string BinaryStream::Read(std::size_t count) {
    const std::size_t available = data_.size() - std::min(position_, data_.size());
    std::string bytes = data_.substr(position_, std::min(count, available));
    position_ += bytes.size();
    return bytes;
}

void BinaryStream::Write(const std::string& bytes) {
    if (!writable_ || closed_)
        return;
    data_.replace(position_, std::min(bytes.size(), data_.size() - position_), bytes);
    position_ += bytes.size();
    dirty_ = true;
}

void BinaryStream::SetPosition(std::int64_t position) {
    const auto size = static_cast<std::int64_t>(data_.size());
    position_ = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, size));
}

bool BinaryStream::Close() {
    if (closed_)
        return !failed_;
    closed_ = true;
    if (atomic_) {
        failed_ = !AtomicWriteFile(path_, data_);
    } else if (writable_ && dirty_) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        failed_ = fd < 0 || !WriteAll(fd, data_) ||
                  ::ftruncate(fd, static_cast<off_t>(data_.size())) != 0;
        if (fd >= 0)
            failed_ = ::close(fd) != 0 || failed_;
    }
    return !failed_;
}

} // namespace fw
