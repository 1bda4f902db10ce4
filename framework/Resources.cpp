/*
 * Finds folders by walking up from the executable and back down by name, each step passing on a
 * nullptr from the one before; ResourceFile starts from the folder the application object holds,
 * not from BundleResourcesFolder.
 */
#include "framework/Resources.h"

#include "framework/Application.h"

namespace fw {

FolderItemPtr BundleFolder() {
    FolderItemPtr executable = Application::ExecutableFile();
    FolderItemPtr bin = executable ? executable->Parent() : nullptr;
    // An executable /opt/app/bin/tool gives /opt/app.
    return bin ? bin->Parent() : nullptr;
}

FolderItemPtr BundleResourcesFolder() {
    FolderItemPtr bundle = BundleFolder();
    return bundle ? bundle->Child("Resources") : nullptr;
}

FolderItemPtr ResourceFile(const std::string& name) {
    Application* app = Application::Current();
    return app && app->MyResourcesFolder ? app->MyResourcesFolder->Child(name) : nullptr;
}

FolderItemPtr ResourceFile(const std::string& folder, const std::string& name) {
    FolderItemPtr parent = ResourceFile(folder);
    return parent ? parent->Child(name) : nullptr;
}

} // namespace fw
