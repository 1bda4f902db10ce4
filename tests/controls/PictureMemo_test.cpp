#include "controls/PictureMemo.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A paint asks for the look of the state it finds; only a new state composes anew, and a look
// that could not be made (nullptr) is kept like any other.
TEST(PictureMemoTest, ComposesOnlyWhenTheKeyChanges) {
    PictureMemo memo;
    std::vector<std::string> made;
    const auto look = [&](const std::string& key, bool area) {
        return memo.For(key, [&] {
            made.push_back(key);
            return area ? fw::NewPicture(4, 2, 32) : nullptr;
        });
    };
    const fw::PicturePtr first = look("normal 4x2", true);
    ASSERT_TRUE(first);
    EXPECT_EQ(look("normal 4x2", true), first) << "the same picture again";
    const fw::PicturePtr pressed = look("down 4x2", true);
    EXPECT_NE(pressed, first);
    EXPECT_NE(look("normal 4x2", true), first) << "only the last key is kept";
    EXPECT_FALSE(look("normal 0x0", false));
    EXPECT_FALSE(look("normal 0x0", false));
    EXPECT_EQ(made,
              (std::vector<std::string>{"normal 4x2", "down 4x2", "normal 4x2", "normal 0x0"}));
}

} // namespace
