#include "framework/FileIcon.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

namespace {

class FileIconTest : public testing::Test {
protected:
    testing_support::Sandbox sandbox;
};

int OpaquePixels(const fw::PicturePtr& icon) {
    int count = 0;
    for (int y = 0; y < icon->Height(); ++y)
        for (int x = 0; x < icon->Width(); ++x)
            count += icon->Opacity(x, y) > 0 ? 1 : 0;
    return count;
}

TEST_F(FileIconTest, ExistingItemsHaveAnIconOfTheAskedSizeWithItsShape) {
    const std::string folder = sandbox.MakeFolder("Source folder");
    const std::string file = sandbox.Write("notes.txt", "hello\n");
    for (const std::string& path : {folder, file}) {
        for (int size : {16, 64}) {
            SCOPED_TRACE(testing::Message() << path << " at " << size);
            fw::PicturePtr icon = fw::FileIcon(fw::FolderItem::FromPath(path), size);
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->Width(), size);
            EXPECT_EQ(icon->Height(), size);
            ASSERT_TRUE(icon->HasMask());
            const int opaque = OpaquePixels(icon);
            EXPECT_GT(opaque, size * size / 8) << "something is drawn";
            EXPECT_LT(opaque, size * size) << "the corners are transparent";
        }
    }
}

TEST_F(FileIconTest, NoIconForMissingItemsOrNoSize) {
    const fw::FolderItemPtr missing = fw::FolderItem::FromPath(sandbox.Root() + "/gone");
    EXPECT_EQ(fw::FileIcon(missing, 64), nullptr);
    EXPECT_EQ(fw::FileIcon(nullptr, 64), nullptr);
    EXPECT_EQ(fw::FileIcon(fw::FolderItem::FromPath(sandbox.Root()), 0), nullptr);
}

} // namespace
