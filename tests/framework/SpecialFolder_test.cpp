/*
 * Checks where the standard folders lie and that missing ones can be created. Each lookup reads
 * the environment when it is called, so the tests set a variable, ask for the folder and compare
 * its path. A Sandbox supplies the home folder against which the defaults are measured.
 */
#include "framework/SpecialFolder.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

namespace sf = fw::SpecialFolder;

// Turns a null item into a visible text, so a failed lookup shows as a mismatch and does not crash
// the test.
std::string PathOf(const fw::FolderItemPtr& folder) {
    return folder ? folder->Path() : "(null)";
}

TEST(SpecialFolderTest, DefaultsLieBelowHome) {
    testing_support::Sandbox sandbox;
    EXPECT_EQ(PathOf(sf::Home()), sandbox.Home());
    EXPECT_EQ(PathOf(sf::Preferences()), sandbox.Config());
    EXPECT_EQ(PathOf(sf::ApplicationData()), sandbox.Data());
    EXPECT_EQ(PathOf(sf::Logs()), sandbox.State());
    EXPECT_EQ(PathOf(sf::LaunchAgents()), sandbox.Config() + "/systemd/user");
}

struct VariableCase {
    const char* variable;
    // Holds the function and not its result, so the lookup runs after the variable has been set.
    std::function<fw::FolderItemPtr()> folder;
    std::string suffix;   // below the variable's folder
    std::string fallback; // below home when the variable is not used
};

TEST(SpecialFolderTest, AbsoluteXdgVariablesWinAndOthersAreIgnored) {
    const std::vector<VariableCase> cases = {
        {"XDG_CONFIG_HOME", sf::Preferences, "", "/.config"},
        {"XDG_CONFIG_HOME", sf::LaunchAgents, "/systemd/user", "/.config/systemd/user"},
        {"XDG_DATA_HOME", sf::ApplicationData, "", "/.local/share"},
        {"XDG_STATE_HOME", sf::Logs, "", "/.local/state"},
    };
    for (const VariableCase& c : cases) {
        testing_support::Sandbox sandbox;
        // Read at each call: the environment changes under the same process.
        setenv(c.variable, "/elsewhere//xdg/", 1);
        // The doubled and trailing slashes are cleaned away before the suffix is added: for
        // LaunchAgents the result is /elsewhere/xdg/systemd/user.
        EXPECT_EQ(PathOf(c.folder()), "/elsewhere/xdg" + c.suffix) << c.variable;
        setenv(c.variable, "relative/xdg", 1);
        // A relative or empty value counts as not set and leads back to the folder below home.
        EXPECT_EQ(PathOf(c.folder()), sandbox.Home() + c.fallback) << c.variable;
        setenv(c.variable, "", 1);
        EXPECT_EQ(PathOf(c.folder()), sandbox.Home() + c.fallback) << c.variable;
    }
}

TEST(SpecialFolderTest, TemporaryFollowsTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    // Copied at once, as the setenv below can invalidate what getenv returned.
    const std::string savedValue = saved ? saved : "";
    setenv("TMPDIR", "/var/tmp/mine/", 1);
    EXPECT_EQ(PathOf(sf::Temporary()), "/var/tmp/mine");
    unsetenv("TMPDIR");
    EXPECT_EQ(PathOf(sf::Temporary()), "/tmp");
    // Without an earlier value nothing remains to be done, since the variable is already unset.
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
}

TEST(SpecialFolderTest, CreateFolderPathMakesMissingParents) {
    testing_support::Sandbox sandbox;
    const auto logs = sf::Logs()->Child("Quillonbarrow");
    ASSERT_FALSE(sf::Logs()->Exists());
    EXPECT_TRUE(sf::CreateFolderPath(logs));
    EXPECT_TRUE(logs->Directory());
    EXPECT_TRUE(sf::CreateFolderPath(logs)) << "an existing folder is fine";

    sandbox.Write("file", "");
    // A regular file stands where a parent folder would have to be, so the path cannot be made.
    EXPECT_FALSE(sf::CreateFolderPath(fw::FolderItem::FromPath(sandbox.Root() + "/file/sub")));
    EXPECT_FALSE(sf::CreateFolderPath(nullptr));
}

} // namespace
