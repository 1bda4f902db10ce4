/*
 * Exercises a plugin host through a fixture that gives each test its own host and sandbox. Loading
 * a library makes the methods it registers listable by class and bindable by declaration text; a
 * bound method is then run through Call, which holds the C++ types against the declaration. A
 * failed load comes back as false with an error text, whereas a mismatched call throws. The
 * services that plugins use are fetched by name through Resolve, cast to their procedure types and
 * called directly. The last test drives the reveal in the file manager with the session bus made
 * unreachable.
 */
#include "framework/PluginHost.h"

#include "framework/Application.h"
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

const std::string kBundledPlugins = QB_BUNDLE_DIR "/plugins";
const std::string kFixtures = QB_PLUGIN_FIXTURES_DIR;

// The order matters, because the lists are compared element by element with what the host returns.
// The binding test also uses element 0 as its expected text for MakeAlias, so a new entry belongs
// after it.
const std::vector<std::string> kFolderItemDeclarations = {
    "MakeAlias(target_folder as FolderItem, target_name as string, symbolic as boolean) as "
    "Boolean",
    "PosixPath() as string",
    "SetTypeAndCreator(type as string, creator as string)",
    "Show()",
};

// Throws instead of returning null, so a test can dereference the result or pass it on without a
// check of its own. The path need not exist: the missing-folder test gets an item for one that
// does not.
fw::FolderItemPtr Item(const std::string& path) {
    fw::FolderItemPtr item = fw::FolderItem::FromPath(path);
    if (!item)
        throw std::runtime_error("no FolderItem for " + path);
    return item;
}

// Copies the declaration texts out of the method pointers, so that gtest compares and prints
// strings and not addresses.
std::vector<std::string> Declarations(const std::vector<const fw::PluginHost::Method*>& methods) {
    std::vector<std::string> declarations;
    for (const fw::PluginHost::Method* method : methods)
        declarations.push_back(method->declaration);
    return declarations;
}

class PluginHostTest : public testing::Test {
protected:
    void LoadBundled() {
        std::string error;
        ASSERT_TRUE(host.LoadPlugins(Item(kBundledPlugins), error)) << error;
        EXPECT_EQ(error, "");
    }

    // Throws on a failed bind because gtest's ASSERT macros work only in functions that return
    // void, and this one returns a reference. The library that registers the method has to be
    // loaded before the call.
    const fw::PluginHost::Method& Bound(const std::string& declaration) {
        const fw::PluginHost::Method* method = host.Bind(declaration);
        if (!method)
            throw std::runtime_error("not bound: " + declaration);
        return *method;
    }

    testing_support::Sandbox sandbox;
    fw::PluginHost host;
};

TEST_F(PluginHostTest, KeepsWhatTheBundledPluginRegistersInItsOrder) {
    LoadBundled();
    EXPECT_EQ(Declarations(host.ClassExtension("FolderItem")), kFolderItemDeclarations);
    // The class name is matched without regard to case, so both spellings give the same list in
    // the same order.
    EXPECT_EQ(Declarations(host.ClassExtension("folderitem")), kFolderItemDeclarations);
    EXPECT_EQ(Declarations(host.GlobalMethods()),
              std::vector<std::string>{"AboutOstrelbindery() as string"});
    EXPECT_TRUE(host.ClassExtension("Picture").empty());
}

