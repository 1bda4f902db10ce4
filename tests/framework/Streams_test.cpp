#include "framework/Streams.h"

#include "framework/FolderItem.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using fw::FolderItem;

// Sorted because directory iteration has no fixed order. Dot files are listed too, so a leftover
// temporary file shows up in a comparison.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The result of stat is not checked, so the path must exist when this is called. An equal number
// before and after a write means the same file was written in place.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

// A final line end opens no further line: "one\n" holds one line, while "\r\n" holds one empty
// line.
struct LineCase {
    std::string content;
    std::vector<std::string> lines;
};

TEST(TextInputStreamTest, LinesEndAtCrLfOrCrLf) {
    // In "a\n\r\nb" the LF ends "a", then CR LF counts as a single end and closes an empty line,
    // which leaves "b" as the third.
    const std::vector<LineCase> cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF CR is two ends
        {"\r\n", {""}},
        {"caf\xc3\xa9\r\xff", {"caf\xc3\xa9", "\xff"}},
    };
    for (const LineCase& c : cases) {
        fw::TextInputStream stream(c.content);
        std::vector<std::string> lines;
        // The end is tested before each read, so empty content gives no lines at all rather than
        // one empty line.
        while (!stream.EndOfFile())
            lines.push_back(stream.ReadLine());
        EXPECT_EQ(lines, c.lines) << c.content;
        // Past the end both reads give an empty string, so only EndOfFile can tell a blank line
        // from the end.
        EXPECT_EQ(stream.ReadLine(), "");
        EXPECT_EQ(stream.ReadAll(), "");
    }
}

TEST(TextInputStreamTest, ReadAllGivesTheUnreadRest) {
    fw::TextInputStream stream("first\r\nsecond\rthird\n");
    EXPECT_EQ(stream.ReadLine(), "first");
    // ReadLine took both characters of the CR LF, so the rest starts at "second". ReadAll hands
    // over the remaining line ends unconverted.
    EXPECT_EQ(stream.ReadAll(), "second\rthird\n");
    EXPECT_TRUE(stream.EndOfFile());
}

TEST(TextOutputStreamTest, CreateTextFileReplacesTheFileOnlyAtClose) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Write("settings", "old content");
    const auto stream = FolderItem::FromPath(path)->CreateTextFile();
    ASSERT_NE(stream, nullptr);
    // WriteLine adds the delimiter and Write adds nothing, hence "1", CR and then the accented
    // word with no line end after it.
    stream->Delimiter = "\r";
    stream->WriteLine("1");
    stream->Write("caf\xc3\xa9");
    EXPECT_EQ(sandbox.Read(path), "old content");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(sandbox.Read(path), "1\rcaf\xc3\xa9");
    // Text written after the close is dropped, and a repeated Close gives the first one's result
    // again without touching the file.
    stream->Write("ignored");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(sandbox.Read(path), "1\rcaf\xc3\xa9");
    // "home" comes with the sandbox. Any temporary file left beside the target would appear here
    // as a third name.
    EXPECT_EQ(EntriesOf(sandbox.Root()), (std::vector<std::string>{"home", "settings"}));
}

TEST(TextOutputStreamTest, DestroyingTheStreamCommitsIt) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Root() + "/new";
    // The returned stream is a temporary that dies at the end of this statement, so the file must
    // be complete before the next line reads it. The line end is LF when no delimiter is set.
    FolderItem::FromPath(path)->CreateTextFile()->WriteLine("line");
    EXPECT_EQ(sandbox.Read(path), "line\n");
}

TEST(TextOutputStreamTest, CloseReportsAFolderThatWentAway) {
    testing_support::Sandbox sandbox;
    const std::string folder = sandbox.MakeFolder("gone");
    const auto stream = FolderItem::FromPath(folder + "/file")->CreateTextFile();
    ASSERT_NE(stream, nullptr);
    stream->Write("text");
    // rmdir only removes an empty folder, so its success also shows that nothing was placed there
    // before the close.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    EXPECT_FALSE(stream->Close());
    // The failure is remembered: a second Close must not turn it into success.
    EXPECT_FALSE(stream->Close());
}

