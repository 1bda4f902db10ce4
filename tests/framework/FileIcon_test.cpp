/*
 * Checks the icons drawn for files and folders: their size, their transparent surroundings, and
 * that they depend on the item found at a path when the icon is asked for. Each test builds real
 * items in its own sandbox, asks for icons and compares them pixel by pixel, colour and opacity
 * alike. Missing items, null items and a size of 0 must give null.
 */
#include "framework/FileIcon.h"

#include "tests/support/Sandbox.h"

#include "framework/Graphics.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FileIconTest : public testing::Test {
protected:
    testing_support::Sandbox sandbox;
};

// Counts a pixel that is only partly opaque as well, so soft edges belong to the shape.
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
            // At size 16 the shape must cover more than 32 of the 256 pixels but not the whole
            // square.
            EXPECT_GT(opaque, size * size / 8) << "something is drawn";
            EXPECT_LT(opaque, size * size) << "the corners are transparent";
        }
    }
}

// Two null icons don't count as the same, so a passing comparison also proves that both icons were
// drawn.
bool SamePixels(const fw::PicturePtr& a, const fw::PicturePtr& b) {
    if (!a || !b || a->Width() != b->Width() || a->Height() != b->Height())
        return false;
    for (int y = 0; y < a->Height(); ++y)
        for (int x = 0; x < a->Width(); ++x)
            if (a->Pixel(x, y) != b->Pixel(x, y) || a->Opacity(x, y) != b->Opacity(x, y))
                return false;
    return true;
}

// Icons are kept once drawn; the icon of a path follows the item that the path names.
TEST_F(FileIconTest, TheIconFollowsTheItemAtItsPath) {
    const std::string path = sandbox.MakeFolder("Item");
    const fw::FolderItemPtr item = fw::FolderItem::FromPath(path);
    const fw::PicturePtr folderIcon = fw::FileIcon(item, 32);
    ASSERT_TRUE(folderIcon);
    const fw::PicturePtr fileIcon =
        fw::FileIcon(fw::FolderItem::FromPath(sandbox.Write("notes.txt", "hello\n")), 32);
    ASSERT_TRUE(fileIcon);
    ASSERT_FALSE(SamePixels(folderIcon, fileIcon)) << "a folder and a file look alike here";

    // The caller paints over its own picture. If that picture were shared with the kept one, the
    // icons asked for below would show the black square too.
    folderIcon->Graphics().FillRect(0, 0, 32, 32);
    sandbox.Write("Item/inside.txt", "what a folder holds");
    EXPECT_TRUE(SamePixels(fw::FileIcon(item, 32), fw::FileIcon(item, 32)));
    EXPECT_FALSE(SamePixels(fw::FileIcon(item, 32), folderIcon))
        << "a drawing reached the kept icon";

    // The same item object is used throughout: with the folder gone it has no icon, and once a
    // file takes over the path it must get the file's icon, not the kept folder icon.
    std::filesystem::remove_all(path);
    EXPECT_EQ(fw::FileIcon(item, 32), nullptr);
    sandbox.Write("Item", "hello\n");
    EXPECT_TRUE(SamePixels(fw::FileIcon(item, 32), fileIcon));
}

TEST_F(FileIconTest, APathOfBytesThatAreNoUtf8GetsTheIconOfItsKind) {
    const std::string folder = sandbox.MakeFolder("Photos");
    // The bytes e9 and ff don't form valid UTF-8 here, yet they are legal in a file name, so the
    // icon lookup has to cope with them.
    const std::string oddFolder = sandbox.MakeFolder("Photos \xe9t\xe9 \xff");
    const std::string file = sandbox.Write("notes.txt", "hello\n");
    const std::string oddFile = sandbox.Write("notes \xe9\xff.txt", "hello\n");
    for (int size : {16, 64}) {
        SCOPED_TRACE(size);
        const auto icon = [size](const std::string& path) {
            return fw::FileIcon(fw::FolderItem::FromPath(path), size);
        };
        ASSERT_TRUE(icon(oddFolder));
        EXPECT_TRUE(SamePixels(icon(oddFolder), icon(folder))) << "a folder's icon";
        EXPECT_FALSE(SamePixels(icon(oddFolder), icon(oddFile)));
        EXPECT_TRUE(SamePixels(icon(oddFile), icon(file))) << "a text file's icon";
    }
}

TEST_F(FileIconTest, NoIconForMissingItemsOrNoSize) {
    const fw::FolderItemPtr missing = fw::FolderItem::FromPath(sandbox.Root() + "/gone");
    EXPECT_EQ(fw::FileIcon(missing, 64), nullptr);
    EXPECT_EQ(fw::FileIcon(nullptr, 64), nullptr);
    // The sandbox root exists, so the size of 0 alone is the cause of the null.
    EXPECT_EQ(fw::FileIcon(fw::FolderItem::FromPath(sandbox.Root()), 0), nullptr);
}

} // namespace
