/*
 * Makes one new directory entry that points to an item: a symbolic link, or a small desktop-entry
 * text file that holds the item's file URL. MakeAlias checks the name, joins it to the folder
 * path, then either calls symlink or builds the whole text in memory and writes it out. Both ways
 * leave it to the system call to refuse a name already taken, so no separate check can go stale in
 * between. The item need not exist: when stat fails on it, the link file just gets a generic icon.
 */
#include "plugin/Alias.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrelbindery {
namespace {

bool IsPlainName(const std::string& name) {
    // A slash would lead into another folder, and a zero byte would cut the path short at c_str().
    // The length 2 is given because the set itself contains a zero byte.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

std::string ChildPath(const std::string& folderPath, const std::string& name) {
    return folderPath == "/" ? "/" + name : folderPath + "/" + name;
}

std::string FileURL(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || std::strchr("-._~/", c);
        // strchr also finds the zero that ends its string, so a zero byte has to be ruled out
        // here.
        if (unreserved && c != '\0') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

// A desktop entry's string value: the escapes its format gives for control characters.
std::string EntryValue(const std::string& text) {
    std::string value;
    for (char c : text) {
        // A file name may hold a line feed, which unescaped would end the Name line and turn the
        // rest into a line of its own. The backslash is doubled so that it does not start an
        // escape.
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

// Changes ASCII letters only, whatever the locale; other bytes, UTF-8 ones among them, pass
// through.
std::string Lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Extensions are held in lower case and without the dot, the form in which FileIcon looks them up.
struct ExtensionIcon {
    const char* extension;
    const char* icon;
};

// Generic icons of the icon naming conventions, by file name extension.
const ExtensionIcon kFileIcons[] = {
    {"png", "image-x-generic"},
    {"jpg", "image-x-generic"},
    {"jpeg", "image-x-generic"},
    {"gif", "image-x-generic"},
    {"bmp", "image-x-generic"},
    {"svg", "image-x-generic"},
    {"webp", "image-x-generic"},
    {"tif", "image-x-generic"},
    {"tiff", "image-x-generic"},
    {"mp3", "audio-x-generic"},
    {"wav", "audio-x-generic"},
    {"ogg", "audio-x-generic"},
    {"flac", "audio-x-generic"},
    {"m4a", "audio-x-generic"},
    {"aiff", "audio-x-generic"},
    {"mp4", "video-x-generic"},
    {"mkv", "video-x-generic"},
    {"avi", "video-x-generic"},
    {"mov", "video-x-generic"},
    {"webm", "video-x-generic"},
    {"mpg", "video-x-generic"},
    {"zip", "package-x-generic"},
    {"tar", "package-x-generic"},
    {"gz", "package-x-generic"},
    {"tgz", "package-x-generic"},
    {"bz2", "package-x-generic"},
    {"xz", "package-x-generic"},
    {"zst", "package-x-generic"},
    {"7z", "package-x-generic"},
    {"deb", "package-x-generic"},
    {"iso", "package-x-generic"},
    {"html", "text-html"},
    {"htm", "text-html"},
    {"sh", "text-x-script"},
    {"py", "text-x-script"},
    {"pl", "text-x-script"},
    {"ttf", "font-x-generic"},
    {"otf", "font-x-generic"},
    {"odt", "x-office-document"},
    {"doc", "x-office-document"},
    {"docx", "x-office-document"},
    {"rtf", "x-office-document"},
    {"pdf", "x-office-document"},
    {"ods", "x-office-spreadsheet"},
    {"xls", "x-office-spreadsheet"},
    {"xlsx", "x-office-spreadsheet"},
    {"csv", "x-office-spreadsheet"},
    {"odp", "x-office-presentation"},
    {"ppt", "x-office-presentation"},
    {"pptx", "x-office-presentation"},
};

// The generic icon of a plain file, from its extension.
std::string FileIcon(const std::string& path) {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0: the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A dot in first place marks a hidden file, not an extension, so ".png" gets the text icon.
    // Only the last dot counts: "a.tar.gz" is looked up as "gz".
    if (dot != std::string::npos && dot > 0) {
        const std::string extension = Lowercase(name.substr(dot + 1));
        for (const ExtensionIcon& entry : kFileIcons) {
            if (extension == entry.extension)
                return entry.icon;
        }
    }
    return "text-x-generic";
}

// The icon by the item's kind, as the file manager would show it.
std::string IconFor(const std::string& path) {
    struct stat info;
    // stat follows symbolic links, so a link gets its target's icon and a broken one the generic
    // icon.
    if (stat(path.c_str(), &info) != 0)
        return "text-x-generic";
    if (S_ISDIR(info.st_mode)) {
        struct stat parent;
        // A mounted folder is on another device than its parent. The root is its own parent, so
        // there the equal inode tells.
        const bool mountPoint = stat((path + "/..").c_str(), &parent) == 0 &&
                                (parent.st_dev != info.st_dev || parent.st_ino == info.st_ino);
        return mountPoint ? "drive-harddisk" : "folder";
    }
    // Comes before the extension lookup, so a script with any execute bit set shows as a program.
    if (S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return "application-x-executable";
    return FileIcon(path);
}

std::string DesktopLinkText(const std::string& itemPath, const std::string& name) {
    std::string title = name;
    const std::string extension = ".desktop";
    // The strict comparison keeps a name that is just ".desktop" from giving an empty title;
    // "Notes.desktop" becomes "Notes".
    if (title.size() > extension.size() && title.ends_with(extension))
        title.resize(title.size() - extension.size());
    return "[Desktop Entry]\n"
           "Version=1.0\n"
           "Type=Link\n"
           "Name=" +
           EntryValue(title) + "\nIcon=" + IconFor(itemPath) + "\nURL=" + FileURL(itemPath) + "\n";
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes open fail on an existing path, even a dangling symbolic link.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t count = write(file, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    // Closed before the outcome is judged, so the descriptor is released on failure too; close can
    // itself report a write error.
    const bool closed = close(file) == 0;
    if (written == bytes.size() && closed)
        return true;
    unlink(path.c_str()); // ours: O_EXCL made it
    return false;
}

} // namespace

bool MakeAlias(const std::string& itemPath, const std::string& folderPath, const std::string& name,
               bool symbolic) {
    if (!IsPlainName(name))
        return false;
    const std::string aliasPath = ChildPath(folderPath, name);
    // The link stores itemPath as given: a relative one is resolved from the alias's folder, not
    // from the current directory.
    if (symbolic)
        return symlink(itemPath.c_str(), aliasPath.c_str()) == 0;
    return WriteNewFile(aliasPath, DesktopLinkText(itemPath, name));
}

} // namespace ostrelbindery
