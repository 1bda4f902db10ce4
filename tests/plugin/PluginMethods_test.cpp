/*
 * Checks binding the plugin library from a folder and converting a folder item to its POSIX path.
 * Bind comes first in each test, because PosixPath answers through whatever it bound. The failure
 * test also requires that a failed Bind leaves PosixPath returning an empty string, even when an
 * earlier test in the same process had bound the real plugin.
 */
#include "core/PluginMethods.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kBundledPlugins = QB_BUNDLE_DIR "/plugins";

TEST(PluginMethods, BindsPosixPathFromTheBundlesPlugins) {
    testing_support::Sandbox sandbox;
    std::string error;
    ASSERT_TRUE(PluginMethods::Bind(fw::FolderItem::FromPath(kBundledPlugins), error)) << error;
    EXPECT_EQ(error, "");
    // The two escaped bytes are the UTF-8 form of an accented e, so the path must come back byte
    // for byte.
    const std::string folder = sandbox.MakeFolder("caf\xc3\xa9");
    EXPECT_EQ(PluginMethods::PosixPath(fw::FolderItem::FromPath(folder)), folder);
    EXPECT_EQ(PluginMethods::PosixPath(fw::FolderItem::FromPath(folder + "/missing")), "");
    EXPECT_EQ(PluginMethods::PosixPath(nullptr), "");
}

TEST(PluginMethods, NamesTheMissingEntryPointWhenThePluginIsAbsent) {
    testing_support::Sandbox sandbox;
    const std::string empty = sandbox.MakeFolder("plugins");
    // The library file exists but holds no bytes, so it is found and then cannot be loaded.
    const std::string broken = sandbox.Write("broken/libOstrelbindery.so", "");
    struct Case {
        std::string folder;
        std::string named; // also in the message
    };
    const Case cases[] = {
        {empty, empty},
        {sandbox.Root() + "/missing", "does not exist"},
        {sandbox.Root() + "/broken", broken},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PluginMethods::Bind(fw::FolderItem::FromPath(c.folder), error)) << c.folder;
        EXPECT_NE(error.find("\"FolderItem.PosixPath() as string\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(PluginMethods::PosixPath(fw::FolderItem::FromPath(sandbox.Root())), "");
    }
}

} // namespace
