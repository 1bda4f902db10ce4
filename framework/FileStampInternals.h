#pragma once

// The stamp of an open file's status; framework files only.

#include "framework/FileStamp.h"

struct stat;

namespace fw::internal {

FileStamp StampOf(const struct stat& info);

} // namespace fw::internal
