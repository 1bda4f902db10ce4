#pragma once

#include "framework/FolderItem.h"

// One running instance of the program per user: the files it keeps are its alone.
namespace fw::ApplicationInstance {

// Makes this process the instance: it takes the program's name on the session bus and a lock in
// lockFolder, the folder of the files that the instances would share, which also stands in for
// the name where there is no bus. False when another instance holds either; that one has then
// been asked to come to the front. Nothing is written but the lock file. Any thread may claim,
// once the toolkit has started.
bool Claim(const FolderItemPtr& lockFolder);

} // namespace fw::ApplicationInstance
