#include "core/rsync/RunPlan.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rsync::Direction;
using Rsync::ExistingFile;
using Rsync::SyncType;

TEST(RunPlan, ATwoWayRunCopiesBackAfterwardsAnyOtherTypeIsOnePass) {
    struct Case {
        SyncType typeSync;
        std::vector<Direction> passes;
    };
    const Case cases[] = {
        {SyncType::TwoWay, {Direction::SourceToTarget, Direction::TargetToSource}},
        {SyncType::OneWay, {Direction::SourceToTarget}},
        // stored numbers that no name stands for
        {SyncType{2}, {Direction::SourceToTarget}},
        {SyncType{-1}, {Direction::SourceToTarget}},
    };
    for (const Case& c : cases)
        for (ExistingFile fileMod :
             {ExistingFile::NewerWins, ExistingFile::SourceWins, ExistingFile::NeverReplaced})
            for (bool fileDelete : {false, true})
                EXPECT_EQ(Rsync::Passes({c.typeSync, fileMod, fileDelete}), c.passes)
                    << static_cast<int>(c.typeSync) << " " << static_cast<int>(fileMod) << " "
                    << fileDelete;
}

TEST(RunPlan, TheReversePassSwapsTheFolders) {
    const fw::FolderItemPtr resources = fw::FolderItem::FromPath("/opt/qb/Resources");
    const fw::FolderItemPtr source = fw::FolderItem::FromPath("/data/source");
    const fw::FolderItemPtr target = fw::FolderItem::FromPath("/backup/target");
    const std::string rsync = "/opt/qb/Resources/rsync -avXAH --progress --no-inc-recursive ";
    EXPECT_EQ(Rsync::RunCommands(resources, source, target,
                                 {SyncType::TwoWay, ExistingFile::SourceWins, true}),
              (std::vector<std::string>{rsync + "/data/source/ /backup/target",
                                        rsync + "/backup/target/ /data/source"}));
    EXPECT_EQ(Rsync::RunCommands(resources, source, target,
                                 {SyncType::OneWay, ExistingFile::SourceWins, false}),
              std::vector<std::string>{rsync + "/data/source/ /backup/target"});
}

} // namespace
