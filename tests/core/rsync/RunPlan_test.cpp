#include "core/rsync/RunPlan.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rsync::Direction;

TEST(RunPlan, ATwoWayRunCopiesBackAfterwardsAnyOtherTypeIsOnePass) {
    struct Case {
        int typeSync;
        std::vector<Direction> passes;
    };
    const Case cases[] = {
        {0, {Direction::SourceToTarget, Direction::TargetToSource}},
        {1, {Direction::SourceToTarget}},
        {2, {Direction::SourceToTarget}},
        {-1, {Direction::SourceToTarget}},
    };
    for (const Case& c : cases)
        for (int fileMod : {0, 1, 2})
            for (bool fileDelete : {false, true})
                EXPECT_EQ(Rsync::Passes({c.typeSync, fileMod, fileDelete}), c.passes)
                    << c.typeSync << " " << fileMod << " " << fileDelete;
}

TEST(RunPlan, TheReversePassSwapsTheFolders) {
    const fw::FolderItemPtr resources = fw::FolderItem::FromPath("/opt/qb/Resources");
    const fw::FolderItemPtr source = fw::FolderItem::FromPath("/data/source");
    const fw::FolderItemPtr target = fw::FolderItem::FromPath("/backup/target");
    const std::string rsync = "/opt/qb/Resources/rsync -avXAH --progress --no-inc-recursive ";
    EXPECT_EQ(Rsync::RunCommands(resources, source, target, {0, 1, true}),
              (std::vector<std::string>{rsync + "/data/source/ /backup/target",
                                        rsync + "/backup/target/ /data/source"}));
    EXPECT_EQ(Rsync::RunCommands(resources, source, target, {1, 1, false}),
              std::vector<std::string>{rsync + "/data/source/ /backup/target"});
}

} // namespace
