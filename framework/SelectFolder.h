#pragma once

#include "framework/FolderItem.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

// The modal folder chooser, with no prompt and no starting folder; nullptr when the user cancels.
FolderItemPtr SelectFolder();

// Tests answer the chooser themselves; nullptr restores the real dialog.
void SetSelectFolderHookForTesting(std::function<FolderItemPtr()> hook);

// The title, labels and button captions of the chooser as SelectFolder would show it now.
std::vector<std::string> FolderChooserTextsForTesting();

} // namespace fw
