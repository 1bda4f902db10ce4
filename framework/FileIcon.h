#pragma once

#include "framework/FolderItem.h"
#include "framework/Picture.h"

namespace fw {

// The desktop's icon of a file-system item, size × size pixels, its transparency in the mask;
// nullptr when the item does not exist or no icon can be had.
PicturePtr FileIcon(const FolderItemPtr& item, int size);

} // namespace fw