TEST(TextOutputStreamTest, AppendWritesThroughInPlace) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Write("day.log", "first\n");
    const ino_t inode = InodeOf(path);
    const auto stream = FolderItem::FromPath(path)->AppendToTextFile();
    ASSERT_NE(stream, nullptr);
    stream->WriteLine("second");
    // Read while the stream is still open, so text held back until Close would fail here.
    EXPECT_EQ(sandbox.Read(path), "first\nsecond\n") << "appended text is on disk at once";
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(InodeOf(path), inode);

    const std::string fresh = sandbox.Root() + "/fresh.log";
    const auto created = FolderItem::FromPath(fresh)->AppendToTextFile();
    ASSERT_NE(created, nullptr);
    // Opening for append creates a missing file at once, before anything is written.
    EXPECT_TRUE(FolderItem::FromPath(fresh)->Exists());
    created->Write("x");
    EXPECT_TRUE(created->Close());
    EXPECT_EQ(sandbox.Read(fresh), "x");
}

TEST(AtomicWriteFileTest, ReplacesByRenameAndKeepsPermissions) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Write("private", "old");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    const ino_t inode = InodeOf(path);
    std::string bytes;
    // Every byte value occurs once, so a NUL that cut the data short or a converted line end would
    // show.
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);

    ASSERT_TRUE(fw::AtomicWriteFile(path, bytes));
    EXPECT_EQ(sandbox.Read(path), bytes);
    EXPECT_NE(InodeOf(path), inode) << "a new file was renamed into place";
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(EntriesOf(sandbox.Root()), (std::vector<std::string>{"home", "private"}));

    std::string read;
    ASSERT_TRUE(fw::ReadWholeFile(path, read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(fw::ReadWholeFile(sandbox.Root() + "/missing", read));
    EXPECT_FALSE(fw::ReadWholeFile(sandbox.Root(), read));
    EXPECT_EQ(read, bytes) << "a failed read leaves the buffer alone";
}

// Every item below a folder with its content ("/" for a folder): a failed write must leave it
// exactly as it was.
std::map<std::string, std::string> Snapshot(const testing_support::Sandbox& sandbox) {
    // Keyed by full path, so a stray, missing or changed item makes two snapshots differ, whatever
    // order the walk takes.
    std::map<std::string, std::string> items;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.Root())) {
        const std::string path = entry.path().string();
        items[path] = entry.is_directory() ? "/" : sandbox.Read(path);
    }
    return items;
}

// The name labels failures and also picks out the read-only case in the loop below, so the two
// spellings must stay the same.
struct Fault {
    const char* name;
    std::function<std::string(const testing_support::Sandbox&)> arrange; // gives the target
};

TEST(AtomicWriteFileTest, AFailedWriteChangesNothing) {
    const std::vector<Fault> faults = {
        {"missing folder",
         [](const testing_support::Sandbox& s) { return s.Root() + "/missing/file"; }},
        {"parent is a file",
         [](const testing_support::Sandbox& s) { return s.Write("plain", "old") + "/file"; }},
        {"target is a folder",
         [](const testing_support::Sandbox& s) {
             // The inner file is part of the snapshot, so emptying the folder to make way for the
             // target would be noticed.
             s.Write("target/inside", "old");
             return s.Root() + "/target";
         }},
        {"read-only folder",
         [](const testing_support::Sandbox& s) {
             const std::string folder = s.MakeFolder("locked");
             // Written before the chmod, because a folder with mode 0555 takes no new entries from
             // an ordinary user.
             s.Write("locked/file", "old");
             chmod(folder.c_str(), 0555);
             return folder + "/file";
         }},
    };
    for (const Fault& fault : faults) {
        testing_support::Sandbox sandbox;
        const std::string target = fault.arrange(sandbox);
        const std::string folder = FolderItem::FromPath(target)->Parent()->Path();
        const bool readOnly = std::string(fault.name) == "read-only folder";
        // When access still grants writing, the write would succeed and there is no failure to
        // test, so just this case is skipped.
        if (readOnly && access(folder.c_str(), W_OK) == 0) {
            chmod(folder.c_str(), 0755); // a privileged user writes into read-only folders
            continue;
        }
        // Taken after the arrangement, so that the set-up itself does not count as a change.
        const auto before = Snapshot(sandbox);
        EXPECT_FALSE(fw::AtomicWriteFile(target, "new")) << fault.name;
        EXPECT_EQ(Snapshot(sandbox), before) << fault.name;
        if (readOnly)
            chmod(folder.c_str(), 0755);
    }
    EXPECT_FALSE(fw::AtomicWriteFile("relative", "x"));
    EXPECT_FALSE(fw::AtomicWriteFile("/", "x"));
}

