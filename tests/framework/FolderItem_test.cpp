/*
 * Checks the item that stands for an absolute path: how paths are normalised, split and quoted for
 * a shell, and what the item reports or changes on disk. Building an item or a child is separate
 * from touching the disk, so the pure path tests use made-up paths while the others work in a
 * sandbox. Refused paths, missing items and files that can't be opened show up as null, false or
 * zero, and the tests pin down which. The shell tests go furthest, running a real program to see
 * the argument it receives.
 */
#include "framework/FolderItem.h"

#include "framework/Application.h"
#include "framework/Streams.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fw::FolderItem;

struct PathCase {
    std::string given;
    std::string normalised; // "" when the path is refused
};

// Normalising works on the text alone: none of these paths has to exist. A ".." at the root stays
// at the root, so "/a/../../b" becomes "/b", while "..." is an ordinary name.
TEST(FolderItemTest, FromPathNormalisesLexicallyAndRefusesRelativePaths) {
    const std::vector<PathCase> cases = {
        {"/", "/"},
        {"/a/b", "/a/b"},
        {"/a//b/", "/a/b"},
        {"/a/./b/.", "/a/b"},
        {"/a/b/../c", "/a/c"},
        {"/../..", "/"},
        {"/a/../../b", "/b"},
        {"/a/.../b", "/a/.../b"},
        {"/a b/\xff\n", "/a b/\xff\n"},
        {"", ""},
        {"a/b", ""},
        {"./a", ""},
        {std::string("/a\0b", 4), ""},
    };
    for (const PathCase& c : cases) {
        const auto item = FolderItem::FromPath(c.given);
        // An empty expectation stands for a null item. In the other branch a null item is turned
        // into "(null)", so a wrong refusal fails the comparison instead of crashing the test.
        if (c.normalised.empty())
            EXPECT_EQ(item, nullptr) << c.given;
        else
            EXPECT_EQ(item ? item->Path() : "(null)", c.normalised) << c.given;
    }
}

// A child is one step down, so anything that could climb, stay put, go deeper or cut the path at a
// zero byte is refused. The lengths given to std::string keep the zero byte and what follows it.
TEST(FolderItemTest, ChildTakesExactlyOneName) {
    const auto folder = FolderItem::FromPath("/srv/data");
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "/", std::string("a\0b", 3)})
        EXPECT_EQ(folder->Child(bad), nullptr) << bad;
    EXPECT_EQ(folder->Child("...")->Path(), "/srv/data/...");
    EXPECT_EQ(folder->Child(".hidden")->Path(), "/srv/data/.hidden");
    // Under the root no second slash may appear: "/etc", not "//etc".
    EXPECT_EQ(FolderItem::FromPath("/")->Child("etc")->Path(), "/etc");
}

TEST(FolderItemTest, NameParentAndVisibility) {
    const auto item = FolderItem::FromPath("/home/u/.config");
    EXPECT_EQ(item->Name(), ".config");
    EXPECT_FALSE(item->Visible());
    EXPECT_EQ(item->Parent()->Path(), "/home/u");
    EXPECT_TRUE(item->Parent()->Visible());
    EXPECT_EQ(FolderItem::FromPath("/home")->Parent()->Path(), "/");
    EXPECT_EQ(FolderItem::FromPath("/")->Name(), "/");
    EXPECT_EQ(FolderItem::FromPath("/")->Parent(), nullptr);
    // The valid two-byte letter stays, and the stray ff becomes the three bytes ef bf bd, the
    // UTF-8 form of the replacement character. Path and Name keep the raw bytes; only the text for
    // display is mended.
    EXPECT_EQ(FolderItem::FromPath("/x/caf\xc3\xa9\xff")->DisplayName(), "caf\xc3\xa9\xef\xbf\xbd");
}

TEST(FolderItemTest, ReportsWhatIsOnDisk) {
    testing_support::Sandbox sandbox;
    const auto root = FolderItem::FromPath(sandbox.Root());
    sandbox.Write("file", "12345");
    sandbox.MakeFolder("folder");
    // A link whose target is missing: it still counts as existing, since the link itself is there,
    // but not as a folder.
    ASSERT_EQ(symlink("/nonexistent/target", (sandbox.Root() + "/dangling").c_str()), 0);
    // The target is relative, so it is resolved from the sandbox root where the link lies.
    // Directory looks through the link.
    ASSERT_EQ(symlink("folder", (sandbox.Root() + "/link").c_str()), 0);

    const auto file = root->Child("file");
    EXPECT_TRUE(file->Exists());
    EXPECT_FALSE(file->Directory());
    EXPECT_EQ(file->Length(), 5);

    EXPECT_TRUE(root->Child("folder")->Directory());
    EXPECT_EQ(root->Child("folder")->Length(), 0);
    EXPECT_TRUE(root->Child("link")->Directory());

    EXPECT_TRUE(root->Child("dangling")->Exists());
    EXPECT_FALSE(root->Child("dangling")->Directory());

    const auto missing = root->Child("missing");
    EXPECT_FALSE(missing->Exists());
    EXPECT_EQ(missing->Length(), 0);
    EXPECT_EQ(missing->Count(), 0);
}

