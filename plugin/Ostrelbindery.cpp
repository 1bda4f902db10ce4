/*
 * Offers desktop file services to the framework as extra FolderItem methods and one global
 * function that returns the about text. REALPluginMain stores the resolver first, because the
 * registrations after it look their services up through it, then gives the interface version and
 * registers the static tables. In a call, an adapter turns the item into a path with ItemPath,
 * copies string arguments with Text and hands over to the worker function. An exception ends there
 * as null, false or no effect.
 */
#include "framework/PluginInterface.h"

#include "plugin/Alias.h"
#include "plugin/FinderInfo.h"
#include "plugin/Services.h"

#include <cstdint>
#include <string>

// The Ostrelbindery plug-in: desktop file services as methods of the framework's FolderItem.
// No exception may leave a function that the framework calls.
namespace ostrelbindery {
namespace {

// The plug-in interface version this plug-in was written for.
constexpr std::uint32_t kInterfaceVersion = 9;

constexpr char kAboutText[] =
    "Ostrelbindery 1.0.1\n"
    "File services for FolderItem on the Linux desktop:\n"
    "PosixPath, the item's path;\n"
    "MakeAlias, a symbolic link or a desktop link file;\n"
    "SetTypeAndCreator, type and creator codes in an extended attribute;\n"
    "Show, the item revealed in the file manager.";

// A failed ItemPath leaves the path empty, so the caller gets an empty string rather than null.
// The bytes go out without an encoding because a Linux file name need not be valid UTF-8.
REALstring PosixPath(REALobject self) noexcept {
    try {
        std::string path;
        ItemPath(self, path);
        return BuildString(path, REAL_ENCODING_NONE);
    } catch (...) {
        return nullptr;
    }
}

// Both the item and the target folder must have a path before MakeAlias is tried; a nonzero
// symbolic counts as true.
REALboolean makeAlias(REALobject self, REALobject targetFolder, REALstring targetName,
                      REALboolean symbolic) noexcept {
    try {
        std::string itemPath;
        std::string folderPath;
        if (!ItemPath(self, itemPath) || !ItemPath(targetFolder, folderPath))
            return 0;
        return MakeAlias(itemPath, folderPath, Text(targetName), symbolic != 0) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void SetCreatorAndType(REALobject self, REALstring type, REALstring creator) noexcept {
    try {
        std::string path;
        if (ItemPath(self, path))
            SetTypeAndCreator(path, Text(type), Text(creator));
    } catch (...) {
    }
}

void Show(REALobject self) noexcept {
    try {
        std::string path;
        if (ItemPath(self, path))
            RevealInFileManager(path);
    } catch (...) {
    }
}

REALstring Aboutm() noexcept {
    try {
        return BuildString(kAboutText, REAL_ENCODING_UTF8);
    } catch (...) {
        return nullptr;
    }
}

// The cast drops the signature, so the compiler cannot check a table row: the declaration text
// beside the function must agree with its real parameters and result.
template <typename Function> REALproc Entry(Function function) {
    return reinterpret_cast<REALproc>(function);
}

const REALmethodDefinition extFoldItemMethods[] = {
    {Entry(&makeAlias), nullptr,
     "MakeAlias(target_folder as FolderItem, target_name as string, symbolic as boolean) as "
     "Boolean",
     0},
    {Entry(&PosixPath), nullptr, "PosixPath() as string", 0},
    {Entry(&SetCreatorAndType), nullptr, "SetTypeAndCreator(type as string, creator as string)", 0},
    {Entry(&Show), nullptr, "Show()", 0},
};

// The method count is computed from the array, so a row added there is registered without a change
// here.
const REALclassDefinition extFoldItemClass = {
    kInterfaceVersion, "FolderItem", nullptr, extFoldItemMethods,
    sizeof extFoldItemMethods / sizeof extFoldItemMethods[0]};

const REALmethodDefinition Aboutd = {Entry(&Aboutm), nullptr, "AboutOstrelbindery() as string", 0};

void PluginEntry() {
    RegisterClassExtension(extFoldItemClass);
    RegisterMethod(Aboutd);
}

} // namespace
} // namespace ostrelbindery

extern "C" REAL_PLUGIN_EXPORT void REALPluginMain(REALresolver resolver) {
    try {
        ostrelbindery::SetResolver(resolver);
        ostrelbindery::RegisterPluginVersion(ostrelbindery::kInterfaceVersion);
        ostrelbindery::PluginEntry();
    } catch (...) {
    }
}
