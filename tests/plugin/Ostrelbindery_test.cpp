/*
 * Runs the plug-in's methods through the plug-in host, as a program would, against real files and
 * folders. The host loads the plug-ins once for the whole suite; a test then binds a method by its
 * declaration text and calls it, mostly through the static wrappers of the fixture. Results are
 * judged by what lands on disk: links, desktop files and extended attributes. Where the raw string
 * record matters, the bound function pointer is called directly. Each test has a sandbox of its
 * own, while the host is shared.
 */
#include "framework/PluginHost.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Linux lets ordinary programs set extended attributes on their files only under the "user."
// prefix.
constexpr char kFinderInfo[] = "user.com.apple.FinderInfo";

// Throws on null so that callers can dereference the result at once. Tests also pass paths of
// missing files, so such a path still has to yield an item.
fw::FolderItemPtr Item(const std::string& path) {
    fw::FolderItemPtr item = fw::FolderItem::FromPath(path);
    if (!item)
        throw std::runtime_error("no FolderItem for " + path);
    return item;
}

// The 32 bytes of Finder information, or "" when the file has none.
std::string FinderInfo(const std::string& path) {
    // The buffer is larger than the 32 bytes expected, so a value that is somewhat too long comes
    // back whole and fails the comparison. The string is built with its size because the codes may
    // contain NUL bytes.
    char bytes[64];
    const ssize_t size = getxattr(path.c_str(), kFinderInfo, bytes, sizeof bytes);
    return size < 0 ? "" : std::string(bytes, static_cast<std::size_t>(size));
}

// Folders nested deeper than the kernel takes in one path, made and removed a folder at a time.
class DeepFolder {
public:
    // Leaves room in the deepest folder for a name that makes a path of pathLength bytes.
    DeepFolder(const std::string& base, std::size_t pathLength) : path_(base) {
        // The base folder is entry 0, so folders_ holds one descriptor more than names_ has names.
        // O_PATH is enough, since the descriptors serve only as starting points for mkdirat,
        // openat and unlinkat.
        folders_.push_back(open(base.c_str(), O_PATH | O_DIRECTORY));
        // The expression is the length left for the leaf name after a slash. With a base of 95
        // bytes and a pathLength of 6095 it starts at 5999 and falls by 201 a turn; after 29
        // folders 170 is left and the loop ends. Stopping at 254 leaves room for a leaf one byte
        // longer within the 255 bytes a name may have. The base plus its slash must not exceed
        // pathLength, or the unsigned subtraction wraps round.
        while (pathLength - path_.size() - 1 > 254) {
            const std::string name(200, 'd');
            if (mkdirat(folders_.back(), name.c_str(), 0700) != 0)
                throw std::runtime_error("mkdirat failed");
            folders_.push_back(openat(folders_.back(), name.c_str(), O_PATH | O_DIRECTORY));
            names_.push_back(name);
            path_ += "/" + name;
        }
    }
    ~DeepFolder() {
        // A folder can be removed only when empty, so the leaves go first and then the chain from
        // the inside out. Each name is removed relative to its parent's descriptor, because the
        // full path is too long for the kernel. The base folder is closed but left in place.
        for (const std::string& leaf : leaves_)
            unlinkat(folders_.back(), leaf.c_str(), AT_REMOVEDIR);
        for (std::size_t i = names_.size(); i > 0; --i) {
            close(folders_[i]);
            unlinkat(folders_[i - 1], names_[i - 1].c_str(), AT_REMOVEDIR);
        }
        close(folders_[0]);
    }
    // A copy would close the same descriptors and remove the same folders a second time.
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // A folder in the deepest folder whose path has that length.
    std::string MakeLeaf(std::size_t pathLength) {
        // The name fills the path up to the wanted length, so pathLength must exceed the deepest
        // folder's path by at least 2 and leave a name of at most 255 bytes.
        const std::string name(pathLength - path_.size() - 1, 'f');
        if (mkdirat(folders_.back(), name.c_str(), 0700) != 0)
            throw std::runtime_error("mkdirat failed");
        // Recorded for the destructor, which could not remove the deepest folder with a leaf still
        // in it.
        leaves_.push_back(name);
        return path_ + "/" + name;
    }

private:
    // The path of the deepest folder as text. It is used for measuring and for results, not for
    // reaching the folder.
    std::string path_;
    std::vector<int> folders_;
    std::vector<std::string> names_;
    std::vector<std::string> leaves_;
};