// Names sort by their byte values, not by number, case or language: "10" comes before "9", "B"
// before "a", and the accented name last because its first byte is c3. Hidden files and folders
// are listed along with the rest.
TEST(FolderItemTest, ItemsAreOrderedByNameBytes) {
    testing_support::Sandbox sandbox;
    const std::vector<std::string> names = {
        "b", "B", "a", "10", "9", ".hidden", "\xc3\xa9t\xc3\xa9", "z z"};
    for (const std::string& name : names)
        sandbox.Write("list/" + name, "");
    sandbox.MakeFolder("list/sub");
    const auto folder = FolderItem::FromPath(sandbox.Root() + "/list");

    const std::vector<std::string> expected = {
        ".hidden", "10", "9", "B", "a", "b", "sub", "z z", "\xc3\xa9t\xc3\xa9"};
    ASSERT_EQ(folder->Count(), static_cast<int>(expected.size()));
    // The second pass asks for the same positions again, so the order has to hold between calls.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Positions start at 1, so 0 and Count() + 1 are the nearest ones outside the list and
            // give null.
            const auto item = folder->Item(static_cast<int>(i) + 1);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->Name(), expected[i]);
            EXPECT_EQ(item->Parent()->Path(), folder->Path());
        }
    }
    EXPECT_EQ(folder->Item(0), nullptr);
    EXPECT_EQ(folder->Item(folder->Count() + 1), nullptr);
}

TEST(FolderItemTest, DeleteRemovesFilesLinksAndEmptyFoldersOnly) {
    testing_support::Sandbox sandbox;
    const auto root = FolderItem::FromPath(sandbox.Root());
    sandbox.Write("full/inner", "x");
    sandbox.MakeFolder("empty");
    sandbox.Write("file", "x");
    ASSERT_EQ(symlink("full", (sandbox.Root() + "/link").c_str()), 0);

    // A folder with something in it is refused, and its content must survive the attempt.
    EXPECT_FALSE(root->Child("full")->Delete());
    EXPECT_TRUE(root->Child("full")->Child("inner")->Exists());

    // The link points at a folder that isn't empty, so this succeeds only if the link itself is
    // removed rather than followed.
    EXPECT_TRUE(root->Child("link")->Delete());
    EXPECT_FALSE(root->Child("link")->Exists());
    EXPECT_TRUE(root->Child("full")->Child("inner")->Exists()) << "the link's target stays";

    EXPECT_TRUE(root->Child("empty")->Delete());
    EXPECT_TRUE(root->Child("file")->Delete());
    EXPECT_FALSE(root->Child("empty")->Exists());
    EXPECT_FALSE(root->Child("file")->Exists());
    EXPECT_FALSE(root->Child("missing")->Delete());
}

// True means that a folder is there afterwards, whether made now or before. A file in the way or a
// missing parent gives false.
TEST(FolderItemTest, CreateAsFolderMakesOneLevel) {
    testing_support::Sandbox sandbox;
    const auto root = FolderItem::FromPath(sandbox.Root());
    const auto made = root->Child("made");
    EXPECT_TRUE(made->CreateAsFolder());
    EXPECT_TRUE(made->Directory());
    EXPECT_TRUE(made->CreateAsFolder()) << "an existing folder is fine";

    EXPECT_FALSE(root->Child("a")->Child("b")->CreateAsFolder()) << "parents are not made";
    sandbox.Write("file", "");
    EXPECT_FALSE(root->Child("file")->CreateAsFolder());
}

TEST(FolderItemTest, ShellPathLeavesPlainPathsAlone) {
    const std::string plain = "/A-Z/az_09/@%+=:,./x-y";
    EXPECT_EQ(FolderItem::FromPath(plain)->ShellPath(), plain);
    EXPECT_EQ(FolderItem::FromPath("/a b")->ShellPath(), "'/a b'");
    // Within single quotes a shell has no escape for a single quote, so the quoting closes, adds
    // an escaped quote and opens again: it's becomes 'it'\''s'.
    EXPECT_EQ(FolderItem::FromPath("/it's")->ShellPath(), "'/it'\\''s'");
}

