#pragma once

#include "framework/FolderItem.h"

#include <string>

namespace fw {

// The bundle the executable runs from: its folder's parent; nullptr when unknown.
FolderItemPtr BundleFolder();
// The bundle's child "Resources"; nullptr when the bundle is unknown.
FolderItemPtr BundleResourcesFolder();

// The child name of the application's resources folder, or of its subfolder folder; nullptr when
// there is no application or it has no resources folder.
FolderItemPtr ResourceFile(const std::string& name);
FolderItemPtr ResourceFile(const std::string& folder, const std::string& name);

} // namespace fw