class Ostrelbindery : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loading once per suite spares each test the work, but it means that anything a test
        // changes in the host or its plug-ins stays for the next test.
        host = new fw::PluginHost;
        std::string error;
        if (!host->LoadPlugins(Item(QB_BUNDLE_DIR "/plugins"), error))
            throw std::runtime_error(error);
    }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }
    // The hook set by a test can capture that test's local variables by reference, so it must not
    // outlive the test.
    void TearDown() override { fw::SetRevealHook(nullptr); }

    // A declaration that does not bind becomes an exception carrying its text, so the wrappers
    // below need no null check.
    static const fw::PluginHost::Method& Bound(const std::string& declaration) {
        const fw::PluginHost::Method* method = host->Bind(declaration);
        if (!method)
            throw std::runtime_error("not bound: " + declaration);
        return *method;
    }

    static std::string PosixPath(const std::string& path) {
        // A method declared with the prefix "FolderItem." takes the item it acts on as its first
        // argument, ahead of the declared parameters.
        return fw::PluginHost::Call<std::string>(Bound("FolderItem.PosixPath() as string"),
                                                 *Item(path));
    }

    static bool MakeAlias(const std::string& path, const std::string& folder,
                          const std::string& name, bool symbolic) {
        return fw::PluginHost::Call<bool>(
            Bound("FolderItem.MakeAlias(target_folder as FolderItem, target_name as string, "
                  "symbolic as boolean) as Boolean"),
            *Item(path), *Item(folder), name, symbolic);
    }

    static void SetTypeAndCreator(const std::string& path, const std::string& type,
                                  const std::string& creator) {
        // The declaration has no return type, so Call is used without a template argument.
        fw::PluginHost::Call(
            Bound("FolderItem.SetTypeAndCreator(type as string, creator as string)"), *Item(path),
            type, creator);
    }

    static void Show(const std::string& path) {
        fw::PluginHost::Call(Bound("FolderItem.Show()"), *Item(path));
    }

    // The string record as the plug-in built it, before it becomes program text.
    static std::uint32_t PosixPathEncoding(const std::string& path) {
        // The cast must match the declaration exactly, with the object first and a string record
        // returned, because the compiler cannot check it.
        const auto function = reinterpret_cast<REALstring (*)(REALobject)>(
            Bound("FolderItem.PosixPath() as string").function);
        // The object holds only a raw pointer to the item, so this variable has to live until the
        // call is over.
        const fw::FolderItemPtr item = Item(path);
        REALobjectStruct object{item.get()};
        REALstring text = function(&object);
        // Copied out before the record is handed to TakeString, after which it is not touched
        // again.
        const std::uint32_t encoding = text->encoding;
        fw::PluginHost::TakeString(text);
        return encoding;
    }

    void SkipWithoutUserXattrs() {
        // Support for user attributes depends on the file system, so it is tried on a file in the
        // same sandbox the tests use.
        const std::string probe = sandbox.Write("xattr-probe", "");
        if (setxattr(probe.c_str(), "user.probe", "1", 1, 0) != 0)
            GTEST_SKIP() << "the temporary file system refuses user xattrs: " << strerror(errno);
    }

    // Static because the suite-wide set-up runs before any fixture object exists. The sandbox
    // below is an ordinary member and so is new for each test.
    static fw::PluginHost* host;
    testing_support::Sandbox sandbox;
};

fw::PluginHost* Ostrelbindery::host = nullptr;