// The file size limit makes the write itself fail part-way, as a full disk does.
TEST(AtomicWriteFileTest, AWriteThatFailsPartWayChangesNothing) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Write("file", "old");
    const auto before = Snapshot(sandbox);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowering just the soft limit lets an unprivileged process raise it again afterwards.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, so
    // this has to come before the limit is set.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The 100000 bytes cannot fit under the 4096 limit. The result is kept and checked later,
    // since the limit would also hit a test log being written to a file.
    const bool written = fw::AtomicWriteFile(path, std::string(100000, 'n'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Snapshot(sandbox), before);
}

// A store killed at any moment leaves the old or the new file whole; whatever temporary file a
// kill can leave goes at the next start.
TEST(AtomicWriteFileTest, AKilledStoreLeavesNothingBehindAfterTheNextStart) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Write("data/file", "old");
    const std::string folder = sandbox.Root() + "/data";
    // 64 << 20 is 67108864 bytes, enough to make the write last a while so that a kill can land in
    // the middle.
    const std::string big(64 << 20, 'n');
    // The file is not reset between rounds: once one child has finished, later rounds start from
    // the big content, which the check below also accepts.
    for (int delayMs : {0, 1, 5, 20, 60}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fw::AtomicWriteFile(path, big);
            // _exit runs no destructors, so the child does not tear down the sandbox it shares
            // with the parent.
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delayMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the folder is examined. Until then its
        // process id stays taken, so the kill cannot hit another process.
        waitpid(child, &status, 0);
        const std::string content = sandbox.Read(path);
        EXPECT_TRUE(content == "old" || content == big) << delayMs;
        fw::RemoveUnfinishedSaves(FolderItem::FromPath(folder));
        EXPECT_EQ(EntriesOf(folder), std::vector<std::string>{"file"}) << delayMs;
    }
}

TEST(AtomicWriteFileTest, OnlyTemporaryFilesAreRemovedAtStart) {
    testing_support::Sandbox sandbox;
    // The ".qb-save-" prefix decides, whatever follows it. A leading dot alone is not enough, so
    // ".hidden" stays.
    for (const char* name : {".qb-save-0123456789ab", ".qb-save-x", ".hidden", "Saves.xml"})
        sandbox.Write(std::string("data/") + name, "x");
    fw::RemoveUnfinishedSaves(FolderItem::FromPath(sandbox.Root() + "/data"));
    EXPECT_EQ(EntriesOf(sandbox.Root() + "/data"),
              (std::vector<std::string>{".hidden", "Saves.xml"}));
    // A missing folder and a null item must both pass without a crash.
    fw::RemoveUnfinishedSaves(FolderItem::FromPath(sandbox.Root() + "/missing"));
    fw::RemoveUnfinishedSaves(nullptr);
}

// Pipes, devices and oversized files are neither read nor written through, and never waited for.
TEST(ReadWholeFileTest, OnlyRegularFilesOfASaneSizeAreRead) {
    testing_support::Sandbox sandbox;
    const std::string fifo = sandbox.Root() + "/fifo";
    // A plain open of a pipe with no other end waits for one, so a blocking open would hang this
    // test rather than fail it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = sandbox.Root() + "/zero";
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string big = sandbox.Write("big", "0123456789");
    std::string bytes = "kept";
    for (const std::string& path : {fifo, zero})
        EXPECT_FALSE(fw::ReadWholeFile(path, bytes)) << path;
    // The third argument is an inclusive limit: ten bytes are refused at 9 and read at 10.
    EXPECT_FALSE(fw::ReadWholeFile(big, bytes, 9));
    EXPECT_EQ(bytes, "kept");
    EXPECT_TRUE(fw::ReadWholeFile(big, bytes, 10));
    EXPECT_EQ(bytes, "0123456789");

    fw::TextOutputStream append(fifo, false, true);
    append.Write("line");
    // The constructor and Write report nothing, so Close is where the failed open becomes known.
    EXPECT_FALSE(append.Close());
    EXPECT_FALSE(FolderItem::FromPath(fifo)->OpenAsTextFile());
}

