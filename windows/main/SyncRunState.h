#pragma once

#include <cstddef>

#include "framework/FolderItem.h"
#include "windows/main/ProgressPacer.h"
#include "windows/main/ProgressReader.h"

// What a run keeps beyond the window's own properties.
struct SyncRunState {
    // The pair the run started with; the reverse pass uses it too.
    fw::FolderItemPtr Source;
    fw::FolderItemPtr Target;
    // Which passes ran in this run, so that an exit code of an earlier run is not read as this
    // one's.
    bool ForwardRan = false;
    bool ReverseRan = false;
    // The running pass's output: its newest complete fields, and how much of it has been read.
    ProgressFields Progress;
    std::size_t ReadOffset = 0;
    double Base = 0; // where the pass's half of the scale starts
    ProgressPacer Pacer{50};
};
