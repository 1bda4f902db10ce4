#include "framework/Streams.h"

#include "framework/FileStampInternals.h"
#include "framework/FolderItem.h"
#include "framework/RegularFileInternals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

using internal::OpenRegular;
using internal::WriteAll;

// Twelve hexadecimal digits from the low 48 bits, lowest digit first: a value ending in 2f starts
// the suffix with "f2". Each thread has its own generator, so no lock is needed.
std::string RandomSuffix() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::uint64_t value = generator();
    std::string suffix;
    for (int i = 0; i < 12; ++i, value >>= 4)
        suffix += digits[value & 15];
    return suffix;
}

// Temporary files start with "." so that file managers hide them, and with this prefix so that
// they never clash with a name the program uses and can be found after a kill.
const char* const kTemporaryPrefix = ".qb-save-";

std::string TemporaryPath(const FolderItem& folder) {
    return folder.Child(kTemporaryPrefix + RandomSuffix())->Path();
}

// A file without a name in the folder, linked in only once written: a kill while writing leaves
// nothing behind. Where the file system has no unnamed files, a fresh named one.
int CreateTemporary(const FolderItem& folder, std::string& path) {
    path.clear();
    const int unnamed = ::open(folder.Path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return unnamed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = TemporaryPath(folder);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives an unnamed temporary file a name beside its target.
bool NameTemporary(int fd, const FolderItem& folder, std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = TemporaryPath(folder);
        // The /proc entry is a symbolic link to the open file. AT_SYMLINK_FOLLOW makes linkat link
        // the file behind it and not the entry itself.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    // Cleared so that the caller's cleanup does not unlink a name that this file never got.
    path.clear();
    return false;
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

namespace internal {

int OpenRegular(const std::string& path, int flags, struct stat& info, bool followLink) {
    flags |= followLink ? 0 : O_NOFOLLOW;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes, std::size_t* written) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    if (written)
        *written = done;
    return done == bytes.size();
}

bool WriteAnew(const std::string& path, const std::function<bool(int fd)>& fill, bool replace,
               int* kept, int mode) {
    const FolderItemPtr target = FolderItem::FromPath(path);
    const FolderItemPtr folder = target ? target->Parent() : nullptr;
    if (!folder)
        return false;
    std::string temporary;
    const int fd = CreateTemporary(*folder, temporary);
    if (fd < 0)
        return false;
    // A replaced file keeps its permissions, so that a private file stays private; a link in its
    // place is replaced, never followed.
    struct stat old;
    bool ok = true;
    if (mode != kKeepPermissions)
        ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    else if (::lstat(target->Path().c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    ok = ok && fill(fd) && ::fsync(fd) == 0;
    ok = ok && (!temporary.empty() || NameTemporary(fd, *folder, temporary));
    if (!kept)
        ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = replace ? ::rename(temporary.c_str(), target->Path().c_str()) == 0
                     : RenameWithoutReplacing(temporary, target->Path());
    if (!ok) {
        if (!temporary.empty())
            ::unlink(temporary.c_str());
        if (kept)
            ::close(fd);
        return false;
    }
    if (kept)
        *kept = fd;
    SyncFolder(*folder);
    return true;
}

} // namespace internal

bool AtomicWriteFile(const std::string& path, const std::string& bytes, int mode) {
    return internal::WriteAnew(
        path, [&bytes](int fd) { return WriteAll(fd, bytes); }, true, nullptr, mode);
}

bool SetPermissions(const std::string& path, int mode) {
    // Bits that are right already are left alone, so that the file's change time stays.
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 07777) == static_cast<mode_t>(mode))
        return true;
    return ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

// Goes by the prefix alone and cannot tell a leftover from a named temporary file still in use, so
// it belongs at a time when no save is under way in the folder.
void RemoveUnfinishedSaves(const FolderItemPtr& folder) {
    DIR* dir = folder ? ::opendir(folder->Path().c_str()) : nullptr;
    if (!dir)
        return;
    const std::size_t prefix = std::char_traits<char>::length(kTemporaryPrefix);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kTemporaryPrefix, prefix) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes, Links links) {
    struct stat info;
    const int fd = OpenRegular(path, O_RDONLY, info, links == Links::Followed);
    if (fd < 0)
        return false;
    std::string content;
    // The size known ahead keeps a large file from being copied as the text grows.
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    bool ok = static_cast<std::uintmax_t>(info.st_size) <= maxBytes;
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        ok = content.size() <= maxBytes;
    }
    ::close(fd);
    if (ok)
        bytes = std::move(content);
    return ok;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A taken target name gives EEXIST and ends here; only a missing renameat2 or an unsupported
    // flag goes on to the link.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a second link fails where the name is taken.
    return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

std::string TextInputStream::ReadLine() {
    if (EndOfFile())
        return "";
    // Without a further line end the search gives npos, which min cuts to the content's length.
    // For "a\r\nb" the first call returns "a" and moves to position 3, the second returns "b". A
    // line end at the very end adds no empty line.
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
    struct stat info;
    // O_TRUNC is not passed: the file is emptied only after OpenRegular has accepted it. If the
    // open fails, Write does nothing and Close returns false.
    fd_ = OpenRegular(path_, O_WRONLY | O_CREAT | (append_ ? O_APPEND : 0), info);
    failed_ = fd_ < 0 || (!append_ && ::ftruncate(fd_, 0) != 0);
}

TextOutputStream::~TextOutputStream() {
    Close();
}

// An atomic stream only collects text here, so disk errors show up at Close. Written through, one
// failure stays recorded even if later writes succeed.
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
        // The close is evaluated first, so it happens even after a failed write, and the earlier
        // failure is kept.
        failed_ = ::close(fd_) != 0 || failed_;
        fd_ = -1;
    }
    return !failed_;
}