TEST_F(PluginHostTest, BindsByDeclarationTextWhateverTheCaseAndSpacing) {
    LoadBundled();
    struct Case {
        const char* text;
        const char* declaration; // nullptr: nothing may be bound
    };
    // Case and spacing between tokens are free, but the tokens themselves must agree: "Posix Path"
    // is two names and fails. The return type is part of the match, so a missing or different one
    // binds nothing. The class prefix counts as well: a class method needs its own class, and a
    // global method must come without one.
    const Case cases[] = {
        {"FolderItem.PosixPath() as string", "PosixPath() as string"},
        {"folderitem.posixpath() AS STRING", "PosixPath() as string"},
        {"  FolderItem . PosixPath ( )  As\tString ", "PosixPath() as string"},
        {"FolderItem.Show()", "Show()"},
        {"FolderItem.SetTypeAndCreator(type As String,creator As String)",
         "SetTypeAndCreator(type as string, creator as string)"},
        {"FolderItem.MakeAlias(target_folder As FolderItem, target_name As String, "
         "symbolic As Boolean) As Boolean",
         kFolderItemDeclarations[0].c_str()},
        {"AboutOstrelbindery() As String", "AboutOstrelbindery() as string"},
        {"FolderItem.PosixPath() as integer", nullptr},
        {"FolderItem.PosixPath()", nullptr},
        {"FolderItem.Posix Path() as string", nullptr},
        {"PosixPath() as string", nullptr},
        {"Folder.PosixPath() as string", nullptr},
        {"FolderItem.AboutOstrelbindery() as string", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const fw::PluginHost::Method* method = host.Bind(c.text);
        if (!c.declaration) {
            EXPECT_EQ(method, nullptr) << c.text;
            continue;
        }
        // Has to be an ASSERT, since the next check dereferences the pointer.
        ASSERT_NE(method, nullptr) << c.text;
        EXPECT_EQ(method->declaration, c.declaration) << c.text;
    }
}

TEST_F(PluginHostTest, ReportsAMissingPluginFolder) {
    const std::string missing = sandbox.Root() + "/no-plugins";
    std::string error;
    EXPECT_FALSE(host.LoadPlugins(Item(missing), error));
    // The message must name the folder as well as the reason. A null folder, tried below, also
    // fails with a text and does not crash.
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(host.LoadPlugins(nullptr, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(PluginHostTest, ReportsALibraryThatCannotBeLoadedAndStillLoadsTheOthers) {
    const std::string folder = sandbox.MakeFolder("plugins");
    // An empty file with a library's suffix gets picked up as a plugin but cannot be loaded. The
    // text file beside it must be passed over silently, and the linked real plugin must still
    // load.
    const std::string broken = sandbox.Write("plugins/a.so", "");
    sandbox.Write("plugins/readme.txt", "not a library");
    std::filesystem::create_symlink(kBundledPlugins + "/libOstrelbindery.so",
                                    folder + "/libOstrelbindery.so");
    ASSERT_EQ(dlopen(broken.c_str(), RTLD_NOW), nullptr);
    // The loader's own message is the expected reason, so the test does not depend on its wording.
    // It is copied into a string at once, because later dl calls may overwrite the buffer that
    // dlerror returns.
    const std::string reason = dlerror();

    std::string error;
    EXPECT_FALSE(host.LoadPlugins(Item(folder), error));
    EXPECT_NE(error.find(broken), std::string::npos) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_EQ(error.find("readme"), std::string::npos) << error;
    // False from LoadPlugins therefore means that something failed, not that nothing was loaded.
    EXPECT_NE(host.Bind("FolderItem.PosixPath() as string"), nullptr);
}

TEST_F(PluginHostTest, RefusesALibraryWithoutTheEntry) {
    const std::string library = kFixtures + "/libNoEntry.so";
    std::string error;
    // LoadPlugin takes the path of one library, where LoadPlugins takes a folder. The error has to
    // give both the library and the name of the entry it lacks.
    EXPECT_FALSE(host.LoadPlugin(library, error));
    EXPECT_NE(error.find(library), std::string::npos) << error;
    EXPECT_NE(error.find("REALPluginMain"), std::string::npos) << error;
}

TEST_F(PluginHostTest, RefusesAPluginForANewerInterfaceAndKeepsNothingOfIt) {
    std::string error;
    EXPECT_FALSE(host.LoadPlugin(kFixtures + "/libFutureVersion.so", error));
    // Built from the header's constant, so the expected text follows when the interface version is
    // raised.
    EXPECT_NE(error.find("version " + std::to_string(REAL_PLUGIN_INTERFACE_VERSION + 1)),
              std::string::npos)
        << error;
    // A refused plugin must leave no trace, neither a bindable declaration nor an entry in the
    // global list.
    EXPECT_EQ(host.Bind("FutureOnly() as string"), nullptr);
    EXPECT_TRUE(host.GlobalMethods().empty());
}

TEST_F(PluginHostTest, PassesStringsBothWaysToAPluginWrittenInC) {
    std::string error;
    ASSERT_TRUE(host.LoadPlugin(kFixtures + "/libEcho.so", error)) << error;
    const fw::PluginHost::Method& echo = Bound("EchoFixture(text as string) as string");
    // The explicit length is needed because a string built from a plain literal would stop at the
    // zero byte. The count is 3 letters, 2 bytes for the é, the zero and 4 letters, which makes
    // 10.
    const std::string bytes("caf\xc3\xa9\0tail", 10);
    EXPECT_EQ(fw::PluginHost::Call<std::string>(echo, bytes), bytes);
    EXPECT_EQ(fw::PluginHost::Call<std::string>(echo, "literal"), "literal");
    EXPECT_EQ(fw::PluginHost::Call<std::string>(echo, std::string()), "");
}

TEST_F(PluginHostTest, RefusesACallWhoseTypesDoNotMatchTheDeclaration) {
    LoadBundled();
    std::string error;
    ASSERT_TRUE(host.LoadPlugin(kFixtures + "/libEcho.so", error)) << error;
    const fw::PluginHost::Method& posixPath = Bound("FolderItem.PosixPath() as string");
    const fw::PluginHost::Method& echo = Bound("EchoFixture(text as string) as string");
    const fw::FolderItemPtr item = Item(sandbox.Root());
    // Each call breaks the declaration in one way: wrong return type, missing item, surplus
    // argument, wrong argument type, and no return type where a string is declared. The matching
    // call at the end shows that the refusals leave the method usable.
    EXPECT_THROW(fw::PluginHost::Call<bool>(posixPath, *item), std::invalid_argument);
    EXPECT_THROW(fw::PluginHost::Call<std::string>(posixPath), std::invalid_argument);
    EXPECT_THROW(fw::PluginHost::Call<std::string>(posixPath, *item, true), std::invalid_argument);
    EXPECT_THROW(fw::PluginHost::Call<std::string>(echo, *item), std::invalid_argument);
    EXPECT_THROW(fw::PluginHost::Call(echo, "text"), std::invalid_argument);
    EXPECT_EQ(fw::PluginHost::Call<std::string>(posixPath, *item), sandbox.Root());
}

TEST_F(PluginHostTest, BuiltStringsKeepTheirBytesAndEncoding) {
    const auto build =
        reinterpret_cast<REALBuildStringProc>(fw::PluginHost::Resolve("REALBuildString"));
    const auto setEncoding = reinterpret_cast<REALSetStringEncodingProc>(
        fw::PluginHost::Resolve("REALSetStringEncoding"));
    const auto release =
        reinterpret_cast<REALReleaseStringProc>(fw::PluginHost::Resolve("REALReleaseString"));
    ASSERT_TRUE(build && setEncoding && release);
    EXPECT_EQ(fw::PluginHost::Resolve("NoSuchService"), nullptr);

    REALstring text = build("a\0b", 3);
    // The length counts the zero byte inside the text, and a further zero follows the 3 bytes
    // given, so bytes[3] may be read.
    EXPECT_EQ(text->length, 3u);
    EXPECT_EQ(text->bytes[3], '\0');
    EXPECT_EQ(text->encoding, REAL_ENCODING_NONE);
    setEncoding(text, REAL_ENCODING_UTF8);
    EXPECT_EQ(text->encoding, REAL_ENCODING_UTF8);
    // No release follows for this string after TakeString, while the empty one below is not taken
    // and so goes to release.
    EXPECT_EQ(fw::PluginHost::TakeString(text), std::string("a\0b", 3));

    // A null pointer with length 0 must still give a real string object with a terminator, not
    // null.
    REALstring empty = build(nullptr, 0);
    EXPECT_EQ(empty->length, 0u);
    EXPECT_EQ(empty->bytes[0], '\0');
    release(empty);
    EXPECT_EQ(fw::PluginHost::TakeString(nullptr), "");
}

TEST_F(PluginHostTest, FolderItemPathNeedsAnExistingItemAndRoomForThePath) {
    const auto pathOf = reinterpret_cast<REALFSRefFromFolderItemProc>(
        fw::PluginHost::Resolve("REALFSRefFromFolderItem"));
    ASSERT_NE(pathOf, nullptr);
    const std::string path = sandbox.Write("file.txt", "x");
    const fw::FolderItemPtr item = Item(path);
    REALobjectStruct object{item.get()};
    // One byte more than the path, for the terminator. The 'z' filling makes sure that a zero
    // found later was written by the call and was not there from the start.
    std::vector<char> buffer(path.size() + 1, 'z');

    EXPECT_TRUE(pathOf(&object, buffer.data(), buffer.size()));
    EXPECT_EQ(std::string(buffer.data()), path);

    // Here the size is one short, with room for the characters but not for the terminator. The
    // call must fail and leave an empty string, not a cut path.
    EXPECT_FALSE(pathOf(&object, buffer.data(), path.size()));
    EXPECT_EQ(buffer[0], '\0');

    const fw::FolderItemPtr missing = Item(sandbox.Root() + "/missing");
    REALobjectStruct missingObject{missing.get()};
    // Put back because the failed call before left a zero here, which would make the next check
    // pass without proof.
    buffer[0] = 'z';
    EXPECT_FALSE(pathOf(&missingObject, buffer.data(), buffer.size()));
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(PluginHostTest, RevealOpensTheParentFolderWhenNoFileManagerAnswers) {
    // No session bus at all, so the reveal can only fall back.
    const char* savedBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before setenv, since changing the variable can invalidate the pointer that getenv
    // gave.
    const std::string saved = savedBus ? savedBus : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + sandbox.Root() + "/no-bus").c_str(), 1);
    std::vector<std::string> opened;
    // Stands in for the opening of a URL. Returning true reports success, which is what lets the
    // reveal succeed.
    fw::SetShowURLHook([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string file = sandbox.Write("caf\xc3\xa9 folder/item.txt", "x");

    EXPECT_TRUE(fw::RevealInFileManager(file));

    // The hook refers to the local list, so it has to go before the test returns.
    fw::SetShowURLHook(nullptr);
    if (savedBus)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // The URL names the folder and leaves out item.txt. The é is escaped byte by byte as %C3%A9,
    // the space becomes %20, and the slashes stay.
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + sandbox.Root() + "/caf%C3%A9%20folder"});
}

} // namespace