TEST_F(Ostrelbindery, PosixPathGivesTheUtf8BytesOfTheItemsPath) {
    const std::string folder = sandbox.MakeFolder("Dossier \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(PosixPath(folder), sandbox.Root() + "/Dossier \xc3\xa9t\xc3\xa9");
    // The bytes are UTF-8, but the record does not say so: its encoding is marked as none.
    EXPECT_EQ(PosixPathEncoding(folder), REAL_ENCODING_NONE);
}

TEST_F(Ostrelbindery, PosixPathOfAMissingItemIsEmpty) {
    EXPECT_EQ(PosixPath(sandbox.Root() + "/missing"), "");
    EXPECT_EQ(PosixPath(sandbox.Root() + "/missing/deeper"), "");
}

TEST_F(Ostrelbindery, PosixPathIsEmptyForAPathOver6095Bytes) {
    // The limit of 6095 bytes lies above the 4096 that Linux takes in one path, so these folders
    // cannot be made by their full path. The two leaves differ by one byte and stand on either
    // side of the limit.
    DeepFolder deep(sandbox.Root(), 6095);
    const std::string longest = deep.MakeLeaf(6095);
    const std::string tooLong = deep.MakeLeaf(6096);
    EXPECT_EQ(PosixPath(longest), longest);
    EXPECT_EQ(PosixPath(tooLong), "");
}

TEST_F(Ostrelbindery, SymbolicAliasIsALinkToTheItemsPath) {
    const std::string target = sandbox.MakeFolder("target \xc3\xa9");
    const std::string folder = sandbox.MakeFolder("links");
    ASSERT_TRUE(MakeAlias(target, folder, "to target", true));
    // The error code form gives an empty path on failure, so a missing link fails the comparison
    // and does not throw.
    std::error_code code;
    EXPECT_EQ(std::filesystem::read_symlink(folder + "/to target", code).string(), target);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/to target"));
}

TEST_F(Ostrelbindery, AliasNeverReplacesAnExistingItem) {
    const std::string target = sandbox.Write("target.txt", "target");
    const std::string folder = sandbox.MakeFolder("links");
    const std::string taken = sandbox.Write("links/taken", "keep me");
    sandbox.MakeFolder("links/taken folder");
    // A link to nothing is an awkward case: a check that follows links would report the name as
    // free.
    std::filesystem::create_symlink(sandbox.Root() + "/nowhere", folder + "/dangling");
    for (bool symbolic : {true, false}) {
        EXPECT_FALSE(MakeAlias(target, folder, "taken", symbolic)) << symbolic;
        EXPECT_EQ(sandbox.Read(taken), "keep me") << symbolic;
        EXPECT_FALSE(std::filesystem::is_symlink(taken)) << symbolic;
        EXPECT_FALSE(MakeAlias(target, folder, "taken folder", symbolic)) << symbolic;
        // A tool given an existing folder as the destination might put the link inside it, so the
        // folder must also still be empty.
        EXPECT_TRUE(std::filesystem::is_empty(folder + "/taken folder")) << symbolic;
        EXPECT_FALSE(MakeAlias(target, folder, "dangling", symbolic)) << symbolic;
        EXPECT_EQ(std::filesystem::read_symlink(folder + "/dangling").string(),
                  sandbox.Root() + "/nowhere")
            << symbolic;
    }
}

TEST_F(Ostrelbindery, AliasNeedsBothItemsAndOnePlainName) {
    const std::string target = sandbox.Write("target.txt", "target");
    const std::string folder = sandbox.MakeFolder("links");
    const std::string missing = sandbox.Root() + "/missing";
    for (bool symbolic : {true, false}) {
        EXPECT_FALSE(MakeAlias(missing, folder, "alias", symbolic));
        EXPECT_FALSE(MakeAlias(target, missing, "alias", symbolic));
        // The target is a regular file and so cannot serve as the folder that holds the alias.
        EXPECT_FALSE(MakeAlias(target, target, "alias", symbolic));
        // The empty name, the two dot names and a name with a slash do not name a new item in the
        // folder. The last string needs its length of 3, since it contains a NUL, at which a C
        // call would cut it to "a".
        for (const std::string& name : {std::string(""), std::string("."), std::string(".."),
                                        std::string("a/b"), std::string("a\0b", 3)})
            EXPECT_FALSE(MakeAlias(target, folder, name, symbolic)) << name;
    }
    // A refusal must leave nothing behind, neither a partial alias nor a newly created folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Ostrelbindery, AliasFileIsADesktopLinkToTheItem) {
    const std::string target = sandbox.MakeFolder("Mes \xc3\xa9t\xc3\xa9s #1");
    const std::string folder = sandbox.MakeFolder("links");
    ASSERT_TRUE(MakeAlias(target, folder, "Docs link.desktop", false));
    // The .desktop ending stays in the file name but is dropped from the Name line. In the URL the
    // space becomes %20, each byte of é its own escape and # becomes %23, while slashes stay. The
    // sandbox root is inserted unescaped, so the comparison holds only while that path has no
    // character that needs escaping.
    EXPECT_EQ(sandbox.Read(folder + "/Docs link.desktop"), "[Desktop Entry]\n"
                                                           "Version=1.0\n"
                                                           "Type=Link\n"
                                                           "Name=Docs link\n"
                                                           "Icon=folder\n"
                                                           "URL=file://" +
                                                               sandbox.Root() +
                                                               "/Mes%20%C3%A9t%C3%A9s%20%231\n");
}

TEST_F(Ostrelbindery, AliasFileIconFollowsTheKindOfItem) {
    const std::string folder = sandbox.MakeFolder("links");
    const std::string script = sandbox.Write("run.sh", "#!/bin/sh\n");
    // With the execute bit added, run.sh must get the executable icon, while install.sh without it
    // gets the script icon. The bit therefore counts before the extension.
    std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    struct Case {
        std::string path;
        std::string icon;
    };
    // Photo.JPG shows that the case of the extension does not matter, and "/" that the root folder
    // gets a drive icon and not a folder icon.
    const Case cases[] = {
        {sandbox.Write("notes.txt", "x"), "text-x-generic"},
        {sandbox.Write("no extension", "x"), "text-x-generic"},
        {sandbox.Write("Photo.JPG", "x"), "image-x-generic"},
        {sandbox.Write("backup.tar.gz", "x"), "package-x-generic"},
        {sandbox.Write("install.sh", "x"), "text-x-script"},
        {script, "application-x-executable"},
        {sandbox.MakeFolder("plain folder"), "folder"},
        {"/", "drive-harddisk"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The running number gives each link a free name, since an alias does not replace an
        // existing item.
        const std::string name = "link " + std::to_string(index++);
        ASSERT_TRUE(MakeAlias(c.path, folder, name, false)) << c.path;
        const std::string text = sandbox.Read(folder + "/" + name);
        // The line breaks on both sides make the search match the whole line, so an icon name that
        // merely begins the same way does not pass.
        EXPECT_NE(text.find("\nIcon=" + c.icon + "\n"), std::string::npos) << c.path << text;
    }
}

TEST_F(Ostrelbindery, AliasFileNameKeepsControlCharactersEscaped) {
    const std::string target = sandbox.Write("target.txt", "x");
    const std::string folder = sandbox.MakeFolder("links");
    // The name holds a real newline and one backslash. The file on disk keeps both, but in the
    // Name line the newline becomes a backslash and n, and the backslash is doubled. A raw newline
    // there would split the entry into two lines.
    ASSERT_TRUE(MakeAlias(target, folder, "two\nlines\\", false));
    const std::string text = sandbox.Read(folder + "/two\nlines\\");
    EXPECT_NE(text.find("\nName=two\\nlines\\\\\n"), std::string::npos) << text;
}

TEST_F(Ostrelbindery, SetTypeAndCreatorStoresTheCodesInTheOrderGiven) {
    SkipWithoutUserXattrs();
    struct Case {
        std::string type;
        std::string creator;
        std::string codes;
    };
    // Each code fills exactly four bytes: AB is padded with two NULs, an empty creator becomes
    // four NULs, and LONGER and CODES are cut to LONG and CODE.
    const Case cases[] = {
        {"TEXT", "R*ch", "TEXTR*ch"},
        {"AB", "R*ch", std::string("AB\0\0R*ch", 8)},
        {"TEXT", "", std::string("TEXT\0\0\0\0", 8)},
        {"LONGER", "CODES", "LONGCODE"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string file = sandbox.Write("file" + std::to_string(index++), "x");
        SetTypeAndCreator(file, c.type, c.creator);
        // The two codes take 8 of the 32 bytes, and on a file without earlier information the
        // other 24 are zero.
        EXPECT_EQ(FinderInfo(file), c.codes + std::string(24, '\0')) << c.type << c.creator;
    }
}

TEST_F(Ostrelbindery, SetTypeAndCreatorKeepsTheOtherFinderInformation) {
    SkipWithoutUserXattrs();
    const std::string file = sandbox.Write("file", "x");
    // The bytes 1 to 32 all differ and none is zero, so bytes that were cleared, shifted or
    // swapped would show in the comparison.
    std::string before;
    for (int i = 1; i <= 32; ++i)
        before += static_cast<char>(i);
    ASSERT_EQ(setxattr(file.c_str(), kFinderInfo, before.data(), before.size(), 0), 0);
    SetTypeAndCreator(file, "TEXT", "R*ch");
    EXPECT_EQ(FinderInfo(file), "TEXTR*ch" + before.substr(8));
}

TEST_F(Ostrelbindery, SetTypeAndCreatorLeavesFoldersAndMissingItemsAlone) {
    SkipWithoutUserXattrs();
    const std::string folder = sandbox.MakeFolder("folder");
    const std::string missing = sandbox.Root() + "/missing";
    SetTypeAndCreator(folder, "TEXT", "R*ch");
    SetTypeAndCreator(missing, "TEXT", "R*ch");
    // An empty result means that the folder received no attribute at all, not one filled with
    // zeros.
    EXPECT_EQ(FinderInfo(folder), "");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Ostrelbindery, ShowRevealsAnExistingItemOnly) {
    std::vector<std::string> revealed;
    // The hook records the paths in a local vector, which TearDown makes possible by removing the
    // hook after the test.
    fw::SetRevealHook([&](const std::string& path) {
        revealed.push_back(path);
        return true;
    });
    const std::string file = sandbox.Write("shown \xc3\xa9.txt", "x");
    Show(sandbox.Root() + "/missing");
    Show(file);
    // Comparing the whole list checks three things at once: the missing item was not revealed, the
    // existing one was revealed exactly once, and its path arrived byte for byte.
    EXPECT_EQ(revealed, std::vector<std::string>{file});
}

TEST_F(Ostrelbindery, AboutTextNamesThePluginAndItsVersion) {
    // The declaration has no "FolderItem." prefix, so the function takes no object and is called
    // without arguments.
    const fw::PluginHost::Method& about = Bound("AboutOstrelbindery() as string");
    const std::string text = fw::PluginHost::Call<std::string>(about);
    EXPECT_NE(text.find("Ostrelbindery"), std::string::npos) << text;
    EXPECT_NE(text.find("1.0.1"), std::string::npos) << text;
    EXPECT_NE(text.find("file manager"), std::string::npos) << text;
    EXPECT_EQ(text.find("Finder"), std::string::npos) << "no Finder on this desktop: " << text;
    // Called once more through the raw pointer, because Call returns plain text and loses the
    // encoding mark. This record is marked as UTF-8, unlike the one from PosixPath.
    REALstring record = reinterpret_cast<REALstring (*)()>(about.function)();
    EXPECT_EQ(record->encoding, REAL_ENCODING_UTF8);
    fw::PluginHost::TakeString(record);
}

} // namespace
