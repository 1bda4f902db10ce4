#include "tests/core/CoreFixture.h"

#include "framework/Shell.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

using StandartMethods::genCommand;

class CommandLineTest : public CoreFixture {
protected:
    fw::FolderItemPtr Folder(const std::string& name) {
        return fw::FolderItem::FromPath(sandbox.MakeFolder(name));
    }
};

TEST_F(CommandLineTest, GenCommandFollowsTheSettingsOfNowAndTheResourcesFolder) {
    fw::FolderItemPtr source = Folder("src");
    fw::FolderItemPtr target = Folder("dst");
    // The folder names are plain, so the expected text can hold the paths without quotes. The
    // slash belongs to the source only.
    const std::string head = app->MyResourcesFolder->ShellPath() +
                             "/rsync -avXAH --progress --no-inc-recursive " + source->Path() +
                             "/ " + target->Path();
    StandartMethods::TypeSync = StandartMethods::SyncType::OneWay;
    StandartMethods::FileMod = StandartMethods::ExistingFile::NeverReplaced;
    StandartMethods::FileDelete = true;
    EXPECT_EQ(genCommand(source, target), head + " --ignore-existing --delete");
    StandartMethods::TypeSync = StandartMethods::SyncType::TwoWay;
    StandartMethods::FileMod = StandartMethods::ExistingFile::NewerWins;
    // FileDelete is still true from above, yet --delete is gone: deletion applies to one-way runs
    // only.
    EXPECT_EQ(genCommand(source, target), head + " -u");
}

// A stand-in rsync that prints each argument it receives in brackets.
std::string MakeArgumentPrinter(const testing_support::Sandbox& sandbox) {
    const std::string script = sandbox.Write(
        "printer/Resources/rsync", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
    chmod(script.c_str(), 0755);
    return sandbox.Root() + "/printer/Resources";
}

TEST_F(CommandLineTest, EveryFolderReachesRsyncAsOneArgument) {
    app->MyResourcesFolder = fw::FolderItem::FromPath(MakeArgumentPrinter(sandbox));
    const std::string names[] = {
        "plain",      "with space",      "it's",
        "cost $HOME", "back `id` quote", "semi;colon & amp | pipe",
        "new\nline",  "Été à Nîmes",     "-starts-with-dash",
    };
    // SourceWins adds no option, which is why the expected output below ends with the target path.
    StandartMethods::FileMod = StandartMethods::ExistingFile::SourceWins;
    for (const std::string& name : names) {
        fw::FolderItemPtr source = Folder("s/" + name);
        fw::FolderItemPtr target = Folder("t/" + name);
        std::string output;
        // A real shell parses the command, so a name that was split or expanded would change the
        // brackets. Even the name with a leading dash stays harmless to option parsing, as it sits
        // at the end of an absolute path.
        const int status = fw::RunProgram({"/bin/sh", "-c", genCommand(source, target)}, &output);
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(output, "[-avXAH][--progress][--no-inc-recursive][" + source->Path() + "/][" +
                              target->Path() + "]")
            << name;
    }
}

TEST_F(CommandLineTest, RealRsyncCopiesBetweenFoldersWithAwkwardNames) {
    fw::FolderItemPtr source = Folder("it's $HOME `x` a b");
    fw::FolderItemPtr target = Folder("tar\"get $(touch oops)");
    // Write wants a path below the sandbox root, so the root is taken off the absolute source path
    // first.
    sandbox.Write(
        std::filesystem::path(source->Path()).lexically_relative(sandbox.Root()).string() +
            "/inner/file.txt",
        "content");
    std::string output;
    const int status = fw::RunProgram({"/bin/sh", "-c", genCommand(source, target)}, &output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(sandbox.Read(target->Path() + "/inner/file.txt"), "content");
    EXPECT_FALSE(std::filesystem::exists("oops"));
    EXPECT_FALSE(std::filesystem::exists(target->Path() + "/it's $HOME `x` a b"))
        << "the slash after the source copies its contents, not the folder";
}

TEST(AliasText, CodeWritesEachByteAsDecimalAndASpace) {
    EXPECT_EQ(StandartMethods::Code(""), "");
    EXPECT_EQ(StandartMethods::Code("abc"), "97 98 99 ");
    // The explicit length keeps the zero byte, which would otherwise end the string. 255 shows
    // that bytes are taken as unsigned; a signed char would give -1.
    EXPECT_EQ(StandartMethods::Code(std::string("\0\xff", 2)), "0 255 ");
}

TEST(AliasText, DecodeGivesBackEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(StandartMethods::Decode(StandartMethods::Code(all)), all);
    EXPECT_EQ(StandartMethods::Decode(StandartMethods::Code(all + all)), all + all);
}

TEST(AliasText, DecodeReadsLooseText) {
    EXPECT_EQ(StandartMethods::Decode(""), "");
    EXPECT_EQ(StandartMethods::Decode("97 98 99"), "abc");
    EXPECT_EQ(StandartMethods::Decode("97 98 99 "), "abc");
    EXPECT_EQ(StandartMethods::Decode("97  98"), "ab");
    // A piece that is not a number counts as 0 and gives a zero byte, while the empty piece
    // between two spaces above gives nothing.
    EXPECT_EQ(StandartMethods::Decode("x 97"), std::string("\0a", 2));
}

TEST(ClearSpacesLeft, RemovesLeadingSpacesOnly) {
    EXPECT_EQ(StandartMethods::ClearSpacesLeft("   12%"), "12%");
    EXPECT_EQ(StandartMethods::ClearSpacesLeft("1 234  5"), "1 234  5");
    // Only the space character is trimmed: the tab in front stops it at once, and the space behind
    // the tab stays.
    EXPECT_EQ(StandartMethods::ClearSpacesLeft("\t 1"), "\t 1");
    EXPECT_EQ(StandartMethods::ClearSpacesLeft("    "), "");
    EXPECT_EQ(StandartMethods::ClearSpacesLeft(""), "");
}

} // namespace
