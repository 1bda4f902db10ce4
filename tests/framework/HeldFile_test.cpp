/*
 * Exercises a file that stays held while its path is renamed over, deleted or taken by a link.
 * Each case changes the path from outside, then calls WriteAnew to put the held text back at the
 * path, or Append to follow the path to the file it names now. Comparing Stamp() with
 * FileStamp::Of(path) shows which file is held afterwards.
 */
#include "framework/HeldFile.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::Sandbox;

// The temporary stream closes at the end of its statement, so the text is written before the
// rename. Renaming puts a different file at the path and leaves the held one as it was;
// overwriting in place would change the held text too.
void ReplaceWith(const std::string& path, const std::string& text) {
    std::ofstream(path + ".new") << text;
    std::filesystem::rename(path + ".new", path);
}

TEST(HeldFileTest, WritesAnewWhatTheFileHeldAfterItIsReplacedOrDeleted) {
    Sandbox sandbox;
    const std::string path = sandbox.Write("log", "earlier text\r");
    ::chmod(path.c_str(), 0640);
    fw::HeldFile held;
    ASSERT_TRUE(held.Open(path));
    EXPECT_EQ(held.Stamp(), fw::FileStamp::Of(path));

    ReplaceWith(path, "other");
    std::filesystem::remove(path);
    // The result joins the held text and the addition; "other", which stood at the path in
    // between, leaves no trace.
    ASSERT_TRUE(held.WriteAnew(path, "more\r", false));
    EXPECT_EQ(sandbox.Read(path), "earlier text\rmore\r");
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640))
        << "the text keeps its permissions";
    EXPECT_EQ(held.Stamp(), fw::FileStamp::Of(path)) << "the new file is held";

    // A second round with nothing to add shows that the holder moved on to the file it wrote,
    // "more\r" included.
    std::filesystem::remove(path);
    ASSERT_TRUE(held.WriteAnew(path, "", false));
    EXPECT_EQ(sandbox.Read(path), "earlier text\rmore\r");
}

TEST(HeldFileTest, AppendsToTheFileThePathNamesNowAndHoldsIt) {
    Sandbox sandbox;
    const std::string path = sandbox.Write("log", "a\r");
    fw::HeldFile held;
    ASSERT_TRUE(held.Open(path));
    ReplaceWith(path, "b\r");
    // The odd starting value shows that Append sets the count itself: 2 for "c\r", and 0 on
    // failure.
    std::size_t written = 99;
    ASSERT_TRUE(held.Append(path, "c\r", written));
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(sandbox.Read(path), "b\rc\r");
    EXPECT_EQ(held.Stamp(), fw::FileStamp::Of(path));

    std::filesystem::remove(path);
    EXPECT_FALSE(held.Append(path, "d\r", written));
    EXPECT_EQ(written, 0u);
    EXPECT_FALSE(std::filesystem::exists(path)) << "no file is made";
    ASSERT_TRUE(held.WriteAnew(path, "d\r", false));
    EXPECT_EQ(sandbox.Read(path), "b\rc\rd\r") << "the file appended to was held";
}

TEST(HeldFileTest, NeverGoesThroughALinkAndReplacesOneOnlyWhenAsked) {
    Sandbox sandbox;
    const std::string target = sandbox.Write("elsewhere", "theirs");
    const std::string path = sandbox.Root() + "/log";
    std::filesystem::create_symlink(target, path);
    fw::HeldFile held;
    EXPECT_FALSE(held.Open(path));
    std::size_t written = 0;
    EXPECT_FALSE(held.Append(path, "ours", written));
    EXPECT_FALSE(held.WriteAnew(path, "ours", false));
    EXPECT_TRUE(std::filesystem::is_symlink(path));

    // Nothing was ever opened, so the new file has just the added text, and the link's target
    // stays untouched.
    ASSERT_TRUE(held.WriteAnew(path, "ours", true));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(sandbox.Read(path), "ours");
    EXPECT_EQ(sandbox.Read(target), "theirs");

    std::filesystem::remove(target);
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
    EXPECT_FALSE(held.WriteAnew(path, "ours", false)) << "a dangling link is something too";
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(HeldFileTest, HoldsOnlyARegularFile) {
    Sandbox sandbox;
    fw::HeldFile held;
    EXPECT_FALSE(held.Open(sandbox.Root() + "/missing"));
    EXPECT_FALSE(held.Open(sandbox.Root()));
    EXPECT_FALSE(held.IsOpen());
    EXPECT_FALSE(held.Stamp().IsFile());
    std::size_t written = 0;
    EXPECT_FALSE(held.Append(sandbox.Root(), "x", written));
}

} // namespace
