/*
 * Keeps nothing but a normalised absolute path and asks the file system anew at each query, so two
 * calls can answer differently. FromPath, Parent and Child build paths in that normalised form,
 * which the string cutting in Name and Parent relies on. Existence and deletion look at a symbolic
 * link itself, whereas folder tests, length and listing follow it. The methods that open or create
 * check the path first and return nullptr on refusal, and only then build a stream.
 */
#include "framework/FolderItem.h"

#include "framework/Application.h"
#include "framework/Streams.h"
#include "framework/Text.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {
namespace {

bool LStat(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0;
}

bool Stat(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return Stat(path, info) && S_ISDIR(info.st_mode);
}

// A folder that cannot be opened gives an empty list, so Count reports 0 for it just as for an
// empty one.
std::vector<std::string> EntryNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        // Copied at once, since the next readdir may overwrite the entry.
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // std::string compares as unsigned bytes, which gives an order independent of the locale.
    std::sort(names.begin(), names.end());
    return names;
}

bool ShellSafe(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

std::string FileUrl(const std::string& path) {
    return "file://" + PercentEncode(path, "/");
}

// A new file can be made here: the parent is a folder we may write, and the item is no folder.
bool CanCreateFile(const FolderItem& item) {
    const FolderItemPtr parent = item.Parent();
    if (!parent || !IsFolder(parent->Path()) || IsFolder(item.Path()))
        return false;
    // Making an entry in a folder takes both write and search permission on it.
    return ::access(parent->Path().c_str(), W_OK | X_OK) == 0;
}

} // namespace

FolderItemPtr FolderItem::FromPath(const std::string& absolutePath) {
    // A NUL is refused because the system calls take c_str() and would stop there, naming another
    // item.
    if (absolutePath.empty() || absolutePath.front() != '/' ||
        absolutePath.find('\0') != std::string::npos)
        return nullptr;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "/a//b/../c/" splits into "", "a", "", "b", "..", "c" and ""; ".." drops "b", the empty
    // parts are skipped, and "/a/c" remains. A ".." at the root is ignored, so "/../x" gives "/x".
    while (start <= absolutePath.size()) {
        std::size_t end = absolutePath.find('/', start);
        if (end == std::string::npos)
            end = absolutePath.size();
        const std::string part = absolutePath.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& part : parts)
        path += "/" + part;
    return std::make_shared<FolderItem>(path.empty() ? "/" : path);
}

std::string FolderItem::Name() const {
    if (path_ == "/")
        return path_;
    return path_.substr(path_.rfind('/') + 1);
}

std::string FolderItem::DisplayName() const {
    return ValidUtf8(Name());
}

FolderItemPtr FolderItem::Parent() const {
    if (path_ == "/")
        return nullptr;
    const std::size_t slash = path_.rfind('/');
    // "/a/b" gives "/a"; for "/a" the only slash is at 0 and cutting there would leave an empty
    // path, hence "/".
    return std::make_shared<FolderItem>(slash == 0 ? "/" : path_.substr(0, slash));
}

FolderItemPtr FolderItem::Child(const std::string& name) const {
    // The explicit length 2 keeps the NUL in the search set; a plain literal would end before it.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return nullptr;
    return std::make_shared<FolderItem>(path_ == "/" ? "/" + name : path_ + "/" + name);
}

bool FolderItem::Exists() const {
    struct stat info;
    return LStat(path_, info);
}

bool FolderItem::Directory() const {
    return IsFolder(path_);
}

bool FolderItem::Visible() const {
    // The name is never empty for a normalised path, as front() needs; the root's is "/", so it
    // counts as visible.
    return Name().front() != '.';
}

std::int64_t FolderItem::Length() const {
    struct stat info;
    if (!Stat(path_, info) || S_ISDIR(info.st_mode))
        return 0;
    return static_cast<std::int64_t>(info.st_size);
}

int FolderItem::Count() const {
    return static_cast<int>(EntryNames(path_).size());
}

// Reads and sorts the folder at each call, so an index holds only while the entries stay the same.
FolderItemPtr FolderItem::Item(int index) const {
    const std::vector<std::string> names = EntryNames(path_);
    if (index < 1 || index > static_cast<int>(names.size()))
        return nullptr;
    return Child(names[static_cast<std::size_t>(index - 1)]);
}

bool FolderItem::Delete() const {
    struct stat info;
    // The link itself is examined: a link to a folder goes to unlink, which removes the link and
    // leaves the folder alone.
    if (!LStat(path_, info))
        return false;
    if (S_ISDIR(info.st_mode))
        return ::rmdir(path_.c_str()) == 0;
    return ::unlink(path_.c_str()) == 0;
}

bool FolderItem::CreateAsFolder() const {
    if (::mkdir(path_.c_str(), 0777) == 0)
        return true;
    // Some item already has the name; a link to a folder passes too, as IsFolder follows it.
    return errno == EEXIST && IsFolder(path_);
}

std::string FolderItem::ShellPath() const {
    return ShellQuote(path_);
}

std::string ShellQuote(const std::string& text) {
    // The empty text must be quoted, since unquoted it would be no word at all.
    if (!text.empty() && std::all_of(text.begin(), text.end(), ShellSafe))
        return text;
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string FolderItem::GetSaveInfo() const {
    return path_;
}

FolderItemPtr FolderItem::GetRelative(const std::string& saveInfo) {
    FolderItemPtr item = FromPath(saveInfo);
    if (!item || !item->Exists())
        return nullptr;
    return item;
}

bool FolderItem::Launch(bool) const {
    return ShowURL(FileUrl(path_));
}

TextInputStreamPtr FolderItem::OpenAsTextFile() const {
    std::string content;
    if (!ReadWholeFile(path_, content))
        return nullptr;
    return std::make_shared<TextInputStream>(std::move(content));
}

TextOutputStreamPtr FolderItem::CreateTextFile() const {
    if (!CanCreateFile(*this))
        return nullptr;
    return std::make_shared<TextOutputStream>(path_, true, false);
}

TextOutputStreamPtr FolderItem::AppendToTextFile() const {
    // Opening creates a missing file and proves that it can be written; O_NOFOLLOW makes a
    // symbolic link in the last name fail.
    const int fd =
        ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    ::close(fd);
    return std::make_shared<TextOutputStream>(path_, false, true);
}

BinaryStreamPtr FolderItem::OpenAsBinaryFile(bool writable) const {
    const int fd = ::open(path_.c_str(), (writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // A folder opens without error for reading, so the open alone does not rule it out; a failed
    // fstat is treated as a refusal too.
    const bool folder = ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode);
    ::close(fd);
    if (folder)
        return nullptr;
    return std::make_shared<BinaryStream>(path_, writable, false);
}

BinaryStreamPtr FolderItem::CreateBinaryFile() const {
    if (!CanCreateFile(*this))
        return nullptr;
    return std::make_shared<BinaryStream>(path_, true, true);
}

} // namespace fw
