/*
 * Loads the plug-ins and binds the one entry point that PosixPath calls. Until Bind has succeeded,
 * PosixPath gives an empty text for every item, and PosixPathBound lets callers tell that case
 * apart.
 */
#include "core/PluginMethods.h"

#include "framework/PluginHost.h"

#include <memory>

namespace PluginMethods {
namespace {

constexpr char kPosixPath[] = "FolderItem.PosixPath() as string";

std::unique_ptr<fw::PluginHost> host;
const fw::PluginHost::Method* posixPath = nullptr;

} // namespace

bool Bind(const fw::FolderItemPtr& pluginsFolder, std::string& error) {
    error.clear();
    host = std::make_unique<fw::PluginHost>();
    std::string loadError;
    // A loading error alone does not make Bind fail: the entry point decides, and loadError is
    // only added to the message when it is missing.
    host->LoadPlugins(pluginsFolder, loadError);
    posixPath = host->Bind(kPosixPath);
    if (posixPath)
        return true;
    error = std::string("The plug-in entry point \"") + kPosixPath +
            "\" is missing: no plug-in in " +
            (pluginsFolder ? pluginsFolder->Path() : std::string("the plug-in folder")) +
            " provides it (it comes with the Ostrelbindery plug-in).";
    if (!loadError.empty())
        error += "\n" + loadError;
    return false;
}

bool PosixPathBound() {
    return posixPath != nullptr;
}

std::string PosixPath(const fw::FolderItemPtr& item) {
    if (!item || !posixPath)
        return "";
    return fw::PluginHost::Call<std::string>(*posixPath, *item);
}

} // namespace PluginMethods
