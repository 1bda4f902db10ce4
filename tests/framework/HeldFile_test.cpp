/*
 * Checks that fw::HeldFile keeps reading the file it opened whatever happens to the path later,
 * and that a failed Open leaves it closed.
 */
#include "framework/HeldFile.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testing_support::Sandbox;

TEST(HeldFileTest, KeepsWhatTheFileHeldAfterItIsReplacedOrDeleted) {
    Sandbox sandbox;
    const std::string path = sandbox.Write("log", "earlier text\r");
    fw::HeldFile held;
    ASSERT_TRUE(held.Open(path));
    EXPECT_EQ(held.Stamp(), fw::FileStamp::Of(path));

    std::ofstream(path + ".new") << "other";
    // The path now names another file, so a read that opened it again would give "other" instead
    // of "earlier".
    std::filesystem::rename(path + ".new", path);
    std::string bytes;
    ASSERT_TRUE(held.ReadStart(7, bytes));
    EXPECT_EQ(bytes, "earlier");

    std::filesystem::remove(path);
    ASSERT_TRUE(held.ReadStart(100, bytes));
    EXPECT_EQ(bytes, "earlier text\r") << "as much as the file holds";
}

TEST(HeldFileTest, HoldsOnlyARegularFile) {
    Sandbox sandbox;
    fw::HeldFile held;
    std::string bytes = "unchanged";
    EXPECT_FALSE(held.Open(sandbox.Root() + "/missing"));
    EXPECT_FALSE(held.Open(sandbox.Root()));
    EXPECT_FALSE(held.IsOpen());
    EXPECT_FALSE(held.Stamp().IsFile());
    // A failed read leaves the caller's buffer as it was.
    EXPECT_FALSE(held.ReadStart(1, bytes));
    EXPECT_EQ(bytes, "unchanged");
}

} // namespace
