#pragma once

#include "framework/FileStamp.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fw {

class FolderItem;
class TextInputStream;
class TextOutputStream;
class BinaryStream;
using FolderItemPtr = std::shared_ptr<FolderItem>;
using TextInputStreamPtr = std::shared_ptr<TextInputStream>;
using TextOutputStreamPtr = std::shared_ptr<TextOutputStream>;
using BinaryStreamPtr = std::shared_ptr<BinaryStream>;

// A file-system item named by its absolute path. The item need not exist.
class FolderItem {
public:
    // nullptr for an empty or relative path. The path is kept lexically normalised
    // (no "." or ".." components, no doubled or trailing slash).
    static FolderItemPtr FromPath(const std::string& absolutePath);

    const std::string& Path() const { return path_; }
    std::string Name() const;        // last component; "/" for the root
    std::string DisplayName() const; // Name as valid UTF-8 (bad bytes replaced)
    FolderItemPtr Parent() const;    // nullptr for the root

    // One name only: nullptr for "", ".", "..", or a name holding '/' or NUL.
    FolderItemPtr Child(const std::string& name) const;

    bool Exists() const; // also true for a dangling symbolic link
    bool Directory() const;
    bool Visible() const; // the name does not begin with "."
    std::int64_t Length() const;

    // Entries of a folder, 1-based, ordered by name bytes; nullptr out of range.
    int Count() const;
    FolderItemPtr Item(int index) const;

    bool Delete() const;         // a file, a link or an empty folder
    bool CreateAsFolder() const; // this folder only; true when it already is one

    // The path as the shell reads it as one word.
    std::string ShellPath() const;

    // Save info is the absolute path's bytes; it resolves to an item only when that path exists.
    std::string GetSaveInfo() const;
    static FolderItemPtr GetRelative(const std::string& saveInfo);

    // Opens the item with the desktop (a folder in the file manager).
    bool Launch(bool activate = true) const;

    TextInputStreamPtr OpenAsTextFile() const;    // nullptr when it cannot be read
    TextOutputStreamPtr CreateTextFile() const;   // replaces the file atomically at Close
    TextOutputStreamPtr AppendToTextFile() const; // appends in place
    BinaryStreamPtr OpenAsBinaryFile(bool writable = false) const;
    BinaryStreamPtr CreateBinaryFile() const; // replaces the file atomically at Close

    explicit FolderItem(std::string normalisedPath) : path_(std::move(normalisedPath)) {}

private:
    std::string path_;
};

// Writes bytes to a temporary file in the same folder and renames it into place. The temporary
// file has no name while it is written; RemoveUnfinishedSaves clears what a kill between naming
// and renaming can leave. The file gets the permission bits of mode before it has a name, or,
// without a mode, keeps those of the file it replaces.
inline constexpr int kKeepPermissions = -1;
bool AtomicWriteFile(const std::string& path, const std::string& bytes,
                     int mode = kKeepPermissions);

// Deletes the temporary files of stores into the folder that never finished.
void RemoveUnfinishedSaves(const FolderItemPtr& folder);

// Far above any file the program reads whole.
constexpr std::size_t kReadWholeFileCap = std::size_t{256} << 20;

// Whether a symbolic link in a file's last name is followed: the program's stored files are never
// read or written through one, while the bundle's resources may be links.
enum class Links { Refused, Followed };

// The whole content of a regular file of at most maxBytes; false for anything else (a folder, a
// pipe, a device, a symbolic link unless followed, a larger file) and when it cannot be read.
// Never waits for a writer.
bool ReadWholeFile(const std::string& path, std::string& bytes,
                   std::size_t maxBytes = kReadWholeFileCap, Links links = Links::Refused);

// Renames from to to unless to exists; false then, or when the rename fails.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

// Gives the file the permission bits of mode (0700, say); false when they could not be set.
bool SetPermissions(const std::string& path, int mode);

// A text as the shell reads it as one word, quoted as ShellPath quotes a path.
std::string ShellQuote(const std::string& text);

} // namespace fw
