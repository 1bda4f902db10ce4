/*
 * Turns the settings into an ordered list of passes and builds one command line for each, swapping
 * the two folders for the way back.
 */
#include "core/rsync/RunPlan.h"

namespace Rsync {

std::vector<Direction> Passes(const Settings& settings) {
    if (settings.TypeSync == SyncType::TwoWay)
        return {Direction::SourceToTarget, Direction::TargetToSource};
    return {Direction::SourceToTarget};
}

Ends EndsOf(Direction direction, const fw::FolderItemPtr& source, const fw::FolderItemPtr& target) {
    if (direction == Direction::TargetToSource)
        return {target, source};
    return {source, target};
}

std::vector<std::string> RunCommands(const fw::FolderItemPtr& resources,
                                     const fw::FolderItemPtr& source,
                                     const fw::FolderItemPtr& target, const Settings& settings) {
    std::vector<std::string> commands;
    for (Direction direction : Passes(settings)) {
        const Ends ends = EndsOf(direction, source, target);
        // With folders A and B, a two-way run yields A to B and then B to A, both under the same
        // settings; another sync type yields A to B alone.
        commands.push_back(CommandLine(resources, ends.From, ends.To, settings));
    }
    return commands;
}

} // namespace Rsync
