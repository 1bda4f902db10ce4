#pragma once

#include "core/rsync/PassShare.h"
#include "core/rsync/ProgressReader.h"
#include "framework/FolderItem.h"
#include "windows/main/ProgressPacer.h"

#include <cstddef>

// What a run keeps beyond the window's own properties.
struct SyncRunState {
    // The pair the run started with; the reverse pass uses it too.
    fw::FolderItemPtr Source;
    fw::FolderItemPtr Target;
    // Which passes ran in this run, so that an exit code of an earlier run is not read as this
    // one's.
    bool ForwardRan = false;
    bool ReverseRan = false;
    // The running pass's output: its newest complete fields, how much of it has been read, and
    // the share of the pass done.
    ProgressFields Progress;
    std::size_t ReadOffset = 0;
    PassShare Share;
    // The run's scale: a run of one pass fills it; of two, each pass fills its half. Base is
    // where the running pass's part starts, Span its length; Shown the figure last shown.
    bool TwoPasses = false;
    double Base = 0;
    double Span = 100;
    double Shown = 0;
    // What a pass prints is shown with the turning icon's tick (every 100 ms), so that one paint
    // shows both; the pacer's own interval, a little longer, shows what waits when a tick is
    // late.
    ProgressPacer Pacer{110};
};