BinaryStream::BinaryStream(std::string path, bool writable, bool atomic)
    : path_(std::move(path)), writable_(writable), atomic_(atomic) {
    // An atomic stream starts empty, since what is written to it replaces the whole file.
    if (!atomic_)
        ReadWholeFile(path_, data_);
}

BinaryStream::~BinaryStream() {
    Close();
}

std::string BinaryStream::Read(std::size_t count) {
    // A count past the end is cut: with 10 bytes and position 8, Read(5) returns 2.
    const std::size_t available = data_.size() - std::min(position_, data_.size());
    std::string bytes = data_.substr(position_, std::min(count, available));
    position_ += bytes.size();
    return bytes;
}

void BinaryStream::Write(const std::string& bytes) {
    if (!writable_ || closed_)
        return;
    // Overwrites what is there and extends the data past its end: "abcdef" at position 4 with
    // "XYZ" written becomes "abcdXYZ", position 7.
    data_.replace(position_, std::min(bytes.size(), data_.size() - position_), bytes);
    position_ += bytes.size();
    dirty_ = true;
}

void BinaryStream::SetPosition(std::int64_t position) {
    const auto size = static_cast<std::int64_t>(data_.size());
    // position_ must not pass the end of data_, or substr and replace would throw; -5 becomes 0,
    // and a position beyond the end becomes the length.
    position_ = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, size));
}

bool BinaryStream::Close() {
    if (closed_)
        return !failed_;
    closed_ = true;
    if (atomic_) {
        // An in-place stream without a write leaves the file alone. Otherwise the data is written
        // from the start, and ftruncate then cuts off whatever the file holds beyond it. There is
        // no O_CREAT, so the file has to exist.
        failed_ = !AtomicWriteFile(path_, data_);
    } else if (writable_ && dirty_) {
        struct stat info;
        const int fd = OpenRegular(path_, O_WRONLY, info);
        failed_ = fd < 0 || !WriteAll(fd, data_) ||
                  ::ftruncate(fd, static_cast<off_t>(data_.size())) != 0;
        if (fd >= 0)
            failed_ = ::close(fd) != 0 || failed_;
    }
    return !failed_;
}

} // namespace fw