// Runs a shell line and gives what the program at its start received: the count of its
// arguments, then each argument.
std::vector<std::string> ArgumentsSeenBy(const std::string& program, const std::string& words) {
    // popen hands the line to the shell, so the words go through real quoting, expansion and
    // splitting.
    const std::string command = program + " " + words;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // Appending by length keeps the zero bytes that separate the arguments; fread gives 0 at the
    // end of the output and ends the loop.
    while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, got);
    pclose(pipe);
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Each argument ends with a zero byte, so empty arguments and ones with line breaks come
    // through whole.
    for (std::size_t end; (end = output.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(output.substr(start, end - start));
    return arguments;
}

TEST(FolderItemTest, ShellPathReachesAProgramAsOneArgument) {
    testing_support::Sandbox sandbox;
    // The script prints the number of its arguments and then each one, with a zero byte after
    // every piece. A path can't contain that byte, so the output can be split without doubt.
    const std::string program = sandbox.Write(
        "argv", "#!/bin/sh\nprintf '%s\\0' \"$#\"\nfor a; do printf '%s\\0' \"$a\"; done\n");
    // The shell can start the script by its path only once it has the execute permission.
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);

    const std::vector<std::string> names = {
        "plain",
        "two words",
        "it's",
        "\"double\"",
        "$HOME",
        "$(echo no)",
        "`echo no`",
        "a\nline",
        "tab\there",
        "back\\slash",
        "caf\xc3\xa9 \xe6\x97\xa5",
        "*",
        "semi;colon",
        "'",
        "''",
        "trailing\n",
        "-dash",
        "~tilde",
        "!bang",
        "a&b|c>d<e",
    };
    for (const std::string& name : names) {
        // Nothing is created under these names; only the text of the path matters here.
        const auto item = FolderItem::FromPath(sandbox.Root())->Child(name);
        ASSERT_NE(item, nullptr) << name;
        // A count of 1 followed by the exact path shows that nothing was split, expanded or run.
        // "$(echo no)", for example, must arrive as it is written.
        EXPECT_EQ(ArgumentsSeenBy(program, item->ShellPath()),
                  (std::vector<std::string>{"1", item->Path()}))
            << name;
        // The program's command lines put a slash right after a folder's shell path.
        EXPECT_EQ(ArgumentsSeenBy(program, item->ShellPath() + "/"),
                  (std::vector<std::string>{"1", item->Path() + "/"}))
            << name;
    }
}

// The saved text is the path itself, byte for byte, even where it isn't UTF-8. Turning it back
// into an item looks at the disk, so the same text gives null once the folder is deleted.
TEST(FolderItemTest, SaveInfoResolvesOnlyWhileThePathExists) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.MakeFolder("kept \xff");
    const auto folder = FolderItem::FromPath(path);
    const std::string info = folder->GetSaveInfo();
    EXPECT_EQ(info, path);

    const auto resolved = FolderItem::GetRelative(info);
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(resolved->Path(), path);

    ASSERT_TRUE(folder->Delete());
    EXPECT_EQ(FolderItem::GetRelative(info), nullptr);
    EXPECT_EQ(FolderItem::GetRelative(""), nullptr);
    EXPECT_EQ(FolderItem::GetRelative("relative/path"), nullptr);
}

TEST(FolderItemTest, LaunchAsksTheDesktopForAFileUrl) {
    std::vector<std::string> urls;
    // The hook takes the place of the desktop and notes the URL. It refers to a local list, so it
    // has to be removed before the test ends.
    fw::SetShowURLHook([&](const std::string& url) {
        urls.push_back(url);
        return true;
    });
    // Spaces, percent signs and bytes beyond ASCII are escaped one byte at a time, while the
    // slashes stay: the accented letter becomes %C3%A9.
    EXPECT_TRUE(FolderItem::FromPath("/srv/my folder/%/\xc3\xa9")->Launch());
    fw::SetShowURLHook(nullptr);
    EXPECT_EQ(urls, std::vector<std::string>{"file:///srv/my%20folder/%25/%C3%A9"});
}

TEST(FolderItemTest, OpenAsTextFileNeedsAReadableFile) {
    testing_support::Sandbox sandbox;
    const auto root = FolderItem::FromPath(sandbox.Root());
    sandbox.Write("text", "one\ntwo");
    sandbox.MakeFolder("folder");

    const auto stream = root->Child("text")->OpenAsTextFile();
    ASSERT_NE(stream, nullptr);
    // ReadLine takes the line break away with the line, so ReadAll starts at "two".
    EXPECT_EQ(stream->ReadLine(), "one");
    EXPECT_EQ(stream->ReadAll(), "two");
    EXPECT_EQ(root->Child("missing")->OpenAsTextFile(), nullptr);
    EXPECT_EQ(root->Child("folder")->OpenAsTextFile(), nullptr);
    EXPECT_EQ(root->Child("folder")->OpenAsBinaryFile(), nullptr);
    EXPECT_EQ(root->Child("missing")->OpenAsBinaryFile(), nullptr);
}

// Neither making nor appending creates the parent folder, and a folder already at the path is left
// as it was.
TEST(FolderItemTest, CreatingAFileNeedsAWritableFolder) {
    testing_support::Sandbox sandbox;
    const auto root = FolderItem::FromPath(sandbox.Root());
    sandbox.MakeFolder("folder");
    EXPECT_EQ(root->Child("missing")->Child("file")->CreateTextFile(), nullptr);
    EXPECT_EQ(root->Child("missing")->Child("file")->CreateBinaryFile(), nullptr);
    EXPECT_EQ(root->Child("folder")->CreateTextFile(), nullptr) << "a folder is not replaced";
    EXPECT_EQ(root->Child("missing")->Child("file")->AppendToTextFile(), nullptr);
    EXPECT_TRUE(root->Child("folder")->Directory());
}

} // namespace
