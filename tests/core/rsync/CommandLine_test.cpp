#include "core/rsync/CommandLine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const fw::FolderItemPtr kResources = fw::FolderItem::FromPath("/opt/qb/Resources");
const fw::FolderItemPtr kSource = fw::FolderItem::FromPath("/data/it's mine");
const fw::FolderItemPtr kTarget = fw::FolderItem::FromPath("/backup/target");

TEST(CommandLine, OptionsFollowTheSettingsInTheirOrder) {
    struct Case {
        int typeSync;
        int fileMod;
        bool fileDelete;
        std::string tail;
    };
    const Case cases[] = {
        {1, 0, false, " -u"},
        {1, 0, true, " -u --delete"},
        {1, 1, false, ""},
        {1, 1, true, " --delete"},
        {1, 2, false, " --ignore-existing"},
        {1, 2, true, " --ignore-existing --delete"},
        {0, 0, true, " -u"}, // deletion acts only in a one-way run
        {0, 1, true, ""},
        {0, 2, true, " --ignore-existing"},
        {1, 7, true, " --delete"}, // an unknown treatment adds nothing of its own
    };
    const std::string head = "/opt/qb/Resources/rsync -avXAH --progress --no-inc-recursive "
                             "'/data/it'\\''s mine'/ /backup/target";
    for (const Case& c : cases)
        EXPECT_EQ(
            Rsync::CommandLine(kResources, kSource, kTarget, {c.typeSync, c.fileMod, c.fileDelete}),
            head + c.tail)
            << c.typeSync << " " << c.fileMod << " " << c.fileDelete;
}

TEST(CommandLine, NoneWithoutTheResourcesOrAFolder) {
    const Rsync::Settings oneWay{1, 0, false};
    EXPECT_EQ(Rsync::CommandLine(nullptr, kSource, kTarget, oneWay), "");
    EXPECT_EQ(Rsync::CommandLine(kResources, nullptr, kTarget, oneWay), "");
    EXPECT_EQ(Rsync::CommandLine(kResources, kSource, nullptr, oneWay), "");
}

} // namespace
