#pragma once

#include "core/rsync/CommandLine.h"

#include <string>
#include <vector>

namespace Rsync {

enum class Direction { SourceToTarget, TargetToSource };

// The passes of a run with these settings, in order: source to target, then, for a two-way
// synchronisation, target to source.
std::vector<Direction> Passes(const Settings& settings);

// The folder a pass of the run copies from, and the one it copies into.
struct Ends {
    fw::FolderItemPtr From;
    fw::FolderItemPtr To;
};
Ends EndsOf(Direction direction, const fw::FolderItemPtr& source, const fw::FolderItemPtr& target);

// The command lines of the passes of a run between the two folders, in order.
std::vector<std::string> RunCommands(const fw::FolderItemPtr& resources,
                                     const fw::FolderItemPtr& source,
                                     const fw::FolderItemPtr& target, const Settings& settings);

} // namespace Rsync