// A stored file whose last name is a symbolic link is neither read nor written through it: a
// store replaces the link with a file of its own and leaves the file it pointed to as it was. A
// link higher in the path is followed.
TEST(StoredFileTest, ALinkInTheLastNameIsNeverFollowed) {
    testing_support::Sandbox sandbox;
    const std::string target = sandbox.Write("elsewhere/theirs", "their text");
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);
    const std::string link = sandbox.Root() + "/stored";
    std::filesystem::create_symlink(target, link);
    const fw::FolderItemPtr item = FolderItem::FromPath(link);

    std::string bytes = "kept";
    EXPECT_FALSE(fw::ReadWholeFile(link, bytes));
    EXPECT_EQ(bytes, "kept");
    EXPECT_TRUE(fw::ReadWholeFile(link, bytes, fw::kReadWholeFileCap, fw::Links::Followed))
        << "a resource may be a link";
    EXPECT_EQ(item->OpenAsTextFile(), nullptr);
    EXPECT_EQ(item->AppendToTextFile(), nullptr);
    EXPECT_EQ(item->OpenAsBinaryFile(true), nullptr);
    fw::TextOutputStream append(link, false, true);
    append.Write("ours");
    EXPECT_FALSE(append.Close());
    EXPECT_EQ(sandbox.Read(target), "their text");

    ASSERT_TRUE(fw::AtomicWriteFile(link, "ours"));
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(sandbox.Read(link), "ours");
    EXPECT_EQ(sandbox.Read(target), "their text");
    struct stat info {};
    ASSERT_EQ(stat(link.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & 07777, 0600u) << "the permissions of what a link named are not taken";

    const std::string folderLink = sandbox.Root() + "/folder";
    std::filesystem::create_directory_symlink(sandbox.Root() + "/elsewhere", folderLink);
    EXPECT_TRUE(fw::ReadWholeFile(folderLink + "/theirs", bytes));
    EXPECT_EQ(bytes, "their text");
}

TEST(BinaryStreamTest, CreateBinaryFileWritesEveryByteAtClose) {
    testing_support::Sandbox sandbox;
    const std::string path = sandbox.Write("data", "old");
    std::string bytes;
    for (int i = 255; i >= 0; --i)
        bytes += static_cast<char>(i);
    const auto stream = FolderItem::FromPath(path)->CreateBinaryFile();
    ASSERT_NE(stream, nullptr);
    // The stream starts empty although the file on disk still holds three bytes.
    EXPECT_EQ(stream->Length(), 0);
    stream->Write(bytes);
    EXPECT_EQ(sandbox.Read(path), "old");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(sandbox.Read(path), bytes);

    // Closing without any write still creates the file.
    FolderItem::FromPath(sandbox.Root() + "/empty")->CreateBinaryFile()->Close();
    EXPECT_TRUE(FolderItem::FromPath(sandbox.Root() + "/empty")->Exists());
}

TEST(BinaryStreamTest, ReadsAndOverwritesAtThePosition) {
    testing_support::Sandbox sandbox;
    // The length is given because the NUL would otherwise end the string after "ab".
    const std::string path = sandbox.Write("data", std::string("ab\0cdef", 7));
    const auto item = FolderItem::FromPath(path);

    const auto reader = item->OpenAsBinaryFile();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Length(), 7);
    EXPECT_EQ(reader->Read(3), std::string("ab\0", 3));
    EXPECT_EQ(reader->Position(), 3);
    // Opened without the write flag, so this is dropped, as the unchanged file confirms further
    // down.
    reader->Write("ignored");
    reader->SetPosition(5);
    // A read is cut at the end: from position 5 of 7 only two bytes remain.
    EXPECT_EQ(reader->Read(100), "ef");
    EXPECT_TRUE(reader->EndOfFile());
    // A negative position becomes 0.
    reader->SetPosition(-4);
    EXPECT_EQ(reader->Position(), 0);
    EXPECT_TRUE(reader->Close());
    EXPECT_EQ(sandbox.Read(path), std::string("ab\0cdef", 7));

    const auto writer = item->OpenAsBinaryFile(true);
    ASSERT_NE(writer, nullptr);
    writer->SetPosition(5);
    // Three bytes at position 5 replace "ef" and add one more, so the length grows from 7 to 8.
    writer->Write("XYZ");
    EXPECT_EQ(writer->Length(), 8);
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(sandbox.Read(path), std::string("ab\0cdXYZ", 8));
}

} // namespace
